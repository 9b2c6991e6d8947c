#pragma once
#include <cmath>

#include <imgui.h>

// Camada de gráficos imediata sobre a lista de desenho do Dear ImGui.
//
// Uso típico, a cada quadro:
//     grafico::iniciarGrupoAlinhado("faixas");
//     grafico::EixoX x{.inicio = &ini, .fim = &fim, .larguraMinima = 1e-6, .larguraMaxima = 100};
//     grafico::EixoY y{.min = -5, .max = 5};
//     if (grafico::iniciarGrafico("##plot0", ImVec2(-1, 200), x, y)) {
//         grafico::linha("##onda", xs, ys, n, {cor, 1.5f});
//         grafico::terminarGrafico();
//     }
//     grafico::terminarGrupoAlinhado();
//
// O gráfico nunca tem título, menus, seleção por caixa nem texto da posição do
// mouse, e nunca se reajusta aos dados por clique. Com entradas ligadas: arrastar
// com o botão esquerdo desloca o eixo X, a roda amplia o eixo X em torno do mouse;
// o eixo Y nunca se move pela camada. O botão direito fica para o programa.
//
// O renderizador precisa aceitar o deslocamento de vértices
// (ImGuiBackendFlags_RendererHasVtxOffset): linhas longas vão em pedaços de até
// 16.000 pontos, cada um com índices de 16 bits. Sem esse recurso, o que passaria
// de 65.535 vértices numa lista de desenho deixa de ser desenhado.
namespace grafico {

struct Contexto;

// Contexto da camada (estilo e estado dos gráficos entre quadros). Criar depois do
// contexto do ImGui e destruir antes dele; criarContexto torna o novo contexto o atual.
Contexto* criarContexto();
void destruirContexto(Contexto* contexto = nullptr);  // nullptr: o atual

// ---- Estilo ----

enum Cor : int {
    CorFundoQuadro,   // moldura inteira (eixos incluídos)
    CorFundoGrafico,  // área dos dados
    CorBorda,         // contorno da área dos dados
    CorTextoEixo,     // rótulos dos tiques e textos dos eixos
    CorGrade,         // linhas de grade
    CorTotal
};

struct Estilo {
    ImVec4 cores[CorTotal] = {
        {0.0f, 0.0f, 0.0f, 0.0f},
        {0.047f, 0.055f, 0.063f, 1.0f},
        {0.204f, 0.231f, 0.259f, 1.0f},
        {0.604f, 0.643f, 0.678f, 1.0f},
        {1.0f, 1.0f, 1.0f, 0.13f},
    };
    ImVec2 tamanhoMinimo{100.0f, 40.0f};  // menor tamanho da moldura
    ImVec2 margemGrafico{6.0f, 5.0f};     // entre a moldura e o conteúdo
    ImVec2 margemRotulo{6.0f, 4.0f};      // em volta dos rótulos dos tiques e dos eixos
    ImVec2 margemAnotacao{2.0f, 2.0f};    // dentro das caixas de anotação e das marcas do eixo Y
    ImVec2 margemLegenda{8.0f, 6.0f};     // da legenda ao canto e dentro da caixa
    double taxaZoom = 0.2;                // cada passo da roda multiplica ou divide a largura por 1 + taxa
};

Estilo& estilo();
void empilharCor(Cor cor, const ImVec4& valor);
void desempilharCor(int quantas = 1);

// ---- Grupo alinhado ----

// Gráficos entre iniciar e terminar dividem a largura do eixo Y (vertical: faixas
// empilhadas) ou a altura dos rótulos do eixo X (lado a lado). A medida vem do maior
// membro do quadro anterior e dos já desenhados neste.
void iniciarGrupoAlinhado(const char* id, bool vertical = true);
void terminarGrupoAlinhado();

// ---- Eixos ----

// Formata o rótulo de um tique em texto (tamanho bytes, com o zero final) e
// devolve o comprimento escrito.
using Formatador = int (*)(double valor, char* texto, int tamanho, void* dados);

using FlagsEixo = int;
enum : FlagsEixo {
    EixoSemRotulos = 1 << 0,  // sem rótulos nos tiques
    EixoSemGrade = 1 << 1,    // sem linhas de grade
};

// Três modos:
// - ligado (inicio e fim apontam para doubles do chamador): lidos no início do
//   gráfico e escritos só quando o usuário desloca ou amplia;
// - fixo: min e max valem neste quadro; um deslocamento ou zoom do usuário vale só
//   neste quadro (leia limites() para tomá-lo);
// - nenhum dos dois: ajustado aos itens no primeiro quadro (os com ItemSemAjuste e
//   LinhaSemAjuste não contam) e depois mantido pelo próprio gráfico.
// larguraMinima/larguraMaxima limitam o zoom; limiteInferior/limiteSuperior
// prendem a faixa visível no deslocamento e no zoom.
// Tiques em passos 1-2-5 escolhidos pela camada; sem formatador, números com
// vírgula decimal.
struct EixoX {
    double* inicio = nullptr;
    double* fim = nullptr;
    bool fixo = false;
    double min = 0.0;
    double max = 1.0;
    double larguraMinima = 0.0;
    double larguraMaxima = HUGE_VAL;
    double limiteInferior = -HUGE_VAL;
    double limiteSuperior = HUGE_VAL;
    const char* rotulo = nullptr;  // texto abaixo dos tiques
    Formatador formatador = nullptr;
    void* dados = nullptr;
    FlagsEixo flags = 0;
};

// Eixo de valores: limites dados a cada quadro, nunca deslocado nem ampliado.
struct EixoY {
    double min = 0.0;
    double max = 1.0;
    const char* rotulo = nullptr;  // texto vertical à esquerda dos tiques
    Formatador formatador = nullptr;
    void* dados = nullptr;
    FlagsEixo flags = 0;
};

// ---- Gráfico ----

using FlagsGrafico = int;
enum : FlagsGrafico {
    SemEntradas = 1 << 0,  // neste quadro não começa deslocamento, zoom nem arrasto de linha
    ComLegenda = 1 << 1,   // legenda no canto superior direito (itens sem "##" no início)
};

// Moldura de tamanho em pixels (0: todo o espaço disponível; negativo: o espaço
// disponível menos esse valor), nunca menor que Estilo::tamanhoMinimo. Devolve false
// quando não há o que desenhar (janela recolhida ou gráfico fora da vista); só
// chame terminarGrafico quando devolveu true.
bool iniciarGrafico(const char* id, ImVec2 tamanho, const EixoX& x, const EixoY& y, FlagsGrafico flags = 0);
void terminarGrafico();

// ---- Itens (entre iniciarGrafico e terminarGrafico) ----
// O rótulo aparece na legenda; "##..." fica fora dela ("Nome##id" mostra "Nome").
// Pontos com x ou y não finito (NaN) interrompem a linha ou a área.

using FlagsItem = int;
enum : FlagsItem {
    ItemSemAjuste = 1 << 0,  // não conta no ajuste de um eixo X automático
};

struct EstiloLinha {
    ImVec4 cor{1.0f, 1.0f, 1.0f, 1.0f};  // o alfa vale
    float espessura = 1.0f;              // pixels
    float raioMarcador = 0.0f;           // > 0: círculo cheio em cada ponto
};

void linha(const char* rotulo, const double* x, const double* y, int n, const EstiloLinha& estilo, FlagsItem flags = 0);
// Área cheia entre duas curvas com os mesmos x.
void faixaEntreCurvas(const char* rotulo, const double* x, const double* y1, const double* y2, int n, const ImVec4& cor,
                      FlagsItem flags = 0);
// Área cheia da curva até o valor de referência.
void areaAte(const char* rotulo, const double* x, const double* y, int n, double referencia, const ImVec4& cor,
             FlagsItem flags = 0);
// Barras centradas em x, de 0 a y, com largura em unidades do eixo X.
void barras(const char* rotulo, const double* x, const double* y, int n, double largura, const ImVec4& cor,
            FlagsItem flags = 0);
// Linhas verticais infinitas (a altura toda) em cada x.
void linhasVerticais(const char* rotulo, const double* x, int n, const ImVec4& cor, float espessura, FlagsItem flags = 0);
// Faixa de x = de até x = ate na altura toda, com pelo menos larguraMinima pixels a
// partir de de. Não entra na legenda nem no ajuste.
void faixaEmX(double de, double ate, const ImVec4& cor, float larguraMinima = 0.0f);

// Faixa vertical própria: até faixaYDoEixo (ou o fim do gráfico), itens, linhas,
// anotações, marcas e conversões usam [min, max] na altura toda da área.
void faixaYPropria(double min, double max);
void faixaYDoEixo();

// ---- Linhas arrastáveis ----
// id inteiro, único no gráfico; a primeira linha desenhada sob o mouse é a que pega
// o clique. Uma linha segura tem prioridade sobre o deslocamento do gráfico e
// continua segura até soltar o botão, mesmo com SemEntradas.

using FlagsLinha = int;
enum : FlagsLinha {
    LinhaSemAjuste = 1 << 0,   // não conta no ajuste de um eixo X automático
    LinhaSemEntrada = 1 << 1,  // só desenhada; solta a linha se estava segura
};

struct EstadoLinha {
    bool movida = false;  // o valor mudou neste quadro
    bool segura = false;  // presa pelo mouse (também no quadro do clique)
    bool sobre = false;   // mouse sobre a linha, ou linha segura
    bool solta = false;   // deixou de estar segura neste quadro
};

EstadoLinha linhaArrastavelX(int id, double* x, const ImVec4& cor, float espessura = 1.0f, FlagsLinha flags = 0);
EstadoLinha linhaArrastavelY(int id, double* y, const ImVec4& cor, float espessura = 1.0f, FlagsLinha flags = 0);

// ---- Textos ----

// Caixa com texto num ponto do gráfico, sempre dentro da área. deslocamento em
// pixels: x > 0 põe a caixa a essa distância à direita do ponto, x < 0 à esquerda,
// 0 centrada; o mesmo em y (positivo para baixo). Texto preto ou branco conforme o
// fundo.
void anotacao(double x, double y, const ImVec4& fundo, ImVec2 deslocamento, const char* texto);
// Marca no eixo Y, à esquerda da área, na altura y (nada fora da faixa visível).
// O eixo reserva no quadro seguinte a largura da maior marca.
void marcaNoEixoY(double y, const ImVec4& fundo, const char* texto);

// ---- Geometria e consultas (entre iniciarGrafico e terminarGrafico) ----

struct Ponto {
    double x = 0.0;
    double y = 0.0;
};

struct Limites {
    double xMin = 0.0;
    double xMax = 1.0;
    double yMin = 0.0;  // faixa própria, quando há
    double yMax = 1.0;
};

Limites limites();
ImVec2 cantoDaArea();    // canto superior esquerdo da área dos dados, em pixels de tela
ImVec2 tamanhoDaArea();  // largura e altura da área dos dados
ImVec2 paraPixel(double x, double y);
Ponto paraGrafico(ImVec2 pixel);
Ponto posicaoDoMouse();
bool sobreGrafico();  // mouse sobre a área dos dados (janela sob o mouse, sem popup por cima)
bool sobreEixoY();    // mouse entre a borda esquerda da moldura e a área, na altura da área
ImDrawList* desenho();  // lista de desenho do gráfico
void empilharRecorte();  // recorta os desenhos seguintes à área dos dados
void desempilharRecorte();

}  // namespace grafico
