#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Espectro de amplitude de um trecho de sinal e as suas frequências mais fortes.
// Função pura, sem estado: pode rodar em qualquer thread.
namespace nucleo {

struct Pico {
    double frequencia = 0.0;  // Hz, interpolada
    double amplitude = 0.0;   // amplitude de pico, na unidade da entrada
};

// Vazio (tudo 0, vetores vazios) quando não houve espectro.
struct Espectro {
    std::vector<float> magnitudes;  // N/2 + 1 amplitudes de pico; a faixa k está em k x passo
    double passo = 0.0;             // Hz por faixa: taxa / N
    double resolucao = 0.0;         // 2 x taxa / pontos: menor frequência de um pico e menor distância entre dois
    double media = 0.0;             // média dos pontos analisados
    double taxa = 0.0;              // taxa dos pontos depois da redução
    std::uint64_t pontos = 0;       // pontos analisados depois da redução
    std::vector<Pico> picos;        // na ordem de aceitação: a maior faixa primeiro
};

// Reduz a no máximo 2^20 pontos por médias de blocos inteiros, aplica a janela de Hann com
// correção de amplitude, completa com zeros até pelo menos o dobro e procura até maxPicos
// picos. Menos de 16 valores ou taxa que não seja positiva dão o espectro vazio.
Espectro calcularEspectro(std::span<const float> valores, double taxa, std::uint64_t maxPicos);

// A faixa k está dentro do ruído: o chão local (mediana das faixas vizinhas, longe de k) vezes
// 4 passa dela. separacao é a distância de junção em faixas. Uma faixa fora das magnitudes
// conta como ruído.
bool dentroDoRuido(const std::vector<float>& magnitudes, double separacao, std::size_t k);

}  // namespace nucleo
