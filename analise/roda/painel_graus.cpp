/*
 * Works out what the engine-degrees panel shows and changes, without drawing: mark spacing, the
 * zero set from a ruler, ruler positions and the text lines for pulses. The functions keep no
 * state between calls; they read the CacheGraus passed in and write to the profile or the
 * references the caller gives. Times here are seconds of the view, while the cached scale runs on
 * its own time, and origemNaVista is the shift between the two. When the cache holds a valid
 * cycle, ruler placement and edge search stay inside it, otherwise placement falls back to the
 * visible window.
 */
#include "analise/roda/painel_graus.h"

#include <algorithm>
#include <cmath>

#include "nucleo/formatacao.h"

namespace nucleo {

namespace {

// A régua digitada no fim de um ciclo inteiro vai ao fim dele.
constexpr double kFolgaDoFimDoCiclo = 1e-9;
// O tempo entre as réguas com 1, 2 ou 3 casas, como na aba Réguas.
constexpr int kDigitosDoTempo = 4;

int partesNoLimite(long partes) {
    return static_cast<int>(std::clamp<long>(partes, kPartesMinimas, kPartesMaximas));
}

std::string nomeDaRegua(int regua) { return regua == 0 ? "T1" : "T2"; }

}  // namespace

double passoDasMarcas(const GrausPerfil& g) {
    return static_cast<double>(g.ciclo) / static_cast<double>(std::max(g.partes, kPartesMinimas));
}

// The step is read before the cycle changes, since it depends on both fields. With 720° and 24
// parts the step is 30°, so going to 360° gives 12 parts. The step is lost when the limit cuts in:
// 360° in 72 parts is 5°, and 720° would need 144 parts, so it stays at 72 and the step becomes
// 10°.
void trocarCiclo(GrausPerfil& g, int ciclo) {
    const double passo = passoDasMarcas(g);
    g.ciclo = ciclo;
    g.partes = partesNoLimite(std::lround(static_cast<double>(ciclo) / passo));
}

// A step of zero or less leaves the profile untouched, which also avoids dividing by zero. A step
// larger than the cycle divides to 0 and is raised to one part.
void escolherPasso(GrausPerfil& g, int passo) {
    if (passo <= 0) return;
    g.partes = partesNoLimite(g.ciclo / passo);
}

double pmsDigitado(double valor) {
    if (!std::isfinite(valor)) return 0.0;
    return std::clamp(valor, -kPmsMaximo, kPmsMaximo);
}

void usarReguaComoZero(GrausPerfil& g, const CacheGraus& c, double anguloDeT1) {
    // Adding two turns keeps the sum from going negative with pms down to -360, as fmod would keep
    // the sign. T1 at 400° with pms -30 gives 1090, which leaves 10.
    g.pms = std::fmod(anguloDeT1 + g.pms + kCicloDeDuasVoltas, kCicloDeUmaVolta);
    // Which turn comes first matters only in a two-turn cycle taken from the wheel with the phase
    // known; in the other cases pms alone is enough.
    if (c.escala.ciclo != kCicloDeDuasVoltas || c.escala.manual || !c.escala.faseIdentificada) return;
    // Depois da troca T1 fica em 0 ou 360; a volta vem de onde o pulso de fase cai.
    const auto fase = std::find_if(c.pulsosEmGraus.begin(), c.pulsosEmGraus.end(), [&](const PulsosEmGraus& p) {
        return p.canal == g.canal_fase && p.pulsos > 0 && !p.irregular;
    });
    // With no regular pulse on the phase channel, the current choice is flipped when T1 sits in
    // the second turn, so this path depends on the value already stored.
    if (fase == c.pulsosEmGraus.end()) {
        if (anguloDeT1 >= kCicloDeUmaVolta) g.trocar_volta = !g.trocar_volta;
        return;
    }
    // Here the choice is set outright, not flipped. A phase pulse starting at 100° with T1 at 400°
    // gives -300, which is 420 in the cycle: second turn, so trocar_volta becomes true.
    g.trocar_volta = restoDoCiclo(fase->inicio - anguloDeT1, kCicloDeDuasVoltas) >= kCicloDeUmaVolta;
}

bool posicionarMarcas(double& inicio, double& fim, double inicioDaJanela, double fimDaJanela) {
    if (inicio != fim && inicio >= inicioDaJanela && fim <= fimDaJanela) return false;
    const double comprimento = fimDaJanela - inicioDaJanela;
    inicio = inicioDaJanela + 0.2 * comprimento;
    fim = inicioDaJanela + 0.8 * comprimento;
    return true;
}

void reguasNoComeco(const CacheGraus& c, double inicioDaJanela, double fimDaJanela, double& t1, double& t2) {
    const double inicio = c.cicloValido ? c.inicioDoCiclo : inicioDaJanela;
    const double comprimento = (c.cicloValido ? c.fimDoCiclo : fimDaJanela) - inicio;
    t1 = inicio + 0.3 * comprimento;
    t2 = inicio + 0.6 * comprimento;
}

std::vector<int> canaisDaFase(const Perfil& perfil, int canalDoVirabrequim) {
    std::vector<int> canais{-1};
    for (int i = 0; i < kCanais; ++i) {
        if (perfil.canalLigado(i) && i != canalDoVirabrequim) canais.push_back(i);
    }
    return canais;
}

std::string rotuloDoCanalDeFase(const Perfil& perfil, int canal) {
    return canal < 0 ? "Nenhum canal" : rotuloDoCanal(perfil, canal);
}

// Finds the time where the scale reads the angle, looking around a reference: the middle of the
// shown cycle or, without one, the ruler itself if visible, else the middle of the window. With no
// scale segments the result comes back unmoved and without a message.
ReguaNoAngulo reguaNoAngulo(const CacheGraus& c, int regua, double tempoDaRegua, double angulo,
                            double inicioDaJanela, double fimDaJanela) {
    ReguaNoAngulo r;
    if (c.escala.trechos.empty()) return r;
    double referencia = 0.0;
    if (c.cicloValido) {
        // The end of a whole cycle is the same angle as its start, so it is answered here, before
        // the search could take it for 0.
        if (c.cicloInteiro && angulo >= c.escala.ciclo - kFolgaDoFimDoCiclo) {
            r.movida = true;
            r.tempo = c.fimDoCiclo;
            return r;
        }
        referencia = (c.inicioDoCiclo + c.fimDoCiclo) / 2.0;
    } else {
        const bool naTela = tempoDaRegua >= inicioDaJanela && tempoDaRegua <= fimDaJanela;
        referencia = naTela ? tempoDaRegua : (inicioDaJanela + fimDaJanela) / 2.0;
    }
    double tempo = 0.0;
    // The search runs in scale time: the origin is taken off the reference here and added back to
    // the time found.
    if (!c.escala.tempoDoAngulo(angulo, referencia - c.origemNaVista, tempo)) {
        r.mensagem = "Não há graus conhecidos perto da tela para pôr a régua em " + textoEmGraus(angulo, 1) + ".";
        return r;
    }
    r.movida = true;
    r.tempo = tempo + c.origemNaVista;
    if (c.cicloValido) r.tempo = std::clamp(r.tempo, c.inicioDoCiclo, c.fimDoCiclo);
    // The ruler still counts as moved when it lands outside the window; the message only tells the
    // user why it is not seen.
    if (r.tempo < inicioDaJanela || r.tempo > fimDaJanela) {
        r.mensagem = nomeDaRegua(regua) + " foi para " + textoEmGraus(angulo, 1) +
                     ", fora da tela. Diminua o zoom do tempo para vê-la.";
    }
    return r;
}

BordaDaRegua bordaMaisPerto(const CacheGraus& c, double regua, double distancia) {
    BordaDaRegua b;
    for (std::size_t canal = 0; canal < c.pulsosDosCanais.size(); ++canal) {
        for (const PulsoNaVista& p : c.pulsosDosCanais[canal]) {
            for (const auto& [tempo, nome] : {std::pair{p.inicio, "início"}, std::pair{p.fim, "fim"}}) {
                if (c.cicloValido && (tempo < c.inicioDoCiclo || tempo > c.fimDoCiclo)) continue;
                const double d = std::fabs(tempo - regua);
                // The accepted distance shrinks to each edge found, so a later edge must be
                // strictly nearer. With a limit of 5 ms and edges 3 ms and 2 ms away, the second
                // one wins.
                if (d >= distancia) continue;
                distancia = d;
                b = {true, tempo, std::string(nome) + " de um pulso do " + textoCH(static_cast<int>(canal))};
            }
        }
    }
    return b;
}

// The count is tested before irregularity, so a channel without complete pulses never shows
// angles. Only the measured case fills in the detail.
LinhaDosPulsos linhaDosPulsos(const PulsosEmGraus& p, int ciclo) {
    using Tipo = LinhaDosPulsos::Tipo;
    if (p.pulsos <= 0) return {Tipo::nenhum, "nenhum pulso completo", ""};
    if (p.irregular) {
        std::string nota = "pulsos em pontos diferentes do ciclo";
        if (ciclo == kCicloDeDuasVoltas) nota += ". Se houver um por volta, use 360°";
        return {Tipo::irregular, nota, ""};
    }
    std::string detalhe = "dura " + textoEmGraus(p.largura, 1) + ", início varia ±" +
                          textoEmGraus(p.dispersao, 1) + " em " + std::to_string(p.pulsos) +
                          (p.pulsos == 1 ? " pulso" : " pulsos");
    return {Tipo::medido, textoEmGraus(p.inicio, 1) + " a " + textoEmGraus(p.fim, 1), detalhe};
}

std::string textoDaDiferenca(double anguloT1, double anguloT2, double t1, double t2) {
    return textoEmGraus(std::fabs(anguloT2 - anguloT1), 1) + "   " + formatarComPrefixo(std::fabs(t2 - t1), "s", kDigitosDoTempo).texto();
}

}  // namespace nucleo
