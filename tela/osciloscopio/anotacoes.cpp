/*
 * Holds the geometry and colour handling of the annotations placed over the graph, without drawing
 * anything. A position is a fraction of the area, half sizes are in interface units and the angle
 * is in radians. pontoDaAnotacao takes a local point to pixels and pontoLocal brings a pixel back.
 * Hit testing and resizing expect a point that went through pontoLocal, while rotating and moving
 * an end take the mouse in pixels.
 */
#include "tela/osciloscopio/anotacoes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tela {

namespace {

// In local units, so on screen the margin grows with the interface scale.
constexpr float kTolerancia = 7.0f;

float arredondarGiro(float angulo) { return std::round(angulo / kPassoDoGiro) * kPassoDoGiro; }

// Limiting to 0..1 first keeps a channel within its byte, so it can't spill into the next one in
// empacotarCor.
std::uint32_t canal(float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

const char* nomeDaAnotacao(TipoAnotacao tipo) {
    static constexpr const char* kNomes[] = {"Texto", "Seta", "Linha", "Retângulo", "Quadrado", "Círculo", "Elipse"};
    const auto i = static_cast<std::int32_t>(tipo);
    // The names follow the numeric order of the enum; a value outside it gives an empty string,
    // not null.
    return i >= 0 && i < static_cast<std::int32_t>(std::size(kNomes)) ? kNomes[i] : "";
}

std::uint32_t empacotarCor(const std::array<float, 4>& cor) {
    return canal(cor[0]) | (canal(cor[1]) << 8) | (canal(cor[2]) << 16) | (canal(cor[3]) << 24);
}

std::array<float, 4> desempacotarCor(std::uint32_t cor) {
    std::array<float, 4> c{};
    for (std::size_t i = 0; i < c.size(); ++i) c[i] = static_cast<float>((cor >> (8 * i)) & 0xFFu) / 255.0f;
    return c;
}

void lembrarCor(std::vector<std::uint32_t>& recentes, std::uint32_t cor) {
    // Removing the colour first makes a repeat move to the front: A, B, C with C picked becomes C,
    // A, B.
    recentes.erase(std::remove(recentes.begin(), recentes.end(), cor), recentes.end());
    recentes.insert(recentes.begin(), cor);
    if (recentes.size() > static_cast<std::size_t>(kMaxCoresRecentes)) recentes.resize(kMaxCoresRecentes);
}

AnotacaoNaTela anotacaoPadrao(TipoAnotacao tipo, float fx, float fy, std::uint32_t cor, float larguraDaArea,
                              float alturaDaArea, float escala) {
    AnotacaoNaTela a;
    a.tipo = tipo;
    a.x = fx;
    a.y = fy;
    a.cor = desempacotarCor(cor);
    switch (tipo) {
        // Text keeps half sizes of 0 here; they are measured when it is drawn.
        case TipoAnotacao::texto: break;
        case TipoAnotacao::seta: {
            a.meiaLargura = 60.0f;
            a.angulo = std::numbers::pi_v<float> / 4.0f;
            // At scale 1 this is about 42 px, or 0.042 of an area 1000 px wide. Near the left or
            // top edge the clamp stops the centre at 0 and the tip lands past the point.
            const float recuo = 60.0f * escala * std::cos(a.angulo);  // cos = sen a 45 graus
            a.x = std::clamp(fx - recuo / std::max(larguraDaArea, 1.0f), 0.0f, 1.0f);
            a.y = std::clamp(fy - recuo / std::max(alturaDaArea, 1.0f), 0.0f, 1.0f);
            break;
        }
        case TipoAnotacao::linha: a.meiaLargura = 60.0f; break;
        case TipoAnotacao::retangulo: a.meiaLargura = 70.0f, a.meiaAltura = 40.0f; break;
        case TipoAnotacao::quadrado: a.meiaLargura = a.meiaAltura = 40.0f; break;
        case TipoAnotacao::circulo: a.meiaLargura = a.meiaAltura = 36.0f; break;
        case TipoAnotacao::elipse: a.meiaLargura = 70.0f, a.meiaAltura = 38.0f; break;
    }
    return a;
}

Ponto pontoDaAnotacao(const AnotacaoNaTela& a, Ponto centro, float escala, float la, float lb) {
    // Screen y grows downwards, so a positive angle turns clockwise: at 90 degrees, local (10, 0)
    // lands 10 below the centre.
    const float c = std::cos(a.angulo);
    const float s = std::sin(a.angulo);
    return {centro.x + escala * (la * c - lb * s), centro.y + escala * (la * s + lb * c)};
}

Ponto pontoLocal(const AnotacaoNaTela& a, Ponto centro, float escala, Ponto mouse) {
    const float dx = mouse.x - centro.x;
    const float dy = mouse.y - centro.y;
    const float c = std::cos(a.angulo);
    const float s = std::sin(a.angulo);
    const float e = std::max(escala, 1e-6f);
    return {(dx * c + dy * s) / e, (-dx * s + dy * c) / e};
}

bool acertaAnotacao(const AnotacaoNaTela& a, Ponto p) {
    const float l = a.meiaLargura;
    const float h = a.meiaAltura;
    const float ax = std::fabs(p.x);
    const float by = std::fabs(p.y);
    switch (a.tipo) {
        case TipoAnotacao::texto: return ax <= l + kTolerancia && by <= h + kTolerancia;
        case TipoAnotacao::retangulo:
        case TipoAnotacao::quadrado: {
            const bool fora = ax <= l + kTolerancia && by <= h + kTolerancia;
            // With a half width of 70, the side is hit from 63 to 77. When a half size is 7 or
            // less there is no hollow middle, and the inside counts as a hit too.
            const bool miolo = ax < l - kTolerancia && by < h - kTolerancia;
            return fora && !miolo;
        }
        case TipoAnotacao::circulo:
        case TipoAnotacao::elipse: {
            // rho is 1 on the outline. On a 70 x 38 ellipse, (80, 0) gives 0.143 x 38 = 5.4, a
            // hit; the distance is approximate, and the band is wider along the long axis.
            const float rho = std::hypot(p.x / std::max(l, 1.0f), p.y / std::max(h, 1.0f));
            return std::fabs(rho - 1.0f) * std::min(l, h) <= kTolerancia + a.espessura;
        }
        case TipoAnotacao::seta:
        case TipoAnotacao::linha: return by <= kTolerancia + a.espessura && ax <= l + kTolerancia;
    }
    return false;
}

void redimensionar(AnotacaoNaTela& a, Ponto local, float localNoInicio, float tamanhoNoInicio) {
    const float ax = std::fabs(local.x);
    const float by = std::fabs(local.y);
    switch (a.tipo) {
        case TipoAnotacao::texto:
            // The size follows the ratio to the starting distance: from 100 to 150, text of 24
            // becomes 36.
            a.tamanho = std::clamp(tamanhoNoInicio * std::hypot(local.x, local.y) / std::max(localNoInicio, 1.0f),
                                   10.0f, 160.0f);
            break;
        case TipoAnotacao::quadrado:
        // The corner handle sits 3 units outside the shape, so taking 3 off keeps the size from
        // jumping when the drag begins.
        case TipoAnotacao::circulo: a.meiaLargura = a.meiaAltura = std::max(std::max(ax, by) - 3.0f, 6.0f); break;
        case TipoAnotacao::retangulo:
        case TipoAnotacao::elipse:
            a.meiaLargura = std::max(ax - 3.0f, 6.0f);
            a.meiaAltura = std::max(by - 3.0f, 6.0f);
            break;
        case TipoAnotacao::seta:
        case TipoAnotacao::linha: break;  // as pontas se arrastam uma a uma
    }
}

float anguloDoGiro(Ponto centro, Ponto mouse, bool passo) {
    // The rotation handle sits above the centre, where atan2 gives -90 degrees; adding 90 makes
    // that position angle 0.
    const float angulo = std::atan2(mouse.y - centro.y, mouse.x - centro.x) + std::numbers::pi_v<float> / 2.0f;
    return passo ? arredondarGiro(angulo) : angulo;
}

void moverPonta(AnotacaoNaTela& a, bool inicio, Ponto mouse, float esquerda, float topo, float largura, float altura,
                float escala, bool passo) {
    const Ponto centro{esquerda + largura * a.x, topo + altura * a.y};
    // The end that stays is worked out from the old angle and length, so this must come before
    // either is changed.
    const Ponto fixo = pontoDaAnotacao(a, centro, escala, inicio ? a.meiaLargura : -a.meiaLargura, 0.0f);
    // Ordering the points from back to front keeps the angle pointing at the head, whichever end
    // is dragged.
    const Ponto de = inicio ? mouse : fixo;
    const Ponto ate = inicio ? fixo : mouse;
    float angulo = std::atan2(ate.y - de.y, ate.x - de.x);
    if (passo) angulo = arredondarGiro(angulo);
    // The minimum of 12 units leaves a half width of at least 6. With snapping, the length still
    // comes from the mouse distance, so the end may sit beside the pointer.
    const float comprimento = std::max(std::hypot(ate.x - de.x, ate.y - de.y), 12.0f * escala);
    const float sinal = inicio ? -1.0f : 1.0f;
    const Ponto movido{fixo.x + sinal * comprimento * std::cos(angulo), fixo.y + sinal * comprimento * std::sin(angulo)};
    a.angulo = angulo;
    a.meiaLargura = comprimento / 2.0f / std::max(escala, 1e-6f);
    // The centre is the midpoint of both ends. If it falls outside the area, the clamp moves the
    // whole shape, the fixed end included.
    a.x = std::clamp(((fixo.x + movido.x) / 2.0f - esquerda) / std::max(largura, 1.0f), 0.0f, 1.0f);
    a.y = std::clamp(((fixo.y + movido.y) / 2.0f - topo) / std::max(altura, 1.0f), 0.0f, 1.0f);
}

bool duplicarAnotacao(std::vector<AnotacaoNaTela>& anotacoes, int indice) {
    if (indice < 0 || indice >= static_cast<int>(anotacoes.size()) ||
        anotacoes.size() >= static_cast<std::size_t>(kMaxAnotacoes))
        return false;
    // Copied out before push_back, which may reallocate the vector.
    AnotacaoNaTela copia = anotacoes[static_cast<std::size_t>(indice)];
    copia.x = std::min(copia.x + 0.02f, 1.0f);
    copia.y = std::min(copia.y + 0.03f, 1.0f);
    anotacoes.push_back(std::move(copia));
    return true;
}

}  // namespace tela
