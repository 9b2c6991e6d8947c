/*
 * Turns the text of the update server's reply into a checked structure. lerRespostaDaVersao looks
 * up each key with campoJson, a plain text search and not a full parser, and passes the size
 * through numero. A missing field becomes an empty string or 0 instead of an error, so
 * respostaCompleta has to be asked before the result is used. partesDaVersao is independent of
 * that path and splits a version text into three numbers.
 */
#include "configuracoes/versao_json.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace tela {

namespace {

constexpr std::size_t kMaiorNome = 128;
constexpr std::size_t kAlgarismosDoSha256 = 64;

bool branco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
// Só ASCII, em qualquer locale.
bool algarismo(char c) { return c >= '0' && c <= '9'; }
bool letraOuAlgarismo(char c) { return algarismo(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool hexadecimal(char c) { return algarismo(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The first character must be a letter or digit and no slash is allowed, so "../a" and "dir/a" are
// both refused and the name cannot carry a directory.
bool nomeSimples(std::string_view nome) {
    return !nome.empty() && nome.size() <= kMaiorNome && letraOuAlgarismo(nome.front()) &&
           std::all_of(nome.begin(), nome.end(), [](char c) { return letraOuAlgarismo(c) || c == '.' || c == '_' || c == '-'; });
}

// Decimal sem sinal, depois dos espaços do começo; pára no primeiro não algarismo.
std::uint64_t numero(std::string_view texto) {
    std::size_t i = 0;
    while (i < texto.size() && texto[i] == ' ') ++i;
    std::uint64_t valor = 0;
    // On empty, non-numeric or too large input from_chars leaves valor at 0, the same value that
    // means the size is not checked.
    std::from_chars(texto.data() + i, texto.data() + texto.size(), valor);
    return valor;
}

}  // namespace

std::string campoJson(std::string_view json, std::string_view chave) {
    // The quotes are part of the search, so "versao" does not match inside "versao_minima". The
    // first occurrence in the text wins, at whatever nesting depth.
    std::string procurada(1, '"');
    procurada.append(chave).push_back('"');
    const std::size_t achada = json.find(procurada);
    if (achada == std::string_view::npos) return {};
    std::size_t i = json.find(':', achada);
    if (i == std::string_view::npos) return {};
    ++i;
    while (i < json.size() && branco(json[i])) ++i;
    if (i >= json.size()) return {};
    if (json[i] == '"') {
        const std::size_t fim = json.find('"', i + 1);
        if (fim == std::string_view::npos) return {};
        return std::string(json.substr(i + 1, fim - i - 1));
    }
    // An unquoted value keeps any spaces before the delimiter; numero copes with that because it
    // stops at the first non-digit.
    const std::size_t fim = json.find_first_of(",}\r\n", i);
    return std::string(json.substr(i, fim == std::string_view::npos ? std::string_view::npos : fim - i));
}

// "1.25.1" gives {1, 25, 1}, "1.25" gives {1, 25, 0}, and "2.x" gives {2, 0, 0}, because the first
// unreadable part ends the loop and the rest stay 0.
std::array<std::int32_t, 3> partesDaVersao(std::string_view versao) {
    std::array<std::int32_t, 3> partes{};
    const char* p = versao.data();
    const char* const fim = p + versao.size();
    auto pularBrancos = [&] {
        while (p < fim && std::isspace(static_cast<unsigned char>(*p))) ++p;
    };
    for (std::size_t k = 0; k < partes.size(); ++k) {
        pularBrancos();
        // from_chars does not accept a leading plus sign, so it is skipped here.
        if (p < fim && *p == '+') ++p;
        std::int32_t valor = 0;
        const auto [resto, erro] = std::from_chars(p, fim, valor);
        if (erro != std::errc{}) break;
        partes[k] = valor;
        p = resto;
        pularBrancos();
        if (p >= fim) break;
        ++p;  // o separador, qualquer caractere
    }
    return partes;
}

RespostaDaVersao lerRespostaDaVersao(std::string_view json) {
    RespostaDaVersao r;
    r.versao = campoJson(json, "versao");
    r.instalador = campoJson(json, "instalador");
    r.sha256 = campoJson(json, "sha256");
    r.tamanho = numero(campoJson(json, "tamanho"));
    return r;
}

// The size is not part of this test: a reply without "tamanho" can still be complete.
bool respostaCompleta(const RespostaDaVersao& resposta) {
    return !resposta.versao.empty() && nomeSimples(resposta.instalador) &&
           resposta.sha256.size() == kAlgarismosDoSha256 &&
           std::all_of(resposta.sha256.begin(), resposta.sha256.end(), hexadecimal);
}

}  // namespace tela
