// Forma de texto do perfil: um perfil lido do próprio texto grava o mesmo texto.
#include <string>

#include "nucleo/ajustes_aquisicao.h"
#include "nucleo/perfil_texto.h"
#include "testes/fuzz/entrada.h"

namespace {

std::string textoDoPerfil(const nucleo::Perfil& perfil) {
    nucleo::Chaves chaves;
    nucleo::escreverPerfil(perfil, chaves);
    return nucleo::escreverChaves(chaves);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t n) {
    const nucleo::Perfil perfil = nucleo::lerPerfil(nucleo::lerChaves(fuzz::texto(dados, n)));
    const std::string texto = textoDoPerfil(perfil);
    fuzz::exigir(textoDoPerfil(nucleo::lerPerfil(nucleo::lerChaves(texto))) == texto);
    const nucleo::AjustesAquisicao ajustes = perfil.ajustesAquisicao(false);
    fuzz::exigir(ajustes.baseTempo >= 0);
    return 0;
}
