// Linha de limite e valores sob o mouse sobre um histórico cheio de 2^26 amostras: a busca
// que não acha nada (cópia dos resumos na interface e a procura na tarefa) e o que as
// faixas e os valores sob o mouse somam a um quadro de um gráfico de 1.500 pixels.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include <imgui.h>

#include "bench/imgui_sem_tela.h"
#include "grafico/grafico.h"
#include "nucleo/filtro_tela.h"
#include "nucleo/formatacao.h"
#include "nucleo/historico.h"
#include "nucleo/perfil.h"
#include "tela/osciloscopio/linha_limite.h"
#include "tela/osciloscopio/valor_na_amostra.h"
#include "tela/osciloscopio/valores_sob_o_mouse.h"
#include "tela/vista_do_sinal.h"

namespace {

constexpr unsigned kBits = 26;
constexpr std::uint64_t kAmostras = std::uint64_t{1} << kBits;
constexpr double kTaxa = 1e6;
constexpr float kLargura = 1500.0f;

nucleo::AjustesAquisicao ajustes() {
    nucleo::AjustesAquisicao a;
    for (int c = 0; c < 4; ++c) a.canais[static_cast<std::size_t>(c)] = {1, 8, 127, 0};
    return a;
}

// Quatro canais com uma onda quadrada de 1 kHz, o histórico cheio.
nucleo::Historico& historicoCheio() {
    static nucleo::Historico h = [] {
        nucleo::Historico novo(kBits);
        novo.novoTrecho(kTaxa, 0.0, 0, ajustes());
        std::vector<std::uint8_t> bloco(1 << 20);
        for (std::size_t i = 0; i < bloco.size(); ++i) bloco[i] = i % 1000 < 500 ? 50 : 200;
        const std::uint8_t* p = bloco.data();
        for (std::uint64_t feito = 0; feito < kAmostras; feito += bloco.size()) novo.acrescentar({p, p, p, p}, bloco.size());
        return novo;
    }();
    return h;
}

std::vector<tela::TrechoDaBusca> trechosDe(const nucleo::Historico& h) {
    std::vector<tela::TrechoDaBusca> t;
    for (const nucleo::TrechoHist& g : h.trechos())
        t.push_back({g.primeiro, g.fim, nucleo::escalaEmVolts(8, 127, 1.0, false), true});
    return t;
}

// A cópia dos resumos feita na thread da interface.
void copiaDaBusca(benchmark::State& estado) {
    const nucleo::Historico& h = historicoCheio();
    const auto trechos = trechosDe(h);
    for (auto _ : estado) benchmark::DoNotOptimize(tela::copiarParaOLimite(h, 0, trechos, 100.0));
}
BENCHMARK(copiaDaBusca)->Unit(benchmark::kMillisecond);

// A busca inteira sem achado: a cópia e as duas direções, do meio do histórico.
void buscaSemAchado(benchmark::State& estado) {
    const nucleo::Historico& h = historicoCheio();
    const auto trechos = trechosDe(h);
    const std::uint64_t meio = kAmostras / 2 / nucleo::Historico::amostrasPorBloco;
    for (auto _ : estado) {
        const tela::CopiaDoLimite c = tela::copiarParaOLimite(h, 0, trechos, 100.0);
        benchmark::DoNotOptimize(tela::buscarBlocoAcima(c, meio, -1));
        benchmark::DoNotOptimize(tela::buscarBlocoAcima(c, meio, 1));
    }
}
BENCHMARK(buscaSemAchado)->Unit(benchmark::kMillisecond);

template <class Itens>
void quadro(double& inicio, double& fim, Itens&& itens) {
    quadroComGrafico("##onda", ImVec2(kLargura, 300), inicio, fim, -5.0, 5.0, itens);
}

// A janela de todo o histórico, a vista no fim.
struct Tela {
    ImGuiSemTela imgui;
    nucleo::Historico& h = historicoCheio();
    nucleo::Perfil perfil;
    tela::VistaDoSinal vista;
    std::array<nucleo::CacheFiltro, 4> caches;
    double inicio = -static_cast<double>(kAmostras - 1) / kTaxa;
    double fim = 0.0;

    Tela() {
        for (auto& c : perfil.canais) {
            c.ligado = true;
            c.volt_div = 8;
            c.zero = 127;
            c.ponta = 1.0;
            c.filtro_hz = -1.0;
        }
        vista.historico = &h;
        vista.perfil = &perfil;
        vista.trecho = &h.trechos().back();
        vista.amostraDaVista = kAmostras - 1;
        vista.vistaPosicionada = true;
        vista.inicioDaJanela = inicio;
        vista.fimDaJanela = fim;
        const double corte = nucleo::corteAutomatico(fim - inicio);
        for (int c = 0; c < 4; ++c) caches[static_cast<std::size_t>(c)].prepararCanal(h, c, corte, 1e6);
    }
};

void quadroSemCamadas(benchmark::State& estado) {
    Tela t;
    for (auto _ : estado) quadro(t.inicio, t.fim, [] {});
}
BENCHMARK(quadroSemCamadas)->Unit(benchmark::kMicrosecond);

// As faixas acima do limite (um teste por coluna) e os quatro valores sob o mouse com
// os pontos e os rótulos empilhados.
void quadroComFaixasEValores(benchmark::State& estado) {
    Tela t;
    const nucleo::TrechoHist& g = t.h.trechos().back();
    const nucleo::Escala e = nucleo::escalaEmVolts(8, 127, 1.0, false);
    std::vector<std::pair<std::uint64_t, std::uint64_t>> faixas;
    std::vector<tela::RotuloDeValor> rotulos;
    for (auto _ : estado) {
        quadro(t.inicio, t.fim, [&] {
            const std::uint64_t passo = kAmostras / static_cast<std::uint64_t>(kLargura);
            tela::faixasAcimaDoLimite(
                0, kAmostras, passo,
                [&](std::uint64_t de, std::uint64_t ate) { return tela::trechoAcimaDoNivel(t.h, g, e, 0, 2.0, de, ate); },
                faixas);
            for (const auto& [de, ate] : faixas)
                grafico::faixaEmX(static_cast<double>(de) / kTaxa + t.inicio, static_cast<double>(ate) / kTaxa + t.inicio,
                                  ImVec4(1, 0.7f, 0, 0.18f), 2.0f);
            rotulos.clear();
            for (int c = 0; c < 4; ++c) {
                const tela::ValorNaAmostra v =
                    tela::valorNaAmostra(t.vista, &t.caches[static_cast<std::size_t>(c)], g, c, kAmostras / 3);
                const ImVec2 p = grafico::paraPixel(-1.0, v.valor);
                tela::pontoDoValor(p, 3.5f, 1.2f, c);
                rotulos.push_back({p.x, p.y, nucleo::formatarPelaResolucao(v.valor, v.resolucao, "V").texto(), c});
            }
            tela::desenharRotulosEmpilhados(rotulos);
        });
    }
    estado.counters["faixas"] = static_cast<double>(faixas.size());
}
BENCHMARK(quadroComFaixasEValores)->Unit(benchmark::kMicrosecond);

}  // namespace
