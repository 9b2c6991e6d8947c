// Ciclos empilhados e graus do virabrequim: o corpo da tarefa dos ciclos (roda fônica,
// escala, fase e ciclos) sobre 30 s de três canais a 500 kS/s (precisa ficar abaixo de
// 300 ms), a escala dos graus da tela sobre 1,6 milhão de amostras e o que a tela dos
// ciclos faz na thread da interface: o quadro que começa uma cópia e o desenho da lista.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include <imgui.h>

#include "analise/roda/ciclos.h"
#include "analise/roda/escala_graus.h"
#include "analise/roda/tarefa_ciclos.h"
#include "analise/roda/tela_ciclos.h"
#include "nucleo/historico.h"
#include "tela/vista_do_sinal.h"
#include "testes/analise/roda_sintetica.h"
#include "testes/tela/imgui_sem_janela.h"

namespace {

constexpr double taxa = 500e3;
constexpr std::size_t amostrasDaTela = 1600000;
const nucleo::Escala escala{0.05, -6.35};

// Marcha lenta que oscila entre 1.200 e 1.800 rpm; um ciclo em sete sem bico.
const teste::MotorSintetico& motor() {
    static const teste::MotorSintetico m = teste::motorSintetico(
        taxa, 30.0, [](double t) { return 1500.0 + 300.0 * std::sin(2.0 * std::numbers::pi * 0.2 * t); },
        [](long long ciclo) { return ciclo % 7 == 3; });
    return m;
}

nucleo::GrausPerfil grausDoCiclo() {
    nucleo::GrausPerfil g;
    g.ciclo = 720;
    g.canal_fase = 1;
    return g;
}

void porAmostra(benchmark::State& estado, std::size_t n) {
    estado.SetItemsProcessed(static_cast<std::int64_t>(estado.iterations() * n));
}

nucleo::EscalaGraus escalaComFase(const std::uint8_t* virabrequim, const std::uint8_t* fase, std::size_t n) {
    const nucleo::GrausPerfil g = grausDoCiclo();
    nucleo::EscalaGraus e = nucleo::escalaPelaRoda(nucleo::analisarRoda(virabrequim, n, taxa, escala), g);
    nucleo::acertarFase(e, nucleo::pulsosDaRoda(fase, n, taxa), g, nullptr, 0.0);
    return e;
}

// O corpo da tarefa dos ciclos empilhados (roda fônica, escala, fase e ciclos), em 30 s
// de três canais: virabrequim, fase e bico.
void tarefaDosCiclos(benchmark::State& estado) {
    const teste::MotorSintetico& m = motor();
    const std::size_t n = m.virabrequim.size();
    nucleo::EntradaCiclos e;
    e.resultado.taxa = taxa;
    e.resultado.graus = grausDoCiclo();
    e.virabrequim = std::make_shared<const std::vector<std::uint8_t>>(m.virabrequim);
    e.fase = std::make_shared<const std::vector<std::uint8_t>>(m.fase);
    e.sinal = std::make_shared<const std::vector<std::uint8_t>>(m.bico);
    e.escala = escala;
    std::size_t ciclos = 0;
    for (auto _ : estado) {
        nucleo::ResultadoCiclos r = nucleo::analisarEntradaCiclos(e);
        ciclos = r.analise.ciclos.size();
        benchmark::DoNotOptimize(r);
    }
    estado.counters["ciclos"] = static_cast<double>(ciclos);
    porAmostra(estado, 3 * n);
}
BENCHMARK(tarefaDosCiclos)->Unit(benchmark::kMillisecond);

// Só o corte e a comparação, com a escala pronta.
void cortarCiclos(benchmark::State& estado) {
    const teste::MotorSintetico& m = motor();
    const std::size_t n = m.virabrequim.size();
    const nucleo::EscalaGraus e = escalaComFase(m.virabrequim.data(), m.fase.data(), n);
    for (auto _ : estado) benchmark::DoNotOptimize(nucleo::analisarCiclos(e, m.bico.data(), n, taxa));
    porAmostra(estado, n);
}
BENCHMARK(cortarCiclos)->Unit(benchmark::kMillisecond);

// As partes que andam por todas as amostras: a roda fônica e os pulsos de um canal, em 30 s.
void rodaFonica(benchmark::State& estado) {
    const teste::MotorSintetico& m = motor();
    const std::size_t n = m.virabrequim.size();
    for (auto _ : estado) benchmark::DoNotOptimize(nucleo::analisarRoda(m.virabrequim.data(), n, taxa, escala));
    porAmostra(estado, n);
}
BENCHMARK(rodaFonica)->Unit(benchmark::kMillisecond);

void pulsosDeUmCanal(benchmark::State& estado) {
    const teste::MotorSintetico& m = motor();
    const std::size_t n = m.bico.size();
    for (auto _ : estado) benchmark::DoNotOptimize(nucleo::pulsosDaRoda(m.bico.data(), n, taxa));
    porAmostra(estado, n);
}
BENCHMARK(pulsosDeUmCanal)->Unit(benchmark::kMillisecond);

// A escala dos graus da tela: roda fônica, escala e fase sobre 1,6 milhão de amostras.
void escalaDaTela(benchmark::State& estado) {
    const teste::MotorSintetico& m = motor();
    for (auto _ : estado)
        benchmark::DoNotOptimize(escalaComFase(m.virabrequim.data(), m.fase.data(), amostrasDaTela));
    porAmostra(estado, amostrasDaTela);
}
BENCHMARK(escalaDaTela)->Unit(benchmark::kMillisecond);

// Só a montagem da escala, com a análise da roda pronta.
void montarEscala(benchmark::State& estado) {
    const teste::MotorSintetico& m = motor();
    const nucleo::AnaliseRoda roda = nucleo::analisarRoda(m.virabrequim.data(), amostrasDaTela, taxa, escala);
    for (auto _ : estado) benchmark::DoNotOptimize(nucleo::escalaPelaRoda(roda, grausDoCiclo()));
    estado.counters["dentes"] = static_cast<double>(roda.dentes.size());
}
BENCHMARK(montarEscala)->Unit(benchmark::kMicrosecond);

// O motor em três canais de um histórico: virabrequim, fase e bico.
const nucleo::Historico& historicoDoMotor() {
    static const nucleo::Historico h = [] {
        const teste::MotorSintetico& m = motor();
        nucleo::Historico novo(25);
        nucleo::AjustesAquisicao a;
        a.canais[0].ligado = a.canais[1].ligado = a.canais[2].ligado = 1;
        novo.novoTrecho(taxa, 0.0, 0, a);
        novo.acrescentar({m.virabrequim.data(), m.fase.data(), m.bico.data(), nullptr}, m.virabrequim.size());
        return novo;
    }();
    return h;
}

// O resultado da tarefa sobre os 30 s, como se tivesse começado 1 s antes.
const nucleo::ResultadoCiclos& resultadoDoMotor() {
    static const nucleo::ResultadoCiclos r = [] {
        const teste::MotorSintetico& m = motor();
        const std::size_t n = m.virabrequim.size();
        nucleo::ResultadoCiclos novo;
        novo.analise =
            nucleo::analisarCiclos(escalaComFase(m.virabrequim.data(), m.fase.data(), n), m.bico.data(), n, taxa);
        novo.primeiraAmostra = 0;
        novo.amostraFinal = n - static_cast<std::size_t>(taxa);
        novo.taxa = taxa;
        novo.periodo = 30.0;
        novo.canal = 2;
        novo.canalFase = 1;
        novo.geracao = 0;
        novo.graus = grausDoCiclo();
        return novo;
    }();
    return r;
}

// O quadro que começa a análise ao vivo de 30 s: o plano, a escala anterior levada para a
// tarefa e o primeiro pedaço da cópia, nos vetores que ficam de uma cópia para a outra.
void quadroQueComecaACopia(benchmark::State& estado) {
    nucleo::PedidoDosCiclos p;
    p.historico = &historicoDoMotor();
    p.trecho = &p.historico->trechos().back();
    p.virabrequim = 0;
    p.canal = 2;
    p.escala = escala;
    p.graus = grausDoCiclo();
    p.periodo = 30.0;
    p.agora = 100.0;
    nucleo::Tarefa<nucleo::ResultadoCiclos> tarefa;
    nucleo::CopiaDosCiclos copia;
    nucleo::ResultadoCiclos ultimo = resultadoDoMotor();
    for (auto _ : estado) {
        double inicio = 0.0;
        nucleo::passoDosCiclos(p, tarefa, inicio, copia, ultimo);
        benchmark::DoNotOptimize(copia.codigos[0]->data());
        estado.PauseTiming();
        const bool continuou = copia.ativa && copia.entrada.anterior.has_value();
        copia.ativa = false;
        copia.entrada = nucleo::EntradaCiclos{};
        estado.ResumeTiming();
        if (!continuou) {
            estado.SkipWithError("a cópia não começou com a escala anterior");
            break;
        }
    }
    estado.counters["ciclos"] = static_cast<double>(ultimo.analise.ciclos.size());
}
BENCHMARK(quadroQueComecaACopia)->Unit(benchmark::kMillisecond);

// Um quadro inteiro da tela com a lista dos ciclos de 30 s, numa janela de 1600 x 900:
// só as linhas visíveis são desenhadas, cada uma com até 720 retângulos.
void quadroDaTelaDosCiclos(benchmark::State& estado) {
    criarImGuiSemJanela(ImVec2(1600.0f, 900.0f));
    const nucleo::Historico& h = historicoDoMotor();
    nucleo::Perfil perfil;
    for (std::size_t c = 0; c < 3; ++c) perfil.canais[c].ligado = true;
    tela::VistaDoSinal vista;
    vista.historico = &h;
    vista.perfil = &perfil;
    vista.seguindo = true;
    vista.rodando = true;
    std::int32_t canal = -1, virabrequim = -1, graus = 720, selecionado = -1;
    double periodo = 30.0;
    const tela::EscolhasDosCiclos escolhas{&canal, &virabrequim, &graus, &periodo, &selecionado};
    const nucleo::ResultadoCiclos& r = resultadoDoMotor();
    std::size_t vertices = 0;
    for (auto _ : estado) {
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
        ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
        ImGui::Begin("bench", nullptr, ImGuiWindowFlags_NoDecoration);
        tela::desenharTelaCiclos(vista, r, 2, 0, escolhas, nullptr, 1500.0f, 850.0f);
        ImGui::End();
        ImGui::Render();
        vertices = static_cast<std::size_t>(ImGui::GetDrawData()->TotalVtxCount);
    }
    estado.counters["ciclos"] = static_cast<double>(r.analise.ciclos.size());
    estado.counters["vertices"] = static_cast<double>(vertices);
    ImGui::DestroyContext();
}
BENCHMARK(quadroDaTelaDosCiclos)->Unit(benchmark::kMillisecond);

}  // namespace
