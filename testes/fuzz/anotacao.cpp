// Anotação ao lado da captura: a anotação lida das próprias chaves grava as mesmas chaves.
#include "testes/fuzz/entrada.h"
#include "veiculos/anotacao.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t n) {
    const nucleo::Anotacao nota = nucleo::anotacaoDasChaves(nucleo::lerChaves(fuzz::texto(dados, n)));
    const nucleo::Chaves chaves = nucleo::chavesDaAnotacao(nota);
    fuzz::exigir(nucleo::chavesDaAnotacao(nucleo::anotacaoDasChaves(chaves)) == chaves);
    fuzz::exigir(nota.momento >= 0 && nota.momento <= 2);
    return 0;
}
