#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include <imgui.h>

#include "nucleo/paleta.h"

// Tema escuro e claro: as 27 cores da interface (as globais de nucleo/paleta.h,
// corFundo .. corVeu), o estilo dos controles, a paleta dos gráficos e as cores
// dos quatro canais.
namespace tela {

// 21 cores dos gráficos, por número de entrada.
inline constexpr std::size_t kCoresDoGrafico = 21;
using PaletaGrafico = std::array<Cor, kCoresDoGrafico>;

enum EntradaGrafico : std::size_t {
    graficoFundo = 0,
    graficoGrade = 1,
    graficoBorda = 2,
    graficoTextoApagado = 3,
    graficoTexto = 4,
    graficoTextoSecundario = 5,
    graficoMarcaCinza = 6,
    graficoFundoRotulo = 7,
    graficoTranslucido = 8,
    graficoReferencia = 9,
    graficoLilas = 10,
    graficoFundoMarca = 11,
    graficoAzul = 12,
    graficoAmbar = 13,
    graficoVermelho = 14,
    graficoVerde = 15,
    graficoDiferenca = 16,
    graficoCanal = 17,  // + canal 0..3
};

// As duas paletas; as entradas dos canais são reescritas a cada quadro.
extern PaletaGrafico paletaGraficoEscura;
extern PaletaGrafico paletaGraficoClara;
// A paleta do tema em vigor.
extern PaletaGrafico* paletaGrafico;
// Cores dos canais no tema em vigor, para textos, cartões e barra de status.
extern std::array<Cor, 4> coresDosCanais;

// Cor de um canal nos dois temas.
struct CoresDoCanal {
    Cor escura;
    Cor clara;
};

// Preferência negativa: as cores do tema; senão 0xRRGGBB é a escura e a clara sai
// dela em HSV (mesmo matiz, mais saturação, valor até 0,74).
CoresDoCanal coresDoCanal(int canal, std::int32_t preferencia);
Cor varianteClara(const Cor& escura);
// 0xRRGGBB (vermelho nos bits 16-23, verde 8-15, azul 0-7) e o alfa dados.
constexpr Cor corRgb(std::uint32_t rgb, float alfa) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alfa};
}
// 0xRRGGBB, alfa 1.
Cor corDeRgb(std::uint32_t rgb);

// Tema claro (true) ou escuro (false): as 27 cores da interface e a paleta dos gráficos.
void trocarTema(bool claro);
bool temaClaro();
// Cores dos canais das preferências pref_cor_ch1..4 nas duas paletas e, as do tema
// em vigor, em coresDosCanais.
void aplicarCoresDosCanais(const std::array<std::int32_t, 4>& preferencias);
// Cores e medidas do tema em vigor no estilo dos controles e dos gráficos.
void aplicarEstilo();

// Escala da interface (a da tela), guardada na escala global das fontes.
float escalaDaInterface();
// Espaço entre itens do tema (as regiões que o zeram o devolvem ao conteúdo).
ImVec2 espacoEntreItens();

inline ImVec4 corImGui(const Cor& c) { return {c.r, c.g, c.b, c.a}; }
inline ImVec4 corImGui(const Cor& c, float alfa) { return {c.r, c.g, c.b, alfa}; }
inline ImU32 corImGui32(const Cor& c) { return ImGui::ColorConvertFloat4ToU32(corImGui(c)); }
inline ImU32 corImGui32(const Cor& c, float alfa) { return ImGui::ColorConvertFloat4ToU32(corImGui(c, alfa)); }
// Entrada da paleta dos gráficos em vigor.
inline const Cor& corDoGrafico(std::size_t entrada) { return (*paletaGrafico)[entrada]; }

void textoColorido(const Cor& cor, const char* texto);
// O mesmo, quebrado na borda direita do conteúdo da janela.
void textoColoridoQuebrado(const Cor& cor, const char* texto);

}  // namespace tela
