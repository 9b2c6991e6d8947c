// Tabelas de atenuações e de transdutores: o que uma linha guarda volta igual do arquivo.
#include <cmath>
#include <string>

#include "nucleo/tabelas_ponta.h"
#include "testes/fuzz/entrada.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t n) {
    using fuzz::exigir;
    std::string_view resto = fuzz::texto(dados, n);
    while (!resto.empty()) {
        const std::size_t fim = resto.find('\n');
        const std::string linha(resto.substr(0, fim));
        resto.remove_prefix(fim == std::string_view::npos ? resto.size() : fim + 1);
        tela::Atenuacao atenuacao;
        if (tela::lerLinhaAtenuacao(linha, atenuacao)) {
            exigir(std::isfinite(atenuacao.fator) && atenuacao.fator > 0);
            const std::string gravada = tela::linhaAtenuacao(atenuacao);
            tela::Atenuacao relida;
            exigir(tela::lerLinhaAtenuacao(gravada, relida) && tela::linhaAtenuacao(relida) == gravada);
        }
        tela::Transdutor transdutor;
        if (tela::lerLinhaTransdutor(linha, transdutor)) {
            const std::string gravada = tela::linhaTransdutor(transdutor);
            tela::Transdutor relido;
            exigir(tela::lerLinhaTransdutor(gravada, relido) && tela::linhaTransdutor(relido) == gravada);
        }
    }
    return 0;
}
