#pragma once
#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#ifndef IMGUI_DEFINE_MATH_OPERATORS
#define IMGUI_DEFINE_MATH_OPERATORS
#endif
#include <imgui.h>
#include <imgui_internal.h>

#include "grafico/grafico.h"

// Estado interno da camada de gráficos (não faz parte da interface pública).
namespace grafico {

// O que um gráfico guarda entre quadros, pelo seu id do ImGui.
struct EstadoGrafico {
    double xMin = 0.0;  // faixa do eixo X automático
    double xMax = 1.0;
    bool ajustePendente = true;
    bool deslocando = false;  // arrasto do eixo X em curso
    int quadroDoArrasto = -1;
    float larguraDasMarcas = 0.0f;  // maior marca do eixo Y no quadro anterior
};

struct EstadoGrupo {
    float anterior = 0.0f;  // maior medida do quadro anterior
    float atual = 0.0f;
};

struct EntradaLegenda {
    ImU32 cor = 0;
    int inicio = 0;  // trecho em Contexto::textosLegenda
    int fim = 0;
};

// O gráfico entre iniciarGrafico e terminarGrafico.
struct GraficoAtual {
    ImGuiID id = 0;
    FlagsGrafico flags = 0;
    EstadoGrafico* estado = nullptr;
    ImRect quadro;
    ImRect area;
    double x0 = 0.0, x1 = 1.0;  // eixo X
    double y0 = 0.0, y1 = 1.0;  // eixo Y
    double fy0 = 0.0, fy1 = 1.0;  // Y em uso (o do eixo ou a faixa própria)
    bool eixoAutomatico = false;
    double ajusteMin = HUGE_VAL, ajusteMax = -HUGE_VAL;
    float maiorMarca = 0.0f;
    bool linhaSobMouse = false;  // uma linha arrastável já tomou o mouse neste quadro
    std::vector<EntradaLegenda> legenda;

    double kx = 1.0, ky = 1.0;  // pixels por unidade (recalcular() após mudar faixas ou área)

    void recalcular();
    // Valor em pixel de tela; muito fora da área fica a 1e7 pixels dela (NaN continua NaN).
    float px(double x) const {
        return static_cast<float>(std::clamp(area.Min.x + (x - x0) * kx, area.Min.x - 1e7, area.Max.x + 1e7));
    }
    float py(double y) const {
        return static_cast<float>(std::clamp(area.Max.y - (y - fy0) * ky, area.Min.y - 1e7, area.Max.y + 1e7));
    }
    double vx(float p) const { return x0 + (p - area.Min.x) / kx; }
    double vy(float p) const { return fy0 + (area.Max.y - p) / ky; }
    void ajustar(double x);
};

// Rótulo de um tique: trecho de Contexto::textoTiques.
struct RotuloTique {
    double valor = 0.0;
    int inicio = 0;
    int fim = 0;
    float largura = 0.0f;
};

struct Contexto {
    Estilo estilo;
    std::vector<std::pair<Cor, ImVec4>> coresEmpilhadas;
    std::unordered_map<ImGuiID, EstadoGrafico> graficos;
    std::unordered_map<ImGuiID, EstadoGrupo> grupos;
    EstadoGrupo* grupo = nullptr;
    bool grupoVertical = true;
    bool emGrafico = false;
    GraficoAtual atual;
    ImGuiID linhaSegura = 0;  // linha arrastável presa pelo mouse
    double pegaDaLinha = 0.0;  // valor da linha menos o valor sob o mouse no clique
    std::string textosLegenda;
    std::vector<double> tiquesX, tiquesY;
    std::vector<RotuloTique> rotulosX, rotulosY;
    std::string textoTiques;
};

Contexto& contexto();
// O gráfico atual, ou nullptr fora de iniciarGrafico/terminarGrafico.
GraficoAtual* graficoAtual();

ImU32 corDoEstilo(Cor cor);
// Faixa utilizável: finita, crescente e de largura positiva (0..1 sem valores finitos).
void normalizar(double& a, double& b);
// Preto ou branco, o que contrastar com o fundo.
ImU32 corDeContraste(const ImVec4& fundo);
// Há texto visível (antes de um "##").
bool temTexto(const char* texto);
// Formata os tiques em Contexto::textoTiques; devolve a maior largura.
float formatarRotulos(Contexto& c, const std::vector<double>& valores, double passo, Formatador formatador,
                      void* dados, std::vector<RotuloTique>& rotulos);
// Fundo de grade e rótulos dos eixos, a partir dos tiques já calculados no contexto.
void desenharEixos(Contexto& c, const GraficoAtual& g, const EixoX& ex, const EixoY& ey, double passoX,
                   double passoY);
// Deslocamento e zoom do eixo X pelo mouse; escreve de volta o que mudou.
void tratarEntradas(Contexto& c, GraficoAtual& g, const EixoX& ex, bool ligado);
// Nome visível de um item ("##..." nenhum) para a legenda do gráfico atual.
void registrarNaLegenda(GraficoAtual& g, const char* rotulo, ImU32 cor);
void desenharLegenda(const GraficoAtual& g);

}  // namespace grafico
