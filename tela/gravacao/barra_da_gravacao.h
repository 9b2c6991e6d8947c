#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include <imgui.h>

#include "nucleo/historico.h"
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

// As partes da gravação nas colunas de pixel da faixa: o desenho custa uma coluna por pixel,
// qualquer que seja o número de partes. Refeita só quando a gravação, a largura ou o canal mudam.
struct FaixaDaGravacao {
    // De que gravação e largura ela é.
    std::filesystem::path pasta;
    std::size_t partes = 0;
    std::uint64_t bytes = 0;
    double fim = 0.0;
    int colunas = 0;
    int canal = -1;
    bool invertido = false;

    std::vector<std::uint8_t> coberta;      // a coluna tem parte
    std::vector<std::uint8_t> interrupcao;  // ali começa uma parte que não continua a anterior
    std::vector<nucleo::MinMaxCodigo> resumo;  // menor e maior código do canal; vazio = {255, 0}
};

// Refaz a faixa quando ela não é da gravação, das colunas e do canal dados.
void atualizarFaixa(FaixaDaGravacao& faixa, const IndiceGravacao& gravacao, int colunas, int canal, bool invertido);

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
