/*
 * Turns a note into key=value text kept beside a saved file, and back again. Saving goes from the
 * note to a set of keys and then to a file written whole; reading takes the same path backwards
 * and fills in defaults for what is missing. The two directions must change together, since they
 * share key names, the numbering from 01 and the separators. Free text is escaped on the way out,
 * which is what lets raw tabs and spaces separate the parts of a value.
 */
#include "veiculos/anotacao.h"

#include <charconv>
#include <optional>
#include <system_error>
#include <utility>

#include "nucleo/arquivo_atomico.h"
#include "nucleo/caminhos.h"
#include "nucleo/chaves.h"
#include "nucleo/perfil_texto.h"

namespace nucleo {

namespace {

constexpr std::string_view brancos = " \t\n\v\f\r";

// Número decimal no começo do texto (ponto, expoente, inf, nan); devolve quantos bytes leu.
std::optional<std::size_t> numeroNoInicio(std::string_view texto, double& valor) {
    const char* fim = texto.data() + texto.size();
    const auto [lido, ec] = std::from_chars(texto.data(), fim, valor, std::chars_format::general);
    if (ec != std::errc{}) return std::nullopt;
    return static_cast<std::size_t>(lido - texto.data());
}

// Palavras separadas por brancos, cada uma começando por um número; para na primeira que não.
std::vector<double> lerCiclos(std::string_view texto) {
    std::vector<double> ciclos;
    std::size_t inicio = texto.find_first_not_of(brancos);
    while (inicio != std::string_view::npos) {
        const std::size_t fim = texto.find_first_of(brancos, inicio);
        double valor = 0.0;
        // On the last word the end is npos and substr cuts the length to what is left. "0.5 1.2 x
        // 3" gives 0.5 and 1.2, and the 3 after the bad word is lost.
        if (!numeroNoInicio(texto.substr(inicio, fim - inicio), valor)) break;
        ciclos.push_back(valor);
        inicio = fim == std::string_view::npos ? fim : texto.find_first_not_of(brancos, fim);
    }
    return ciclos;
}

// Nota de 0 a 3, o item, o medido e o esperado, separados por tabs crus.
std::string textoDaLinha(const LinhaResultado& linha) {
    return std::to_string(linha.nota) + '\t' + escapar(linha.item) + '\t' + escapar(linha.medido) +
           '\t' + escapar(linha.esperado);
}

LinhaResultado lerLinha(std::string_view valor) {
    // The split comes before unescaping, so an escaped tab inside a text does not start a new
    // part. Missing parts stay empty and whatever follows a fourth tab is dropped.
    std::string_view partes[4];
    for (std::string_view& parte : partes) {
        const std::size_t tab = valor.find('\t');
        parte = valor.substr(0, tab);
        valor = tab == std::string_view::npos ? std::string_view{} : valor.substr(tab + 1);
    }
    LinhaResultado linha;
    // Only a single digit from 0 to 3 is taken; "12", "-1" or an empty part leaves the default
    // grade.
    if (partes[0].size() == 1 && partes[0][0] >= '0' && partes[0][0] <= '3') linha.nota = partes[0][0] - '0';
    linha.item = desescapar(partes[1]);
    linha.medido = desescapar(partes[2]);
    linha.esperado = desescapar(partes[3]);
    return linha;
}

void escreverTeste(const Anotacao& nota, Chaves& chaves) {
    const ResultadoGuia& r = nota.resultadoGuia;
    chaves["teste"] = escapar(nota.teste);
    chaves["resultado"] = escapar(r.resultado);
    chaves["explicacao"] = escapar(r.explicacao);
    chaves["nota"] = std::to_string(r.nota);
    chaves["conclusivo"] = std::to_string(r.conclusivo ? 1 : 0);
    for (std::size_t i = 0; i < r.linhas.size(); ++i)
        chaves[chaveNumerada("linha", i + 1)] = textoDaLinha(r.linhas[i]);
    for (std::size_t i = 0; i < r.procurar.size(); ++i)
        chaves[chaveNumerada("procurar", i + 1)] = escapar(r.procurar[i]);
    // With no cycles the key is left out altogether, while the other fields of the test are
    // written even when empty.
    if (nota.ciclos.empty()) return;
    std::string ciclos;
    for (const double instante : nota.ciclos) {
        if (!ciclos.empty()) ciclos += ' ';
        ciclos += textoDoNumero(instante);
    }
    chaves["ciclos_s"] = ciclos;
}

// Valores crus de prefixo01, prefixo02, ... até a primeira chave que falta.
std::vector<std::string_view> serie(const Chaves& chaves, std::string_view prefixo) {
    std::vector<std::string_view> valores;
    for (std::size_t i = 1;; ++i) {
        const auto it = chaves.find(chaveNumerada(prefixo, i));
        if (it == chaves.end()) return valores;
        valores.push_back(it->second);
    }
}

}  // namespace

Chaves chavesDaAnotacao(const Anotacao& nota) {
    Chaves chaves;
    chaves["anotacao"] = escapar(nota.anotacao);
    chaves["km"] = escapar(nota.km);
    chaves["momento"] = std::to_string(nota.momento);
    // O nome do teste vai escapado (sem CR): um nome só de CR é um teste sem nome, e o
    // resultado dele não iria para o arquivo na gravação seguinte.
    if (!escapar(nota.teste).empty()) escreverTeste(nota, chaves);
    for (std::size_t i = 0; i < nota.marcas.size(); ++i) {
        const MarcaAnotacao& marca = nota.marcas[i];
        // Only the first space separates the time from the text, so the text may have spaces of
        // its own.
        chaves[chaveNumerada("marca", i + 1)] = textoDoNumero(marca.tempo) + ' ' + escapar(marca.texto);
    }
    return chaves;
}

bool Anotacao::vazia() const {
    return anotacao.empty() && km.empty() && momento == 0 && teste.empty() && marcas.empty();
}

std::filesystem::path caminhoDaAnotacao(const std::filesystem::path& arquivo) {
    std::filesystem::path nota = arquivo;
    // Appends to the name itself, where the slash operator would add a folder level. Keeping the
    // old extension gives "a.vtl" and "a.png" separate notes.
    nota += ".txt";
    return nota;
}

std::string chaveNumerada(std::string_view prefixo, std::size_t numero) {
    std::string chave(prefixo);
    // 9 gives "09" and 10 stays "10". Reading builds the same names to look them up, so changing
    // the padding would hide the series in notes already saved.
    if (numero < 10) chave += '0';
    return chave + std::to_string(numero);
}

Anotacao lerAnotacao(const std::filesystem::path& arquivo) {
    return anotacaoDasChaves(lerArquivoChaves(caminhoDaAnotacao(arquivo)));
}

bool lerAnotacao(const std::filesystem::path& arquivo, Anotacao& nota, std::string& motivo) {
    const std::filesystem::path caminho = caminhoDaAnotacao(arquivo);
    std::error_code ec;
    Chaves chaves;
    // A missing note skips the read and counts as success with no keys. The link itself is
    // examined, so a broken one is not taken for a missing note and goes on to the read, which
    // supplies the reason.
    const bool lida = std::filesystem::symlink_status(caminho, ec).type() == std::filesystem::file_type::not_found ||
                      lerArquivoChaves(caminho, chaves, motivo);
    if (!lida) motivo = caminhoParaMostrar(caminho.filename()) + ": " + motivo;
    nota = anotacaoDasChaves(chaves);
    return lida;
}

Anotacao anotacaoDasChaves(const Chaves& chaves) {
    Anotacao nota;
    nota.anotacao = lerTexto(chaves, "anotacao");
    nota.km = lerTexto(chaves, "km");
    nota.momento = lerInteiro(chaves, "momento", 2);
    nota.teste = lerTexto(chaves, "teste");
    ResultadoGuia& r = nota.resultadoGuia;
    r.resultado = lerTexto(chaves, "resultado");
    r.explicacao = lerTexto(chaves, "explicacao");
    r.nota = lerInteiro(chaves, "nota", 3);
    r.conclusivo = lerInteiro(chaves, "conclusivo", 1) == 1;
    for (const std::string_view valor : serie(chaves, "linha")) r.linhas.push_back(lerLinha(valor));
    for (const std::string_view valor : serie(chaves, "procurar")) r.procurar.push_back(desescapar(valor));
    nota.ciclos = lerCiclos(lerTexto(chaves, "ciclos_s"));
    for (const std::string_view valor : serie(chaves, "marca")) {
        MarcaAnotacao marca;
        const auto lido = numeroNoInicio(valor, marca.tempo);
        // A bad mark is skipped, but the ones after it are still read.
        if (!lido) continue;
        // The 1 steps over the separating space: in "12.5 falha" the number takes 4 bytes and the
        // text starts at byte 5. A number with nothing after it leaves the text empty.
        if (*lido < valor.size()) marca.texto = desescapar(valor.substr(*lido + 1));
        nota.marcas.push_back(std::move(marca));
    }
    return nota;
}

bool salvarAnotacao(const std::filesystem::path& arquivo, const Anotacao& nota, std::string& erro) {
    const std::filesystem::path caminho = caminhoDaAnotacao(arquivo);
    if (!nota.vazia()) return gravarTexto(caminho, escreverChaves(chavesDaAnotacao(nota)), erro);
    std::error_code ec;
    // Removing a file that does not exist sets no error, so saving an empty note twice succeeds
    // both times.
    std::filesystem::remove(caminho, ec);
    if (!ec) return true;
    erro = "não foi possível apagar a anotação";
    return false;
}

}  // namespace nucleo
