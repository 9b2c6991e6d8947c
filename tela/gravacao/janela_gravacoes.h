#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tela/gravacao/indice_gravacao.h"

// A janela "Gravações longas": as gravações guardadas, o espaço que ocupam e a escolha de uma.
namespace tela {

// O que a linha de uma gravação mostra.
struct LinhaDaGravacao {
    std::string titulo;     // "dd/mm/aaaa hh:mm  perfil"
    std::string subtitulo;  // "m:ss  |  N MB[  |  veículo]"
    std::string etiqueta;   // "simulação" ou vazio
};
LinhaDaGravacao linhaDaGravacao(const ItemGravacao& item, const std::string& nomeDoVeiculo);

// O texto de cima: nenhuma ainda, ou quanto ocupam e quanto resta livre.
std::string textoDasGravacoes(const std::vector<ItemGravacao>& lista, std::uint64_t livre);

// O nome a mostrar do veículo de uma gravação ("parte_veiculo").
using NomeDoVeiculo = std::function<std::string(const std::string& veiculo)>;
// Desenha uma linha da lista (App::linhaDeLista); verdadeiro no clique.
using DesenharLinha = std::function<bool(const LinhaDaGravacao& linha)>;

// O que foi pedido na janela neste quadro.
struct EscolhaNasGravacoes {
    std::optional<std::size_t> gravacao;  // a janela fechou com esta escolhida
    bool abrirPasta = false;
};

// O modal, aberto quando `abrir`; `*aberta` diz se ele está na tela.
EscolhaNasGravacoes desenharJanelaGravacoes(const std::vector<ItemGravacao>& lista, std::uint64_t livre, bool abrir,
                                           const NomeDoVeiculo& nomeDoVeiculo, const DesenharLinha& linha,
                                           bool* aberta);

}  // namespace tela
