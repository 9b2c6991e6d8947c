#pragma once
#include <functional>
#include <optional>
#include <string>

#include "nucleo/formatacao.h"
#include "nucleo/perfil.h"

struct ImFont;

namespace tela {

// O que o bloco das medições lê além do perfil.
struct EntradaDasMedicoes {
    const char* titulo = "";
    // O valor de (canal, TipoMedida) na última medição; "--" sem valor.
    std::function<nucleo::ValorComUnidade(int canal, int tipo)> valor;
    // A linha "ref." do canal: o valor da referência já formatado; ausente sem referência medida.
    std::function<std::optional<std::string>(int canal, int tipo)> valorDaReferencia;
    std::function<bool(int canal)> comReferencia;
    bool janelaLonga = false;
    ImFont* fonte = nullptr;
    ImFont* fonteNegrito = nullptr;
};

// O que o usuário pediu no bloco neste quadro.
struct PedidoDasMedicoes {
    std::optional<nucleo::ParMedida> remover;  // "Remover medição", um por quadro
};

// O bloco do alto do painel da direita: o título, o botão que recolhe o painel
// (`painelDireito` fica falso), o "+" que escolhe as medições e as tabelas dos valores.
PedidoDasMedicoes painelMedicoes(nucleo::Perfil* perfil, bool* painelDireito, const EntradaDasMedicoes& entrada);

}  // namespace tela
