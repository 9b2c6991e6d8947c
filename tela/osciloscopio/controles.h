#pragma once
#include <optional>

#include <imgui.h>

#include "nucleo/paleta.h"
#include "tela/fila_de_botoes.h"

struct ImFont;

namespace nucleo {
struct Perfil;
}

// Controles pequenos que várias telas usam: o campo de número opcional, os canais ligados
// de um combo, a borda, a dica, o separador com folga e textos numa fonte e num tamanho
// (a fila de botões à direita vem junto).
namespace tela {

// Campo de 100 x S que mostra o valor com 4 casas (vazio quando ausente); verdadeiro
// em todo quadro em que o texto foi editado, também quando o valor ficou ausente.
bool entradaNumeroOpcional(const char* id, const char* dica, std::optional<double>* valor);
// O mesmo com a largura dada e 3 casas.
bool entradaNumeroOpcionalComLargura(const char* id, const char* dica, std::optional<double>* valor, float largura);

// Os canais ligados do perfil como itens do combo aberto, cada um com o seu rótulo;
// verdadeiro quando um foi escolhido (também o atual).
bool itensDosCanaisLigados(int* canal, const nucleo::Perfil& perfil);
// O combo dos canais ligados do perfil, cada um com o seu rótulo e o atual marcado, na
// largura já pedida. Verdadeiro quando o usuário escolheu um, gravado em *escolhido.
bool comboDeCanaisLigados(const char* id, const nucleo::Perfil& perfil, int atual, int* escolhido);

// O combo "Subida" / "Descida" na largura que sobra; verdadeiro quando a borda mudou.
bool escolhaDaBorda(const char* id, bool* subida);

// A dica do último item enquanto o mouse está sobre ele.
void dicaDoItem(const char* texto);

// 2 x S de folga, a linha e 6 x S de folga.
void separadorComEspaco();

// Texto na fonte e no tamanho dados (em unidades da interface), no lugar do cursor.
void textoNaFonte(ImFont* fonte, float tamanho, const Cor& cor, const char* texto);
// Largura do texto nessa fonte e nesse tamanho.
ImVec2 tamanhoNaFonte(ImFont* fonte, float tamanho, const char* texto);

}  // namespace tela
