#pragma once
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "nucleo/motor_perfil.h"
#include "nucleo/texto.h"

// Perfil de medição: tudo o que entra em vigor quando o usuário escolhe uma medição.
// Canais são índices de 0 (CH1) a 3 (CH4); -1 é nenhum onde a faixa permite.
// As faixas indicadas são as que a leitura do texto impõe; o registro não confere nada.
namespace nucleo {

struct AjustesAquisicao;
struct Escala;

inline constexpr int kCanais = 4;

// Par (canal, tipo) de medição ou de tendência.
using ParMedida = std::pair<int, int>;

inline constexpr int kMaxMedicoes = 64;
inline constexpr int kMaxTendencias = 4;
inline constexpr int kTiposDeMedida = 14;     // TipoMedida 0..13
inline constexpr int kTiposDeTendencia = 9;   // 0..8

struct AnalisePerfil {
    int tipo = 0;  // 0..21, 0 nenhuma
    int a = 1;
    int b = 2;
    int c = 3;
    MotorPerfil motor;
    int sinc = -1;      // canal com a faísca do cilindro 1, -1..3
    bool vale = false;  // procura quedas em vez de picos

    bool operator==(const AnalisePerfil&) const = default;
};

struct CanalPerfil {
    bool ligado = false;
    std::string nome;
    int volt_div = 7;               // 0..11
    int zero = 127;                 // 0..255
    int acoplamento = 0;            // 0 DC, 1 AC
    double ponta = 10.0;            // 0.001..10000
    bool inverter = false;
    double esperado_min_v = 0.0;    // -100000..100000
    double esperado_max_v = 0.0;    // extremos iguais: sem faixa esperada
    double tolerancia_pct = 0.0;    // 0..1000
    double filtro_hz = 0.0;         // 0 nenhum, -1 automático, -1..1000000
    bool pinca = false;             // pinça de corrente: unidade "A"
    std::string unidade;            // unidade do transdutor; vazia sem transdutor
    double volts_por_unidade = 1.0; // -1000000..1000000, nunca 0
    double volts_no_zero = 0.0;     // -1000..1000
    int demo = -1;                  // sinal da demonstração, -1..3; -1 é o próprio canal

    Escala escala() const;
    std::string textoUnidade() const;

    bool operator==(const CanalPerfil&) const = default;
};

struct GrausPerfil {
    bool ligado = false;
    bool manual = false;        // false pela roda fônica, true por duas marcas manuais
    int ciclo = 360;            // 360 ou 720
    int partes = 12;            // 1..72
    double pms = 0.0;           // -360..360
    int canal_fase = -1;        // -1..3
    bool trocar_volta = false;  // pulso de fase na segunda volta
    bool cilindros = false;     // mostra o número de cada cilindro

    bool operator==(const GrausPerfil&) const = default;
};

struct BuscaPerfil {
    int canal = -1;  // -1..3
    bool manual = false;
    double pulso_min_s = 0.0;      // 0..1000, 0 não informado
    double pulso_max_s = 0.0;
    double intervalo_min_s = 0.0;
    double intervalo_max_s = 0.0;
    std::optional<double> tensao_min_v;  // ausente: sem mínimo
    std::optional<double> tensao_max_v;  // ausente: sem máximo

    bool operator==(const BuscaPerfil&) const = default;
};

struct DiferencaPerfil {
    bool ligado = false;
    int a = 2;
    int b = 3;                 // diferente de a
    double faixa_v = 0.0;      // 0..100000, 0 escala automática
    double filtro_hz = 0.0;    // como CanalPerfil::filtro_hz
    double correcao_v = 0.0;   // -100000..100000
    std::string zerada_em;     // chave dos ajustes em que a correção foi medida

    bool operator==(const DiferencaPerfil&) const = default;
};

struct AtrasoPerfil {
    bool ligado = false;
    int a = 2;
    int b = 3;
    bool a_sobe = false;
    bool b_sobe = false;

    bool operator==(const AtrasoPerfil&) const = default;
};

struct Perfil {
    std::string nome;
    std::string aviso;
    std::string categoria;
    AnalisePerfil analise;
    std::array<CanalPerfil, kCanais> canais{};
    int time_div = 16;                 // 15..21
    double janela_s = 0.05;            // 1e-5..1000
    double pre_disparo = 0.4;          // 0..1
    int disparo_modo = 1;              // 0 Livre, 1 Auto, 2 Normal (3 age como 2)
    int disparo_canal = 1;             // 0..3
    double disparo_nivel_v = 1.0;      // -100000..100000, na unidade do canal
    bool disparo_subida = true;
    bool disparo_na_falha = false;     // uma vez por volta, no primeiro dente após a falha
    int disparo_largura = 0;           // 0 toda borda, 1 pulsos mais curtos, 2 mais longos
    double disparo_largura_s = 0.0;    // 0..100
    double disparo_retencao_s = 0.0;   // 0..100
    double pulso_minimo_s = 0.0;       // 0..100, 0 não informado
    std::vector<ParMedida> medicoes;   // (canal, TipoMedida), no máximo 64
    std::vector<ParMedida> tendencias; // (canal, tipo), no máximo 4, sem repetir
    GrausPerfil graus;
    BuscaPerfil busca;
    DiferencaPerfil diferenca;
    AtrasoPerfil atraso;
    bool espectro_ligado = false;
    int espectro_canal = 1;            // 0..3
    bool espectro_db = false;

    int canaisLigados() const;
    // canal é um dos quatro e está ligado.
    bool canalLigado(int canal) const {
        return canal >= 0 && canal < kCanais && canais[static_cast<std::size_t>(canal)].ligado;
    }
    // Passo de base de tempo que o aparelho usa: 15..21, pelo menos 16 com três canais ou mais.
    int baseDeTempoEfetiva() const;
    // Verdadeiro quando os dois perfis fazem o aparelho adquirir do mesmo jeito.
    bool mesmaAquisicao(const Perfil& outro) const;
    // Sinal da demonstração de CH1..CH4; 0, 1, 2, 3 quando os quatro não formam uma permutação.
    std::array<int, kCanais> sinaisDemo() const;
    // Os mesmos sinais, 2 bits por canal (228 é a identidade).
    int mapaDemo() const;
    // Busca livre: cada palavra da consulta aparece no nome, na categoria ou no nome de um canal
    // ligado (sem acentos nem maiúsculas). Consulta sem palavras combina com tudo.
    bool combinaComBusca(const std::string& consulta) const;
    AjustesAquisicao ajustesAquisicao(bool rodando) const;
    // Leva a `destino` só o que o ajuste automático escolhe: V/div e zero dos quatro
    // canais, base de tempo, janela e disparo (nomes, pontas e análise ficam).
    void copiarVdivTempoDisparo(Perfil& destino) const;

    bool operator==(const Perfil&) const = default;
};

// Mapa de canais: a entrada i é o canal do aparelho para onde vai o canal i do perfil.
using MapaCanais = std::array<int, kCanais>;

// Devolve os canais ao estado padrão.
void canaisPadrao(std::array<CanalPerfil, kCanais>& canais);

// Leva os canais ligados para os canais do aparelho sem defeito (bit i marca CHi+1).
MapaCanais mapaSemDefeito(const Perfil& perfil, unsigned defeitos);
// Cópia do perfil com os canais movidos pelo mapa (uma permutação de 0..3).
Perfil perfilRemapeado(const Perfil& perfil, const MapaCanais& mapa);

// Texto dobrado para busca e ordenação (nucleo::semAcentos).
std::string chaveDeBusca(const std::string& texto);

}  // namespace nucleo
