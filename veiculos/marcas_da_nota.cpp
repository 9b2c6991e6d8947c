/*
 * Converts marks between seconds in a note and sample indexes in a capture. Both directions drop
 * marks outside the range, and marcasEmSegundos also shifts the origin to `primeira`.
 */
#include "veiculos/marcas_da_nota.h"

#include <algorithm>
#include <cmath>

namespace tela {

std::vector<Marca> marcasDaNota(const std::vector<nucleo::MarcaAnotacao>& nota, double taxa, std::uint64_t amostras) {
    std::vector<Marca> saida;
    // Besides having nothing to mark, zero samples would make `amostras - 1` wrap around below.
    if (amostras == 0) return saida;
    for (const nucleo::MarcaAnotacao& m : nota) {
        const double posicao = m.tempo * taxa;
        // The negated comparisons also reject NaN. At rate 1000 with 100 samples, 0.0996 s is
        // position 99.6 and passes, rounds to 100 and is clamped to 99.
        if (!(m.tempo >= 0.0) || !(posicao < static_cast<double>(amostras))) continue;
        // Meia amostra antes do fim arredonda para o fim: fica na última.
        const auto amostra = static_cast<std::uint64_t>(std::llround(posicao));
        saida.push_back({std::min(amostra, amostras - 1), m.texto});
    }
    ordenarSemRepetir(saida);
    return saida;
}

std::vector<nucleo::MarcaAnotacao> marcasEmSegundos(const std::vector<Marca>& marcas, std::uint64_t primeira,
                                                    std::uint64_t fim, double taxa) {
    std::vector<nucleo::MarcaAnotacao> saida;
    for (const Marca& m : marcas) {
        // Dropping earlier marks first keeps the unsigned subtraction from wrapping. With
        // `primeira` 1000 and rate 500, sample 1250 becomes 0.5 s.
        if (m.amostra < primeira || m.amostra >= fim) continue;
        saida.push_back({static_cast<double>(m.amostra - primeira) / taxa, m.texto});
    }
    return saida;
}

}  // namespace tela
