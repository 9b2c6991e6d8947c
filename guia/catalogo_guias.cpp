/*
 * Assembles the catalogue of guided tests and chooses the attenuator advice for an entry. The base
 * entries come first, then the car variants are built from copies of them, each one passing back
 * through adicionarVarianteCarro to be marked and appended. That order is required, since the
 * variants read the base entries by position. The finished list is kept in a function-local
 * static, so callers share one constant object.
 */
#include "guia/catalogo_guias.h"

#include <utility>

#include "guia/catalogo_partes.h"

namespace nucleo {

const std::vector<Guia>& catalogoDeGuias() {
    // Later calls return this same vector, so references to its entries stay valid while the
    // static lives.
    static const std::vector<Guia> catalogo = montarCatalogoDeGuias();
    return catalogo;
}

std::vector<Guia> montarCatalogoDeGuias() {
    std::vector<Guia> catalogo = guiasDeBase();
    acrescentarVariantesDeCarro(catalogo);
    return catalogo;
}

void adicionarVarianteCarro(std::vector<Guia>& catalogo, Guia copia) {
    // The type is left alone, so a base entry and its car variant share one; variante tells them
    // apart.
    copia.variante = varianteCarro;
    copia.nome += " (carro)";
    catalogo.push_back(std::move(copia));
}

std::string_view conselhoDoAtenuador(const Guia& guia) {
    constexpr std::string_view semAtenuador =
        "Atenuador: não use. O sinal fica abaixo de 20 V e a ponta em x10 basta; com atenuador, a onda perde "
        "detalhe.";
    constexpr std::string_view indutivo =
        "Atenuador: não precisa com a ponta em x10. Com o motor acelerado, a onda pode passar de 40 V: se a ponta "
        "estiver em x1, use o atenuador.";
    constexpr std::string_view bico =
        "Atenuador: não use, porque o bico fica desconectado, com resistor, e não há o pico de 60 V ou mais do "
        "desligamento. Este teste não é para o bico ligado.";
    constexpr std::string_view bobina =
        "Atenuador: não use, porque a bobina fica desconectada, com resistor. Bobina ligada passa de 300 V: nem "
        "com atenuador este teste serve para ela.";
    constexpr std::string_view bicoEBobina =
        "Atenuador: não use, porque o bico fica desconectado, com resistor, e não há o pico de 60 V ou mais do "
        "desligamento, e a bobina fica desconectada, com resistor. Bobina ligada passa de 300 V: nem com "
        "atenuador este teste serve para ela.";
    constexpr std::string_view compressao =
        "Atenuador: não use. A pinça vai direto no aparelho, sem ponta, e a sonda do cilindro 1 dá poucos volts.";
    constexpr std::string_view partida =
        "Atenuador: não use. A pinça vai direto no aparelho, sem ponta, e a bateria fica abaixo de 15 V.";
    // Only the type decides, so a car variant gets the same advice as its base entry. Hall sensor,
    // type B coil, battery, fuel pump and charge have no case and take the default text.
    switch (guia.tipo) {
        case guiaSensorIndutivo: return indutivo;
        case guiaComandoBico: return bico;
        case guiaBobinaTipoA: return bobina;
        case guiaBicoEBobina: return bicoEBobina;
        case guiaCompressao: return compressao;
        case guiaMotorDePartida: return partida;
        default: return semAtenuador;
    }
}

}  // namespace nucleo
