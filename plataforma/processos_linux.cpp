#include "plataforma/processos.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace plataforma {

namespace {

bool mesmoNome(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string lerArquivo(const std::filesystem::path& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Nome curto do kernel (comm) e o último componente do argumento 0, que pode
// ser um caminho com "/" ou "\" (programas do Windows rodando no Wine).
bool processoTemNome(const std::filesystem::path& pasta, std::string_view nome) {
    std::string comm = lerArquivo(pasta / "comm");
    if (!comm.empty() && comm.back() == '\n') comm.pop_back();
    if (mesmoNome(comm, nome)) return true;
    const std::string linha = lerArquivo(pasta / "cmdline");
    std::string_view argumento0(linha.c_str());
    const auto barra = argumento0.find_last_of("/\\");
    if (barra != std::string_view::npos) argumento0.remove_prefix(barra + 1);
    return mesmoNome(argumento0, nome);
}

}  // namespace

std::optional<bool> processoEmExecucao(std::string_view nomeDoExecutavel) {
    std::error_code ec;
    std::filesystem::directory_iterator it("/proc", ec);
    if (ec) return std::nullopt;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string pid = it->path().filename().string();
        const bool numero = !pid.empty() && std::all_of(pid.begin(), pid.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (numero && processoTemNome(it->path(), nomeDoExecutavel)) return true;
    }
    if (ec) return std::nullopt;
    return false;
}

std::size_t descritoresAbertos() {
    std::error_code ec;
    std::size_t total = 0;
    for (std::filesystem::directory_iterator it("/proc/self/fd", ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec))
        ++total;
    return total > 0 ? total - 1 : 0;  // sem o descritor da própria listagem
}

}  // namespace plataforma
