// Roteiro de abertura do motor USB: lido do arquivo e repetido sobre o transporte falso.
#include <string>

#include "aquisicao/motor_aparelho.h"
#include "aquisicao/motor_roteiro.h"
#include "testes/aquisicao/motor_falso.h"
#include "testes/fuzz/entrada.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t n) {
    motor::Roteiro roteiro;
    std::string motivo;
    if (!motor::lerRoteiro(fuzz::gravar(dados, n, "roteiro_abertura.txt"), roteiro, motivo)) return 0;
    teste::TransporteFalso usb;
    teste::responderCalibracao(usb);
    motor::Aparelho aparelho(usb);
    const bool aberto = aparelho.abrir(roteiro, motivo);
    fuzz::exigir(aberto || !motivo.empty());
    return 0;
}
