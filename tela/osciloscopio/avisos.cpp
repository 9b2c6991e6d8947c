/*
 * Builds the warnings shown about the signal, the profile and the ground connections, then keeps
 * them on screen long enough to read. montarAvisos gathers candidates from the measurements and
 * settings, drops those the user has hidden and puts errors first. segurarAvisos takes that list
 * each time and holds the last non-empty one for a while, using state owned by the caller. The two
 * text functions at the end fit the result into a narrow space.
 */
#include "tela/osciloscopio/avisos.h"

#include <algorithm>
#include <cmath>

#include "nucleo/filtro_tela.h"
#include "nucleo/formatacao.h"
#include "nucleo/historico.h"
#include "tela/medicao.h"
#include "tela/telas_do_programa.h"
#include "tela/vista_do_sinal.h"

namespace tela {

namespace {

constexpr double kAmostrasNoPulso = 10.0;

std::string nomeDoCanal(std::size_t c) { return "CH" + std::to_string(c + 1); }

// A warning without a key cannot be hidden, because an empty key is rejected before the set is
// searched.
bool oculto(const Aviso& a, const std::set<std::string>& ocultos) {
    return !a.chave.empty() && ocultos.contains(a.chave);
}

// Collects warnings in the order they are found. Errors may carry the channel that a correction
// would act on; -1 means there is none.
struct Lista {
    std::vector<Aviso> avisos;

