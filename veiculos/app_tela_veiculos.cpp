// A tela dos veículos com o estado da App: a releitura das listas, o veículo em uso e os
// pedidos da lista e da ficha.
#include <imgui.h>

#include "tela/app.h"
#include "tela/gravacao/referencia.h"
#include "tela/osciloscopio/tema.h"
#include "veiculos/tela_veiculos.h"

namespace tela {

void App::telaVeiculos(float largura, float altura) {
    const float u = escalaDaInterface();
    ImGui::PushStyleColor(ImGuiCol_ChildBg, corImGui(corFundoBarra));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(16.0f * u, 12.0f * u));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(8.0f * u, 8.0f * u));
    if (ImGui::BeginChild("motos", ImVec2(largura, altura), false, ImGuiWindowFlags_AlwaysUseWindowPadding)) {
        // The files may have changed while another screen was shown, so coming back asks for a new
        // reading.
        if (ImGui::IsWindowAppearing()) recarregarArquivos = true;
        // Rereading replaces the lists that the text fields edit, so it waits until no item is
        // active. The flag stays set and the next frame tries again.
        if (recarregarArquivos && !ImGui::IsAnyItemActive()) recarregarVeiculos();
        // The view only borrows pointers to App's data. It is filled after the possible reload,
        // which replaces those lists, and is not kept beyond this frame.
        VistaDosVeiculos vista;
        vista.veiculos = &veiculos;
        vista.resumos = &resumosDasPastas;
        vista.emUso = &veiculoEmUso;
        vista.mostrado = vistaVeiculos == 1 ? veiculoDaPasta(pastaMostrada) : nullptr;
        vista.selecionado = &arquivoSelecionado;
        vista.pastaDeCapturas = &opcoes.pastaDeCapturas;
        vista.referencia = referencia ? &referencia->nome : nullptr;
        // A finished report that still waits to be collected no longer counts as being created.
        vista.criandoRelatorio = tarefaRelatorio.pendente() && !tarefaRelatorio.pronta();
        vista.negrito = fonteNegrito;
        const EstadoDosVeiculos estado{&buscaVeiculos, &arquivosDaPasta};
        atenderVeiculos(vistaVeiculos == 0 ? listaDeVeiculos(vista, estado) : fichaMoto(vista, estado));
    }
    // ImGui requires EndChild even when BeginChild returned false. The pops match the two style
    // variables and the one colour pushed above.
    ImGui::EndChild();
    ImGui::PopStyleVar(2);
    ImGui::PopStyleColor();
}

void App::atenderVeiculos(const PedidosDosVeiculos& p) {
    // This points into veiculos, so a reload in the middle of the requests would leave it
    // dangling. Going back to the list, for example, only sets recarregarArquivos, and the reading
    // happens in a later frame.
    const nucleo::Veiculo* mostrado = vistaVeiculos == 1 ? veiculoDaPasta(pastaMostrada) : nullptr;
    if (p.novoVeiculo) veiculoEmEdicao = nucleo::Veiculo{};
    if (p.pastaEscolhida) mostrarVeiculo(*p.pastaEscolhida);
    if (p.voltarALista) {
        salvarAnotacaoAberta();
        vistaVeiculos = 0;
        recarregarArquivos = true;
    }
    if (p.editarFicha && mostrado) veiculoEmEdicao = *mostrado;
    if (p.abrirPasta && mostrado) abrirNoWindows = mostrado->pasta;
    if (p.usar) usarVeiculo(*p.usar);
    if (p.tirarReferencia) confirmarDescarteDaReferencia("Tirar a referência", "Tirar", [this] { tirarReferencia(); });
    if (p.criarRelatorio) prepararRelatorio();
    // This comes before moving and clicking, because both call salvarAnotacaoAberta, which needs
    // the flag to notice an edit made in the same frame.
    if (p.anotacaoAlterada) anotacaoAlterada = true;
    if (p.usarComoReferencia) abrirReferencia(arquivoSelecionado);
    if (p.abrirNoSistema) abrirNoWindows = arquivoSelecionado;
    if (p.verNaPasta) mostrarNoExplorer = arquivoSelecionado;
    if (p.moverPara) moverArquivo(arquivoSelecionado, *p.moverPara);
    if (p.arquivoClicado) clicarNoArquivo(*p.arquivoClicado);
}

void App::recarregarVeiculos() {
    // The edited notes live in arquivosDaPasta, which is replaced below, so they have to be saved
    // or queued before that.
    salvarAnotacaoAberta();
    recarregarArquivos = false;
    veiculos = nucleo::lerVeiculos(nucleo::pastaDosVeiculos(opcoes.pastaDeCapturas));
    // A vehicle whose folder is no longer found stops being the one in use, and if it was on
    // screen the view goes back to the list.
    if (!veiculoDaPasta(veiculoEmUso)) veiculoEmUso.clear();
    if (vistaVeiculos == 1 && !veiculoDaPasta(pastaMostrada)) vistaVeiculos = 0;
    resumosDasPastas.clear();
    // The summaries follow the order of veiculos, with the captures folder last: with three
    // vehicles, indexes 0 to 2 are theirs and index 3 is that folder.
    for (const nucleo::Veiculo& v : veiculos) resumoDaPasta(v.pasta);
    resumoDaPasta(opcoes.pastaDeCapturas);
    arquivosDaPasta.clear();
    // Notes are read only for the folder on screen; in the list view arquivosDaPasta stays empty.
    if (vistaVeiculos == 1) arquivosDaPasta = nucleo::arquivosDaPasta(pastaMostrada, true);
    if (vistaVeiculos == 2) arquivosDaPasta = nucleo::arquivosDaPasta(opcoes.pastaDeCapturas, true);
    // O que não se gravou vale mais que o disco.
    for (nucleo::ArquivoSalvo& arquivo : arquivosDaPasta) {
        for (const nucleo::ArquivoSalvo& pendente : anotacoesPorSalvar) {
            if (pendente.caminho == arquivo.caminho) arquivo.anotacao = pendente.anotacao;
        }
    }
}

void App::resumoDaPasta(const std::filesystem::path& pasta) {
    // The summary needs only names and dates, so the notes are not read.
    resumosDasPastas.push_back(nucleo::resumoDosArquivos(nucleo::arquivosDaPasta(pasta, false)));
}

void App::usarVeiculo(const std::filesystem::path& pasta) {
    // The choice holds for this session even if saving the settings fails.
    veiculoEmUso = pasta;
    // Uma gravação que falha mostra a falha no lugar do aviso.
    if (opcoes.persistir && !salvarConfiguracao().empty()) return;
    const nucleo::Veiculo* v = veiculoDaPasta(pasta);
    mensagem(v ? "Veículo em uso: " + v->nome : "Nenhum veículo em uso", false);
}

}  // namespace tela
