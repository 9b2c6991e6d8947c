// Ondas acumuladas: o custo de pôr em dia a acumulação (uma onda nova por tique e a
// reconstrução dentro do orçamento de 6 ms) e o de desenhar a sombra de quatro canais
// com 2000 ondas, corridas de tom igual por coluna.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <deque>
#include <random>
#include <vector>

#include <imgui.h>

#include "bench/imgui_sem_tela.h"
#include "tela/osciloscopio/desenho_das_acumuladas.h"
#include "tela/osciloscopio/ondas_acumuladas.h"

namespace {

constexpr double kTaxa = 500000.0;
constexpr std::uint64_t kPeriodo = 1150;  // uns 435 Hz, os dentes da roda da demonstração
constexpr double kJanela = 0.01;

// Quatro canais de pulsos com ruído e um disparo por período.
struct SinalDeQuatroCanais {
    nucleo::Historico h{23};
    std::deque<std::uint64_t> disparos;

    SinalDeQuatroCanais() {
        nucleo::AjustesAquisicao a;
        for (auto& c : a.canais) c.ligado = 1;
        h.novoTrecho(kTaxa, 0.0, 1, a);
        std::mt19937 g(3);
        std::uniform_int_distribution<int> ruido(-3, 3);
        const std::uint64_t n = h.capacidade() - 4096;
        std::array<std::vector<std::uint8_t>, 4> codigos;
        for (int c = 0; c < 4; ++c) {
            codigos[c].resize(n);
            for (std::uint64_t i = 0; i < n; ++i) {
                const bool baixo = (i + 37 * c) % kPeriodo < 23;
                codigos[c][i] = static_cast<std::uint8_t>((baixo ? 40 : 200) + ruido(g));
            }
        }
        h.acrescentar({codigos[0].data(), codigos[1].data(), codigos[2].data(), codigos[3].data()}, n);
        for (std::uint64_t p = kPeriodo; p + kPeriodo < n; p += kPeriodo) disparos.push_back(p);
    }
};

const tela::ChaveDasOndas kChave{-0.4 * kJanela, 0.6 * kJanela, {}};

// Um tique com uma onda nova depois de as 2000 estarem juntadas: entra uma, sai uma.
void umaOndaNova(benchmark::State& estado) {
    SinalDeQuatroCanais s;
    tela::OndasAcumuladas a;
    std::size_t vista = 2100;
    a.atualizar(s.h, s.disparos, s.disparos[vista], kChave, 2000, 1e9);
    for (auto _ : estado) {
        if (++vista >= s.disparos.size()) vista = 2100;
        a.atualizar(s.h, s.disparos, s.disparos[vista], kChave, 2000, 6.0);
    }
    estado.counters["ondas"] = static_cast<double>(a.ondas.size());
}
BENCHMARK(umaOndaNova)->Unit(benchmark::kMicrosecond);

// A reconstrução de 2000 ondas: uma chamada com o orçamento de 6 ms (o tempo por chamada
// mostra que ele é respeitado) e quantas ondas ela junta.
void reconstrucaoComOrcamento(benchmark::State& estado) {
    SinalDeQuatroCanais s;
    tela::OndasAcumuladas a;
    double juntadas = 0.0;
    for (auto _ : estado) {
        a.limpar();
        a.atualizar(s.h, s.disparos, s.disparos[4000], kChave, 2000, 6.0);
        juntadas += static_cast<double>(a.ondas.size());
    }
    estado.counters["ondas_por_chamada"] = juntadas / static_cast<double>(estado.iterations());
}
BENCHMARK(reconstrucaoComOrcamento)->Unit(benchmark::kMillisecond);

// Quatro canais de 2000 ondas desenhados num gráfico de 1400 pixels: o quadro inteiro
// menos o de um gráfico vazio é o custo da sombra.
void desenharQuatroCanais(benchmark::State& estado) {
    SinalDeQuatroCanais s;
    tela::OndasAcumuladas a;
    a.atualizar(s.h, s.disparos, s.disparos[2100], kChave, 2000, 1e9);
    ImGuiSemTela imgui;
    std::vector<tela::TomDaColuna> rascunho;
    const tela::EscalaDasAcumuladas escala{{0.02, -2.5}, false, {}, 0.0};
    const tela::Cor cor{0.43f, 0.70f, 0.95f, 1.0f};
    double inicio = kChave.inicio;
    double fim = kChave.fim;
    std::size_t retangulos = 0;
    for (auto _ : estado) {
        quadroComGrafico("##acumuladas", ImVec2(1400, 700), inicio, fim, -3.0, 3.0, [&] {
            retangulos = 0;
            for (int c = 0; c < 4; ++c) {
                tela::desenharOndasAcumuladas(a.densidade[static_cast<std::size_t>(c)], a.ondas.size(), escala, cor,
                                              rascunho);
                retangulos += rascunho.size();
            }
        });
    }
    estado.counters["retangulos"] = static_cast<double>(retangulos);
}
BENCHMARK(desenharQuatroCanais)->Unit(benchmark::kMicrosecond);

// Só as corridas de tom igual das quatro grades, sem a biblioteca de interface.
void corridasDeTom(benchmark::State& estado) {
    SinalDeQuatroCanais s;
    tela::OndasAcumuladas a;
    a.atualizar(s.h, s.disparos, s.disparos[2100], kChave, 2000, 1e9);
    std::vector<tela::TomDaColuna> rascunho;
    for (auto _ : estado) {
        for (const std::vector<std::uint16_t>& grade : a.densidade) {
            tela::tonsDaGrade(grade, tela::tonsDasContagens(a.ondas.size()), rascunho);
            benchmark::DoNotOptimize(rascunho.data());
        }
    }
}
BENCHMARK(corridasDeTom)->Unit(benchmark::kMicrosecond);

}  // namespace
