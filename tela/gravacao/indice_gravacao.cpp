/*
 * Rebuilds a long recording from the headers of its part files, without loading samples.
 * listarPartes finds the files and puts them in order, and abrir walks that order, comparing each
 * header with the last part it kept. That comparison decides whether a part is left out, continues
 * its neighbour or counts as an interruption, so the sorting has to come first.
 */
#include "tela/gravacao/indice_gravacao.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <system_error>
#include <tuple>

#include "nucleo/caminhos.h"

namespace nucleo {

namespace {

constexpr std::string_view kPrefixoDaParte = "parte_";
constexpr std::string_view kExtensaoDaParte = ".vtl";

// Um arquivo de parte e a chave da sua ordem: o número do nome, quando ele só tem algarismos.
struct ArquivoDeParte {
    std::filesystem::path caminho;
    std::string nome;
    bool temNumero = false;
    std::uint64_t numero = 0;
};

bool numeroDoNome(std::string_view meio, std::uint64_t& numero) {
    if (meio.empty()) return false;
    numero = 0;
    constexpr std::uint64_t maximo = std::numeric_limits<std::uint64_t>::max();
    for (char c : meio) {
        if (c < '0' || c > '9') return false;
        const auto d = static_cast<std::uint64_t>(c - '0');
        // The limit is tested before multiplying, so the number saturates instead of wrapping
        // round to a small one.
        numero = numero > (maximo - d) / 10 ? maximo : numero * 10 + d;  // números enormes empatam no máximo
    }
    return true;
}

}  // namespace

std::vector<std::filesystem::path> listarPartes(const std::filesystem::path& pasta) {
    std::vector<ArquivoDeParte> achados;
    std::error_code erro;
    // The error_code forms do not throw on a file system error: a folder that can't be opened
    // gives an empty list, and a failure midway ends the search with what was found.
    for (std::filesystem::directory_iterator it(pasta, erro), fim; !erro && it != fim; it.increment(erro)) {
        ArquivoDeParte a{it->path(), {}};
        if (!caminhoEmUtf8(a.caminho.filename(), a.nome)) continue;
        if (a.nome.size() < kPrefixoDaParte.size() || !a.nome.starts_with(kPrefixoDaParte) ||
            !a.nome.ends_with(kExtensaoDaParte))
            continue;
        const std::string_view nome(a.nome);
        if (nome.size() >= kPrefixoDaParte.size() + kExtensaoDaParte.size()) {
            // "parte_00012.vtl" yields 12, while "parte_.vtl" has an empty middle and stays
            // without a number.
            a.temNumero = numeroDoNome(
                nome.substr(kPrefixoDaParte.size(), nome.size() - kPrefixoDaParte.size() - kExtensaoDaParte.size()),
                a.numero);
        }
        achados.push_back(std::move(a));
    }
    // Do número 100 000 em diante o nome tem seis algarismos: a ordem dos nomes a trocaria.
    std::sort(achados.begin(), achados.end(), [](const ArquivoDeParte& a, const ArquivoDeParte& b) {
        // false sorts before true, so numbered files come first. Equal numbers, as in
        // "parte_1.vtl" and "parte_01.vtl", are settled by name; cref compares the names without
        // copying them.
        return std::make_tuple(!a.temNumero, a.numero, std::cref(a.nome)) <
               std::make_tuple(!b.temNumero, b.numero, std::cref(b.nome));
    });
    std::vector<std::filesystem::path> partes;
    partes.reserve(achados.size());
    for (ArquivoDeParte& a : achados) partes.push_back(std::move(a.caminho));
    return partes;
}

}  // namespace nucleo

namespace tela {

namespace {

// Fim da parte em segundos de gravação.
double fimDaParte(const nucleo::Captura& c) { return c.parte.t0 + static_cast<double>(c.amostras) / c.taxa; }

constexpr double kSobreposicaoAceita = 0.001;

}  // namespace

bool IndiceGravacao::abrir(const std::filesystem::path& pasta_, std::string& erro) {
    *this = IndiceGravacao{};
    pasta = pasta_;
    for (const std::filesystem::path& arquivo : nucleo::listarPartes(pasta)) {
        ParteGravacao parte{arquivo, {}};
        std::string motivo;
        if (!nucleo::lerCabecalhoCaptura(arquivo, parte.cabecalho, motivo) || parte.cabecalho.parte.numero < 1) {
            ++deFora;
            continue;
        }
        nucleo::Captura& atual = parte.cabecalho;
        if (partes.empty()) {
            // The first part kept has nothing before it to continue, whatever its header says.
            atual.parte.continua = false;
        } else {
            const nucleo::Captura& anterior = partes.back().cabecalho;
            if (fimDaParte(anterior) - kSobreposicaoAceita > atual.parte.t0) {
                ++deFora;
                continue;
            }
            // Uma parte que falta é interrupção mesmo quando as vizinhas dizem continuar.
            const bool continua = atual.parte.continua && atual.parte.numero == std::int64_t{anterior.parte.numero} + 1 &&
                                  atual.taxa == anterior.taxa;
            if (!continua) ++interrupcoes;
            atual.parte.continua = continua;
        }
        // Codes take one byte each: two channels of 15 000 000 samples add 30 000 000.
        bytesDeAmostras += static_cast<std::uint64_t>(atual.perfil.canaisLigados()) * atual.amostras;
        partes.push_back(std::move(parte));
    }
    if (partes.empty()) {
        // deFora tells a folder whose part files were all refused from one that has none.
        erro = deFora > 0 ? "nenhuma parte pôde ser lida" : "a pasta não tem uma gravação";
        return false;
    }
    return true;
}

}  // namespace tela
