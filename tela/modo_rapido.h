#pragma once
#include <cstdint>

// Modo rápido: fotos curtas em alta taxa. A base de tempo de cada foto sai da janela
// e dos canais ligados; o plano de memória diz quanto histórico guarda os segundos
// de fotos pedidos nas Preferências.
namespace tela {

struct BaseDeTempoRapida {
    std::int32_t passo = 0;    // passo da base de tempo
    std::int32_t amostras = 0; // amostras por canal de uma foto
    double taxa = 0.0;         // amostras por segundo
};

struct PlanoModoRapido {
    std::uint32_t amostrasPorFoto = 0;
    double fotosPorSegundo = 0.0;
    double segundosQueCabem = 0.0;
    double necessariaMB = 0.0;  // o que o histórico vai usar
    double memoriaMB = 0.0;     // o limite
    bool falta = false;         // a memória não guarda os segundos pedidos
    std::int32_t bitsCapacidade = 26;
    std::uint64_t maxTrechos = 0;
};

// Segundos por divisão do passo i da escada 1-2-5 (passo 0 = 2 ns, 16 = 500 us).
double segundosPorDivisao(int passo);

BaseDeTempoRapida baseDeTempoRapida(double janela, int canaisLigados);

// fotosPorSegundoPedidas 0 é o máximo do aparelho; memoriaFisica em bytes (0 desconhecida).
PlanoModoRapido planejarModoRapido(double janela, int canaisLigados, int fotosPorSegundoPedidas,
                                   int segundosDeFotos, double memoriaFisica);

}  // namespace tela
