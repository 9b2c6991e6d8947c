#pragma once

// Os identificadores das linhas arrastáveis dos gráficos do osciloscópio, todos aqui:
// duas linhas do mesmo gráfico com o mesmo número seriam seguradas e arrastadas juntas.
namespace tela {

enum IdDaLinha : int {
    kIdDisparo = 1,
    kIdInstante = 2,
    kIdV1 = 10,
    kIdV2 = 11,
    kIdT1 = 20,  // T2 é o seguinte
    kIdLimite = 30,
    kIdMarcaGrausInicio = 40,
    kIdMarcaGrausFim = 41,
};

}  // namespace tela
