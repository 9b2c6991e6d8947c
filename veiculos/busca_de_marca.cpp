/*
 * Filters the offered brands by the typed text and decides what Enter takes. The result holds
 * positions, so marcaDoEnter must get the same `marcas` list that marcasDaBusca searched.
 */
#include "veiculos/busca_de_marca.h"

#include "nucleo/texto.h"

namespace nucleo {

MarcasDaBusca marcasDaBusca(const std::vector<std::string>& marcas, const std::string& busca) {
    MarcasDaBusca r;
    const std::string consulta = minusculasAscii(busca);
    bool algumaIgual = false;
    for (std::size_t i = 0; i < marcas.size(); ++i) {
        const std::string marca = minusculasAscii(marcas[i]);
        if (!consulta.empty() && marca.find(consulta) == std::string::npos) continue;
        r.mostradas.push_back(i);
        // An equal brand also contains the query, so testing only the brands that passed the
        // filter misses none.
        algumaIgual = algumaIgual || marca == consulta;
    }
    r.digitada = aparar(busca);
    r.oferecerDigitada = !r.digitada.empty() && !algumaIgual;
    return r;
}

std::optional<std::string> marcaDoEnter(const MarcasDaBusca& busca, const std::vector<std::string>& marcas) {
    if (!busca.mostradas.empty()) return marcas[busca.mostradas.front()];
    if (!busca.digitada.empty()) return busca.digitada;
    return std::nullopt;
}

bool caractereDoAno(unsigned int c) { return (c >= '0' && c <= '9') || c == '/'; }

}  // namespace nucleo
