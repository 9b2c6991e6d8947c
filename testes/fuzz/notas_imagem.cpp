// Notas ao lado de uma imagem do perfil: o que se lê, gravado e lido de novo, dá o mesmo
// tipo e as mesmas notas, e a segunda gravação sai igual à primeira.
#include <string>

#include "testes/fuzz/entrada.h"
#include "veiculos/imagens_do_perfil.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t n) {
    nucleo::ImagemPerfil lida;
    nucleo::lerNotasDoTexto(fuzz::texto(dados, n), lida);
    fuzz::exigir(lida.tipo >= nucleo::correto && lida.tipo <= nucleo::outro);
    fuzz::exigir(lida.titulo.find('\n') == std::string::npos);
    const std::string texto = nucleo::textoDasNotasImagem(lida.tipo, lida.titulo, lida.texto);
    nucleo::ImagemPerfil relida;
    nucleo::lerNotasDoTexto(texto, relida);
    fuzz::exigir(relida.tipo == lida.tipo && relida.texto == lida.texto);
    fuzz::exigir(relida.titulo.find('\r') == std::string::npos);
    fuzz::exigir(nucleo::textoDasNotasImagem(relida.tipo, relida.titulo, relida.texto) == texto);
    return 0;
}
