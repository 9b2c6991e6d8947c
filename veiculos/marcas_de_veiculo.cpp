// As marcas que a ficha oferece, por tipo de veículo.
#include <algorithm>

#include "nucleo/texto.h"
#include "veiculos/veiculo.h"

namespace nucleo {

namespace {

// Ignoring ASCII case puts "Bajaj" before "BMW"; plain byte order would do the reverse, since 'M'
// sorts before 'a'.
std::vector<std::string> emOrdem(std::vector<std::string> marcas) {
    std::sort(marcas.begin(), marcas.end(), [](const std::string& a, const std::string& b) {
        return menorSemCaixaAscii(a, b);
    });
    return marcas;
}

const std::vector<std::string>& marcasDeMoto() {
    // Sorted once, on the first call, so new names can be added anywhere in the list. The static
    // lives until the program ends, which keeps the returned reference valid.
    static const std::vector<std::string> marcas = emOrdem({
        "Aprilia", "Avelloz", "Bajaj", "Benelli", "BMW", "CFMoto", "Dafra", "Ducati", "Haojue", "Harley-Davidson",
        "Honda", "Husqvarna", "Indian", "Kasinski", "Kawasaki", "KTM", "Kymco", "Moto Guzzi", "Mottu", "MV Agusta",
        "Royal Enfield", "Shineray", "Sundown", "Suzuki", "Traxx", "Triumph", "Voltz", "Yamaha",
    });
    return marcas;
}

const std::vector<std::string>& marcasDeCarro() {
    static const std::vector<std::string> marcas = emOrdem({
        "Audi", "BMW", "BYD", "Caoa Chery", "Chevrolet", "Chrysler", "Citroën", "Dodge", "Fiat", "Ford", "GWM",
        "Honda", "Hyundai", "Iveco", "JAC", "Jaguar", "Jeep", "Kia", "Land Rover", "Lexus", "Mercedes-Benz", "Mini",
        "Mitsubishi", "Nissan", "Peugeot", "Porsche", "RAM", "Renault", "Subaru", "Suzuki", "Toyota", "Troller",
        "Volkswagen", "Volvo",
    });
    return marcas;
}

// As de moto e as de carro que não têm exatamente o mesmo nome de uma de moto.
std::vector<std::string> marcasDasDuas() {
    // A copy, because the shared motorcycle list must stay unchanged while car brands are
    // appended.
    std::vector<std::string> marcas = marcasDeMoto();
    for (const std::string& carro : marcasDeCarro()) {
        // Honda, BMW and Suzuki are in both lists and must appear once. The comparison is exact,
        // so a spelling or case difference between the lists would show the brand twice.
        if (std::find(marcasDeMoto().begin(), marcasDeMoto().end(), carro) == marcasDeMoto().end()) {
            marcas.push_back(carro);
        }
    }
    // The car brands were appended after the motorcycle ones, so the merged list has to be sorted
    // again.
    return emOrdem(std::move(marcas));
}

}  // namespace

const std::vector<std::string>& marcasDeVeiculo(std::int32_t tipo) {
    if (tipo == 1) return marcasDeMoto();
    if (tipo == 2) return marcasDeCarro();
    // Any type other than 1 or 2 gets the merged list, built only when first asked for.
    static const std::vector<std::string> todas = marcasDasDuas();
    return todas;
}

}  // namespace nucleo
