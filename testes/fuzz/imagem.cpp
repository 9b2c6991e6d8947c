// Leitura de PNG, JPEG e BMP com o limite de pixels e a redução até o lado máximo. O limite
// aqui é menor que o do programa: imagens enormes ficam para o bench e para a suíte.
#include <string>

#include "plataforma/imagem.h"
#include "testes/fuzz/entrada.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t n) {
    constexpr int lado = 64;
    plataforma::ImagemRgba imagem;
    std::string erro;
    if (!plataforma::lerImagem(fuzz::gravar(dados, n, "entrada.img"), lado, imagem, erro, 1 << 20)) {
        fuzz::exigir(!erro.empty() && imagem.largura == 0);
        return 0;
    }
    fuzz::exigir(imagem.largura >= 1 && imagem.altura >= 1 && imagem.largura <= lado && imagem.altura <= lado);
    fuzz::exigir(imagem.bytes.size() == std::size_t(imagem.largura) * std::size_t(imagem.altura) * 4);
    return 0;
}
