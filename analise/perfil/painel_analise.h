#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "nucleo/motor_perfil.h"
#include "nucleo/paleta.h"
#include "nucleo/resultado_analise.h"

namespace nucleo {
struct Perfil;
}

// O que o grupo da análise do perfil mostra num quadro: tirado do perfil em vista, do
// perfil atual e do último resultado da medição em segundo plano, sem desenhar nada.
// Nenhuma função aqui percorre amostras; a curva do pulso já vem pronta no resultado.
namespace tela {

inline constexpr const char* kTextoSemDadosNaTela = "sem dados na tela";
inline constexpr const char* kTextoSemResultado =
    "A análise usa o trecho na tela (ou entre as réguas, se marcado). Ligue os canais do perfil e espere o sinal.";
inline constexpr const char* kTextoUmPulsoSo = "Mostrar também um pulso só (o último)";
inline constexpr const char* kTextoDaCurva =
    "Cada ponto é a média de 10 µs, o que já passa dos 8 bits do aparelho; a média dos pulsos tira ainda mais ruído.";
inline constexpr const char* kNotaDeReferencia =
    "Valores típicos, de referência. Confirme com os dados do fabricante do veículo.";

// Os dados do motor no painel: nada, a linha do motor de um trecho de outro perfil, ou
// os editores sobre o perfil atual.
enum class MotorNoPainel { nenhum, linha, editores };

struct LimitesDaCurva {
    double min = 0.0;
    double max = 1.0;
};

struct PlanoDoPainelAnalise {
    bool mostrar = false;       // o perfil em vista tem análise
    const char* nome = "";      // o nome da análise, rótulo do cabeçalho
    bool comResultado = false;  // o resultado guardado é desta análise e tem título
    std::string resumo;         // o resumo do cabeçalho
    const Cor* corDoResumo = &corTextoFraco;
    bool comCurva = false;
    LimitesDaCurva limitesDaCurva;
    std::string legendaDaMedia;    // "Média de N pulsos"
    int canalA = 0;                // 0..3
    std::string unidadeDoCanalA;   // do perfil atual
    MotorNoPainel motor = MotorNoPainel::nenhum;
    std::string linhaDoMotor;      // com MotorNoPainel::linha
    std::string perfilDoTrecho;    // "Análise do perfil ...", vazio quando o trecho é do perfil atual
    bool tabelaDoBarramento = false;
};

struct EntradaDoPainelAnalise {
    const nucleo::Perfil& perfilDaVista;  // o do trecho na tela
    const nucleo::Perfil& perfil;         // o atual, que o painel edita
    const nucleo::ResultadoAnalise& resultado;
    bool arquivoAberto = false;
};

PlanoDoPainelAnalise planejarPainelAnalise(const EntradaDoPainelAnalise& entrada);

// Cor de uma nota de veredito: 1 verde, 2 âmbar, 3 vermelho, as outras o texto normal.
const Cor& corDaNota(int nota);
// Faixa vertical da curva média sem o pico do desligamento: do máximo avança enquanto o
// valor fica acima de último + 0,3 x (pico - último), sem passar do penúltimo ponto.
LimitesDaCurva limitesDaCurva(const std::vector<float>& curva);
// Milissegundos depois do desligamento do ponto i da curva.
double msDoPontoDaCurva(std::size_t i, double passo);
std::string legendaDaMedia(int pulsos);
// "Motor: 4 cilindros, ordem 1-3-4-2, faísca do 1 no CH2"; sinc -1 omite a faísca.
std::string linhaDoMotor(const nucleo::MotorPerfil& motor, int sinc);
// A linha "Um pulso" só com a caixa marcada e mais de um pulso na média.
bool mostraUmPulsoSo(bool marcado, int pulsosNaMedia);
// A escolha do canal da faísca com mais de um cilindro ou com um canal já escolhido.
bool mostraEscolhaDoSinc(const nucleo::MotorPerfil& motor, int sinc);
// Os dados do motor só nas análises por cilindro.
bool analiseComMotor(int tipo);

}  // namespace tela
