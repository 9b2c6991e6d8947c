#pragma once
#include <string_view>
#include <vector>

#include <imgui.h>

#include "configuracoes/textos.h"
#include "nucleo/paleta.h"
#include "tela/osciloscopio/tema.h"

// Texto corrido com "**" de negrito e as novidades das versões, desenhados direto na
// lista de desenho da janela, palavra por palavra. As janelas de ajuda (dica, novidades,
// sobre, atualização) usam as mesmas cores nos dois temas.
//
//   tela::desenharTexto("Use **x10** no dia a dia.", largura, fonte, negrito, 16.0f * s,
//                       corImGui32(tela::kCorTextoDaAjuda));
//   if (tela::desenharNovidades(tela::novidades(), "1.24.0", kVersaoDoPrograma, largura, fonte, negrito) == 0) ...
namespace tela {

inline constexpr Cor kCorFundoDaAjuda = corRgb(0x22272C, 1.0f);   // (34, 39, 44)
inline constexpr Cor kCorAzulDaAjuda = corRgb(0x6FB3F2, 1.0f);    // títulos e borda da dica
inline constexpr Cor kCorTextoDaAjuda = corRgb(0xE8EBED, 1.0f);   // corpo do texto
inline constexpr Cor kCorCinzaDaAjuda = corRgb(0xC3CBD2, 1.0f);   // pontos dos itens e avisos
inline constexpr Cor kCorApagadaDaAjuda = corRgb(0x9AA4AD, 1.0f); // contadores e rótulos
inline constexpr Cor kCorAmbarDaAjuda = corRgb(0xF3BD4E, 1.0f);
inline constexpr Cor kCorSucessoDaAjuda = corRgb(0x7FCF7A, 1.0f);
inline constexpr Cor kCorErroDaAjuda = corRgb(0xFF7A66, 1.0f);

// Enquanto vive, as janelas abertas nele têm o fundo das janelas de ajuda e os textos,
// botões, campos e títulos do tema escuro, também no tema claro.
class CoresDaAjuda {
public:
    CoresDaAjuda();
    ~CoresDaAjuda();
    CoresDaAjuda(const CoresDaAjuda&) = delete;
    CoresDaAjuda& operator=(const CoresDaAjuda&) = delete;
};

// Desenha o texto no cursor, quebrado na largura (pixels), na fonte regular e, entre
// "**", na negrita (nulas: a fonte em uso), no tamanho em pixels e na cor dados; linhas
// de 1,15 x o tamanho. Reserva a área: a largura por todas as linhas.
void desenharTexto(std::string_view texto, float largura, ImFont* regular, ImFont* negrito, float tamanho, ImU32 cor);

// Desenha as seções mais novas que `desde` (exclusive; vazio: sem limite de baixo) até
// `ate` (inclusive), cada uma com "Versão " e o título, subtítulos e itens, na largura
// (pixels); devolve quantas desenhou.
int desenharNovidades(const std::vector<Secao>& secoes, std::string_view desde, std::string_view ate, float largura,
                      ImFont* regular, ImFont* negrito);

// O ponto de um item no cursor; o cursor vai 18 x escala à direita, na mesma linha.
void marcaDeItem();

}  // namespace tela
