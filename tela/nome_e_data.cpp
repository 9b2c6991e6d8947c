#include "tela/nome_e_data.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "nucleo/caminhos.h"

namespace tela {

std::string nomeSemExtensao(const std::filesystem::path& caminho) {
    // stem() já mantém ".", ".." e nomes que só têm a extensão, como ".vtl".
    std::string nome = nucleo::caminhoParaMostrar(caminho.filename().stem());
    std::replace(nome.begin(), nome.end(), '_', ' ');
    return nome;
}

std::string formatarDataHora(double instante, const char* formato) {
    // Preso aos anos 0 a 9999 antes de converter, com um dia de folga para o fuso (NaN vira
    // 1970): um instante de 1e300 vindo de um arquivo não estoura a conversão.
    constexpr double kAno0 = -62167132800.0;     // 0000-01-02 00:00:00 UTC
    constexpr double kAno9999 = 253402214400.0;  // 9999-12-31 00:00:00 UTC
    const double preso = std::isnan(instante) ? 0.0 : std::clamp(std::floor(instante), kAno0, kAno9999);
    const auto t = static_cast<std::time_t>(preso);
    const std::tm* local = std::localtime(&t);
    if (!local) return {};
    char texto[64] = {};
    std::strftime(texto, sizeof texto, formato, local);
    return texto;
}

}  // namespace tela
