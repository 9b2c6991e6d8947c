#pragma once
#include <functional>
#include <string>

#include <imgui.h>

namespace nucleo {
struct CanalPerfil;
}

// O cartão completo de um canal: ligar (ou, com um arquivo aberto, mostrar), nome, V/div,
// acoplamento, ponta ou transdutor, zero, inversão, faixa esperada e filtro da tela.
namespace tela {

struct CanaisNaTela;

// O que o cartão pede fora dele.
struct AcoesDoCartao {
    std::function<void(std::string texto, bool erro)> mensagem;
    std::function<void(int canal)> popupPerfilDoCanal;  // desenha o popup "perfilDoCanal" quando aberto
    std::function<void(int canal, const nucleo::CanalPerfil& antes)> converterValoresDoCanal;
    std::function<void()> abrirPreferencias;
};

// O cartão como região filha no cursor, do tamanho dado.
void desenharCartaoDoCanal(CanaisNaTela& canais, int canal, const ImVec2& tamanho, const AcoesDoCartao& acoes);

}  // namespace tela
