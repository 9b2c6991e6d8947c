// O ".txt" ao lado de cada imagem de um perfil: tipo, título e notas.
#include <algorithm>
#include <array>

#include "nucleo/arquivo_atomico.h"
#include "veiculos/imagens_do_perfil.h"

namespace nucleo {

namespace {

// A palavra de cada tipo, na ordem dos valores.
constexpr std::array<std::string_view, 4> kPalavras = {"correto", "defeito", "nota", "outro"};

std::string_view palavraDoTipo(std::int32_t tipo) {
    // Values outside the enum are written as "outro", so the array is never indexed out of range.
    return tipo >= correto && tipo <= nota ? kPalavras[static_cast<std::size_t>(tipo)] : kPalavras[outro];
}

}  // namespace

std::string textoDasNotasImagem(std::int32_t tipo, const std::string& titulo, const std::string& notas) {
    std::string linha = titulo;
    // The title must stay on one line: a break inside it could start a false field or a "---" that
    // ends the header early. "a\r\nb" becomes "a", two spaces and "b".
    std::replace(linha.begin(), linha.end(), '\r', ' ');
    std::replace(linha.begin(), linha.end(), '\n', ' ');
    std::string texto = "tipo=";
    texto += palavraDoTipo(tipo);
    texto += "\ntitulo=" + linha + "\n---\n" + notas;
    return texto;
}

// Reads header lines up to "---" and takes everything after it as notes, byte for byte. Fields
// that are missing keep the value `imagem` already had, and a repeated field takes the last one.
// Empty text changes nothing.
void lerNotasDoTexto(std::string_view texto, ImagemPerfil& imagem) {
    std::size_t inicio = 0;
    while (inicio < texto.size()) {
        const std::size_t fim = texto.find('\n', inicio);
        // A last line without a line break ends at the text size, which also ends the loop.
        const std::size_t seguinte = fim == std::string_view::npos ? texto.size() : fim + 1;
        std::string_view linha = texto.substr(inicio, seguinte - inicio);
        if (linha.ends_with('\n')) linha.remove_suffix(1);
        // Removing the carriage return after the line feed lets files with CRLF endings match
        // "---" and the type words.
        if (linha.ends_with('\r')) linha.remove_suffix(1);
        inicio = seguinte;
        if (linha == "---") {
            imagem.texto = std::string(texto.substr(seguinte));
            return;
        }
        // Only the first '=' splits, so "titulo=a=b" gives the title "a=b".
        const std::size_t igual = linha.find('=');
        if (igual == std::string_view::npos) continue;
        const std::string_view chave = linha.substr(0, igual);
        const std::string_view valor = linha.substr(igual + 1);
        if (chave == "titulo") imagem.titulo = std::string(valor);
        if (chave != "tipo") continue;
        const auto palavra = std::find(kPalavras.begin(), kPalavras.end(), valor);
        // The position of the word is the enum value: "defeito" is at 1. An unknown word leaves
        // the type as it was.
        if (palavra != kPalavras.end()) imagem.tipo = static_cast<std::int32_t>(palavra - kPalavras.begin());
    }
    // Sem a linha "---" não há notas, seja o que for que o arquivo tenha.
    if (!texto.empty()) imagem.texto.clear();
}

void lerNotasImagem(const std::filesystem::path& caminho, ImagemPerfil& imagem) {
    // The temporary string lives until the call returns, and the fields receive copies, so no view
    // outlives it.
    lerNotasDoTexto(lerArquivoInteiro(caminho), imagem);
}

bool gravarNotasImagem(const std::filesystem::path& caminho, std::int32_t tipo, const std::string& titulo,
                       const std::string& notas) {
    std::string erro;
    return gravarTexto(caminho, textoDasNotasImagem(tipo, titulo, notas), erro);
}

}  // namespace nucleo
