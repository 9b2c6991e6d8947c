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
    // Um instante lido de arquivo pode não caber num time_t.
    constexpr double kLimite = 9.0e18;
    if (!(std::abs(instante) < kLimite)) return {};
    const auto t = static_cast<std::time_t>(std::floor(instante));
    const std::tm* local = std::localtime(&t);
    if (!local) return {};
    char texto[64] = {};
    std::strftime(texto, sizeof texto, formato, local);
    return texto;
}

}  // namespace tela
