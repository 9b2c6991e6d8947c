/*
 * Writes quads and triangles straight into an ImDrawList's buffers. A caller reserves space first,
 * then the segment or slice writer fills it and advances the write pointers and vertex index by
 * exactly the reserved amount; a mismatch would corrupt what is drawn next. The stroke is prepared
 * once and reused for many segments, while vertical text reserves glyph by glyph.
 */
#include "grafico/primitivas.h"

#include <imgui_internal.h>

namespace grafico {

Traco prepararTraco(const ImDrawList& lista, float espessura, ImU32 cor) {
    Traco t;
    t.cor = cor;
    // Strokes thinner than 1 px are drawn as 1 px. For 2.5 the texture row is 2, but the quad
    // keeps the real thickness: half-width 2.5 * 0.5 + 1 = 2.25.
    const float e = std::max(espessura, 1.0f);
    const int inteira = static_cast<int>(e);
    const bool textura = (lista.Flags & ImDrawListFlags_AntiAliasedLines) &&
                         (lista.Flags & ImDrawListFlags_AntiAliasedLinesUseTex) &&
                         inteira < IM_DRAWLIST_TEX_LINES_WIDTH_MAX && lista._Data->TexUvLines != nullptr;
    if (textura) {
        // A linha da textura tem a espessura inteira mais um pixel de transição de cada lado.
        const ImVec4 uv = lista._Data->TexUvLines[inteira];
        t.uv0 = ImVec2(uv.x, uv.y);
        t.uv1 = ImVec2(uv.z, uv.w);
        t.meiaLargura = e * 0.5f + 1.0f;
    } else {
        // Both sides sample the white pixel, which gives a plain solid colour.
        t.uv0 = t.uv1 = lista._Data->TexUvWhitePixel;
        t.meiaLargura = e * 0.5f;
    }
    return t;
}

bool reservar(ImDrawList& lista, int indices, int vertices) {
    // With 16-bit indices and no vertex offset, 65531 + 4 passes and 65532 + 4 is refused. When
    // offsets are allowed, PrimReserve handles the overflow itself.
    if (sizeof(ImDrawIdx) == 2 && !(lista.Flags & ImDrawListFlags_AllowVtxOffset) &&
        lista._VtxCurrentIdx + static_cast<unsigned>(vertices) > 0xFFFFu) {
        return false;
    }
    lista.PrimReserve(indices, vertices);
    return true;
}

namespace {

// Ponteiros locais: escrever pela lista faria o compilador recarregá-los a cada campo.
void escreverVertice(ImDrawVert*& v, ImVec2 p, ImVec2 uv, ImU32 cor) {
    v->pos = p;
    v->uv = uv;
    v->col = cor;
    ++v;
}

// Arguments are offsets from the current vertex index, so this must run before the caller advances
// that index.
void escreverIndices(ImDrawList& lista, unsigned a, unsigned b, unsigned c, unsigned d, unsigned e, unsigned f) {
    const unsigned base = lista._VtxCurrentIdx;
    ImDrawIdx* i = lista._IdxWritePtr;
    i[0] = static_cast<ImDrawIdx>(base + a);
    i[1] = static_cast<ImDrawIdx>(base + b);
    i[2] = static_cast<ImDrawIdx>(base + c);
    i[3] = static_cast<ImDrawIdx>(base + d);
    i[4] = static_cast<ImDrawIdx>(base + e);
    i[5] = static_cast<ImDrawIdx>(base + f);
    lista._IdxWritePtr = i + 6;
}

}  // namespace

void escreverSegmento(ImDrawList& lista, ImVec2 a, ImVec2 b, const Traco& t) {
    float dx = b.x - a.x;
    float dy = b.y - a.y;
    const float quadrado = dx * dx + dy * dy;
    if (quadrado > 0.0f) {
        // Scales the direction to the half-width, then turns it by 90 degrees. From (0,0) to
        // (10,0) with half-width 2, n is (0,2) and the corners lie at y 2 and -2.
        const float inverso = t.meiaLargura * ImRsqrt(quadrado);
        dx *= inverso;
        dy *= inverso;
    } else {
        // Coinciding points have no direction; a fixed one avoids dividing by zero. The quad has
        // no area, but its four vertices are still written to match the reservation.
        dx = t.meiaLargura;
        dy = 0.0f;
    }
    const ImVec2 n(-dy, dx);
    escreverIndices(lista, 0, 1, 2, 0, 2, 3);
    ImDrawVert* v = lista._VtxWritePtr;
    escreverVertice(v, ImVec2(a.x + n.x, a.y + n.y), t.uv0, t.cor);
    escreverVertice(v, ImVec2(b.x + n.x, b.y + n.y), t.uv0, t.cor);
    escreverVertice(v, ImVec2(b.x - n.x, b.y - n.y), t.uv1, t.cor);
    escreverVertice(v, ImVec2(a.x - n.x, a.y - n.y), t.uv1, t.cor);
    lista._VtxWritePtr = v;
    lista._VtxCurrentIdx += 4;
}

void escreverFatia(ImDrawList& lista, ImVec2 a1, ImVec2 a2, ImVec2 b1, ImVec2 b2, ImU32 cor) {
    const ImVec2 uv = lista._Data->TexUvWhitePixel;
    const float d1 = a1.y - b1.y;
    const float d2 = a2.y - b2.y;
    // Without a crossing no triangle uses this vertex, but it is written anyway because five are
    // always reserved.
    ImVec2 cruza((a1.x + a2.x) * 0.5f, (a1.y + b1.y) * 0.5f);
    const bool cruzam = (d1 < 0.0f && d2 > 0.0f) || (d1 > 0.0f && d2 < 0.0f);
    if (cruzam) {
        // Opposite signs keep the divisor away from zero. With d1 = -2 and d2 = 6, t is 0.25, a
        // quarter of the way along. This relies on both curves sharing the same x at each end.
        const float t = d1 / (d1 - d2);
        cruza = ImVec2(a1.x + (a2.x - a1.x) * t, a1.y + (a2.y - a1.y) * t);
        // a1 b1 cruza e cruza a2 b2
        escreverIndices(lista, 0, 2, 4, 4, 1, 3);
    } else {
        escreverIndices(lista, 0, 1, 3, 0, 3, 2);
    }
    ImDrawVert* v = lista._VtxWritePtr;
    escreverVertice(v, a1, uv, cor);     // 0
    escreverVertice(v, a2, uv, cor);     // 1
    escreverVertice(v, b1, uv, cor);     // 2
    escreverVertice(v, b2, uv, cor);     // 3
    escreverVertice(v, cruza, uv, cor);  // 4
    lista._VtxWritePtr = v;
    lista._VtxCurrentIdx += 5;
}

void textoVertical(ImDrawList& lista, ImVec2 base, ImU32 cor, const char* texto, const char* fim) {
    ImFont* fonte = ImGui::GetFont();
    const float escala = ImGui::GetFontSize() / fonte->FontSize;
    float avanco = 0.0f;
    const char* s = texto;
    while (s < fim && *s) {
        unsigned int c = 0;
        const int bytes = ImTextCharFromUtf8(&c, s, fim);
        // Stops when nothing was decoded, since s would no longer advance.
        if (bytes <= 0) break;
        s += bytes;
        const ImFontGlyph* g = fonte->FindGlyph(static_cast<ImWchar>(c));
        if (!g) continue;
        // Invisible glyphs such as the space draw nothing but still move the pen below.
        if (g->Visible) {
            // (gx, gy) do glifo vai para (base.x + gy, base.y - gx).
            const float x0 = avanco + g->X0 * escala, x1 = avanco + g->X1 * escala;
            const float y0 = g->Y0 * escala, y1 = g->Y1 * escala;
            if (reservar(lista, 6, 4)) {
                lista.PrimQuadUV(ImVec2(base.x + y0, base.y - x0), ImVec2(base.x + y0, base.y - x1),
                                 ImVec2(base.x + y1, base.y - x1), ImVec2(base.x + y1, base.y - x0),
                                 ImVec2(g->U0, g->V0), ImVec2(g->U1, g->V0), ImVec2(g->U1, g->V1), ImVec2(g->U0, g->V1),
                                 cor);
            }
        }
        avanco += g->AdvanceX * escala;
    }
}

}  // namespace grafico
