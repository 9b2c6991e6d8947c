/*
 * Names, lists and writes the reference captures kept in the "Referencias" folder.
 * gravarReferencia puts the pending capture on screen as the reference and queues its write,
 * sharing an EscritaDaReferencia record with the task. concluirEscritaDaReferencia looks at that
 * record later and does nothing while the write is still going on.
 */
#include <algorithm>
#include <system_error>

#include "nucleo/caminhos.h"
#include "tela/app.h"
#include "tela/gravacao/escrita_da_referencia.h"
#include "tela/gravacao/referencia.h"
#include "tela/nome_e_data.h"

namespace tela {

// Trims spaces at both ends, but not tabs: "  motor a " starts at 2 and ends at 8, so 7 characters
// remain. A name made of spaces becomes empty instead of passing npos to substr.
std::filesystem::path App::caminhoDaReferencia(const std::string& nome, bool simulado) const {
    const auto inicio = nome.find_first_not_of(' ');
    const std::string aparado =
        inicio == std::string::npos ? std::string() : nome.substr(inicio, nome.find_last_not_of(' ') - inicio + 1);
    const std::string arquivo = std::string(simulado ? "SIMULACAO_" : "") + nucleo::nomeParaArquivo(aparado) + ".vtl";
    return opcoes.pastaDeCapturas / "Referencias" / nucleo::utf8ParaCaminho(arquivo);
}

void App::listarReferencias() {
    referenciasSalvas.clear();
    std::error_code ec;
    // A missing folder gives an empty list; an error halfway ends the loop and keeps the entries
    // found so far.
    for (std::filesystem::directory_iterator it(opcoes.pastaDeCapturas / "Referencias", ec), fim;
         !ec && it != fim; it.increment(ec)) {
        if (it->path().extension() == ".vtl") referenciasSalvas.push_back(it->path());
    }
    std::sort(referenciasSalvas.begin(), referenciasSalvas.end());
}

// A captura fica com a referência na tela, provisória, até o arquivo ser gravado; a tarefa
// divide a mesma captura.
void App::gravarReferencia() {
    verificarSalvamento();
    if (!capturaASalvar) return;
    if (filaDeSalvamento.cheia()) {
        mensagem(FilaDeSalvamento::textoCheia, true);
        return;
    }
    std::filesystem::path destino = caminhoDaReferencia(nomeDaReferencia, capturaASalvar->simulado);
    const std::string nome = nomeSemExtensao(destino);
    // The move empties capturaASalvar, so calling again without a new capture returns early.
    std::shared_ptr<const nucleo::Captura> captura = std::move(capturaASalvar);
    const bool daTela = salvarReferenciaDaTela;
    // Cleared before the branches, so the choice does not carry over to the next save, even when
    // this one stops below.
    salvarReferenciaDaTela = false;
    if (daTela && referencia && capturaDaReferencia) {
        referencia->nome = nome;
    } else if (!definirReferenciaProvisoria(captura, nome)) {
        return;
    }
    auto escrita = std::make_shared<EscritaDaReferencia>();
    escrita->geracao = geracaoReferencia;
    escritaDaReferencia = escrita;
    FilaDeSalvamento::Tarefa tarefa = tarefaDeGravarReferencia(std::move(captura), destino, nome, std::move(escrita));
    iniciarSalvamento(std::move(tarefa), std::move(destino));
}

// Gravado o arquivo, a referência que ele salva deixa de ser provisória; se a escrita
// falhou, ela continua provisória e pode ser salva de novo.
void App::concluirEscritaDaReferencia() {
    if (!escritaDaReferencia) return;
    const int situacao = escritaDaReferencia->situacao.load();
    if (situacao == EscritaDaReferencia::escrevendo) return;
    // A different generation means the reference was replaced during the write, so the capture now
    // held is not the one that was saved and must stay.
    if (situacao == EscritaDaReferencia::gravada && escritaDaReferencia->geracao == geracaoReferencia) {
        capturaDaReferencia.reset();
    }
    escritaDaReferencia.reset();
}

}  // namespace tela
