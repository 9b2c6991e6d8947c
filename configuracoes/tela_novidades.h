#pragma once
#include <string_view>

struct ImFont;

// A janela "###novidades": as boas-vindas da primeira vez ou as novidades das versões.
namespace tela {

// O que a janela pediu no quadro.
struct PedidoDasNovidades {
    bool todasAsVersoes = false;  // sair das boas-vindas ou do limite de baixo: todas as versões
    bool abrirManual = false;     // o manual no começo
};

// Desenha a janela: as boas-vindas, ou as novidades depois de `desde` (vazio: todas) até
// a versão em uso. "Fechar", o botão do título ou Escape com o foco nela fecham `aberta`.
PedidoDasNovidades desenharJanelaNovidades(bool boasVindas, std::string_view desde, bool& aberta, ImFont* fonte,
                                           ImFont* negrito);

}  // namespace tela
