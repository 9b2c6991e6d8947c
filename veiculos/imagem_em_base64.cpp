/*
 * Turns an image file into Base64 text inside an `img` element, so the page carries the picture
 * itself. An empty read gives a visible message instead.
 */
#include "plataforma/arquivos.h"
#include "veiculos/relatorio.h"

namespace tela {

std::string emBase64(std::string_view bytes) {
    static constexpr char kAlfabeto[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string saida;
    saida.reserve(bytes.size() / 3 * 4 + 4);
    std::size_t i = 0;
    // Going through unsigned char keeps bytes from 0x80 up from being sign-extended over the other
    // bytes of the group.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned>(static_cast<unsigned char>(bytes[k])); };
    for (; i + 3 <= bytes.size(); i += 3) {
        const unsigned v = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
        saida += kAlfabeto[v >> 18];
        saida += kAlfabeto[(v >> 12) & 63];
        saida += kAlfabeto[(v >> 6) & 63];
        saida += kAlfabeto[v & 63];
    }
    const std::size_t resto = bytes.size() - i;
    if (resto > 0) {
        // The absent bytes count as zero bits and "=" fills the group to four characters: "M"
        // (0x4D) gives indices 19 and 16, so "TQ==".
        const unsigned v = byte(i) << 16 | (resto == 2 ? byte(i + 1) << 8 : 0u);
        saida += kAlfabeto[v >> 18];
        saida += kAlfabeto[(v >> 12) & 63];
        saida += resto == 2 ? kAlfabeto[(v >> 6) & 63] : '=';
        saida += '=';
    }
    return saida;
}

std::string imagemEmBase64(const nucleo::ArquivoSalvo& entrada) {
    // Só arquivo comum: um FIFO com nome de imagem não prende a tarefa.
    const std::string bytes = plataforma::conteudoDoArquivo(entrada.caminho, plataforma::limiteDeImagem);
    if (bytes.empty()) return "<p class=\"ruim\">Não foi possível abrir a imagem.</p>\n";
    return "<img alt=\"Imagem da tela\" src=\"data:image/png;base64," + emBase64(bytes) + "\">\n";
}

}  // namespace tela
