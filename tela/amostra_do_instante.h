#pragma once
#include <cstdint>
#include <optional>

namespace tela {

// A amostra do instante `segundos` de um trecho que começa em `primeira`; vazio para um
// instante negativo, não finito ou além do que cabe.
std::optional<std::uint64_t> amostraDoInstante(std::uint64_t primeira, double segundos, double taxa);

}  // namespace tela
