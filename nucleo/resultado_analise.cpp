/*
 * Appends verdict lines to an analysis result and raises the overall grade to the new line's when
 * that is higher.
 */
#include "nucleo/resultado_analise.h"

#include <algorithm>
#include <utility>

namespace nucleo {

void ResultadoAnalise::adicionar(int notaDaLinha, std::string item, std::string medido, std::string esperado) {
    linhas.push_back({notaDaLinha, std::move(item), std::move(medido), std::move(esperado)});
    nota = std::max(nota, static_cast<std::int32_t>(notaDaLinha));
}

}  // namespace nucleo
