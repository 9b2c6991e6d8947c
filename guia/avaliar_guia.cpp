#include "guia/avaliar_guia.h"

#include <array>
#include <cstddef>

#include "guia/avaliar_bomba.h"
#include "guia/avaliar_carga.h"
#include "guia/avaliar_compressao.h"
#include "guia/catalogo_guias.h"

namespace nucleo {

namespace {

// Deixa o resultado inicial: o tipo ainda não tem avaliação.
void semAvaliacao(const EntradaGuia&, ResultadoGuia&) {}

struct LinhaDeAvaliacao {
    TipoGuia tipo;
    AvaliacaoGuia avaliar;
};

// Uma linha por tipo, na ordem dos tipos.
constexpr std::array<LinhaDeAvaliacao, tiposDeGuia> avaliacoes{{
    {guiaSensorHall, semAvaliacao},
    {guiaSensorIndutivo, semAvaliacao},
    {guiaComandoBico, semAvaliacao},
    {guiaBobinaTipoA, semAvaliacao},
    {guiaBobinaTipoB, semAvaliacao},
    {guiaBicoEBobina, semAvaliacao},
    {guiaBateria, semAvaliacao},
    {guiaBombaDeCombustivel, avaliarBombaDeCombustivel},
    {guiaCarga, avaliarCarga},
    {guiaCompressao, avaliarCompressao},
    {guiaMotorDePartida, semAvaliacao},
}};

// Só a ordem: com -fsanitize=undefined, comparar com nulo o endereço de uma função de outro
// arquivo não é expressão constante.
constexpr bool naOrdemDosTipos() {
    for (std::size_t i = 0; i < avaliacoes.size(); ++i)
        if (avaliacoes[i].tipo != static_cast<int>(i)) return false;
    return true;
}
static_assert(naOrdemDosTipos(), "uma linha por tipo, na ordem dos tipos");

}  // namespace

ResultadoGuia avaliarGuia(int tipo, const EntradaGuia& entrada) {
    ResultadoGuia resultado;
    if (tipo >= 0 && tipo < tiposDeGuia) avaliacoes[static_cast<std::size_t>(tipo)].avaliar(entrada, resultado);
    return resultado;
}

}  // namespace nucleo
