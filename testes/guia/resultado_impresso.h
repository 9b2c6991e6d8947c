#pragma once
#include <ostream>

#include "nucleo/resultado_guia.h"

// Linhas e resultados das avaliações impressos por inteiro nas falhas dos testes. Todo arquivo
// de testes_guia que compara linhas ou resultados inclui este: o executável fica com uma impressão só.
namespace nucleo {

inline void PrintTo(const LinhaResultado& l, std::ostream* os) {
    *os << "{" << l.nota << ", \"" << l.item << "\", \"" << l.medido << "\", \"" << l.esperado << "\"}";
}

inline void PrintTo(const ResultadoGuia& r, std::ostream* os) {
    *os << "\n  nota " << r.nota << (r.conclusivo ? ", conclusivo" : ", inconclusivo") << ", instante " << r.instante
        << "\n  \"" << r.resultado << "\"\n  \"" << r.explicacao << "\"\n  procurar:";
    for (const std::string& p : r.procurar) *os << "\n    \"" << p << "\"";
    *os << "\n  linhas:";
    for (const LinhaResultado& l : r.linhas) {
        *os << "\n    ";
        PrintTo(l, os);
    }
    *os << "\n";
}

}  // namespace nucleo
