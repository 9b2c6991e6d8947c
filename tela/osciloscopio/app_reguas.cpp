// O grupo "Réguas": liga as réguas, escolhe o canal das de tensão, mostra o intervalo,
// os valores nas réguas e V2 - V1; termina nos controles do limite. E o valor de um
// canal numa amostra como o gráfico o desenha.
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "nucleo/diferenca.h"
#include "tela/app.h"
#include "tela/osciloscopio/painel_reguas.h"
#include "tela/osciloscopio/reguas.h"
#include "tela/osciloscopio/tema.h"
#include "tela/osciloscopio/valor_na_amostra.h"

namespace tela {

namespace {

// Grau do ângulo com uma casa e "°".
std::string textoDoAngulo(double graus) { return nucleo::formatarNumero(graus, 1) + "°"; }

// A unidade das réguas de tensão: V no canal diferença, senão a do canal no perfil da vista.
std::string unidadeDasReguasDeTensao(const App& app) {
    // The difference has no entry in the profile's channels, so it must be answered before
    // canalDaRegua is used as an index.
    if (app.canalDaRegua == kCanalDaDiferenca) return "V";
    return app.perfilDaVista().canais[static_cast<std::size_t>(app.canalDaRegua)].textoUnidade();
}

}  // namespace

void App::painelReguas() {
    // The right edge is taken before any item moves the cursor; the value lines below use it.
    const float direita = ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x;
    // Checkbox returns true on any change, and the second test keeps only the switching on. The
    // rulers are thus placed inside the window once and afterwards stay where the user leaves
    // them.
    if (ImGui::Checkbox("Tempo", &reguasDeTempo) && reguasDeTempo)
        std::tie(reguaT1, reguaT2) = reguasDeTempoNaJanela(inicioDaJanela, fimDaJanela);
    ImGui::SameLine();
    const bool tensaoLigada = ImGui::Checkbox("Tensão", &reguasDeTensao) && reguasDeTensao;
    if (reguasDeTensao) {
        ImGui::SameLine();
        // The ruler's channel may have stopped being usable since the last frame. A negative
        // answer means there is no replacement, and then the current channel is kept.
        const int valido = canalValidoDaRegua(canalDaRegua, perfil, diferencaLigada());
        const bool trocado = valido != canalDaRegua && valido >= 0;
        if (valido >= 0) canalDaRegua = valido;
        const bool escolhido = escolhaDoCanalDaRegua(&canalDaRegua, perfil, diferencaLigada());
        // V1 and V2 are placed anew only when the rulers are switched on or their channel changes,
        // because the old levels belonged to another scale. On other frames they must stay
        // untouched, or dragging them would have no effect.
        if (tensaoLigada || trocado || escolhido) std::tie(reguaV1, reguaV2) = reguasDeTensaoNaEscala(escalaDaDiferenca());
    }

    if (reguasDeTempo) {
        linhaDeValor("T2 - T1", corTexto, textoDoIntervalo(reguaT1, reguaT2), fonteNegrito, direita);
        linhaDeValor("1 / (T2 - T1)", corTexto, textoDoInverso(reguaT1, reguaT2), fonteNegrito, direita);
        double a1 = 0.0, a2 = 0.0;
        // Both rulers need an angle, otherwise the lines with degrees are left out. With 210 and
        // 30 the difference shown is 180, whichever ruler comes first.
        if (grausDaRegua(reguaT1, a1, 0) && grausDaRegua(reguaT2, a2, 0)) {
            linhaDeValor("Ângulo T2 - T1", corDestaque, {nucleo::formatarNumero(std::fabs(a2 - a1), 1), "°"},
                         fonteNegrito, direita);
            // These angles are asked for with 1 and those of the difference with 0, so the two
            // shown here need not subtract to the figure above.
            double b1 = 0.0, b2 = 0.0;
            grausDaRegua(reguaT1, b1, 1);
            grausDaRegua(reguaT2, b2, 1);
            textoColorido(corTextoFraco, ("T1 " + textoDoAngulo(b1) + "    T2 " + textoDoAngulo(b2)).c_str());
        }
        valoresNasReguas();
        ImGui::Checkbox("Medir só entre as réguas", &medirEntreReguas);
    }

    if (reguasDeTensao) {
        const bool diferenca = canalDaRegua == kCanalDaDiferenca;
        const double r = escalaDaDiferenca().ganho;
        const std::string u = unidadeDasReguasDeTensao(*this);
        const Cor& cor = diferenca ? corDiferenca : coresDosCanais[static_cast<std::size_t>(canalDaRegua)];
        // Unlike the angle, this keeps its sign: V1 = 2 and V2 = -1 give -3.
        linhaDeValor("V2 - V1", cor, nucleo::formatarPelaResolucao(reguaV2 - reguaV1, r, u), fonteNegrito, direita);
        textoColorido(corTextoFraco, ("V1 " + nucleo::formatarPelaResolucao(reguaV1, r, u).texto() + "    V2 " +
                                      nucleo::formatarPelaResolucao(reguaV2, r, u).texto())
                                         .c_str());
    }
    painelLimite();
    painelAtraso();
}

// Builds one row for each channel that was on in the segment in view. Each ruler is looked up on
// its own, so one that falls on no sample shows "--" while the other still shows its value.
void App::valoresNasReguas() {
    const nucleo::TrechoHist* g = trechoDaVista();
    if (!g) return;
    const nucleo::Historico& h = historicoEmUso();
    const auto n1 = amostraNoTempo(h, *g, amostraDaVista, reguaT1);
    const auto n2 = amostraNoTempo(h, *g, amostraDaVista, reguaT2);
    std::vector<LinhaNasReguas> linhas;
    for (int c = 0; c < nucleo::kCanais; ++c) {
        const auto i = static_cast<std::size_t>(c);
        // Uses the settings stored with the segment, not the current profile: a channel switched
        // off since then keeps its row.
        if (!g->ajustes.canais[i].ligado) continue;
        const std::string u = perfil.canais[i].textoUnidade();
        LinhaNasReguas l{c, "--", "--", "--"};
        double v1 = 0.0, v2 = 0.0, r1 = 0.0, r2 = 0.0;
        if (n1) {
            v1 = valorNaAmostra(*g, c, *n1, r1);
            l.emT1 = nucleo::formatarPelaResolucao(v1, r1, u).texto();
        }
        if (n2) {
            v2 = valorNaAmostra(*g, c, *n2, r2);
            l.emT2 = nucleo::formatarPelaResolucao(v2, r2, u).texto();
        }
        // The difference needs both samples and is written with the finer of the two resolutions:
        // 0.01 and 0.002 give 0.002.
        if (n1 && n2) l.diferenca = nucleo::formatarPelaResolucao(v2 - v1, std::min(r1, r2), u).texto();
        linhas.push_back(std::move(l));
    }
    tabelaNasReguas(linhas);
}

std::string App::resumoDasReguas() const {
    EntradaDoResumoDasReguas e;
    e.tempo = reguasDeTempo;
    e.t1 = reguaT1;
    e.t2 = reguaT2;
    // The range test comes first because unidadeDasReguasDeTensao uses the channel as an index.
    e.tensao = reguasDeTensao && canalDaRegua >= 0 && canalDaRegua <= kCanalDaDiferenca;
    if (e.tensao) {
        e.v1 = reguaV1;
        e.v2 = reguaV2;
        e.resolucaoDaTensao = escalaDaDiferenca().ganho;
        e.unidadeDaTensao = unidadeDasReguasDeTensao(*this);
    }
    // The limit reads a profile channel below, so here the range stops before kCanais and the
    // difference is not accepted.
    e.limite = limiteLigado && canalDoLimite >= 0 && canalDoLimite < nucleo::kCanais;
    if (e.limite) {
        const nucleo::CanalPerfil& c = perfil.canais[static_cast<std::size_t>(canalDoLimite)];
        e.nivelDoLimite = nivelDoLimite;
        e.resolucaoDoLimite = c.escala().ganho;
        e.unidadeDoLimite = c.textoUnidade();
    }
    return tela::resumoDasReguas(e);
}

// canal must be a valid profile channel, since it picks the filter cache; each channel has its
// own. The value is returned and the resolution goes out through the reference.
double App::valorNaAmostra(const nucleo::TrechoHist& trecho, int canal, std::uint64_t amostra, double& resolucao) {
    const ValorNaAmostra v = tela::valorNaAmostra(
        vistaDoSinal(), &estadoDoGrafico.cachesFiltro[static_cast<std::size_t>(canal)], trecho, canal, amostra);
    resolucao = v.resolucao;
    return v.valor;
}

}  // namespace tela
