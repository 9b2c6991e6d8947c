#pragma once
#include <cstddef>
#include <string_view>

namespace tela {

// Uma linha do gráfico cuja cor o usuário escolhe; `chave` completa "pref_cor_regua_".
struct ItemRegua {
    std::string_view rotulo;
    std::string_view chave;
    std::string_view dica;
    bool vertical = false;
};

inline constexpr std::size_t kItensRegua = 10;

// As linhas da tabela, na ordem dela.
enum LinhaDaRegua : int {
    kLinhaTempo,
    kLinhaAngulo,
    kLinhaTensao,
    kLinhaLimite,
    kLinhaDisparo,
    kLinhaInstante,
    kLinhaEscalaGraus,
    kLinhaCilindros,
    kLinhaMarcasGraus,
    kLinhaMarcas,
};

// A linha 0..9 da tabela; índice fora disso dá a linha 0.
const ItemRegua& itemRegua(int indice);

}  // namespace tela
