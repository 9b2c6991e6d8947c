#include <utility>

#include "nucleo/captura_historico.h"
#include "tela/app.h"
#include "tela/gravacao/referencia.h"
#include "tela/nome_e_data.h"

namespace tela {

void App::definirReferencia(std::unique_ptr<Referencia> nova, std::unique_ptr<nucleo::Captura> provisoria) {
    std::swap(referencia, nova);
    std::swap(capturaDaReferencia, provisoria);
    ++geracaoReferencia;
    resultadoReferencia = Resultado{};
}

void App::confirmarDescarteDaReferencia(std::string pergunta, std::string botao, std::function<void()> acao) {
    std::string detalhe;
    if (referencia && capturaDaReferencia) {
        detalhe = "A referência provisória, que veio da tela e não foi salva, será descartada.";
    }
    if (detalhe.empty()) {
        acao();
        return;
    }
    pedirConfirmacao(std::move(pergunta), std::move(detalhe), std::move(botao), std::move(acao));
}

void App::abrirReferencia(const std::filesystem::path& caminho) {
    confirmarDescarteDaReferencia("Trocar a referência", "Trocar", [this, caminho] {
        nucleo::Captura cabecalho;
        std::unique_ptr<nucleo::Historico> historico;
        std::string erro;
        if (!nucleo::lerCapturaNoHistorico(caminho, cabecalho, historico, erro)) {
            mensagem("Não abriu a referência: " + erro, true);
            return;
        }
        definirReferencia(std::make_unique<Referencia>(cabecalho, std::move(historico), nomeSemExtensao(caminho)),
                          nullptr);
        gruposAbertos[grupoReferencia] = true;
    });
}

}  // namespace tela
