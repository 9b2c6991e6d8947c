// A volta desenhada como roda: a falha em cima, os dentes no sentido horário, os fora do
// padrão na cor ruim e as posições sem dente pela metade.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "analise/roda/tela_roda_partes.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

// Ponto a raio do centro na posição p de P (0 em cima, crescendo no sentido horário).
ImVec2 noRaio(ImVec2 centro, float raio, double p, double total) {
    // Angle zero points right, so taking off a quarter turn puts position 0 at the top. Screen y
    // grows downwards, which makes growing angles run clockwise. With a total of 60, position 15
    // gives angle 0, the right-hand side.
    const double angulo = (p / total - 0.25) * 2.0 * std::numbers::pi;
    return ImVec2(centro.x + raio * static_cast<float>(std::cos(angulo)),
                  centro.y + raio * static_cast<float>(std::sin(angulo)));
}

}  // namespace

// Goes over the teeth twice: first to add up the positions in the turn, then to place each tooth
// by its share of that total. It leaves the cursor where it was, so the caller must place whatever
// comes next.
void rodaDaVolta(const nucleo::AnaliseRoda& a, const nucleo::VoltaRoda& volta, const Cor& corDoCanal,
                 ImFont* negrito, ImVec2 canto, ImVec2 tamanho) {
    const float s = escalaDaInterface();
    const float R = std::min(tamanho.x, tamanho.y) / 2.0f - 10.0f * s;
    const std::size_t primeiro = static_cast<std::size_t>(volta.primeiroDente);
    // The end is limited to the teeth that exist, in case the turn claims more than the list
    // holds.
    const std::size_t fim = std::min(a.dentes.size(), primeiro + static_cast<std::size_t>(volta.numDentes));
    // Besides skipping a wheel too small to read, this guarantees at least one tooth, so the total
    // used as a divisor below is never zero.
    if (R < 8.0f * s || primeiro >= fim) return;
    const float r = 0.84f * R;
    const ImVec2 c(canto.x + tamanho.x / 2.0f, canto.y + tamanho.y / 2.0f);
    ImDrawList& d = *ImGui::GetWindowDrawList();
    d.AddCircleFilled(c, r, corImGui32(corFundoBarra), 96);
    d.AddCircle(c, r, corImGui32(corBorda), 96, 1.5f * s);

    double total = 0.0;
    // A step count under 1 counts as 1, so each tooth keeps a place. 57 teeth of one step and one
    // of three make 60 positions.
    for (std::size_t k = primeiro; k < fim; ++k) total += std::max(a.dentes[k].passos, 1);
    // Half the arc of one position, leaving the other half as space between teeth. With r 100 and
    // 60 positions that is about 5.2 pixels, held between 2 and 16 scaled pixels.
    const float espessura = std::clamp(static_cast<float>(std::numbers::pi) * r / static_cast<float>(total), 2.0f * s,
                                       16.0f * s);
    const ImU32 ruim = corImGui32(corRuim);
    const ImU32 daFalha = corImGui32(corTextoFraco, 0.5f * corTextoFraco.a);
    double p = 0.0;
    for (std::size_t k = primeiro; k < fim; ++k) {
        const nucleo::DenteRoda& dente = a.dentes[k];
        d.AddLine(noRaio(c, r, p, total), noRaio(c, R, p, total),
                  dente.foraDoPadrao ? ruim : corImGui32(corDoCanal), espessura);
        const int passos = std::max(dente.passos, 1);
        // A tooth with 3 steps leaves marks at p + 1 and p + 2, reaching halfway between r and R.
        // They are faded in the expected gap and in the bad colour elsewhere.
        for (int q = 1; q < passos; ++q) {
            d.AddLine(noRaio(c, r, p + q, total), noRaio(c, (r + R) / 2.0f, p + q, total),
                      dente.falha ? daFalha : ruim, 1.5f * s);
        }
        // Advances by the same corrected count used in the total, so the last tooth ends where the
        // first began and the circle closes.
        p += passos;
    }

    textoCentrado(d, negrito, 44.0f, ImVec2(c.x, c.y - 48.0f * s), corTexto, std::to_string(volta.numDentes).c_str());
    textoCentrado(d, nullptr, 15.0f, ImVec2(c.x, c.y + 6.0f * s), corTextoFraco, "dentes detectados");
    textoCentrado(d, nullptr, 15.0f, ImVec2(c.x, c.y + 26.0f * s), corTextoFraco,
                  (std::to_string(a.dentesNaFalha) + " na falha").c_str());
    if (volta.ausentesForaDaFalha != 0) {
        textoCentrado(d, nullptr, 15.0f, ImVec2(c.x, c.y + 46.0f * s), corRuim,
                      (std::to_string(volta.ausentesForaDaFalha) + " ausentes fora dela").c_str());
    }
}

}  // namespace tela
