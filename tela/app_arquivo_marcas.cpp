/*
 * Turns a note's marks into the open file's list, and gives the marks of a stretch in seconds,
 * from that list or, with no file open, the live one.
 */
#include "tela/app.h"
#include "veiculos/marcas_da_nota.h"

namespace tela {

void App::carregarMarcas(const nucleo::Anotacao& nota, double taxa, std::uint64_t amostras) {
    marcasDoArquivo = marcasDaNota(nota.marcas, taxa, amostras);
    marcasPorSalvar = false;
    ++trocasDaListaDeMarcas;
}

std::vector<nucleo::MarcaAnotacao> App::marcasDoTrecho(std::uint64_t primeira, std::uint64_t fim,
                                                      double taxa) const {
    return marcasEmSegundos(historicoDoArquivo ? marcasDoArquivo : marcas, primeira, fim, taxa);
}

}  // namespace tela
