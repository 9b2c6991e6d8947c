/*
 * Builds the list of stored recordings by scanning a folder, and maps a vehicle name to its
 * folder. For each subfolder only the headers of the first and last readable parts supply the
 * details, while the size adds up the part files. Folders with no readable part are left out.
 */
#include <algorithm>
#include <optional>
#include <system_error>

#include "nucleo/caminhos.h"
#include "tela/gravacao/indice_gravacao.h"

namespace nucleo {

namespace {

// O cabeçalho da primeira parte legível na ordem dada; como no índice, um arquivo sem número
// de parte (ou com um tempo de parte absurdo) não conta.
template <class Iterador>
std::optional<Captura> primeiroLegivel(Iterador de, Iterador ate) {
    for (; de != ate; ++de) {
        Captura cabecalho;
        std::string erro;
        if (lerCabecalhoCaptura(*de, cabecalho, erro) && cabecalho.parte.numero >= 1) return cabecalho;
    }
    return std::nullopt;
}

}  // namespace

std::vector<tela::ItemGravacao> listarGravacoes(const std::filesystem::path& raiz) {
    std::vector<tela::ItemGravacao> itens;
    std::error_code erro;
    // With the error_code overloads a missing root gives an empty list, and a failure midway ends
    // the scan but keeps the items found so far.
    for (std::filesystem::directory_iterator it(raiz, erro), fim; !erro && it != fim; it.increment(erro)) {
        std::error_code tipo;
        if (!it->is_directory(tipo)) continue;
        const std::vector<std::filesystem::path> partes = listarPartes(it->path());
        const std::optional<Captura> primeira = primeiroLegivel(partes.begin(), partes.end());
        if (!primeira) continue;
        // The same search run backwards; with one readable part both headers come from that file.
        const std::optional<Captura> ultima = primeiroLegivel(partes.rbegin(), partes.rend());
        tela::ItemGravacao item;
        item.pasta = it->path();
        item.perfil = primeira->perfil.nome;
        item.veiculo = primeira->parte.veiculo;
        item.instante = primeira->instante;
        // The end time of the last part, not a sum of lengths, so gaps between parts count: t0 =
        // 600 s plus 30000 samples at 1000 per second gives 630 s.
        item.duracao = ultima->parte.t0 + static_cast<double>(ultima->amostras) / ultima->taxa;
        item.simulado = primeira->simulado;
        for (const std::filesystem::path& parte : partes) {
            std::error_code tamanho;
            const std::uintmax_t bytes = std::filesystem::file_size(parte, tamanho);
            // Parts with an unreadable header still count here, as they occupy disk; a file whose
            // size can't be read adds nothing.
            if (!tamanho) item.bytes += bytes;
        }
        itens.push_back(std::move(item));
    }
    std::sort(itens.begin(), itens.end(),
              [](const tela::ItemGravacao& a, const tela::ItemGravacao& b) { return a.instante > b.instante; });
    return itens;
}

}  // namespace nucleo

namespace tela {

std::filesystem::path pastaDoVeiculoDaGravacao(const std::filesystem::path& raizDosVeiculos,
                                               const std::string& veiculo) {
    std::string nome;
    // Joining an empty name would yield the root itself, so an empty or unconvertible name returns
    // an empty path instead.
    if (veiculo.empty() || !nucleo::caminhoEmUtf8(std::filesystem::path(veiculo), nome)) return {};
    return raizDosVeiculos / nucleo::utf8ParaCaminho(nome);
}

}  // namespace tela
