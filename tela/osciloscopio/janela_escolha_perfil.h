#pragma once
// A janela modal "###escolhaPerfil": orientações de ligação, canais e disparo antes de aplicar.
#include <string>

#include <imgui.h>

#include "tela/osciloscopio/escolha_de_perfil.h"

namespace tela {

struct ContextoDaEscolha {
    unsigned defeitos = 0;          // bit n: CHn+1 com defeito
    ImFont* fonteNegrito = nullptr;
    std::string linhaDaAnalise;     // vazia sem análise automática
};

// A janela está aberta ou abre neste quadro.
bool escolhaPerfilAberta(const EscolhaPerfil& escolha);
// Desenha a janela enquanto aberta (abre quando `abrir`); verdadeiro no quadro de "Aplicar".
bool desenharEscolhaPerfil(EscolhaPerfil* escolha, const ContextoDaEscolha& contexto);

}  // namespace tela
