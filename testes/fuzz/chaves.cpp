// Leitor de chave=valor e o escape dos valores: a escrita do que foi lido é estável e o
// escape volta ao texto (menos os CR, que ele tira).
#include <algorithm>
#include <string>

#include "nucleo/chaves.h"
#include "testes/fuzz/entrada.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t n) {
    using fuzz::exigir;
    const std::string_view texto = fuzz::texto(dados, n);
    const nucleo::Chaves chaves = nucleo::lerChaves(texto);
    // Um valor que termina em CR perde um CR a cada leitura (o CR do fim da linha sai); os
    // outros voltam iguais do texto gravado.
    const bool semCrNoFim = std::none_of(chaves.begin(), chaves.end(), [](const auto& par) {
        return !par.second.empty() && par.second.back() == '\r';
    });
    if (semCrNoFim) exigir(nucleo::lerChaves(nucleo::escreverChaves(chaves)) == chaves);
    for (const auto& [chave, valor] : chaves) {
        const std::int32_t inteiro = nucleo::lerInteiro(chaves, chave, 1000);
        exigir(inteiro >= 0 && inteiro <= 1000);
        exigir(nucleo::lerTexto(chaves, chave) == nucleo::desescapar(valor));
    }
    std::string semCr(texto);
    std::erase(semCr, '\r');
    exigir(nucleo::desescapar(nucleo::escapar(texto)) == semCr);
    const std::string aparado = nucleo::aparar(texto);
    constexpr std::string_view brancos = " \t\r\n";
    exigir(aparado.empty() || (brancos.find(aparado.front()) == std::string_view::npos &&
                               brancos.find(aparado.back()) == std::string_view::npos));
    return 0;
}
