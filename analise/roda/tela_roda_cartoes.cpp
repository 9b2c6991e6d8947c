// Os cinco cartões da roda: padrão, rotação, largura ou força da onda, sentido e anomalias.
#include <array>
#include <string>

#include "analise/roda/tela_roda_partes.h"
#include "nucleo/formatacao.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

// Turns the analysis into five cards and paints them side by side over one shared background. The
// builder functions only choose texts and a colour, while cartoesDaRoda does the measuring and
// painting. It draws straight on the window's draw list, then reserves the same area so that the
// layout continues below the cards.
constexpr float kAlturaDoCartao = 92.0f;

// The title and the colour are borrowed pointers, so they must outlive the card; the builders pass
// string literals and addresses of theme colours. The value and the subtitle are owned because
// they are put together in each frame.
struct Cartao {
    const char* titulo;
    std::string valor;
    const Cor* cor;
    std::string subtitulo;
};

// With dentesPorVolta 60 and dentesNaFalha 2 the value reads "60 - 2". The subtitle says how far
// to trust it: a single turn cannot confirm the pattern.
Cartao padrao(const nucleo::AnaliseRoda& a) {
    return {"Padrão encontrado", std::to_string(a.dentesPorVolta) + " - " + std::to_string(a.dentesNaFalha),
            &corTexto,
            a.estado == nucleo::rodaUmaVolta ? "uma volta só: não confirmado" : "supondo uma falha por volta"};
}

Cartao rotacao(const nucleo::AnaliseRoda& a) {
    return {"Rotação média", nucleo::formatarNumero(a.rpmMedia, 0) + " rpm", &corTexto,
            "por volta: mín. " + nucleo::formatarNumero(a.rpmMinima, 0) + ", máx. " +
                nucleo::formatarNumero(a.rpmMaxima, 0)};
}

// An inductive sensor is described by its amplitude and returns early, so pulse width and polarity
// are shown just for the other kind.
Cartao larguraOuForca(const nucleo::AnaliseRoda& a) {
    if (a.indutivo) {
        return {"Força da onda", nucleo::formatarNumero(a.amplitude, 2) + " V", &corTexto,
                "pico a pico; sensor indutivo"};
    }
    std::string sub = a.pulsoParaBaixo ? "pulso para baixo" : "pulso para cima";
    // Once a direction is known, the counts of short and long pulses replace the polarity, as they
    // are what the direction card can be checked against.
    if (a.sentido != nucleo::sentidoIndefinido) {
        sub = std::to_string(a.pulsosCurtos) + " curtos e " + std::to_string(a.pulsosLongos) + " longos, de " +
              std::to_string(a.dentes.size());
    }
    return {"Largura dos pulsos", nucleo::formatarComPrefixo(a.larguraMediana, "s", 3).texto(), &corTexto, sub};
}

Cartao sentido(const nucleo::AnaliseRoda& a) {
    switch (a.sentido) {
        case nucleo::sentidoNormal:
            return {"Sentido provável", "Normal", &corBom, "~45 µs; ~90 µs indicaria reverso"};
        case nucleo::sentidoReverso:
            return {"Sentido provável", "Reverso", &corRuim, "~90 µs; ~45 µs indicaria normal"};
        case nucleo::sentidoMisto:
            return {"Sentido provável", "Misto", &corAviso, "há pulsos de ~45 e de ~90 µs"};
        default:
            // With no direction decided, the subtitle carries the notice that came with the
            // analysis.
            return {"Sentido provável", "--", &corTextoFraco, a.avisoSentido};
    }
}

// Zero is shown in the good colour and any other count in the bad one. The number of turns gives
// the count its context and picks the singular or plural.
Cartao foraDoPadrao(const nucleo::AnaliseRoda& a, int voltas) {
    return {"Fora do padrão", std::to_string(a.foraDoPadrao), a.foraDoPadrao == 0 ? &corBom : &corRuim,
            "em " + std::to_string(voltas) + (voltas == 1 ? " volta" : " voltas")};
}

}  // namespace

void cartoesDaRoda(const nucleo::AnaliseRoda& a, int voltas, ImFont* negrito, float largura) {
    const float s = escalaDaInterface();
    // The order in this array is the order on screen, and its size sets the card width: 1000
    // pixels give five cards of 200.
    const std::array<Cartao, 5> cartoes{padrao(a), rotacao(a), larguraOuForca(a), sentido(a), foraDoPadrao(a, voltas)};
    const ImVec2 canto = ImGui::GetCursorScreenPos();
    const float h = kAlturaDoCartao * s;
    const float w = largura / static_cast<float>(cartoes.size());
    ImDrawList& d = *ImGui::GetWindowDrawList();
    d.AddRectFilled(canto, ImVec2(canto.x + largura, canto.y + h), corImGui32(corFundoBarra), 6.0f * s);
    for (std::size_t i = 0; i < cartoes.size(); ++i) {
        const Cartao& c = cartoes[i];
        const float x0 = canto.x + w * static_cast<float>(i);
        if (i > 0) {
            d.AddLine(ImVec2(x0, canto.y + 10.0f * s), ImVec2(x0, canto.y + h - 10.0f * s), corImGui32(corBorda),
                      s);
        }
        // Clipping keeps a long subtitle from running over the next card. The last argument
        // intersects with the current clip area, so the window's own limits still hold.
        d.PushClipRect(ImVec2(x0, canto.y), ImVec2(x0 + w, canto.y + h), true);
        const float meio = x0 + w / 2.0f;
        textoCentrado(d, nullptr, 16.0f, ImVec2(meio, canto.y + 10.0f * s), corTextoFraco, c.titulo);
        textoCentrado(d, negrito, 26.0f, ImVec2(meio, canto.y + 32.0f * s), *c.cor, c.valor.c_str());
        textoCentrado(d, nullptr, 14.0f, ImVec2(meio, canto.y + 66.0f * s), corTextoFraco, c.subtitulo.c_str());
        d.PopClipRect();
    }
    // Painting on the draw list takes no layout space. Without this the wheel and charts would be
    // placed on top of the cards.
    ImGui::Dummy(ImVec2(largura, h));
}

}  // namespace tela
