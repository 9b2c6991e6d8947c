// Roteiro de entrada de "--roteiro": do texto e do arquivo, o mesmo.
#include <string>

#include "tela/automacao_roteiro.h"
#include "testes/fuzz/entrada.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t n) {
    const std::vector<tela::PassoRoteiro> passos = tela::lerRoteiroDoTexto(fuzz::texto(dados, n));
    for (const tela::PassoRoteiro& passo : passos) fuzz::exigir(!tela::linhaDoPasso(passo, "ok").empty());
    fuzz::exigir(tela::lerRoteiro(fuzz::gravar(dados, n, "roteiro.txt")).size() == passos.size());
    return 0;
}
