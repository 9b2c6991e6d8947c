#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "nucleo/captura.h"
#include "nucleo/disparador.h"
#include "nucleo/escala.h"
#include "nucleo/historico.h"
#include "nucleo/medidas_canal.h"
#include "nucleo/perfil.h"
#include "tela/medicao.h"

namespace tela {

// Mais amostras que uma medida da referência lê de uma vez, por posição.
inline constexpr std::uint64_t kMaximoMedidoNaReferencia = 4'000'000;

// Um sinal conhecido desenhado atrás do sinal ao vivo, com histórico próprio.
// A amostra s fica no tempo (s - disparo) / taxa x fatorTempo + deslocamentoTempo do
// gráfico; a posição k mostra o canal ajustes[k].origem com ganho e deslocamento.
// O histórico tem as amostras da captura em 0 .. amostras-1, num trecho só, e não cresce.
class Referencia {
public:
    // O que a posição k do gráfico mostra: o canal `origem` da referência (-1 nenhum),
    // com ganho e deslocamento na unidade desse canal.
    struct AjusteCanal {
        std::int32_t origem = -1;
        double ganho = 1.0;
        double deslocamento = 0.0;
    };

    // Copia as amostras da captura (que continua com quem chamou) num histórico de
    // 2^n amostras por canal, n >= 12 e 2^n >= amostras + 512, num trecho de motivo 5.
    // Sem memória para o histórico, std::bad_alloc.
    Referencia(const nucleo::Captura& captura, std::string nome);
    // Captura lida só com o cabeçalho e o histórico já cheio (nucleo::lerCapturaNoHistorico):
    // ligado é o canal que o arquivo tem.
    Referencia(const nucleo::Captura& cabecalho, std::unique_ptr<nucleo::Historico> historico, std::string nome);
    Referencia(const Referencia&) = delete;
    Referencia& operator=(const Referencia&) = delete;

    // Transformações de volta ao padrão: a posição k mostra o canal k quando ele tem amostras.
    void reiniciarTransformacoes();

    // Amostras [de, ate) que a posição mostra entre os dois tempos (em qualquer ordem),
    // presas ao histórico; falso sem canal, com intervalo vazio ou mais longo que o máximo.
    bool trechoParaMedir(int posicao, double t1, double t2, std::uint64_t& de, std::uint64_t& ate) const;
    // Medidas do que a posição mostra entre os dois tempos, na escala do próprio canal de
    // origem (ganho e deslocamento da posição não entram); falso deixa `saida` como estava.
    bool medir(int posicao, double t1, double t2, nucleo::MedidasCanal& saida) const;
    // Disparo anterior (direcao < 1) ou seguinte, pelos ajustes do próprio perfil; falso
    // quando não há, e o disparo fica onde estava.
    bool irParaDisparo(std::int32_t direcao);
    // Rotação (rpm) no disparo pela roda fônica do canal; 0 quando não se reconhece.
    double rotacao(int canal) const;
    // O que medir das posições pedidas entre os dois tempos, para medir fora da interface.
    struct Medida;
    Medida paraMedir(const std::array<bool, 4>& posicoes, double t1, double t2) const;

    // Canal da referência que a posição mostra; -1 quando nenhum ou desligado.
    int canalDaPosicao(int posicao) const;
    // A escala com que a posição mostra o seu canal: a dele, com ganho e deslocamento.
    nucleo::Escala escalaDaPosicao(int posicao) const;
    // Amostra (fracionária) no tempo t do gráfico, e o inverso.
    double amostraNoTempo(double t) const {
        return (t - deslocamentoTempo) / fatorTempo * taxa + static_cast<double>(disparo);
    }
    double tempoDaAmostra(double s) const {
        return (s - static_cast<double>(disparo)) / taxa * fatorTempo + deslocamentoTempo;
    }

    std::string nome;
    nucleo::Perfil perfil;  // da captura; ligado = o canal tem amostras
    bool simulado = false;
    bool mostrar = true;
    double taxa = 1.0;
    double instante = 0.0;
    double deslocamentoTempo = 0.0;
    double fatorTempo = 1.0;  // nunca 0: o painel o mantém entre 0,1 e 10
    std::array<AjusteCanal, 4> ajustes{};
    // Só leitura depois de construído: a medida em segundo plano lê dele também.
    std::shared_ptr<const nucleo::Historico> historico;
    nucleo::Disparador disparador;
    std::array<nucleo::Escala, 4> escalas{};
    std::uint64_t disparo = 0;

private:
    void iniciarEscalas();
};

// As posições de uma referência a medir: o histórico dela (dividido com a tarefa), e de
// cada posição o canal de origem (-1 nada a medir), o trecho e a escala do canal.
struct Referencia::Medida {
    std::shared_ptr<const nucleo::Historico> historico;
    double taxa = 1.0;
    std::array<int, 4> canais{-1, -1, -1, -1};
    std::array<std::uint64_t, 4> de{};
    std::array<std::uint64_t, 4> ate{};
    std::array<nucleo::Escala, 4> escalas{};
};

// As medidas de cada posição pedida (ResultadoMedicao::canais e ::medido).
ResultadoMedicao medirReferencia(const Referencia::Medida& medida);

// Amostra inteira de uma posição fracionária, presa a [0, fim]; NaN dá 0.
std::uint64_t amostraPresa(double posicao, std::uint64_t fim);

}  // namespace tela
