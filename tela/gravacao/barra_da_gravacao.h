#pragma once
#include <optional>
#include <vector>

#include <imgui.h>

#include "tela/gravacao/faixa_da_gravacao.h"
#include "tela/gravacao/indice_gravacao.h"
#include "veiculos/anotacao.h"

namespace tela {

// O que a barra "Gravação inteira" mostra de uma gravação aberta.
struct DadosDaBarraDaGravacao {
    const IndiceGravacao* gravacao = nullptr;
    const JanelaGravacao* janela = nullptr;  // o trecho carregado
    const std::vector<nucleo::MarcaAnotacao>* marcas = nullptr;
    int canalDoDisparo = 0;  // o resumo desenhado em cada parte
    bool canalInvertido = false;
    double atual = 0.0;  // tempo de gravação da vista
    bool carregando = false;
};

// O que o usuário pediu na barra neste quadro.
struct PedidoDaBarra {
    std::optional<double> irPara;  // tempo de gravação clicado na faixa
    int marca = 0;                 // -1 marca anterior, +1 a seguinte
};

// A gravação inteira numa faixa, dos resumos dos cabeçalhos: vãos, interrupções, marcas, o
// trecho carregado e a posição; um clique pede outro ponto. Nunca lê amostras.
PedidoDaBarra desenharBarraDaGravacao(const DadosDaBarraDaGravacao& dados, FaixaDaGravacao* faixa,
                                      const ImVec2& tamanho);

}  // namespace tela
