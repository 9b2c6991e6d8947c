// O relatório para imprimir: as entradas do diálogo, a tarefa e o que ela deu.
#include "nucleo/caminhos.h"
#include "plataforma/relogio.h"
#include "tela/app.h"
#include "tela/nome_e_data.h"
#include "veiculos/tela_relatorio.h"

namespace tela {

void App::prepararRelatorio() {
    // Pending notes are saved first, while the list that feeds the report entries is still the one
    // that was edited.
    salvarAnotacaoAberta();
    entradasDoRelatorio = entradasParaRelatorio(arquivosDaPasta);
    if (entradasDoRelatorio.empty()) mensagem("Não há captura nem imagem para o relatório", true);
}

void App::criarRelatorio() {
    // One report at a time: a result not yet collected also counts as pending.
    if (tarefaRelatorio.pendente()) return;
    const nucleo::Veiculo* veiculo = veiculoDaPasta(pastaMostrada);
    if (!veiculo) {
        mensagem("O veículo não foi encontrado", true);
        return;
    }
    const double agora = plataforma::instanteParede();
    // The request holds copies of the vehicle and of the marked entries, because the task outlives
    // this call and recarregarVeiculos may replace the list that veiculo points into.
    PedidoDeRelatorio pedido{*veiculo, entradasMarcadas(entradasDoRelatorio), {},
                             formatarDataHora(agora, "%d/%m/%Y %H:%M")};
    pedido.caminho = caminhoDoRelatorio(veiculo->pasta, formatarDataHora(agora, "%Y-%m-%d_%H-%M-%S"));
    if (pedido.caminho.empty()) {
        mensagem("O relatório NÃO foi criado: nenhum nome livre na pasta do veículo", true);
        return;
    }
    // The lambda is mutable so that the request can be moved on to fazerRelatorio instead of
    // copied.
    tarefaRelatorio.iniciar([p = std::move(pedido)]() mutable { return fazerRelatorio(std::move(p)); });
}

void App::janelaRelatorio() {
    if (tarefaRelatorio.pronta()) {
        const auto colheita = tarefaRelatorio.colher();
        // An error can come from the task itself or from the second half of the report's result.
        // The task's failure comes first, and the value is looked at only without one.
        const std::string& erro = colheita.falha.empty() ? colheita.valor.second : colheita.falha;
        if (!erro.empty()) {
            mensagem("O relatório NÃO foi criado: " + erro, true);
        } else {
            const std::filesystem::path& caminho = colheita.valor.first;
            mensagem("Relatório salvo na pasta do veículo: " + nucleo::caminhoParaUtf8(caminho.filename()), false);
            if (!opcoes.temporizado) abrirNoWindows = caminho;
        }
    }
    switch (desenharJanelaRelatorio(entradasDoRelatorio, tarefaRelatorio.pendente())) {
        // Creating falls through to clearing: criarRelatorio has already copied what it needs. The
        // entries are cleared even if it gave up with a message.
        case AcaoDoRelatorio::criar: criarRelatorio(); [[fallthrough]];
        case AcaoDoRelatorio::cancelar: entradasDoRelatorio.clear(); break;
        case AcaoDoRelatorio::nenhuma: break;
    }
}

}  // namespace tela
