// A máscara: uma onda de 4 canais com 5000 amostras contra os limites em cache, a
// construção dos limites com as maiores folgas (união corrida de ±r celas), e o que o
// teste custa por quadro e por tique: a onda da tela com os trechos fora, a faixa de
// quatro canais num gráfico e as ondas novas de um tique da demonstração.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <vector>

#include <imgui.h>

#include "bench/imgui_sem_tela.h"
#include "nucleo/historico.h"
#include "tela/gravacao/desenho_da_mascara.h"
#include "tela/gravacao/mascara.h"

namespace {

constexpr double kTaxa = 1e6;
constexpr double kInicio = -0.0025;  // 5000 amostras a 1 MSa/s
constexpr double kFim = 0.0025;
constexpr nucleo::Escala kEscala{0.05, -6.0};

// Pulso de injetor: alto, desce por 1 ms com um pico na subida, ruído de 1 código.
std::vector<std::uint8_t> onda(std::size_t n, std::int64_t disparo) {
    std::vector<std::uint8_t> v(n);
    std::uint32_t ruido = 777;
    for (std::size_t i = 0; i < n; ++i) {
        const std::int64_t t = static_cast<std::int64_t>(i) - disparo;
        ruido = ruido * 1664525u + 1013904223u;
        double c = (t >= 0 && t < 1000) ? 20.0 : 200.0;
        if (t >= 1000 && t < 1100) c = 250.0 - static_cast<double>(t - 1000) * 0.5;
        v[i] = static_cast<std::uint8_t>(c + static_cast<double>(ruido >> 31));
    }
    return v;
}

tela::Mascara mascaraDe4Canais(double folgaTempo, double folgaTensao) {
    tela::Mascara m(kInicio, kFim, {});
    const auto antes = static_cast<std::int64_t>(std::ceil(-m.inicioGrade * kTaxa));
    const auto n = static_cast<std::size_t>(std::ceil((m.fimGrade - m.inicioGrade) * kTaxa)) + 2;
    const std::vector<std::uint8_t> boa = onda(n, antes);
    for (int c = 0; c < 4; ++c) {
        m.acrescentarOnda(c, boa, -static_cast<double>(antes) / kTaxa, 1.0 / kTaxa, kEscala);
    }
    m.construir(folgaTempo, folgaTensao);
    return m;
}

void ondaContraOsLimites(benchmark::State& estado) {
    const tela::Mascara m = mascaraDe4Canais(0.1, 0.1);
    nucleo::Historico h(16);
    nucleo::AjustesAquisicao a;
    for (auto& c : a.canais) c.ligado = 1;
    h.novoTrecho(kTaxa, 0.0, 1, a);
    const std::vector<std::uint8_t> viva = onda(20000, 10000);
    h.acrescentar({viva.data(), viva.data(), viva.data(), viva.data()}, viva.size());
    const tela::EscalaDoTrecho escala = [](const nucleo::TrechoHist&, int) { return kEscala; };
    tela::ConferenciaMascara conf;
    tela::FalhaMascara falha;
    if (conf.conferirOnda(h, h.trechos().front(), 10000, m, escala, falha)) estado.SkipWithError("onda boa fora");
    for (auto _ : estado) {
        benchmark::DoNotOptimize(conf.conferirOnda(h, h.trechos().front(), 10000, m, escala, falha));
    }
    estado.counters["amostras"] = static_cast<double>(conf.amostras);
}
BENCHMARK(ondaContraOsLimites)->Unit(benchmark::kMicrosecond);

// Por canal: a construção refaz os quatro.
void construirComAsMaioresFolgas(benchmark::State& estado) {
    tela::Mascara m = mascaraDe4Canais(0.3, 0.5);
    for (auto _ : estado) {
        m.construir(0.3, 0.5);
        benchmark::DoNotOptimize(m.limites[0].data());
    }
    estado.SetItemsProcessed(static_cast<std::int64_t>(estado.iterations()) * 4);
}
BENCHMARK(construirComAsMaioresFolgas)->Unit(benchmark::kMicrosecond);

// Um histórico de quatro canais com uma onda a cada 5000 amostras; a partir de `ruins`,
// os pulsos descem 100 amostras mais tarde.
struct SinalRepetido {
    nucleo::Historico h{22};
    std::deque<std::uint64_t> disparos;
    const tela::EscalaDoTrecho escala = [](const nucleo::TrechoHist&, int) { return kEscala; };

