// Tabelas de atenuações e de transdutores: o que uma linha guarda volta igual do arquivo.
#include <cmath>
#include <string>

#include "nucleo/chaves.h"
#include "nucleo/tabelas_ponta.h"
#include "testes/fuzz/entrada.h"

using fuzz::exigir;

// Tries each line with both readers and skips what they refuse, so one input can mix the two
// tables.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t n) {
    nucleo::paraCadaLinha(fuzz::texto(dados, n), [](std::string_view vista) {
        const std::string linha(vista);
        tela::Atenuacao atenuacao;
        if (tela::lerLinhaAtenuacao(linha, atenuacao)) {
            // A factor that is zero, negative, infinite or NaN must not get through the reader.
            exigir(std::isfinite(atenuacao.fator) && atenuacao.fator > 0);
            const std::string gravada = tela::linhaAtenuacao(atenuacao);
            tela::Atenuacao relida;
            // Compares the written text, not the struct: the first write may round a value, but
            // reading that text and writing it again must give the same characters.
            exigir(tela::lerLinhaAtenuacao(gravada, relida) && tela::linhaAtenuacao(relida) == gravada);
        }
        tela::Transdutor transdutor;
        if (tela::lerLinhaTransdutor(linha, transdutor)) {
            const std::string gravada = tela::linhaTransdutor(transdutor);
            tela::Transdutor relido;
            exigir(tela::lerLinhaTransdutor(gravada, relido) && tela::linhaTransdutor(relido) == gravada);
        }
    });
    return 0;
}
