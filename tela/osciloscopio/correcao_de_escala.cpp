#include "tela/osciloscopio/correcao_de_escala.h"

#include <algorithm>
#include <cmath>

#include "nucleo/formatacao.h"

namespace tela {

namespace {

constexpr int kUltimoVdiv = nucleo::kIndicesVoltDiv - 1;
constexpr double kCodigosDaOnda = 204.0;  // 80 % dos 255 códigos
constexpr double kPrimeiroCodigo = 3.0;
constexpr double kUltimoCodigo = 252.0;

// Inteiro mais próximo (metades para longe do zero), preso a [menor, maior]; NaN dá `menor`.
int codigoPreso(double x, int menor, int maior) {
    if (!(x == x)) return menor;
    return static_cast<int>(std::clamp(std::round(x), static_cast<double>(menor), static_cast<double>(maior)));
}

int zeroCentrado(double baixo, double alto, double vdiv) { return codigoPreso(127.5 - (baixo + alto) / 2.0 / vdiv, 10, 245); }

}  // namespace

CodigosMedidos codigosMedidos(double minimo, double maximo, const nucleo::Escala& escala) {
    const int a = codigoPreso(escala.codigo(minimo), 0, 255);
    const int b = codigoPreso(escala.codigo(maximo), 0, 255);
    return {std::min(a, b), std::max(a, b)};
}

PassoDaEscala proximaEscala(const CodigosMedidos& codigos, int voltDiv, int zero) {
    const int atual = std::clamp(voltDiv, 0, kUltimoVdiv);
    const double v = nucleo::voltsPorDivisao(atual);
    // Alturas em código x V/div: não dependem do V/div escolhido a seguir.
    double baixo = (codigos.menor - zero) * v;
    double alto = (codigos.maior - zero) * v;
    const double extensao = std::max(8.0 * v, alto - baixo);
    if (codigos.menor == 0) baixo -= extensao / 2.0;
    if (codigos.maior == 255) alto += extensao / 2.0;

    PassoDaEscala p{kUltimoVdiv, zeroCentrado(baixo, alto, nucleo::voltsPorDivisao(kUltimoVdiv)), true};
    for (int n = atual; n <= kUltimoVdiv; ++n) {
        const double w = nucleo::voltsPorDivisao(n);
        const int z = zeroCentrado(baixo, alto, w);
        if ((alto - baixo) / w <= kCodigosDaOnda && baixo / w + z >= kPrimeiroCodigo && alto / w + z <= kUltimoCodigo) {
            p = {n, z, false};
            break;
        }
    }
    // A onda ainda corta com a escala de agora: um passo mais larga.
    if (!p.noLimite && p.voltDiv == atual && p.zero == zero) p.voltDiv = std::min(atual + 1, kUltimoVdiv);
    return p;
}

std::string textoDoVdivCorrigido(int voltDiv, double ponta, bool pinca) {
    return nucleo::formatarCompacto(nucleo::voltsPorDivisao(voltDiv) * ponta, pinca ? "A" : "V");
}

}  // namespace tela
