// A referência na tela: instalar, trocar com confirmação, abrir de arquivo, tirar e
// recortar a tela para salvar.
#include <new>
#include <utility>

#include "nucleo/captura_historico.h"
#include "tela/app.h"
#include "tela/gravacao/corte_da_tela.h"
#include "tela/gravacao/referencia.h"
#include "tela/gravacao/textos_referencia.h"
#include "tela/nome_e_data.h"

namespace tela {

// Installs or removes the reference together with its capture. After the swaps the parameters hold
// the old pair and release it on the way out. A capture that is not null marks the reference as
// provisional, that is, not yet saved to a file.
void App::definirReferencia(std::unique_ptr<Referencia> nova, std::shared_ptr<const nucleo::Captura> provisoria) {
    std::swap(referencia, nova);
    std::swap(capturaDaReferencia, provisoria);
    // The new generation makes medirReferencia discard a measurement started for the old
    // reference, and it enters the signature that decides whether the mask is rebuilt.
    ++geracaoReferencia;
    resultadoReferencia = Resultado{};
    if (!referencia) {
        usandoAjustesDaReferencia = false;
        avisoDePontas.clear();
    }
}

// Põe na tela, provisória, uma referência feita da captura; sem memória avisa e não
// troca a que havia.
bool App::definirReferenciaProvisoria(std::shared_ptr<const nucleo::Captura> captura, const std::string& nome) {
    std::unique_ptr<Referencia> nova;
    try {
        // Built before anything is replaced, so running out of memory leaves the current reference
        // installed.
        nova = std::make_unique<Referencia>(*captura, nome);
    } catch (const std::bad_alloc&) {
        mensagem(mensagemDoCorte(FalhaDoCorte::naoSeparou), true);
        return false;
    }
    definirReferencia(std::move(nova), std::move(captura));
    return true;
}

// Asks just when something would be lost: a provisional reference, or a mask test that has checked
// or accepted waves. With nothing to lose textoDoDescarte gives an empty text and the action runs
// at once, inside this call; otherwise it may run much later, so it must own what it uses.
void App::confirmarDescarteDaReferencia(std::string pergunta, std::string botao, std::function<void()> acao) {
    const bool contagem = mascara && (conferenciaMascara.conferidas > 0 || ondasAceitas > 0);
    std::string detalhe = textoDoDescarte(referencia && capturaDaReferencia, contagem, ondasAceitas > 0);
    if (detalhe.empty()) {
        acao();
        return;
    }
    pedirConfirmacao(std::move(pergunta), std::move(detalhe), std::move(botao), std::move(acao));
}

void App::abrirReferencia(const std::filesystem::path& caminho) {
    // The path is captured by value because the confirmation can outlive this call. The file is
    // read after the answer, and a failed read leaves the old reference in place.
    confirmarDescarteDaReferencia("Trocar a referência", "Trocar", [this, caminho] {
        nucleo::Captura cabecalho;
        std::unique_ptr<nucleo::Historico> h;
        std::string erro;
        if (!nucleo::lerCapturaNoHistorico(caminho, cabecalho, h, erro)) {
            mensagem("Não abriu a referência: " + erro, true);
            return;
        }
        std::unique_ptr<Referencia> nova;
        try {
            nova = std::make_unique<Referencia>(cabecalho, std::move(h), nomeSemExtensao(caminho));
        } catch (const std::bad_alloc&) {
            mensagem("Não abriu a referência: memória insuficiente", true);
            return;
        }
        // It already has a file, so no provisional capture goes with it.
        definirReferencia(std::move(nova), nullptr);
        gruposAbertos[grupoReferencia] = true;
        // Aberta seguindo o sinal ao vivo, ela traz os ajustes com que foi adquirida.
        if (rodando && seguindo && !historicoDoArquivo && !perfil.mesmaAquisicao(referencia->perfil)) {
            usarAjustesDaReferencia();
        }
    });
}

void App::tirarReferencia() {
    // The mask goes first, because it was built from this reference.
    removerMascara();
    definirReferencia(nullptr, nullptr);
}

// Wraps the free function of the same name, adding the message to the user; false means that the
// caller must stop.
bool App::separarSinalDaTela(nucleo::Captura& captura) {
    const FalhaDoCorte falha = tela::separarSinalDaTela(vistaDoSinal(), captura);
    if (falha == FalhaDoCorte::nenhuma) return true;
    mensagem(mensagemDoCorte(falha), true);
    return false;
}

void App::salvarTelaComoReferencia() {
    auto captura = std::make_unique<nucleo::Captura>();
    if (!separarSinalDaTela(*captura)) return;
    // Filling capturaASalvar is what makes janelaReferencia show the save dialog, so it happens
    // after the cut has succeeded.
    capturaASalvar = std::move(captura);
    nomeDaReferencia.clear();
    // False means that this is a new screen, so saving it replaces the current reference and may
    // need confirmation.
    salvarReferenciaDaTela = false;
}

}  // namespace tela
