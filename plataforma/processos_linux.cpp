/*
 * Answers questions about running processes from /proc: whether one has a given name, which are
 * the children of another, and how many descriptors this process holds. The first two pass a
 * callback to the shared process walk and collect results in captured variables; the third lists
 * its own fd folder directly.
 */
#include "plataforma/processos.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "plataforma/proc_linux.h"

namespace plataforma {

namespace {

// The cast to unsigned char is needed because tolower is undefined for negative char values.
bool mesmoNome(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Nome curto do kernel (comm) e o último componente do argumento 0, que pode
// ser um caminho com "/" ou "\" (programas do Windows rodando no Wine).
bool processoTemNome(const std::filesystem::path& pasta, std::string_view nome) {
    // The kernel cuts comm to 15 bytes, so longer names can only match through argument 0 below.
    std::string comm = proc::lerArquivo(pasta / "comm");
    if (!comm.empty() && comm.back() == '\n') comm.pop_back();
    if (mesmoNome(comm, nome)) return true;
    const std::string linha = proc::lerArquivo(pasta / "cmdline");
    // c_str() ends the view at the first NUL, which is the end of argument 0. From
    // "C:\jogos\App.exe" the part left after the last separator is "App.exe", equal to "app.exe"
    // here.
    std::string_view argumento0(linha.c_str());
    const auto barra = argumento0.find_last_of("/\\");
    if (barra != std::string_view::npos) argumento0.remove_prefix(barra + 1);
    return mesmoNome(argumento0, nome);
}

// O pai vem no quarto campo de "stat", depois do nome entre parênteses.
int paiDe(const std::filesystem::path& pasta) {
    const std::string stat = proc::lerArquivo(pasta / "stat");
    const std::size_t fecha = stat.rfind(')');
    if (fecha == std::string::npos || fecha + 4 >= stat.size()) return 0;
    // For "9 (a) b) R 31 9" the last ")" is at 7, the space before the parent at 10, and the
    // result is 31.
    const std::size_t inicio = stat.find(' ', fecha + 3);
    int pai = 0;
    if (inicio != std::string::npos) std::from_chars(stat.data() + inicio + 1, stat.data() + stat.size(), pai);
    return pai;
}

}  // namespace

std::optional<bool> processoEmExecucao(std::string_view nomeDoExecutavel) {
    bool achou = false;
    const bool lido = proc::paraCadaProcesso([&](const std::filesystem::path& pasta, int) {
        // Each call overwrites achou, so a match survives only if the walk stops when the callback
        // returns true.
        achou = processoTemNome(pasta, nomeDoExecutavel);
        return achou;
    });
    // A match counts whatever the walk returned; lido only separates "not running" from "unknown".
    if (achou) return true;
    if (!lido) return std::nullopt;
    return false;
}

std::vector<ProcessoFilho> filhosDoProcesso(int pid) {
    std::vector<ProcessoFilho> filhos;
    proc::paraCadaProcesso([&](const std::filesystem::path& pasta, int numero) {
        if (paiDe(pasta) == pid) {
            std::error_code semLink;
            filhos.push_back({numero, std::filesystem::read_symlink(pasta / "exe", semLink), proc::argumentos(pasta)});
        }
        return false;
    });
    return filhos;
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
