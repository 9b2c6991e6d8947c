/*
 * Runs the evaluation that matches an integer test type: a compile-time table pairs each type with
 * a function of one common signature, and the dispatcher indexes it with the type and hands that
 * function a fresh result to fill.
 */
#include "guia/avaliar_guia.h"

#include <array>
#include <cstddef>

#include "guia/avaliar_bateria.h"
#include "guia/avaliar_bomba.h"
#include "guia/avaliar_carga.h"
#include "guia/avaliar_comando.h"
#include "guia/avaliar_compressao.h"
#include "guia/avaliar_partida.h"
#include "guia/avaliar_sensor_rotacao.h"
#include "guia/catalogo_guias.h"

namespace nucleo {

namespace {

struct LinhaDeAvaliacao {
    TipoGuia tipo;
    AvaliacaoGuia avaliar;
};

// Uma linha por tipo, na ordem dos tipos.
constexpr std::array<LinhaDeAvaliacao, tiposDeGuia> avaliacoes{{
    {guiaSensorHall, avaliarSensorHall},
    {guiaSensorIndutivo, avaliarSensorIndutivo},
    {guiaComandoBico, [](const EntradaGuia& e, ResultadoGuia& r) { avaliarComando(e, true, true, r); }},
    {guiaBobinaTipoA, [](const EntradaGuia& e, ResultadoGuia& r) { avaliarComando(e, false, true, r); }},
    {guiaBobinaTipoB, [](const EntradaGuia& e, ResultadoGuia& r) { avaliarComando(e, false, false, r); }},
    {guiaBicoEBobina, avaliarInjetorEBobina},
    {guiaBateria, avaliarBateria},
    {guiaBombaDeCombustivel, avaliarBombaDeCombustivel},
    {guiaCarga, avaliarCarga},
    {guiaCompressao, avaliarCompressao},
    {guiaMotorDePartida, avaliarMotorDePartida},
}};

// Só a ordem: com -fsanitize=undefined, comparar com nulo o endereço de uma função de outro
// arquivo não é expressão constante.
constexpr bool naOrdemDosTipos() {
    // Indexing the table directly by type is correct only while this holds. A forgotten last row
    // is caught too, since the array would fill it with type 0, which differs from its index.
    for (std::size_t i = 0; i < avaliacoes.size(); ++i)
        if (avaliacoes[i].tipo != static_cast<int>(i)) return false;
    return true;
}
static_assert(naOrdemDosTipos(), "uma linha por tipo, na ordem dos tipos");

}  // namespace

// The range test comes before the cast, so a negative type never becomes a huge index.
ResultadoGuia avaliarGuia(int tipo, const EntradaGuia& entrada) {
    ResultadoGuia resultado;
    if (tipo >= 0 && tipo < tiposDeGuia) avaliacoes[static_cast<std::size_t>(tipo)].avaliar(entrada, resultado);
    return resultado;
}

}  // namespace nucleo
