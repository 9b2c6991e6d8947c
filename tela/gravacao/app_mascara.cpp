// O teste com máscara: começar (da referência ou da onda da tela), parar, refazer,
// aceitar a onda da tela, andar pelas ondas fora e os textos do teste.
#include <array>

#include <imgui.h>

#include "plataforma/relogio.h"
#include "tela/app.h"
#include "tela/gravacao/mascara_da_referencia.h"
#include "tela/gravacao/ondas_da_mascara.h"
#include "tela/gravacao/painel_da_mascara.h"
#include "tela/gravacao/referencia.h"
#include "tela/gravacao/textos_referencia.h"
#include "tela/nome_e_data.h"

namespace tela {

// The mask is built from a reference in both paths. Without one, the wave on screen is first cut
// out and installed as a provisional reference, so each failure on the way returns before any mask
// is touched.
void App::iniciarMascara() {
    if (referencia) {
        criarMascaraDaReferencia();
        return;
    }
    // The view must sit on a trigger and its sample must still belong to a stretch of the history.
    if (!vistaPosicionada || !vistaNoDisparo || !historicoEmUso().trechoDe(amostraDaVista)) {
        mensagem("A onda da tela precisa ter disparo. Use Auto ou Normal", true);
        return;
    }
    auto captura = std::make_shared<nucleo::Captura>();
    if (!separarSinalDaTela(*captura)) return;
    const std::string nome = nomeDaReferenciaProvisoria(formatarDataHora(plataforma::instanteParede(), "%H:%M:%S"));
    if (!definirReferenciaProvisoria(std::move(captura), nome)) return;
    criarMascaraDaReferencia();
}

void App::pararMascara() {
    // With no wave checked and none accepted there is nothing to lose, so the test stops without
    // asking.
    if (conferenciaMascara.conferidas == 0 && ondasAceitas == 0) {
        removerMascara();
        return;
    }
    pedirConfirmacao("Parar o teste com máscara", textoDaParadaDaMascara(ondasAceitas > 0), "Parar o teste",
                     [this] { removerMascara(); });
}

void App::removerMascara() {
    mascara.reset();
    conferenciaMascara.limpar();
    conferenciaDaTela.limpar();
    ondasAceitas = 0;
    refazerMascara = false;
    trechosForaDaMascara.clear();
}

// Builds the new mask aside and swaps it in after success. On failure the previous mask and its
// counts stay as they were, and refazerMascaraSePreciso relies on that to notice the failure.
void App::criarMascaraDaReferencia() {
    if (!referencia) return;
    // The mask gets the channels that are switched on in the current profile.
    std::array<bool, 4> ligados{};
    for (std::size_t k = 0; k < ligados.size(); ++k) ligados[k] = perfil.canais[k].ligado;
    std::unique_ptr<Mascara> nova;
    const FalhaDaMascara falha = mascaraDaReferencia(*referencia, inicioDaJanela, fimDaJanela, disparoAtual(),
                                                     ligados, folgaNoTempo, folgaNaTensao, nova);
    if (falha != FalhaDaMascara::nenhuma) {
        mensagem(mensagemDaMascara(falha), true);
        return;
    }
    mascara = std::move(nova);
    conferenciaMascara.limpar();
    conferenciaDaTela.limpar();
    trechosForaDaMascara.clear();
    ondasSalvas = 0;
    ondasAceitas = 0;
    // Waves already in the history can still be counted, but passoMascara announces failures from
    // this point on, so an old wave does not raise an alarm against the new mask.
    inicioDaContagem = historico->fim();
    // The signature records the reference this mask came from; refazerMascaraSePreciso compares it
    // with a fresh one to find out that the reference changed.
    assinaturaDaMascara = calcularAssinaturaDaMascara();
    refazerMascara = false;
    gruposAbertos[grupoReferencia] = true;
}

// Mover, esticar, remapear ou trocar a referência, ou trocar de perfil, refaz a máscara
// (sem as ondas aceitas) quando nenhum controle está sendo arrastado.
void App::refazerMascaraSePreciso() {
    if (!mascara) return;
    if (!referencia) {
        removerMascara();
        return;
    }
    // Either the explicit flag or a different signature is enough to rebuild.
    if (!refazerMascara && calcularAssinaturaDaMascara() == assinaturaDaMascara) return;
    // While a control is held the signature may change on each call, so the rebuild waits for its
    // release. The context is tested first because IsAnyItemActive needs one.
    if (ImGui::GetCurrentContext() && ImGui::IsAnyItemActive()) return;
    // Read before the rebuild, which sets ondasAceitas back to zero.
    const bool tinhaAceitas = ondasAceitas > 0;
    const Mascara* antes = mascara.get();
    criarMascaraDaReferencia();
    // An unchanged pointer means that the rebuild failed. The new mask is allocated while the old
    // one is still owned, so the two cannot share an address. The old mask no longer matches the
    // reference, so it is removed.
    if (mascara.get() == antes) {
        removerMascara();
        mensagem("O teste com máscara parou: não deu para refazer a máscara", true);
        return;
    }
    mensagem(tinhaAceitas ? "Máscara refeita com a referência como está agora. As ondas aceitas saíram dela"
                          : "Máscara refeita com a referência como está agora",
             false);
}

std::string App::calcularAssinaturaDaMascara() const {
    return referencia ? assinaturaDaReferencia(geracaoReferencia, *referencia) : std::string();
}

void App::aceitarOndaDaTela() {
    if (!mascara || !vistaPosicionada || !vistaNoDisparo) return;
    const nucleo::Historico& h = historicoEmUso();
    const nucleo::TrechoHist* t = h.trechoDe(amostraDaVista);
    if (!t) return;
    // The wave is added to the mask's material first, using the scale of its own stretch for each
    // channel, and construir then rebuilds the limits with the current tolerances.
    acrescentarOndaDoHistorico(*mascara, h, *t, amostraDaVista,
                               [this](const nucleo::TrechoHist& g, int c) { return escalaDoCanal(g, c); });
    mascara->construir(folgaNoTempo, folgaNaTensao);
    ++ondasAceitas;
    // Failures found before the mask was widened are not announced afterwards.
    inicioDaContagem = historico->fim();
    mensagem("Onda aceita como boa. A máscara ficou mais larga", false);
}

// Looks for the neighbour of the sample on screen, not of the last failure visited, so stepping
// continues from wherever the user has moved. With no neighbour the view stays put.
void App::irParaOndaFora(int direcao) {
    const FalhaMascara* f = falhaVizinha(conferenciaMascara.falhas, amostraDaVista, direcao);
    if (!f) {
        mensagem(direcao < 1 ? "Não há onda fora antes desta" : "Não há outra onda fora depois desta", false);
        return;
    }
    // A live view stops following the signal, otherwise the new position would be lost to the
    // incoming samples.
    if (!historicoDoArquivo) seguindo = false;
    amostraDaVista = f->amostra;
    vistaPosicionada = true;
    vistaNoDisparo = true;
    restaurarJanela();
}

std::string App::textoDaFalha(const FalhaMascara& falha) const { return tela::textoDaFalha(falha); }

// Without a mask the text is empty and cor keeps the value the caller gave it.
std::string App::resumoDaMascara(Cor& cor) const {
    if (!mascara) return {};
    const TextoComTom r = tela::resumoDaMascara(mascara->mesmoDisparo(disparoAtual()), conferenciaMascara.conferidas,
                                                conferenciaMascara.fora);
    cor = corDoTom(r.tom);
    return r.texto;
}

}  // namespace tela
