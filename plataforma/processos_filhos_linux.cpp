/*
 * Lists the children of a process by walking the numeric folders of /proc and keeping those whose
 * stat names the wanted parent. Only for these are the executable link and command line read, each
 * process being free to vanish between reads.
 */
#include "plataforma/processos_filhos.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <system_error>

namespace plataforma {

namespace {

std::string lerTudo(const std::filesystem::path& arquivo) {
    std::ifstream f(arquivo, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// O pai vem no quarto campo de "stat", depois do nome entre parênteses.
int paiDe(const std::filesystem::path& pasta) {
    const std::string stat = lerTudo(pasta / "stat");
    // The name may itself contain ")", so the last one is the real end. In "12 (sh) S 7 1" it sits
    // at 6, the search from 9 finds the space there, and parsing from 10 gives 7.
    const std::size_t fecha = stat.rfind(')');
    if (fecha == std::string::npos || fecha + 4 >= stat.size()) return 0;
    const std::size_t inicio = stat.find(' ', fecha + 3);
    int pai = 0;
    if (inicio != std::string::npos) std::from_chars(stat.data() + inicio + 1, stat.data() + stat.size(), pai);
    return pai;
}

std::vector<std::string> argumentos(const std::filesystem::path& pasta) {
    const std::string tudo = lerTudo(pasta / "cmdline");
    std::vector<std::string> args;
    std::size_t inicio = 0;
    while (inicio < tudo.size()) {
        std::size_t fim = tudo.find('\0', inicio);
        // The last argument may lack its NUL. Empty arguments are kept: "a\0\0b\0" gives "a", ""
        // and "b".
        if (fim == std::string::npos) fim = tudo.size();
        args.emplace_back(tudo, inicio, fim - inicio);
        inicio = fim + 1;
    }
    return args;
}

}  // namespace

std::vector<ProcessoFilho> filhosDoProcesso(int pid) {
    std::vector<ProcessoFilho> filhos;
    std::error_code erro;
    std::filesystem::directory_iterator it("/proc", erro);
    for (; !erro && it != std::filesystem::directory_iterator(); it.increment(erro)) {
        const std::string nome = it->path().filename().string();
        int numero = 0;
        const auto [fim, falha] = std::from_chars(nome.data(), nome.data() + nome.size(), numero);
        if (falha != std::errc() || fim != nome.data() + nome.size() || paiDe(it->path()) != pid) continue;
        // An unreadable link gives an empty path, and the child is still listed.
        std::error_code semLink;
        filhos.push_back({numero, std::filesystem::read_symlink(it->path() / "exe", semLink), argumentos(it->path())});
    }
    return filhos;
}

}  // namespace plataforma
