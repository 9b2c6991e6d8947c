#include "analise/medidas/filtro_falhas.h"

namespace nucleo {

namespace {

constexpr double mesmoTempo = 5e-5;  // s: duas falhas mais perto que isso são a mesma

}  // namespace

std::vector<Falha> FiltroDeFalhas::novas(const FeitoDaBusca& feito, const TiposDeFalha& visiveis, bool sensorDeRoda) {
    std::vector<Falha> resposta;
    if (!feito.pronto) return resposta;
    if (feito.trecho != trecho) {
        trecho = feito.trecho;
        desde = 0.0;
        vistas.clear();
    }
    const ResultadoBusca& r = feito.resultado;
    for (const Falha& f : r.falhas) {
        const bool tensao = ehFalhaDeTensao(f.tipo);
        if (f.tipo < 0 || f.tipo >= kTiposDeFalha || !visiveis[static_cast<std::size_t>(f.tipo)]) continue;
        if (f.tempo < desde) continue;
        if (!tensao && f.tempo < r.firmeDesde) continue;
        // Roda ainda não reconhecida num sensor de roda: só a parada dos pulsos vale.
        if (sensorDeRoda && r.dentesDaRoda == 0 && f.tipo != falhaPulsosSumiram && !tensao) continue;
        if (!tensao && !f.ateOFim && f.tempo > r.firmeAte) continue;
        const auto perto = vistas.lower_bound(f.tempo - mesmoTempo);
        if (perto != vistas.end() && *perto <= f.tempo + mesmoTempo) continue;
        vistas.insert(f.tempo);
        resposta.push_back(f);
    }
    while (vistas.size() > kMaximoDeVistas) vistas.erase(vistas.begin());
    return resposta;
}

}  // namespace nucleo
