#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Resultado de um teste guiado: veredito, explicação, onde procurar e a tabela de linhas.
namespace nucleo {

// Uma linha da tabela Item / Medido / Esperado; nota 0 informação, 1 como esperado,
// 2 atenção, 3 defeito.
struct LinhaResultado {
    std::int32_t nota = 0;
    std::string item;
    std::string medido;
    std::string esperado;
};

struct ResultadoGuia {
    std::int32_t nota = 2;  // 1 nada de errado, 2 atenção ou inconclusivo, 3 defeito
    bool conclusivo = false;
    std::string resultado;  // título do veredito
    std::string explicacao;
    std::vector<std::string> procurar;  // em ordem
    std::vector<LinhaResultado> linhas;
};

}  // namespace nucleo
