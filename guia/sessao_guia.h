#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "nucleo/resultado_guia.h"
#include "nucleo/opcoes_demo.h"

namespace tela {

// O teste guiado escolhido, em gravação ou avaliado. Os valores padrão são o estado
// sem teste.
struct SessaoGuia {
    std::int32_t guia = -1;   // posição no catálogo; -1 nenhum
    std::int32_t etapa = 0;   // 0 Segurança, 1 Ligação, 2 Medição, 3 Resultado
    bool emAndamento = false;  // a gravação do teste corre: outras medições esperam
    std::vector<std::uint8_t> marcados;
    bool resultadoPronto = false;
    bool simulado = false;
    bool doArquivo = false;
    double inicio = 0.0;
    double taxa = 1.0;
    std::uint64_t primeira = 0;
    std::uint64_t ultima = 0;
    nucleo::OpcoesDemo opcoesDemo;
    std::vector<std::uint64_t> marcasDeTempo;
    bool chaveLigada = false;
    std::vector<double> tempos;
    nucleo::ResultadoGuia resultadoGuia;
};

// O pedaço "; guia" da linha de estado, com a nota e o título do resultado instalado.
std::string pecaDoGuia(const SessaoGuia& sessao);

}  // namespace tela
