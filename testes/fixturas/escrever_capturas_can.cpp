// Grava a captura de CAN dos testes, para abrir no programa: escrever_capturas_can ARQUIVO.vtl
#include <cstdio>
#include <string>

#include "testes/fixturas/capturas_can.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("uso: escrever_capturas_can ARQUIVO.vtl\n", stderr);
        return 2;
    }
    std::string erro;
    if (!nucleo::salvarCaptura(fixtura::capturaCan(fixtura::quadrosDeTeste()), argv[1], erro)) {
        std::fprintf(stderr, "não gravou: %s\n", erro.c_str());
        return 1;
    }
    return 0;
}
