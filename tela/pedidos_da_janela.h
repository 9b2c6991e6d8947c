#pragma once

namespace tela {

// Pedidos que a interface faz à função de entrada durante um quadro.
struct PedidosDaJanela {
    bool telaCheia = false;  // escrito pelo laço a cada quadro
    bool trocarTelaCheia = false;
    bool escolherCaptura = false;
    bool escolherReferencia = false;
    bool abrirManual = false;
    bool minimizar = false;
    bool sair = false;
};

}  // namespace tela
