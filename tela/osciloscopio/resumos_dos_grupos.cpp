/*
 * Turns the state of each group into a short text and its colour, testing the cases in order of
 * priority and returning at the first that holds, so moving a test changes what the user reads.
 * encurtarResumo is a separate step that fits such a text into a given width.
 */
#include "tela/osciloscopio/resumos_dos_grupos.h"

#include <algorithm>

#include "nucleo/formatacao.h"
#include "tela/osciloscopio/ajustes_do_disparo.h"

namespace tela {

namespace {

constexpr std::string_view kReticencias = "...";

// Continuation bytes have the form 10xxxxxx. In "é", 0xC3 0xA9, the second byte masks to 0x80 and
// passes, while the first gives 0xC0 and does not.
bool continuacaoUtf8(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Tira o último caractere UTF-8 inteiro: os bytes de continuação, depois o inicial.
void tirarUltimoCaractere(std::string& texto) {
    while (!texto.empty() && continuacaoUtf8(texto.back())) texto.pop_back();
    if (!texto.empty()) texto.pop_back();
}

}  // namespace

std::string encurtarResumo(std::string_view resumo, float espaco,
                           const std::function<float(std::string_view)>& largura, bool& cortado) {
    cortado = largura(resumo) > espaco;
    if (!cortado) return std::string(resumo);
    std::string texto(resumo);
    while (!texto.empty()) {
        // A character goes before each measurement because the whole text is already known not to
        // fit. The dots are measured along with the rest, since they take space too.
        tirarUltimoCaractere(texto);
        if (largura(texto + std::string(kReticencias)) <= espaco) break;
    }
    return texto.append(kReticencias);
}

ResumoDoGrupo resumoDoDisparo(const nucleo::Perfil& p) {
    if (p.disparo_modo == kModoLivre) return {"livre", corTextoFraco};
    const char* borda = ", descida, ";
    switch (tipoDoDisparo(p)) {
        case TipoDeDisparo::pulsoCurto: borda = ", pulso curto, "; break;
        case TipoDeDisparo::pulsoLongo: borda = ", pulso longo, "; break;
        case TipoDeDisparo::naFalha: borda = ", na falha, "; break;
        case TipoDeDisparo::todaBorda: borda = p.disparo_subida ? ", subida, " : ", descida, "; break;
    }
    // The clamp keeps the channel between 0 and kCanais - 1, so a number outside that range in the
    // profile still gives a name.
    return {nucleo::textoCH(std::clamp(p.disparo_canal, 0, nucleo::kCanais - 1)) + borda + nivelDoDisparo(p),
            corTextoFraco};
}

ResumoDoGrupo resumoDaReferencia(const EstadoDaReferencia& e) {
    // The mask comes first, even with no reference loaded or with it hidden.
    if (!e.textoDaMascara.empty()) return {e.textoDaMascara, e.corDaMascara};
    if (!e.carregada) return {"nenhum", corTextoFraco};
    if (!e.mostrada) return {"oculto", corTextoFraco};
    return {e.nome, corTexto};
}

ResumoDoGrupo resumoDosGraus(const nucleo::GrausPerfil& g, bool semPecas, bool faseIdentificada) {
    if (!g.ligado) return {"desligados", corTextoFraco};
    if (semPecas) return {"sem leitura", corAviso};
    // Only an automatic 720 cycle depends on the phase; manual mode and other cycles go straight
    // to the cycle text.
    if (!g.manual && g.ciclo == 720 && !faseIdentificada) return {"fase não identificada", corAviso};
    return {nucleo::textoDoCiclo(g.ciclo), corTexto};
}

ResumoDoGrupo resumoDaDiferenca(const EstadoDaDiferenca& e) {
    if (!e.ligadoNoPerfil) return {"desligada", corTextoFraco};
    if (!e.canaisLigados) return {"falta ligar canal", corAviso};
    // Tests whether there is an average, not its value, so an average of 0 is shown as well.
    if (e.media) {
        // A fifth of the resolution, at most 0.049: 0.1 gives 0.02, while 0.5 would give 0.1 and
        // stays at 0.049.
        const double resolucao = std::min(0.049, e.resolucao / 5.0);
        return {"média " + nucleo::formatarPelaResolucao(*e.media, resolucao, "V").texto(), corDiferenca};
    }
    return {e.rotulo, corDiferenca};
}

ResumoDoGrupo resumoDasAcumuladas(bool ligadas, bool comDisparo, std::size_t ondas) {
    if (!ligadas) return {"desligadas", corTextoFraco};
    if (comDisparo) return {std::to_string(ondas), corTexto};
    return {"sem disparo", corAviso};
}

ResumoDoGrupo resumoDoEspectro(bool ligado, std::optional<double> maiorPico) {
    if (!ligado) return {"desligada", corTextoFraco};
    if (!maiorPico) return {"--", corTexto};
    return {"maior: " + nucleo::formatarCompacto(*maiorPico, "Hz"), corTexto};
}

ResumoDoGrupo resumoDasMarcas(std::size_t marcas) {
    if (marcas == 0) return {"nenhuma", corTextoFraco};
    return {std::to_string(marcas), corMarca};
}

}  // namespace tela
