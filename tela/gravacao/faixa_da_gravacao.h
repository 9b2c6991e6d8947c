#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "nucleo/historico.h"
#include "tela/gravacao/indice_gravacao.h"

namespace tela {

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

}  // namespace tela
