/*
 * Decides which of the two turns of a 720-degree cycle each section of a wheel scale is in, then
 * turns pulse times into cycle angles. The turn is a single offset per section, 0 or 360 degrees:
 * first inherited from the previous scale, then confirmed or flipped by the phase pulses. The
 * pulse summary reads angles through the scale, so the phase has to be settled before it runs.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "analise/roda/escala_graus.h"

namespace nucleo {

namespace {

constexpr double cicloComFase = kCicloDeDuasVoltas;
constexpr double meiaVolta = kCicloDeUmaVolta;
// Os pulsos de fase concordam quando a resultante passa de 80 % da contagem.
constexpr double concordanciaMinima = 0.8;
// Uma volta herdada só troca quando os pulsos passam mais que isto da divisa.
constexpr double margemDaHeranca = 20.0;
constexpr double dispersaoIrregular = 60.0;

// Herda a volta da escala anterior: nós a cada contagem / 16 + 1 até um que ela leia.
bool herdarVolta(TrechoGraus& t, const EscalaGraus& anterior, double deslocamentoDeTempo) {
    const std::size_t passo = t.tempos.size() / 16 + 1;
    for (std::size_t k = 0; k < t.tempos.size(); k += passo) {
        double a = 0.0;
        if (!anterior.anguloEm(t.tempos[k] + deslocamentoDeTempo, a)) continue;
        // The angle gap between the two scales is a whole number of turns plus noise, and only its
        // parity matters: 800 against 70 gives 730 / 360, rounded to 2, so the offset is 0; a gap
        // of 1085 gives 3, so it is 360.
        const double voltas = std::round((a - t.angulos[k]) / meiaVolta);
        t.deslocamento = std::fmod(std::abs(voltas), 2.0) == 1.0 ? meiaVolta : 0.0;
        return true;
    }
    return false;
}

}  // namespace

void acertarFase(EscalaGraus& escala, const std::vector<PulsoRoda>& fase, const GrausPerfil& ajustes,
                 const EscalaGraus* anterior, double deslocamentoDeTempo) {
    if (escala.ciclo != cicloComFase || escala.manual) return;
    escala.faseIdentificada = !escala.trechos.empty();
    const bool continuidade = anterior != nullptr && anterior->ciclo == cicloComFase && !anterior->manual;
    for (TrechoGraus& t : escala.trechos) {
        const bool herdou = continuidade && herdarVolta(t, *anterior, deslocamentoDeTempo);

        // Média dos pulsos de fase num círculo de 720 graus.
        double somaSen = 0.0, somaCos = 0.0;
        int contados = 0;
        for (const PulsoRoda& p : fase) {
            if (!t.contem(p.inicio)) continue;
            const double theta = (t.anguloDoTempo(p.inicio, false) + t.deslocamento) * std::numbers::pi / meiaVolta;
            somaSen += std::sin(theta);
            somaCos += std::cos(theta);
            ++contados;
        }
        // Without pulses, or with scattered ones, the inherited offset stays but the whole scale
        // is marked as unidentified, even if other sections agree.
        if (contados == 0 || std::hypot(somaSen, somaCos) < concordanciaMinima * contados) {
            escala.faseIdentificada = false;
            continue;
        }
        double d = std::atan2(somaSen, somaCos) * meiaVolta / std::numbers::pi;
        if (d < 0.0) d += cicloComFase;
        if (ajustes.trocar_volta) d += d >= meiaVolta ? -meiaVolta : meiaVolta;
        const double margem = herdou ? margemDaHeranca : 0.0;
        // Phase pulses belong in the first turn. A fresh section flips from 360 up; an inherited
        // one only for a mean in [380, 700), so jitter around 0 or 360 cannot flip it on each
        // analysis.
        if (d >= meiaVolta + margem && d < cicloComFase - margem) t.deslocamento = t.deslocamento == 0.0 ? meiaVolta : 0.0;
    }
}

PulsosEmGraus pulsosEmGraus(const EscalaGraus& escala, const std::vector<PulsoRoda>& pulsos) {
    PulsosEmGraus r;
    if (escala.ciclo <= 0) return r;
    const double u = escala.ciclo;
    const double k = 2.0 * std::numbers::pi / u;
    std::vector<double> inicios;
    double somaSen = 0.0, somaCos = 0.0, somaLarguras = 0.0;
    for (const PulsoRoda& p : pulsos) {
        double a0 = 0.0, a1 = 0.0;
        if (!escala.anguloEm(p.inicio, a0) || !escala.anguloEm(p.inicio + p.largura, a1) || a0 > a1) continue;
        inicios.push_back(a0);
        somaSen += std::sin(a0 * k);
        somaCos += std::cos(a0 * k);
        somaLarguras += a1 - a0;
    }
    if (inicios.empty()) return r;
    r.pulsos = static_cast<std::int32_t>(inicios.size());
    r.largura = somaLarguras / static_cast<double>(inicios.size());
    // A circular mean: starts at 10 and 710 in a 720 cycle average close to 0, where a plain mean
    // would give 360.
    r.inicio = restoDoCiclo(std::atan2(somaSen, somaCos) / k, u);
    r.fim = restoDoCiclo(r.inicio + r.largura, u);
    for (double a0 : inicios) {
        const double d = restoDoCiclo(a0 - r.inicio, u);
        r.dispersao = std::max(r.dispersao, std::min(d, u - d));
    }
    r.irregular = r.dispersao > dispersaoIrregular;
    return r;
}

}  // namespace nucleo
