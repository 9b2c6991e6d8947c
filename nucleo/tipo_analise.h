#pragma once
#include <cstdint>

// Os tipos de análise que um perfil escolhe (o número guardado em "analise_tipo").
namespace nucleo {

enum TipoAnalise : std::int32_t {
    analiseNenhuma = 0,
    analiseFrequencia = 1,
    analisePwm = 2,
    analiseLinear = 3,
    analiseEtanol = 4,
    analiseLambda = 5,
    analiseDuasTrilhas = 6,
    analiseCompressao = 7,
    analiseCan = 8,
    analiseLin = 9,
    analiseOndulacao = 10,
    analiseFasesDoGerador = 11,
    analiseResolver = 12,
    analiseDetonacao = 13,
    analiseRodaAbs = 14,
    analisePicos = 15,
    analisePulsosPorCilindro = 16,
    analiseIgnicao = 17,
    analiseSom = 18,
    analiseAgulha = 19,
    analiseLinhaK = 20,
    analiseMut = 21,
    totalDeAnalises = 22,
};

}  // namespace nucleo