    explicit SinalRepetido(std::uint64_t ruins) {
        nucleo::AjustesAquisicao a;
        for (auto& c : a.canais) c.ligado = 1;
        h.novoTrecho(kTaxa, 0.0, 1, a);
        const std::vector<std::uint8_t> boa = onda(5000, 2500);
        const std::vector<std::uint8_t> ruim = onda(5000, 2600);
        for (std::uint64_t p = 0; p + 5000 <= h.capacidade() - 4096; p += 5000) {
            const std::vector<std::uint8_t>& v = p / 5000 >= ruins ? ruim : boa;
            h.acrescentar({v.data(), v.data(), v.data(), v.data()}, v.size());
            disparos.push_back(p + 2500);
        }
    }
};

// A onda da tela a cada quadro, fora da máscara nos quatro canais, com a lista dos trechos.
void ondaDaTelaComTrechos(benchmark::State& estado) {
    const tela::Mascara m = mascaraDe4Canais(0.1, 0.1);
    const SinalRepetido s(0);
    const std::uint64_t disparo = s.disparos[s.disparos.size() / 2];
    tela::ConferenciaMascara conf;
    tela::FalhaMascara falha;
    std::vector<tela::TrechoForaDaMascara> trechos;
    for (auto _ : estado) {
        benchmark::DoNotOptimize(conf.conferirOnda(s.h, s.h.trechos().front(), disparo, m, s.escala, falha,
                                                   &trechos));
    }
    estado.counters["trechos"] = static_cast<double>(trechos.size());
}
BENCHMARK(ondaDaTelaComTrechos)->Unit(benchmark::kMicrosecond);

// A faixa de quatro canais com os trechos fora num gráfico de 1400 pixels: o quadro
// inteiro da biblioteca de interface, um ponto por coluna de pixels.
void faixaDeQuatroCanais(benchmark::State& estado) {
    const tela::Mascara m = mascaraDe4Canais(0.1, 0.1);
    ImGuiSemTela imgui;
    const std::vector<tela::TrechoForaDaMascara> trechos{{0, 0.0010, 0.0011}, {1, 0.0010, 0.0011}};
    tela::PontosDaMascara pontos;
    const tela::EscalaDaFaixa faixa{false, kEscala, 0.0};
    double inicio = kInicio;
    double fim = kFim;
    for (auto _ : estado) {
        quadroComGrafico("##mascara", ImVec2(1400, 700), inicio, fim, -8.0, 8.0, [&] {
            for (int c = 0; c < 4; ++c) tela::desenharMascara(m, c, faixa, true, inicio, fim, trechos, pontos);
        });
    }
}
BENCHMARK(faixaDeQuatroCanais)->Unit(benchmark::kMicrosecond);

// Um tique de 50 ms da demonstração: umas 22 ondas novas depois de 380 já conferidas,
// quase todas fora da máscara (o pior caso).
void ondasNovasDeUmTique(benchmark::State& estado) {
    const tela::Mascara m = mascaraDe4Canais(0.1, 0.1);
    const SinalRepetido s(391);
    constexpr std::size_t kJaConferidas = 380;
    constexpr std::size_t kOndasPorTique = 22;
    tela::ConferenciaMascara conf;
    std::deque<std::uint64_t> vistos;
    std::size_t fim = s.disparos.size();
    std::uint64_t novas = 0;
    for (auto _ : estado) {
        if (fim + kOndasPorTique > s.disparos.size()) {
            estado.PauseTiming();
            conf.limpar();
            vistos.assign(s.disparos.begin() + 1, s.disparos.begin() + kJaConferidas);
            conf.conferirNovasOndas(s.h, vistos, m, s.escala, 1e9);
            fim = kJaConferidas;
            estado.ResumeTiming();
        }
        vistos.insert(vistos.end(), s.disparos.begin() + static_cast<std::ptrdiff_t>(fim),
                      s.disparos.begin() + static_cast<std::ptrdiff_t>(fim + kOndasPorTique));
        fim += kOndasPorTique;
        novas += conf.conferirNovasOndas(s.h, vistos, m, s.escala, 4.0);
    }
    estado.counters["fora_por_tique"] = static_cast<double>(novas) / static_cast<double>(estado.iterations());
}
BENCHMARK(ondasNovasDeUmTique)->Unit(benchmark::kMicrosecond);

}  // namespace
