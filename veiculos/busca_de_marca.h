#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// A busca do combo da marca: as marcas oferecidas que contêm o texto digitado (A..Z em
// minúsculas dos dois lados) e a marca digitada, quando nenhuma oferecida é ela.
namespace nucleo {

struct MarcasDaBusca {
    std::vector<std::size_t> mostradas;  // posições na lista oferecida, na ordem dela
    std::string digitada;                // o texto sem brancos nas pontas
    bool oferecerDigitada = false;       // "Usar \"...\"": digitada não vazia e nenhuma mostrada igual
};

MarcasDaBusca marcasDaBusca(const std::vector<std::string>& marcas, const std::string& busca);

// O Enter no campo: a primeira mostrada, senão a digitada quando não é vazia.
std::optional<std::string> marcaDoEnter(const MarcasDaBusca& busca, const std::vector<std::string>& marcas);

// O campo do ano aceita só algarismos e "/".
bool caractereDoAno(unsigned int c);

}  // namespace nucleo
