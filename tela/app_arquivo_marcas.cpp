#include <cmath>

#include "tela/app.h"

namespace tela {

void App::carregarMarcas(const nucleo::Anotacao& nota, double taxa, std::uint64_t amostras) {
    marcasDoArquivo.clear();
    for (const nucleo::MarcaAnotacao& m : nota.marcas) {
        const double posicao = m.tempo * taxa;
        if (!(m.tempo >= 0.0) || !(posicao < static_cast<double>(amostras))) continue;
        marcasDoArquivo.push_back({static_cast<std::uint64_t>(std::llround(posicao)), m.texto});
    }
}

std::vector<nucleo::MarcaAnotacao> App::marcasDoTrecho(std::uint64_t primeira, std::uint64_t fim,
                                                      double taxa) const {
    std::vector<nucleo::MarcaAnotacao> saida;
    for (const Marca& m : historicoDoArquivo ? marcasDoArquivo : marcas) {
        if (m.amostra < primeira || m.amostra >= fim) continue;
        saida.push_back({static_cast<double>(m.amostra - primeira) / taxa, m.texto});
    }
    return saida;
}

}  // namespace tela
