// Correção de escala por canal: começar, um passo e a supervisão a cada tique.
#include <algorithm>
#include <string>

#include "plataforma/relogio.h"
#include "tela/app.h"
#include "tela/telas_do_programa.h"

namespace tela {

namespace {

constexpr double kEsperaEntrePassos = 0.3;       // segundos depois de uma mudança
constexpr double kEsperaMaximaDaCorrecao = 6.0;  // segundos sem dado novo
constexpr std::uint64_t kSaturadasMinimas = 5;

double agoraEmSegundos() { return static_cast<double>(plataforma::tiquesMs()) / 1000.0; }

std::string nomeDoCanal(int c) { return "CH" + std::to_string(c + 1); }

// Scale and zero are both written before the settings are applied, so they take effect as one
// change.
void escrever(App& app, int c, const PassoDaEscala& p) {
    nucleo::CanalPerfil& canal = app.perfil.canais[static_cast<std::size_t>(c)];
    canal.volt_div = p.voltDiv;
    canal.zero = p.zero;
    app.aplicarAjustesNovos();
}

}  // namespace

// Guards the start of a correction and also its continuation: passoCorrecao drops a running one as
// soon as this turns false.
bool App::podeCorrigir() const { return !historicoDoArquivo && rodando && ligacao && !autoAjuste; }

// Does nothing if correction is not possible, the channel is invalid or one is already running; a
// repeated call therefore cannot refill the remaining tries.
void App::iniciarCorrecao(int canal, bool automatica) {
    if (!podeCorrigir() || canal < 0 || canal >= nucleo::kCanais) return;
    CorrecaoDeEscala& correcao = correcaoDeEscala[static_cast<std::size_t>(canal)];
    if (correcao.etapa > 0) return;
    // Várias correções seguidas: o desfazer volta ao que valia antes da primeira.
    if (!podeDesfazerAjuste) {
        perfilAntesDoAjuste = perfil;
        podeDesfazerAjuste = true;
    }
    // Começa a contar já: sem dado no primeiro passo, as esperas de 0,3 s e 6 s valem.
    correcao = {kTentativasDaCorrecao, automatica, agoraEmSegundos()};
    // The first step is tried at once. If it returns false because no matching data is in view
    // yet, passoCorrecao tries again after the short wait.
    passoCorrecaoDoCanal(canal);
}

// Returns false when the data in view cannot be judged yet, leaving everything as it was. True
// means that the step either finished the correction or wrote a new scale.
bool App::passoCorrecaoDoCanal(int canal) {
    const auto c = static_cast<std::size_t>(canal);
    const nucleo::TrechoHist* trecho = vistaPosicionada ? historicoEmUso().trechoDe(amostraDaVista) : nullptr;
    nucleo::CanalPerfil& perfilDoCanal = perfil.canais[c];
    // The measurement counts only if the trecho was captured with the scale and zero that the
    // profile holds now. Otherwise clipping from the previous scale would be blamed on the new one
    // and use up another try.
    if (!trecho || !resultado.medido[c] || trecho->ajustes.canais[c].vdiv != perfilDoCanal.volt_div ||
        trecho->ajustes.canais[c].zero != perfilDoCanal.zero)
        return false;
    CorrecaoDeEscala& correcao = correcaoDeEscala[c];
    const nucleo::MedidasCanal& m = resultado.canais[c];
    if (!m.saturado) {
        mensagem(nomeDoCanal(canal) +
                     (correcao.automatica ? " passou da tela: escala corrigida para " : " corrigido: ") +
                     textoDoVdivCorrigido(perfilDoCanal.volt_div, perfilDoCanal.ponta, perfilDoCanal.pinca) +
                     "/div. O que passou antes não foi gravado",
                 false);
        correcao = {};
        return true;
    }
    const PassoDaEscala p = proximaEscala(codigosMedidos(m.minimo, m.maximo, escalaDoCanal(*trecho, canal)),
                                          perfilDoCanal.volt_div, perfilDoCanal.zero);
    const bool igual = p.voltDiv == perfilDoCanal.volt_div && p.zero == perfilDoCanal.zero;
    // A try is spent unless the scale is at its limit and nothing would change. From 3 tries left
    // the count drops to 2 and the new scale is written; from 1 it drops to 0 and the code goes on
    // to the failure message.
    if (!(p.noLimite && igual)) --correcao.etapa;
    if (!(p.noLimite && igual) && correcao.etapa > 0) {
        correcao.desde = agoraEmSegundos();
        escrever(*this, canal, p);
        return true;
    }
    // Built before escrever runs, because perfilDoCanal refers to the live profile and the text
    // must name the scale that was actually measured.
    mensagem(nomeDoCanal(canal) + ": mesmo em " +
                 textoDoVdivCorrigido(perfilDoCanal.volt_div, perfilDoCanal.ponta, perfilDoCanal.pinca) +
                 "/div a onda passa da tela. Use a ponta em x10 ou o atenuador indicado no perfil",
             true);
    correcao = {};
    // With the tries used up, the last proposed scale is still written, but no further step checks
    // it.
    if (!igual) escrever(*this, canal, p);
    return true;
}

// Handles each channel in one of two ways: a running correction is moved forward or ended, while
// an idle channel is checked for clipping that may start an automatic one.
void App::passoCorrecao() {
    const double agora = agoraEmSegundos();
    for (int c = 0; c < nucleo::kCanais; ++c) {
        CorrecaoDeEscala& correcao = correcaoDeEscala[static_cast<std::size_t>(c)];
        const bool ligado = perfil.canais[static_cast<std::size_t>(c)].ligado;
        if (correcao.etapa > 0) {
            // Sem aquisição ao vivo que a sustente, a correção para calada.
            if (!podeCorrigir() || !ligado) {
                correcao = {};
                continue;
            }
            // Time is counted from the last scale change. At 0.2 s the tick waits, at 1 s it tries
            // a step, and past 6 s it gives up with an error message.
            const double passou = agora - correcao.desde;
            if (passou < kEsperaEntrePassos) continue;
            if (passou > kEsperaMaximaDaCorrecao) {
                mensagem(nomeDoCanal(c) + ": a correção parou, o sinal não chegou", true);
                correcao = {};
                continue;
            }
            passoCorrecaoDoCanal(c);
            continue;
        }
        const nucleo::MedidasCanal& m = resultado.canais[static_cast<std::size_t>(c)];
        // Clipping must reach at least 5 samples or one in a thousand, whichever is more: 2000
        // samples need 5, 20000 need 20. A few stray peaks do not trigger a change.
        const bool cortou = resultado.medido[static_cast<std::size_t>(c)] && m.saturado &&
                            m.amostrasSaturadas >= std::max(kSaturadasMinimas, m.amostras / 1000);
        // An automatic start changes the channel's scale unasked, so it is held back during a
        // guided session, with vigia active and while recording to disk.
        if (pref_corrigir_sozinho && podeCorrigir() && ligado && !sessaoGuia.emAndamento && telaAtual != kTelaGuia &&
            !vigia && !gravandoEmDisco() && cortou)
            iniciarCorrecao(c, true);
    }
}

}  // namespace tela
