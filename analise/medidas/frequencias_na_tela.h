#pragma once
#include <optional>
#include <string>
#include <vector>

#include "analise/medidas/frequencias.h"
#include "nucleo/perfil.h"

// Regras do espectro na tela, sem desenho: o canal mostrado, o ajuste do eixo das
// frequências, os limites das amplitudes, a curva por coluna de pixel e os textos.
namespace tela {

// O espectro_canal do perfil quando ligado; senão o primeiro canal ligado; sem nenhum, o do perfil.
int escolherCanalDoEspectro(const nucleo::Perfil& perfil);

// O eixo das frequências e a duração para a qual ele foi ajustado.
struct EixoDoEspectro {
    double min = 0.0;
    double max = 1000.0;
    double duracao = 0.0;  // pontos / taxa do último ajuste; 0: nunca ajustado
    bool ajustar = true;   // ajustar no próximo quadro
};
// Pede o ajuste quando a duração muda mais de 1,5 vez; ajustado, o eixo vai de 0 a
// min(Nyquist, max(3 x maior pico, 40 x resolução)) e o pedido fica enquanto não há picos.
void ajustarEixoDoEspectro(const nucleo::Espectro& espectro, EixoDoEspectro& eixo);

// Limites do eixo das amplitudes e a base da área cheia.
struct LimitesDaAmplitude {
    double min = 0.0;
    double max = 1.0;
    double base = 0.0;
};
LimitesDaAmplitude limitesDaAmplitude(const nucleo::Espectro& espectro, bool db);

// Um ponto por coluna de pixel entre de e ate (Hz): a maior magnitude das faixas que ele cobre,
// em dB quando db.
void montarCurvaDoEspectro(const nucleo::Espectro& espectro, double de, double ate, float largura, bool db,
                           std::vector<double>& xs, std::vector<double>& ys);

// "1,5 kHz": 4 dígitos sem zeros à direita.
std::string textoDaFrequencia(double hz);
// Prefixo, 3 dígitos e a unidade: "3,15 V".
std::string textoDaAmplitude(double valor, const std::string& unidade);
// Rótulos dos tiques.
std::string textoDoTiqueDaFrequencia(double hz);
std::string textoDoTiqueDaAmplitude(double valor, bool db, const std::string& unidade);

// Os picos em ordem de frequência, para a tabela.
std::vector<nucleo::Pico> picosPorFrequencia(const nucleo::Espectro& espectro);
// A frequência do maior pico, para o resumo do grupo; nada sem picos.
std::optional<double> maiorPicoDoEspectro(const nucleo::Espectro& espectro);

}  // namespace tela
