// A ficha de uma pasta: os dados do veículo com os botões dele, a referência em cinza e os
// arquivos salvos ali, o escolhido com o painel embaixo.
#include <imgui.h>

#include "nucleo/caminhos.h"
#include "tela/osciloscopio/tema.h"
#include "veiculos/linhas_dos_veiculos.h"
#include "veiculos/tela_linha_de_lista.h"
#include "veiculos/tela_partes_dos_veiculos.h"
#include "veiculos/tela_veiculos.h"

namespace tela {

namespace {

// Requires `vista.mostrado` to be set. Buttons only record requests in `pedidos`; the caller acts
// on them after drawing.
void dadosDoVeiculo(const VistaDosVeiculos& vista, PedidosDosVeiculos& pedidos) {
    const nucleo::Veiculo& v = *vista.mostrado;
    linhaDaFicha("Veículo", v.descricao());
    linhaDaFicha("Proprietário", v.proprietario);
    linhaDaFicha("Placa", v.placa);
    linhaDaFicha("Km", v.km);
    linhaDaFicha("Defeito", v.defeito);
    linhaDaFicha("Serviço", v.feito);
    if (ImGui::Button("Editar a ficha")) pedidos.editarFicha = true;
    ImGui::SameLine();
    if (ImGui::Button("Abrir a pasta")) pedidos.abrirPasta = true;
    // The folder path identifies the vehicle, so the same comparison chooses between offering to
    // stop and offering to use it. Assigning an empty path is the request to have no vehicle in
    // use.
    if (v.pasta == *vista.emUso) {
        ImGui::SameLine();
        if (ImGui::Button("Deixar de usar")) pedidos.usar = std::filesystem::path();
        textoColoridoQuebrado(corBom, "Em uso: o que você salvar vem para este veículo.");
    } else if (botaoDestaque("Usar este veículo", corBotaoBom)) {
        pedidos.usar = v.pasta;
    }
}

// `estado.arquivos` must point to a list. Its entries are passed on as mutable references, so the
// panel works on the stored entry and not on a copy.
void arquivos(const VistaDosVeiculos& vista, const EstadoDosVeiculos& estado, PedidosDosVeiculos& pedidos) {
    std::vector<nucleo::ArquivoSalvo>& lista = *estado.arquivos;
    if (vista.mostrado) {
        ImGui::BeginDisabled(vista.criandoRelatorio);
        if (botaoDestaque(
                vista.criandoRelatorio ? "Criando o relatório...###rel" : "Criar relatório para imprimir###rel",
                corCampoSobre)) {
            pedidos.criarRelatorio = true;
        }
        ImGui::EndDisabled();
    }
    textoColorido(corTextoFraco, "Clique em uma captura para ver o sinal e anotar");
    for (std::size_t i = 0; i < lista.size(); ++i) {
        nucleo::ArquivoSalvo& arquivo = lista[i];
        const nucleo::LinhaDoArquivo linha = nucleo::linhaDoArquivo(arquivo);
        const bool selecionado = arquivo.caminho == *vista.selecionado;
        // The id comes from the file name instead of the position, so a row keeps its identity
        // when files are added or the order changes.
        ImGui::PushID(nucleo::caminhoParaMostrar(arquivo.caminho.filename()).c_str());
        const bool clicou = desenharLinhaDeLista(linha.titulo, linha.subtitulo, corDoTom(linha.tomDoSubtitulo),
                                                 linha.etiqueta, corDoTom(linha.tomDaEtiqueta), selecionado,
                                                 vista.negrito);
        // A click records the index and skips the panel for that row in this frame. Otherwise the
        // panel opens directly below the selected row, inside the same id scope, so its widgets
        // don't collide with those of other rows.
        if (clicou) pedidos.arquivoClicado = i;
        else if (selecionado) painelDoArquivo(vista, arquivo, linha.captura, pedidos);
        ImGui::PopID();
    }
}

}  // namespace

// Builds the page from top to bottom and gathers the requests of one frame. Without a shown
// vehicle it serves the files saved with none chosen, which leaves out the vehicle data and the
// report button but still lists the files.
PedidosDosVeiculos fichaMoto(const VistaDosVeiculos& vista, const EstadoDosVeiculos& estado) {
    PedidosDosVeiculos pedidos;
    if (ImGui::Button("< Todos os veículos")) {
        pedidos.voltarALista = true;
        // Going back leaves at once, so nothing else of the page is drawn and no other request can
        // accompany this one.
        return pedidos;
    }
    tituloQuebrado(vista.negrito, 22.0f, vista.mostrado ? vista.mostrado->nome.c_str() : "Sem veículo");
    if (vista.mostrado) {
        dadosDoVeiculo(vista, pedidos);
    } else {
        textoColoridoQuebrado(corTextoFraco, "Arquivos salvos sem escolher o veículo. Clique em um e use Mudar de "
                                             "veículo para organizar.");
    }
    ImGui::Separator();
    // The reference is independent of the shown vehicle and of the file list, so it can be removed
    // even when the folder is empty.
    if (vista.referencia) {
        textoColoridoQuebrado(corTextoFraco, ("Referência em cinza: " + *vista.referencia).c_str());
        if (ImGui::Button("Tirar a referência")) pedidos.tirarReferencia = true;
    }
    if (estado.arquivos->empty()) {
        textoColoridoQuebrado(corTextoFraco, "Nenhum arquivo ainda. Use Salvar, na barra de cima, ou Salvar a captura "
                                             "do teste, no fim de um teste guiado.");
        // Requests made by the buttons above are still returned when there are no files to list.
        return pedidos;
    }
    arquivos(vista, estado, pedidos);
    return pedidos;
}

}  // namespace tela
