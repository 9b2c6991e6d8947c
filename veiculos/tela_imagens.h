#pragma once
#include <functional>
#include <string>

#include <imgui.h>

#include "nucleo/paleta.h"
#include "veiculos/imagens_na_tela.h"

// Peças de tela das imagens dos perfis que a faixa, a galeria, o banco e o diálogo dividem.
namespace tela {

// correto verde, defeito vermelho, nota azul, outro apagado.
Cor corDoTipo(int tipo);
// A imagem ajustada na caixa, no cursor, que anda para a direita metade da sobra.
void imagemAjustada(Textura textura, int largura, int altura, ImVec2 caixa);
// A imagem ajustada na caixa que começa em `canto`, centrada nela, sem mexer no cursor.
void imagemNaCaixa(ImDrawList* d, Textura textura, int largura, int altura, ImVec2 canto, ImVec2 caixa);
// O fundo de uma miniatura entre `p` e `fim` (destacada: a cor do canal 1 e uma borda) e, na
// parte de cima de `alturaDaImagem`, a prévia ajustada ou o texto de espera. `raio` é o do
// canto e a margem da prévia.
void desenharMiniatura(ImDrawList* d, const ImagemComPrevia& imagem, ImVec2 p, ImVec2 fim, float alturaDaImagem,
                       bool destacada, bool sobre, float raio, const char* esperando);
// Tipo, título e notas (caixa de notas da altura dada, com o texto de exemplo enquanto vazia).
// Verdadeiro quando algo mudou neste quadro.
// Com `focarTitulo`, o teclado vai para o título.
bool editarImagem(nucleo::ImagemPerfil& imagem, float alturaDasNotas, const char* exemplo, bool focarTitulo = false);
// Uma linha de botões da direita para a esquerda: a largura que os textos ocupam juntos.
float larguraDosBotoes(std::initializer_list<const char*> textos);
// "Cancelar"/"Fechar" também com Escape, só sem controle ativo.
bool escapeLivre();
// Abre o popup modal `id` centrado, com a fração dada da janela principal; verdadeiro
// enquanto aberto (então chame ImGui::EndPopup). `apareceu` diz se abriu agora.
bool popupCentrado(const char* id, float fracaoLargura, float fracaoAltura, bool& apareceu);
// Altura da linha de botões de baixo (um botão, 10 u e quatro espaços) e o seu começo:
// 2 u, um separador e 6 u.
float alturaDaLinhaDeBaixo();
void linhaDeBaixo();
// O cabeçalho em negrito de 18 px.
void titulo(ImFont* negrito, const std::string& texto);

}  // namespace tela
