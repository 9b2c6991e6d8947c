/*
 * Takes one image request from "pedido.txt" in the monitor folder. lerPedido reads the first line,
 * deletes the file, checks the name and what already stands at that path, and returns either the
 * image path, a refusal text, or neither when there is nothing to do.
 */
#include <algorithm>
#include <fstream>
#include <system_error>

#include "plataforma/arquivos.h"
#include "tela/automacao.h"

namespace tela {

namespace {

bool terminaEmPng(std::string_view nome) {
    constexpr std::string_view png = ".png";
    // The strict comparison refuses ".png" alone. Capitals in the name are lowered first, so
    // "Foto.PNG" passes.
    return nome.size() > png.size() &&
           std::equal(png.begin(), png.end(), nome.end() - static_cast<std::ptrdiff_t>(png.size()),
                      [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b); });
}

// Um nome de arquivo só, sem pasta nem caracteres de controle.
bool nomeSolto(std::string_view nome) {
    return std::none_of(nome.begin(), nome.end(), [](char c) {
        // Without the unsigned conversion, UTF-8 bytes above 0x7f could be negative and be taken
        // for control characters.
        const auto u = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || u < 0x20 || u == 0x7f;
    });
}

}  // namespace

PedidoDeImagem lerPedido(const std::filesystem::path& pastaDoMonitor) {
    PedidoDeImagem pedido;
    const std::filesystem::path arquivo = pastaDoMonitor / "pedido.txt";
    std::error_code ec;
    if (!std::filesystem::exists(arquivo, ec)) return pedido;
    const std::string texto = plataforma::conteudoDoArquivo(arquivo, plataforma::limiteDePedido);
    std::string linha = texto.substr(0, texto.find('\n'));
    // Removed before the checks, so a refused request is not read again on the next round.
    std::filesystem::remove(arquivo, ec);
    while (!linha.empty() && (linha.back() == '\r' || linha.back() == ' ' || linha.back() == '\t')) linha.pop_back();
    if (linha.empty()) return pedido;

    if (!nomeSolto(linha) || !terminaEmPng(linha)) {
        pedido.recusa = "use só o nome de um arquivo .png, que fica na pasta do monitor";
        return pedido;
    }
    const std::filesystem::path imagem = pastaDoMonitor / linha;
    // The link itself is examined, not its target, so a link with this name is refused; an
    // ordinary file is accepted.
    const std::filesystem::file_status situacao = std::filesystem::symlink_status(imagem, ec);
    if (std::filesystem::exists(situacao) && !std::filesystem::is_regular_file(situacao)) {
        pedido.recusa = "\"" + linha + "\" já existe e não é um arquivo comum";
        return pedido;
    }
    pedido.imagem = imagem;
    return pedido;
}

}  // namespace tela
