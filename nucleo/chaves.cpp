/*
 * Converts between key=value text and an ordered map, and reads typed values out of that map.
 * Parsing and writing move values raw, so free text must pass through escapar before it is stored,
 * or a line feed in it would split the entry. lerTexto undoes the escape, and lerInteiro reads
 * through lerTexto.
 */
#include "nucleo/chaves.h"

#include <algorithm>
#include <charconv>

#include "plataforma/arquivos.h"

namespace nucleo {

Chaves lerChaves(std::string_view texto) {
    Chaves chaves;
    paraCadaLinha(texto, [&chaves](std::string_view linha) {
        if (!linha.empty() && linha.back() == '\r') linha.remove_suffix(1);
        // Splits at the first '=', so "a=b=c" gives key "a" and value "b=c"; a line without '=' is
        // skipped.
        const auto igual = linha.find('=');
        if (igual == std::string_view::npos) return;
        chaves.insert_or_assign(std::string(linha.substr(0, igual)), std::string(linha.substr(igual + 1)));
    });
    return chaves;
}

std::string escreverChaves(const Chaves& chaves) {
    std::string texto;
    for (const auto& [chave, valor] : chaves) {
        texto += chave;
        texto += '=';
        texto += valor;
        texto += '\n';
    }
    return texto;
}

std::string escapar(std::string_view valor) {
    std::string saida;
    saida.reserve(valor.size());
    for (const char c : valor) {
        switch (c) {
            case '\\': saida += "\\\\"; break;
            case '\n': saida += "\\n"; break;
            case '\t': saida += "\\t"; break;
            case '\r': break;
            default: saida += c;
        }
    }
    return saida;
}

std::string desescapar(std::string_view texto) {
    std::string saida;
    saida.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const char c = texto[i];
        // A lone backslash at the very end has nothing to escape and is kept.
        if (c != '\\' || i + 1 == texto.size()) {
            saida += c;
            continue;
        }
        const char seguinte = texto[++i];
        // Any other escaped character stands for itself, which is also how a doubled backslash
        // becomes one.
        saida += seguinte == 'n' ? '\n' : seguinte == 't' ? '\t' : seguinte;
    }
    return saida;
}

std::string lerTexto(const Chaves& chaves, const std::string& chave) {
    const auto it = chaves.find(chave);
    return it == chaves.end() ? std::string{} : desescapar(it->second);
}

std::int32_t lerInteiro(const Chaves& chaves, const std::string& chave, std::int32_t maximo) {
    const std::string texto = lerTexto(chaves, chave);
    std::int32_t numero = 0;
    // from_chars aceita o "-" e recusa brancos e "+", e para no primeiro byte que não é dígito.
    if (std::from_chars(texto.data(), texto.data() + texto.size(), numero).ec != std::errc{}) return 0;
    if (numero < 0) return 0;
    // A negative maximo gives 0, so the result is never below zero.
    return numero > maximo ? std::max(maximo, 0) : numero;
}

bool lerArquivoChaves(const std::filesystem::path& caminho, Chaves& chaves, std::string& motivo) {
    std::string texto;
    const bool lido = plataforma::lerArquivoComum(caminho, plataforma::limiteDeConfiguracao, texto, motivo);
    std::string_view vista = texto;
    // Left in place, the mark would become part of the first key and lookups of it would fail.
    if (vista.size() > 2 && vista.starts_with("\xEF\xBB\xBF")) vista.remove_prefix(3);
    // Assigned even after a failed read, so the caller's earlier entries do not survive.
    chaves = lerChaves(vista);
    return lido;
}

Chaves lerArquivoChaves(const std::filesystem::path& caminho) {
    Chaves chaves;
    std::string motivo;
    lerArquivoChaves(caminho, chaves, motivo);
    return chaves;
}

}  // namespace nucleo
