#pragma once
#include <cstdint>
#include <optional>
#include <span>

namespace tela {

// Em amostras em ordem crescente: a última antes de `agora` (direção negativa) ou a
// primeira depois dele (positiva); vazio quando não há.
std::optional<std::uint64_t> amostraVizinha(std::span<const std::uint64_t> amostras, std::uint64_t agora, int direcao);

// A amostra do instante `segundos` de um trecho que começa em `primeira`; vazio para um
// instante negativo, não finito ou além do que cabe.
std::optional<std::uint64_t> amostraDoInstante(std::uint64_t primeira, double segundos, double taxa);

}  // namespace tela
