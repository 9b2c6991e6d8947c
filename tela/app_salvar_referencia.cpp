#include <algorithm>
#include <system_error>

#include "nucleo/caminhos.h"
#include "tela/app.h"
#include "tela/gravacao/referencia.h"
#include "tela/nome_e_data.h"

namespace tela {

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
    for (std::filesystem::directory_iterator it(opcoes.pastaDeCapturas / "Referencias", ec), fim;
         !ec && it != fim; it.increment(ec)) {
        if (it->path().extension() == ".vtl") referenciasSalvas.push_back(it->path());
    }
    std::sort(referenciasSalvas.begin(), referenciasSalvas.end());
}

void App::gravarReferencia() {
    verificarSalvamento();
    if (!capturaDaReferencia) return;
    if (filaDeSalvamento.cheia()) {
        mensagem("Ainda há arquivos sendo salvos: espere terminar e salve de novo", true);
        return;
    }
    std::filesystem::path destino = caminhoDaReferencia(nomeDaReferencia, capturaDaReferencia->simulado);
    const std::string nome = nomeSemExtensao(destino);
    // A captura vai para a tarefa; o objeto da App fica vazio.
    std::unique_ptr<Referencia> nova;
    if (!(janelaReferenciaAberta && referencia && capturaASalvar)) {
        nova = std::make_unique<Referencia>(*capturaDaReferencia, nome);
    }
    nucleo::Captura captura = std::move(*capturaDaReferencia);
    *capturaDaReferencia = nucleo::Captura{};
    if (nova) {
        definirReferencia(std::move(nova), std::move(capturaDaReferencia));
    } else {
        referencia->nome = nome;
        capturaASalvar.reset();
    }
    janelaReferenciaAberta = false;

    auto tarefa = [captura = std::move(captura), destino, nome]() -> std::string {
        std::string erro;
        if (!nucleo::salvarCaptura(captura, destino, erro)) return "!A referência NÃO foi salva em arquivo: " + erro;
        return "Referência salva: " + nome;
    };
    iniciarSalvamento(std::move(tarefa), std::move(destino));
}

}  // namespace tela
