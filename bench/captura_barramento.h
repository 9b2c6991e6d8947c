#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "aquisicao/demo_veiculo.h"
#include "nucleo/escala.h"
#include "nucleo/opcoes_demo.h"

// Capturas longas das redes da demonstração para as medições: o gerador com o modelo da
// rede (níveis e ruído da demonstração) e a escala em volts do perfil pronto da rede.
namespace medicao {

struct RedeDemo {
    std::int32_t modelo;
    bool variante;
    int voltDiv;  // com ponta x10
    int zero;
};

inline constexpr RedeDemo kCanDemo{8, false, 5, 32};
inline constexpr RedeDemo kLinDemo{9, false, 6, 16};
inline constexpr RedeDemo kKwpDemo{31, false, 6, 16};
inline constexpr RedeDemo kMutDemo{31, true, 6, 16};

// n códigos da saída A (CAN-H, LIN ou linha K) a partir de t0 segundos simulados.
inline std::vector<std::uint8_t> capturaDemo(const RedeDemo& rede, std::size_t n, double taxa, double t0 = 0.0) {
    nucleo::OpcoesDemo o;
    o.modelo = rede.modelo;
    o.variante = rede.variante;
    o.saidaA = 1;
    o.saidaB = 2;
    o.saidaC = 3;
    nucleo::codigoDaPontaDemo(10.0, o.pontaA);
    nucleo::codigoDaPontaDemo(10.0, o.pontaB);
    aquisicao::GeradorDemo g;
    g.definirOpcoes(o);
    g.tempo = t0;
    const nucleo::Escala escala = nucleo::escalaEmVolts(rede.voltDiv, rede.zero, 10.0, false);
    std::vector<std::uint8_t> codigos(n);
    std::vector<std::array<double, 4>> lote(4096);
    for (std::size_t feitas = 0; feitas < n; feitas += lote.size()) {
        const std::size_t k = std::min(lote.size(), n - feitas);
        g.avancar(1.0 / taxa, std::span(lote.data(), k));
        for (std::size_t i = 0; i < k; ++i)
            codigos[feitas + i] =
                static_cast<std::uint8_t>(std::clamp(std::lround(escala.codigo(lote[i][1])), 0L, 255L));
    }
    return codigos;
}

}  // namespace medicao
