/*
 * Turns build macros, the acquisition state and facts about the system into labelled lines, and
 * those lines into text to copy. linhasDoSobre calls the small text functions in display order,
 * and informacoesParaCopiar flattens the lines it is given, so the copied text follows the same
 * order. The system description arrives through EntradaDoSobre, with versaoDoSistema as its cached
 * source.
 */
#include "configuracoes/sobre.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "configuracoes/textos.h"
#include "nucleo/caminhos.h"
#include "plataforma/sistema.h"

namespace tela {

namespace {

// No Linux o programa de aquisição é compilado junto com a tela, na mesma largura.
constexpr int kBitsDaTela = static_cast<int>(sizeof(void*) * 8);
constexpr int kBitsDaAquisicao = kBitsDaTela;

std::string textoDoPrograma() {
    return "Tela de " + std::to_string(kBitsDaTela) + " bits e aquisição de " + std::to_string(kBitsDaAquisicao) +
           " bits (protocolo " + std::to_string(nucleo::versaoMemoria) + ")";
}

// The length test comes first, so a text that is too short gives false without being read past its
// end.
bool doisDigitos(std::string_view t, std::size_t i) {
    return i + 1 < t.size() && t[i] >= '0' && t[i] <= '9' && t[i + 1] >= '0' && t[i + 1] <= '9';
}

}  // namespace

std::string textoDoAparelho(bool demonstracao, const nucleo::EstadoAquisicao& aquisicao) {
    if (demonstracao) return "Demonstração: sinais simulados, sem o aparelho";
    // A message from the acquisition wins over the state; the two fixed texts serve when it is
    // empty.
    if (!aquisicao.mensagem.empty()) return aquisicao.mensagem;
    const bool ligado = aquisicao.estado == nucleo::SituacaoAquisicao::adquirindo ||
                        aquisicao.estado == nucleo::SituacaoAquisicao::parado;
    return ligado ? "Hantek 6074BE conectado" : "Hantek 6074BE não conectado";
}

std::string textoDaMemoria(std::uint64_t bytes) {
    if (bytes == 0) return {};
    // Divides by 2^30 and rounds to the nearest integer: 16,700,000,000 bytes are about 15.55 GiB
    // and show as 16 GB.
    const double gib = static_cast<double>(bytes) / static_cast<double>(std::uint64_t{1} << 30);
    return std::to_string(static_cast<long long>(std::llround(gib))) + " GB de memória";
}

std::string textoDaCompilacao(std::string_view data, std::string_view hora) {
    constexpr std::array<std::string_view, 12> kMeses = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // __DATE__ has exactly 11 characters, and the fixed positions read below depend on that
    // length. The seconds of the time aren't used, so five characters are enough there.
    if (data.size() != 11 || hora.size() < 5 || !doisDigitos(hora, 0) || !doisDigitos(hora, 3)) return {};
    int mes = 0;
    while (mes < 12 && data.substr(0, 3) != kMeses[static_cast<std::size_t>(mes)]) ++mes;
    // __DATE__ pads a day below 10 with a space, so the day in "Dec  9 2026" becomes "09".
    const char d0 = data[4] == ' ' ? '0' : data[4];
    if (mes == 12 || d0 < '0' || d0 > '3' || data[5] < '0' || data[5] > '9') return {};
    char texto[32];
    // The precisions %.4s and %.2s limit how much is read, which matters because a string_view
    // need not end in a null character.
    std::snprintf(texto, sizeof texto, "%c%c/%02d/%.4s às %.2s:%.2s", d0, data[5], mes + 1, data.data() + 7,
                  hora.data(), hora.data() + 3);
    return texto;
}

std::string textoDoCompilador() {
    char texto[48];
#if defined(__clang__)
    std::snprintf(texto, sizeof texto, "Clang %d.%d.%d", __clang_major__, __clang_minor__, __clang_patchlevel__);
#elif defined(__GNUC__)
    std::snprintf(texto, sizeof texto, "GCC %d.%d.%d", __GNUC__, __GNUC_MINOR__, __GNUC_PATCHLEVEL__);
#elif defined(_MSC_VER)
    // _MSC_VER joins major and minor, so 1939 splits into 19 and 39; the last five digits of
    // _MSC_FULL_VER are the build.
    std::snprintf(texto, sizeof texto, "MSVC %d.%d.%d", _MSC_VER / 100, _MSC_VER % 100, _MSC_FULL_VER % 100000);
#else
    std::snprintf(texto, sizeof texto, "compilador desconhecido");
#endif
    return texto;
}

const std::string& versaoDoSistema() {
    // Initialised on the first call and kept until the program ends, so the returned reference
    // stays valid between frames.
    static const std::string texto = plataforma::descricaoDoSistema();
    return texto;
}

std::vector<LinhaDoSobre> linhasDoSobre(const EntradaDoSobre& e) {
    return {
        {"Versão", std::string(kVersaoDoPrograma)},
        {"Compilado em", textoDaCompilacao(__DATE__, __TIME__)},
        {"Programa", textoDoPrograma()},
        {"Compilador", textoDoCompilador()},
        {"Aparelho", textoDoAparelho(e.demonstracao, e.aquisicao)},
        {"Sistema", e.sistema + ", " + textoDaMemoria(e.memoria)},
        {"Pasta do programa", nucleo::caminhoParaUtf8(e.pastaDoPrograma)},
        {"Pasta das capturas", nucleo::caminhoParaUtf8(e.pastaDasCapturas)},
    };
}

std::string informacoesParaCopiar(const std::vector<LinhaDoSobre>& linhas) {
    std::string texto = "Ondaris " + std::string(kVersaoDoPrograma) + "\n";
    for (const LinhaDoSobre& l : linhas) texto += l.rotulo + ": " + l.valor + "\n";
    return texto;
}

}  // namespace tela
