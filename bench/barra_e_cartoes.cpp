// Custo de um quadro da barra de cima e do painel dos canais (quatro mini cartões, o A - B
// e o cartão completo de um canal aberto), sem janela nem renderizador.
#include <benchmark/benchmark.h>

#include <vector>

#include <imgui.h>

#include "bench/imgui_sem_tela.h"
#include "nucleo/ajustes_aquisicao.h"
#include "nucleo/historico.h"
#include "nucleo/opcoes_demo.h"
#include "nucleo/perfil.h"
#include "tela/osciloscopio/ajustes_da_tela.h"
#include "tela/osciloscopio/barra.h"
#include "tela/osciloscopio/canais_na_tela.h"
#include "tela/osciloscopio/cartao_do_canal.h"
#include "tela/osciloscopio/estado_dos_cartoes.h"
#include "tela/osciloscopio/painel_de_canais.h"
#include "tela/vista_do_sinal.h"

namespace {

void barraECartoes(benchmark::State& state) {
    // Comes before any other ImGui use, and as the first local it is destroyed last.
    const ImGuiSemTela tela(ImVec2(1600.0f, 900.0f));
    nucleo::Perfil perfil;
    perfil.nome = "Uso geral";
    for (nucleo::CanalPerfil& c : perfil.canais) c.ligado = true;
    perfil.diferenca.ligado = true;
    nucleo::Historico vivo(16);
    // The stretch must be opened before samples are appended, and the view below points at it.
    vivo.novoTrecho(1e6, 0.0, 0, {});
    const std::vector<std::uint8_t> amostras(4096, 128);
    // One buffer serves all four channels: 4096 samples at 1 MHz last 4.096 ms, so the window end
    // at 4 ms falls inside the data.
    vivo.acrescentar({amostras.data(), amostras.data(), amostras.data(), amostras.data()}, amostras.size());
    tela::VistaDoSinal vista;
    vista.perfil = &perfil;
    // The view keeps plain pointers to locals of this function, so they must outlive the loop.
    vista.historico = vista.historicoAoVivo = &vivo;
    vista.trecho = &vivo.trechos().back();
    vista.vistaPosicionada = true;
    vista.fimDaJanela = 0.004;
    vista.simulado = vista.demonstracao = true;
    nucleo::OpcoesDemo simulacao;
    vista.simulacao = &simulacao;
    nucleo::EstadoAquisicao estado;
    estado.estado = nucleo::SituacaoAquisicao::adquirindo;

    tela::DadosDaBarra dados;
    dados.aquisicao = &estado;
    dados.janelaMaxima = 100.0;
    bool menuTelas = false, claro = false;
    tela::CamposDaBarra campos{&menuTelas, &perfil.disparo_modo, &claro};
    // Does nothing, but gives each of these actions something callable if the bar invokes it.
    const auto nada = [] {};
    tela::AcoesDaBarra acoes;
    acoes.menuPerfil = acoes.menuSalvar = acoes.janelaRecorte = acoes.menuAbrir = acoes.botaoGravar = acoes.menuMais =
        acoes.menuDemo = acoes.botaoAtualizacao = nada;

    tela::AjustesDaTela ajustes;
    tela::EstadoDosCartoes cartoes;
    cartoes.cartaoPedido = 0;
    tela::CanaisNaTela canais{perfil, ajustes, vista, 0u, false};
    tela::AcoesDoCartao doCartao;
    doCartao.popupPerfilDoCanal = [](int) {};
    tela::AcoesDosCartoes acoesDosCartoes;
    acoesDosCartoes.seloDoVigia = [](float) {};
    // Captures by reference, so the channels and card actions must stay alive while frames are
    // drawn. The panel gets the full card drawing through this callback.
    acoesDosCartoes.cartao = [&](int canal, const ImVec2& tamanho) {
        tela::desenharCartaoDoCanal(canais, canal, tamanho, doCartao);
    };
    const tela::AparenciaDosCartoes aparencia;

    // Profile, history and card state are created once and carried from frame to frame, so only
    // the frame itself is timed.
    for (auto _ : state) {
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
        // Position and size are set again each frame, so the window fills the display and the
        // layout doesn't depend on earlier frames.
        ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
        ImGui::Begin("principal", nullptr, ImGuiWindowFlags_NoDecoration);
        tela::desenharBarra(vista, dados, campos, acoes);
        tela::desenharPainelDeCanais(canais, cartoes, aparencia, acoesDosCartoes, 136.0f, 0.0);
        ImGui::End();
        // Closes the frame and builds the draw lists; the vertex count below is only valid after
        // it.
        ImGui::Render();
        benchmark::DoNotOptimize(ImGui::GetDrawData()->TotalVtxCount);
    }
}
BENCHMARK(barraECartoes)->Unit(benchmark::kMicrosecond);

}  // namespace
