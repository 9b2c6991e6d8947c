#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "configuracoes/pontas.h"

struct ImFont;
struct ImVec2;

// As abas "Atenuações" e "Transdutores": editam as listas dadas no lugar (o seletor da
// ponta vê a mudança no quadro seguinte) e os formulários das entradas novas.
//
// Uso, a cada quadro da aba:
//     if (desenharTelaAtenuacoes(listaAtenuacoes(), formularios.atenuacao, acoes, negrito, tamanho))
//         ...gravar a lista...;
namespace tela {

struct AcoesDasPontas {
    std::function<void(std::string texto, bool erro)> mensagem;
    // Pede a confirmação com a pergunta e o detalhe; confirmada, remove a linha do índice.
    std::function<void(std::string pergunta, std::string detalhe, int indice)> pedirRemocao;
};

// Verdadeiro quando a lista mudou neste quadro (uma linha editada ou uma acrescentada).
bool desenharTelaAtenuacoes(std::vector<Atenuacao>& lista, NovaAtenuacao& nova, const AcoesDasPontas& acoes,
                            ImFont* negrito, const ImVec2& tamanho);
bool desenharTelaTransdutores(std::vector<Transdutor>& lista, NovoTransdutor& novo, const AcoesDasPontas& acoes,
                              ImFont* negrito, const ImVec2& tamanho);

}  // namespace tela
