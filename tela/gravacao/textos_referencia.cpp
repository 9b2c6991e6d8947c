/*
 * Composes the short Portuguese texts shown for the reference and the mask test, from the
 * arguments alone and without keeping any state. Singular and plural, punctuation and tone are all
 * settled here. In the texts that carry a tone, the stopped or waiting case is tested before the
 * counts, and a single wave outside the mask is enough to leave the good tone.
 */
#include "tela/gravacao/textos_referencia.h"

#include <cmath>

#include "nucleo/formatacao.h"
#include "nucleo/perfil.h"

namespace tela {

std::string textoDaFalha(const FalhaMascara& falha) {
    // The sign goes into the word and the number is formatted from the absolute value, so -0.002
    // reads as 0.002 s "antes". A time of exactly zero counts as "depois".
    return nucleo::textoCH(falha.canal) + ", " + nucleo::formatarTempo(std::abs(falha.tempo)) +
           (falha.tempo < 0.0 ? " antes" : " depois") + " do disparo";
}

std::string nomeDaReferenciaProvisoria(const std::string& hora) { return "Tela das " + hora + " (provisória)"; }

std::string textoDoDescarte(bool provisoria, bool comContagem, bool comAceitas) {
    std::string texto;
    if (provisoria) texto = "A referência provisória, que veio da tela e não foi salva, será descartada.";
    if (comContagem) {
        // The space goes in only when the first sentence is there, so the count alone does not
        // start with a blank. Accepted waves are mentioned only together with the count.
        if (!texto.empty()) texto += ' ';
        texto += "A contagem das ondas fora da máscara";
        texto += comAceitas ? " e as ondas aceitas nela serão apagadas." : " será apagada.";
    }
    return texto;
}

std::string textoDaParadaDaMascara(bool comAceitas) {
    return std::string("A máscara e a contagem das ondas fora dela serão apagadas") +
           (comAceitas ? ", junto com as ondas aceitas nela." : ".") + " A referência continua.";
}

std::string textoDoFator(double fator) {
    std::string texto = "x";
    texto += nucleo::formatarNumero(fator, fator < 1.0 ? 3 : 0);
    return texto;
}

std::string avisoDasPontas(const nucleo::Perfil& daReferencia, const nucleo::Perfil& meu) {
    std::string texto;
    for (int c = 0; c < nucleo::kCanais; ++c) {
        const nucleo::CanalPerfil& r = daReferencia.canais[static_cast<std::size_t>(c)];
        // Only the reference decides which channels are compared: one that is on there is listed
        // even if it is off in the other profile.
        if (!r.ligado || r.ponta == meu.canais[static_cast<std::size_t>(c)].ponta) continue;
        texto += (texto.empty() ? "" : ", ") + nucleo::textoCH(c) + " em " + textoDoFator(r.ponta);
    }
    return texto;
}

TextoComTom resumoDaMascara(bool mesmoDisparo, std::uint64_t conferidas, std::uint64_t fora) {
    // A different trigger hides the counts, whatever they are.
    if (!mesmoDisparo) return {"máscara parada", TomDoTexto::atencao};
    if (fora > 0) return {std::to_string(fora) + " de " + std::to_string(conferidas) + " fora", TomDoTexto::aviso};
    return {std::to_string(conferidas) + (conferidas == 1 ? " onda dentro" : " ondas dentro"), TomDoTexto::bom};
}

TextoComTom situacaoDaMascara(std::uint64_t conferidas, std::uint64_t fora) {
    // Tested first, because zero waves would otherwise reach the last line and read as all inside.
    if (conferidas == 0) return {"Esperando ondas", TomDoTexto::apagado};
    if (fora > 0) return {std::to_string(fora) + " de " + std::to_string(conferidas) + " fora", TomDoTexto::aviso};
    return {std::to_string(conferidas) + (conferidas == 1 ? " onda, dentro" : " ondas, todas dentro"),
            TomDoTexto::bom};
}

// Multiplying by 5 tests for more than a fifth without integer division: of 10 waves, 2 outside
// give 10 > 10, false, and 3 give 15 > 10, true.
bool muitasOndasFora(std::uint64_t conferidas, std::uint64_t fora) { return conferidas >= 10 && 5 * fora > conferidas; }

std::string textoDasOndasSalvas(std::int32_t salvas) {
    return std::to_string(salvas) + (salvas == 1 ? " salva" : " salvas") +
           (salvas >= kMaximoDeOndasSalvas ? " (limite)" : "");
}

}  // namespace tela
