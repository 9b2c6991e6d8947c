// A tabela dos dentes em CSV, pela fila de salvamento da App.
#include <stdexcept>

#include "nucleo/caminhos.h"
#include "plataforma/relogio.h"
#include "tela/app.h"

namespace tela {

void App::exportarRodaCsv() {
    if (filaDeSalvamento.cheia()) {
        mensagem(FilaDeSalvamento::textoCheia, true);
        return;
    }
    // O nome leva o instante de parede da primeira amostra analisada.
    const nucleo::Historico& h = historicoEmUso();
    const nucleo::TrechoHist* g = h.trechoDe(resultadoRoda.primeiraAmostra);
    const double instante = g ? g->tempoAbsoluto(resultadoRoda.primeiraAmostra) : plataforma::instanteParede();
    std::filesystem::path destino;
    try {
        destino = nomeDeArquivoNovo("_roda.csv", instante);
    } catch (const std::range_error&) {
        mensagem("Falha ao salvar: o nome do perfil não serve para nome de arquivo", true);
        return;
    }
    auto tarefa = [analise = resultadoRoda.analise, destino]() {
        std::string erro;
        if (!analise.salvarCsv(destino, erro)) return "!Falha ao salvar: " + erro;
        return "Salvo: " + nucleo::caminhoParaMostrar(destino.filename());
    };
    iniciarSalvamento(std::move(tarefa), std::move(destino));
}

}  // namespace tela
