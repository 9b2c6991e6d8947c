#pragma once
// Desenho, arraste e menu dos rótulos de medida sobre o gráfico.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include <imgui.h>

#include "nucleo/perfil.h"
#include "tela/osciloscopio/rotulos.h"

namespace tela {

// O estado dos rótulos, que mora no dono da tela.
struct CampoDosRotulos {
    std::vector<RotuloNaTela>& rotulos;
    std::vector<Retangulo>& retangulos;
    int& arrastado;
    std::array<float, 2>& arraste;
    int& doMenu;
    std::array<float, 2>& posicaoDoMenu;
};

// Por rótulo: desenhado ou não, e o texto do valor.
struct ValorNaTela {
    bool desenhar = false;
    std::string valor;
};

// Desenha os rótulos, trata o arraste e abre o popup "rotulos" no botão direito.
void desenharRotulos(CampoDosRotulos campo, const AreaDosRotulos& area, const std::vector<ValorNaTela>& valores,
                     ImFont* negrito);
// Conteúdo de um menu com canal e medida; verdadeiro com a escolha.
bool escolherMedidaNoMenu(const nucleo::Perfil& perfil, int* canal, int* medida);

struct PedidosDoMenuDosRotulos {
    std::function<void(std::string, std::string, std::string, std::function<void()>)> confirmar;
    std::function<void()> novaAnotacao;  // itens de texto e desenho do menu geral
    std::function<bool()> menuDaAnotacao;  // menu da anotação clicada; falso quando não foi numa
};
// O popup "rotulos" enquanto aberto.
void menuDosRotulos(CampoDosRotulos campo, const nucleo::Perfil& perfil, const PedidosDoMenuDosRotulos& pedidos);

}  // namespace tela
