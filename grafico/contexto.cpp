/*
 * Keeps the current context and the helpers shared by the plot code: style colours, aligned
 * groups, range repair and the open plot's pixel scales.
 */
#include <algorithm>
#include <cmath>

#include "grafico/contexto.h"
#include "grafico/grafico.h"

namespace grafico {

namespace {

Contexto* contextoEmUso = nullptr;

}  // namespace

Contexto* criarContexto() {
    contextoEmUso = new Contexto();
    return contextoEmUso;
}

void destruirContexto(Contexto* c) {
    if (!c) c = contextoEmUso;
    // Destroying some other context leaves the current one in use.
    if (c == contextoEmUso) contextoEmUso = nullptr;
    delete c;
}

Contexto& contexto() {
    IM_ASSERT(contextoEmUso && "grafico::criarContexto não foi chamado");
    return *contextoEmUso;
}

GraficoAtual* graficoAtual() { return contextoEmUso && contextoEmUso->emGrafico ? &contextoEmUso->atual : nullptr; }

ImU32 corDoEstilo(Cor cor) { return ImGui::GetColorU32(contexto().estilo.cores[cor]); }

ImU32 corDeContraste(const ImVec4& fundo) {
    // Weighted brightness, alpha ignored: pure green gives 0.587 and black text, pure red 0.299
    // and white text.
    const float luz = 0.299f * fundo.x + 0.587f * fundo.y + 0.114f * fundo.z;
    return luz > 0.5f ? IM_COL32(0, 0, 0, 255) : IM_COL32(255, 255, 255, 255);
}

Estilo& estilo() { return contexto().estilo; }

void empilharCor(Cor cor, const ImVec4& valor) {
    Contexto& c = contexto();
    // Saves the replaced colour, so popping in reverse order also restores nested pushes of the
    // same entry.
    c.coresEmpilhadas.emplace_back(cor, c.estilo.cores[cor]);
    c.estilo.cores[cor] = valor;
}

void desempilharCor(int quantas) {
    Contexto& c = contexto();
    for (; quantas > 0 && !c.coresEmpilhadas.empty(); --quantas) {
        c.estilo.cores[c.coresEmpilhadas.back().first] = c.coresEmpilhadas.back().second;
        c.coresEmpilhadas.pop_back();
    }
}

void iniciarGrupoAlinhado(const char* id, bool vertical) {
    Contexto& c = contexto();
    EstadoGrupo& g = c.grupos[ImGui::GetID(id)];
    // The finished frame's maximum becomes the reference and measuring restarts, which lets a
    // group shrink again one frame later.
    g.anterior = g.atual;
    g.atual = 0.0f;
    c.grupo = &g;
    c.grupoVertical = vertical;
}

void terminarGrupoAlinhado() { contexto().grupo = nullptr; }

void normalizar(double& a, double& b) {
    // One non-finite end discards both, since no usable width can be derived.
    if (!std::isfinite(a) || !std::isfinite(b)) {
        a = 0.0;
        b = 1.0;
    }
    if (b < a) std::swap(a, b);
    // Equal ends would make recalcular() divide by zero; 3 and 3 become 2.5 and 3.5.
    if (b == a) {
        a -= 0.5;
        b += 0.5;
    }
}

bool temTexto(const char* texto) { return texto && ImGui::FindRenderedTextEnd(texto) != texto; }

void GraficoAtual::recalcular() {
    kx = area.GetWidth() / (x1 - x0);
    ky = area.GetHeight() / (fy1 - fy0);
}

void GraficoAtual::ajustar(double x) {
    // A single infinity would otherwise ruin the fitted range.
    if (!std::isfinite(x)) return;
    ajusteMin = std::min(ajusteMin, x);
    ajusteMax = std::max(ajusteMax, x);
}

}  // namespace grafico
