#pragma once
#include <cmath>
#include <cstddef>
#include <map>
#include <numbers>
#include <vector>

// Uma partida com o motor sem pegar, para a compressão relativa: "parado" s em 0 A, "girando" s
// com uma corcova de corrente por compressão sobre 100 A, "parado" s de novo; a faísca do
// cilindro 1 no pico da corcova dele.
namespace compressao_teste {

struct Partida {
    double girando = 3.1;
    double parado = 0.5;
    std::map<int, double> forca;  // cilindro -> fração da corcova (1 quando não está aqui)
    std::vector<int> ordem = {1, 3, 4, 2};
    double rpm = 250.0;

    std::size_t amostras(double taxa) const { return static_cast<std::size_t>((girando + 2.0 * parado) * taxa); }

    // A corrente em A e se há faísca, s segundos depois da primeira amostra.
    double amperes(double s, bool* faisca = nullptr) const {
        if (faisca) *faisca = false;
        s -= parado;
        if (s < 0.0 || s >= girando) return 0.0;
        const double intervalo = 120.0 / (rpm * static_cast<double>(ordem.size()));
        const double x = s / intervalo;  // em compressões; a corcova j tem o pico em x = j + 0,5
        const auto j = static_cast<std::size_t>(std::floor(x));
        const double fase = x - static_cast<double>(j) - 0.5;
        const int cilindro = ordem[j % ordem.size()];
        if (faisca) *faisca = cilindro == 1 && std::fabs(fase) * intervalo < 0.0002;
        const auto f = forca.find(cilindro);
        return 100.0 + 50.0 * (f == forca.end() ? 1.0 : f->second) *
                           (0.5 + 0.5 * std::cos(2.0 * std::numbers::pi * fase));
    }
};

}  // namespace compressao_teste
