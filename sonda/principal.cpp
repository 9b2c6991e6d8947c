// sonda: ferramenta de console que exercita o aparelho pela biblioteca do fabricante.
#include <atomic>
#include <iostream>
#include <string>
#include <vector>

#include "fabricante/caminho_dll.h"
#include "fabricante/funcoes_dll.h"
#include "plataforma/console.h"
#include "sonda/falha.h"
#include "sonda/programa.h"

// Installs unbuffered output, the interrupt flag and the crash reporter before executar loads the
// library, so they cover the whole run. The flag is static, so it outlives main's locals. The
// result of executar becomes the exit code.
int main(int argc, char** argv) {
    plataforma::saidaSemBuffer();
    static std::atomic<bool> cancelar{false};
    plataforma::aoInterromper(cancelar);
    plataforma::aoFalhar(sonda::relatarFalha);
    fabricante::FuncoesDll funcoes;
    sonda::Ambiente ambiente{std::cout, cancelar, funcoes, fabricante::caminhoDaDll()};
    return sonda::executar(std::vector<std::string>(argv + 1, argv + argc), ambiente);
}
