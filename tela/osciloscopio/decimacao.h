#pragma once
#include <cstdint>
#include <vector>

#include "nucleo/filtro_tela.h"

namespace nucleo {
class Historico;
struct TrechoHist;
}  // namespace nucleo

// Redução de um canal do histórico a uns dois pontos por coluna de pixels, sem
// perder picos: mínimo e máximo por balde, baldes presos ao índice absoluto.
namespace tela {

// v -> (v - origem) x escala + soma: índice de amostra -> segundos, código -> valor.
struct MapaLinear {
    double origem = 0.0;
    double escala = 1.0;
    double soma = 0.0;

    double operator()(double v) const { return (v - origem) * escala + soma; }
};

// Amostras de um balde com K amostras por pixel: trunc(K), de 1 até `fim` (um balde maior
// que o intervalo já junta tudo), para qualquer K, infinito e NaN inclusive.
std::uint64_t amostrasPorBalde(double amostrasPorPixel, std::uint64_t fim);

// Pontos das amostras [primeira, fim) do canal com K amostras por pixel: K <= 2
// todas; acima, um balde de trunc(K) amostras dá o mínimo e o máximo (o mais perto
// do último ponto primeiro; um só quando são iguais) no centro do balde inteiro.
void decimarOnda(const nucleo::Historico& historico, int canal, std::uint64_t primeira, std::uint64_t fim,
                 double amostrasPorPixel, const MapaLinear& x, const MapaLinear& y, std::vector<double>& xs,
                 std::vector<double>& ys);

// Os baldes da curva filtrada (em códigos) viram pontos pela mesma regra.
void pontosDoFiltro(const std::vector<nucleo::PontoFiltro>& baldes, std::uint64_t balde, const MapaLinear& x,
                    const MapaLinear& y, std::vector<double>& xs, std::vector<double>& ys);

// Um trecho do histórico na janela visível.
struct TrechoNaJanela {
    const nucleo::TrechoHist* trecho = nullptr;
    int numero = 0;                // 1, 2, ... contando todos os trechos
    std::uint64_t de = 0;          // amostras [de, ate) a desenhar
    std::uint64_t ate = 0;
    double amostrasPorPixel = 0.0;
    double inicio = 0.0;           // segundos da primeira amostra do trecho, relativos à vista
};

// Trechos com o canal ligado que caem na janela [inicioS, fimS] (segundos relativos
// à amostra da vista), cada um no instante em que foi gravado; vazio sem trecho na
// vista ou com largura abaixo de 2 pixels.
void trechosNaJanela(const nucleo::Historico& historico, int canal, std::uint64_t amostraDaVista, double inicioS,
                     double fimS, float largura, std::vector<TrechoNaJanela>& saida);

}  // namespace tela
