#pragma once
#include <filesystem>
#include <fstream>
#include <ios>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

// Leitura de /proc, comum às implementações Linux dos serviços de processos.
namespace plataforma::proc {

// Vazio quando não se lê: o processo que sai no meio da leitura faz o read falhar (ESRCH),
// e o filebuf lança em vez de marcar o fluxo.
inline std::string lerArquivo(const std::filesystem::path& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    try {
        return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    } catch (const std::ios_base::failure&) {
        return {};
    }
}

// Os argumentos de "cmdline", separados por '\0'.
inline std::vector<std::string> argumentos(const std::filesystem::path& pasta) {
    const std::string tudo = lerArquivo(pasta / "cmdline");
    std::vector<std::string> args;
    std::size_t inicio = 0;
    while (inicio < tudo.size()) {
        std::size_t fim = tudo.find('\0', inicio);
        if (fim == std::string::npos) fim = tudo.size();
        args.emplace_back(tudo, inicio, fim - inicio);
        inicio = fim + 1;
    }
    return args;
}

// Chama `visitar(pasta, pid)` para cada processo vivo; falso quando /proc não pôde ser lido.
template <class Visitar>
bool paraCadaProcesso(Visitar&& visitar) {
    std::error_code ec;
    std::filesystem::directory_iterator it("/proc", ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string nome = it->path().filename().string();
        int pid = 0;
        bool numero = !nome.empty();
        for (char c : nome) {
            if (c < '0' || c > '9') numero = false;
            else pid = pid * 10 + (c - '0');
        }
        if (numero && visitar(it->path(), pid)) return true;
    }
    return !ec;
}

}  // namespace plataforma::proc