    void erro(std::string texto, std::string chave = {}, int canal = -1) {
        avisos.push_back({corRuim, std::move(texto), std::move(chave), canal, true});
    }
    void atencao(std::string texto, std::string chave = {}) {
        avisos.push_back({corAviso, std::move(texto), std::move(chave), -1, false});
    }
};

// O menor dos dois pulsos medidos quando os dois existem, senão o maior.
double pulsoMaisCurto(const nucleo::MedidasCanal& m) {
    if (m.pulsoAlto > 0.0 && m.pulsoBaixo > 0.0) return std::min(m.pulsoAlto, m.pulsoBaixo);
    return std::max(m.pulsoAlto, m.pulsoBaixo);
}

void avisosDoCanal(Lista& l, const EntradaDosAvisos& e, const nucleo::TrechoHist& trecho, std::size_t i) {
    const VistaDoSinal& vista = *e.vista;
    const nucleo::Perfil& perfil = *vista.perfil;
    const nucleo::MedidasCanal& m = e.resultado->canais[i];
    // Measurements are judged with the profile of the segment they came from, while the trigger
    // test further down uses the profile in force.
    const nucleo::CanalPerfil& doTrecho = perfilDoTrecho(vista, trecho).canais[i];
    // An inverted channel may have a negative gain; only its size matters as the resolution for
    // formatting.
    const double g = std::fabs(escalaDoCanal(vista, trecho, static_cast<int>(i)).ganho);
    const std::string u = doTrecho.textoUnidade();
    const std::string ch = nomeDoCanal(i);
    const auto valor = [&](double v) { return nucleo::formatarPelaResolucao(v, g, u).texto(); };

    // The branches exclude each other on purpose: during a correction the old clipping is not
    // reported, and clipped extremes are not compared with the expected range because the true
    // peaks are unknown.
    if (e.corrigindo[i]) {
        l.atencao(ch + ": corrigindo a escala...");
    } else if (m.saturado) {
        std::string texto = ch + ": a onda passa da tela e o que fica de fora se perde. ";
        texto += e.podeCorrigir ? "Corrija ou aumente o V/div"
                 : vista.arquivo ? "Nesta captura, o corte já está gravado"
                                 : "Aumente o V/div ou mude a posição";
        if (perfil.canaisLigados() >= 2) texto += ". Os outros canais podem mostrar sinal falso";
        // The channel is passed only when a correction is possible, so the warning does not offer
        // an action that cannot run.
        l.erro(std::move(texto), {}, e.podeCorrigir ? static_cast<int>(i) : -1);
    } else if (doTrecho.esperado_min_v < doTrecho.esperado_max_v) {
        // The tolerance is a percentage of the expected span, applied to both ends: 0 to 5 V with
        // 10 % accepts -0.5 to 5.5 V. An empty or reversed expected range turns the check off.
        const double t = (doTrecho.esperado_max_v - doTrecho.esperado_min_v) * doTrecho.tolerancia_pct / 100.0;
        if (m.maximo > doTrecho.esperado_max_v + t || m.minimo < doTrecho.esperado_min_v - t) {
            l.erro(ch + ": " + valor(m.minimo) + " a " + valor(m.maximo) + ", fora do esperado. Confira x1/x10 e a ligação",
                   "esperado" + ch);
        }
    }

    // Zero means no pulse was measured, and the filter check is then skipped. The cutoff depends
    // on the visible time span, so zooming can make this warning come or go.
    const double p = pulsoMaisCurto(m);
    const double corte = nucleo::corteEmVigor(doTrecho.filtro_hz, vista.fimDaJanela - vista.inicioDaJanela);
    if (p > 0.0 && corte > 0.0 && p < nucleo::duracaoDoFiltro(corte, trecho.taxa)) {
        l.atencao(ch + ": o filtro deforma pulsos de " + nucleo::formatarComPrefixo(p, "s", 3).texto() +
                  ". Use um mais leve");
    }

    const double nivel = perfil.disparo_nivel_v;
    // The level only matters on the trigger channel with the trigger active. The guided tests
    // screen does not show this warning.
    if (static_cast<int>(i) == perfil.disparo_canal && perfil.disparo_modo != 0 &&
        (nivel > m.maximo || nivel < m.minimo) && e.telaAtual != kTelaGuia) {
        l.atencao("Nível de disparo (" + valor(nivel) + ") fora da faixa do sinal de " + ch, "nivel");
    }
}

void avisosDoPerfil(Lista& l, const EntradaDosAvisos& e) {
    const VistaDoSinal& vista = *e.vista;
    const nucleo::Perfil& perfil = *vista.perfil;
    if (!perfil.aviso.empty()) l.atencao(perfil.aviso, "perfil");
    // Without a segment there is nothing measured, so only the warnings based on settings remain.
    if (const nucleo::TrechoHist* trecho = vista.trecho) {
        for (std::size_t i = 0; i < nucleo::kCanais; ++i) {
            // Checks the channel state of the segment, not of the current profile: a channel just
            // switched on has no samples in it yet.
            if (e.resultado->medido[i] && trecho->ajustes.canais[i].ligado) avisosDoCanal(l, e, *trecho, i);
        }
        const double p = perfil.pulso_minimo_s;
        // Counts samples in the shortest pulse of interest: 50 µs at 100 kSa/s gives 5, below the
        // 10 required. A minimum pulse of zero disables the check.
        if (p > 0.0 && p * trecho->taxa < kAmostrasNoPulso) {
            l.erro("Amostragem de " + nucleo::formatarCompacto(trecho->taxa, "Sa/s") + " BAIXA para pulsos de " +
                   nucleo::formatarCompacto(p, "s") + ". Aumente em Mais");
        }
    }
    if (!vista.arquivo) {
        for (std::size_t i = 0; i < nucleo::kCanais; ++i) {
            // Bit i marks channel i, so a mask of 2 means CH2. The check applies only to live
            // input, as a file was not captured through the present setup.
            if (perfil.canais[i].ligado && (e.canaisComDefeito >> i & 1u)) {
                l.erro(nomeDoCanal(i) +
                       " está ligado, mas marcado com defeito em Preferências: a medida dele pode estar errada");
            }
        }
    }
    const int d = perfil.disparo_canal;
    // The range is tested before the index is used; a trigger number outside the channels gives no
    // warning.
    if (perfil.disparo_modo != 0 && d >= 0 && d < nucleo::kCanais && !perfil.canais[static_cast<std::size_t>(d)].ligado)
        l.atencao("O canal do disparo está desligado");
}

void avisosDeTerra(Lista& l, const EntradaDosAvisos& e) {
    // A demonstration or a file involves no live connection to a vehicle, so ground paths do not
    // matter.
    if (e.vista->demonstracao || e.vista->arquivo) return;
    if (e.notebookNaTomada) {
        l.atencao("Notebook na tomada: o carregador liga o terra do veículo ao da casa pelo osciloscópio. "
                  "Meça com o notebook na bateria",
                  "tomada");
    }
    if (!e.portasSerie.empty()) {
        std::string nomes;
        for (const std::string& n : e.portasSerie) nomes += (nomes.empty() ? "" : ", ") + n;
        l.atencao("Adaptador USB serial ligado (" + nomes +
                      "): se ele estiver no veículo, junta os terras pelo notebook e pode ocultar uma queda no terra. "
                      "Prefira um scanner sem fio",
                  "usbserial");
    }
}

}  // namespace

std::vector<Aviso> montarAvisos(const EntradaDosAvisos& entrada, const std::set<std::string>& ocultos) {
    Lista l;
    avisosDoPerfil(l, entrada);
    avisosDeTerra(l, entrada);
    std::erase_if(l.avisos, [&](const Aviso& a) { return oculto(a, ocultos); });
    // Stable, so warnings of equal severity keep the order in which they were found and do not
    // jump between frames.
    std::stable_partition(l.avisos.begin(), l.avisos.end(), [](const Aviso& a) { return a.erro; });
    // The explicit move is needed because a member of a local object is not moved automatically on
    // return.
    return std::move(l.avisos);
}

// Stops a warning from flickering when its condition comes and goes. `mostrados` and `ate` belong
// to the caller and must persist between calls; the returned reference is `mostrados` itself.
const std::vector<Aviso>& segurarAvisos(std::vector<Aviso> lista, double agora, const std::set<std::string>& ocultos,
                                        std::vector<Aviso>& mostrados, double& ate) {
    if (!lista.empty()) {
        mostrados = std::move(lista);
        // Each non-empty list renews the deadline, so the hold time counts from the last moment a
        // warning was present.
        ate = agora + kAvisosSeguros;
    } else if (agora >= ate) {
        mostrados.clear();
    } else {
        // While an old list is being held, a warning the user has just hidden still leaves at
        // once.
        std::erase_if(mostrados, [&](const Aviso& a) { return oculto(a, ocultos); });
    }
    return mostrados;
}

std::string textoDosOutrosAvisos(std::size_t total) {
    // One warning is already shown in full, so 3 gives "+2 avisos" and 2 gives "+1 aviso". The
    // test for zero prevents the unsigned value from wrapping.
    const std::size_t outros = total > 0 ? total - 1 : 0;
    std::string texto(1, '+');
    texto += std::to_string(outros);
    texto += outros == 1 ? " aviso" : " avisos";
    return texto;
}

// Cuts from the end until the text plus "..." fits, measuring again after each character. If not
// even the dots fit, they are returned alone, so the result can exceed `largura`.
std::string encurtarTexto(const std::string& texto, float largura, const std::function<float(const std::string&)>& medir) {
    if (medir(texto) <= largura) return texto;
    std::string curto = texto;
    while (!curto.empty()) {
        // Tira o último caractere inteiro: o começo dele e os bytes de continuação (10xxxxxx).
        std::size_t fim = curto.size() - 1;
        while (fim > 0 && (static_cast<unsigned char>(curto[fim]) & 0xC0) == 0x80) --fim;
        // Cutting at the lead byte keeps the UTF-8 valid: for a final "ã" (C3 A3) the index steps
        // back from A3 to C3 and both bytes go.
        curto.resize(fim);
        if (medir(curto + "...") <= largura) break;
    }
    return curto + "...";
}

}  // namespace tela
