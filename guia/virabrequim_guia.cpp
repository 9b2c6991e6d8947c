// O motor girou? A roda fônica do CH2 nos testes de comando.
#include <string>

#include "guia/ferramentas_guia.h"
#include "nucleo/medidas_canal.h"

namespace nucleo {

namespace {

constexpr std::size_t canalDoVirabrequim = 1;  // CH2
// Smaller swings are treated as no signal, before the wheel analysis runs.
constexpr double niveisMinimos = 2.0;         // unidades do canal entre o nível baixo e o alto
constexpr std::size_t dentesParaConfirmar = 20;

}  // namespace

// Each check that fails returns what is known so far: canalLigado may be true with an empty wheel
// and confirmado false. At least 20 teeth are needed to confirm.
ChecagemVirabrequim checarVirabrequim(const EntradaGuia& entrada) {
    ChecagemVirabrequim c;
    const std::vector<std::uint8_t>& codigos = entrada.canais[canalDoVirabrequim];
    const Escala& escala = entrada.escalas[canalDoVirabrequim];
    c.canalLigado = !codigos.empty();
    if (!c.canalLigado || !taxaUtil(entrada.taxa)) return c;
    const MedidasCanal m = medirCanal(codigos, entrada.taxa, escala);
    // Written as a negated comparison so that NaN levels are rejected as well.
    if (!(m.nivelAlto - m.nivelBaixo >= niveisMinimos)) return c;
    c.roda = analisarRoda(codigos.data(), codigos.size(), entrada.taxa, escala);
    c.confirmado = c.roda.dentes.size() >= dentesParaConfirmar;
    return c;
}

void linhasDoVirabrequim(const ChecagemVirabrequim& c, ResultadoGuia& r) {
    if (c.confirmado) {
        // Before the analysis reaches rodaUmaVolta the row shows the pulse count, and from that
        // state on the mean rpm.
        const std::string medido = c.roda.estado < rodaUmaVolta ? std::to_string(c.roda.dentes.size()) + " pulsos"
                                                                 : textoRpm(c.roda.rpmMedia);
        r.linhas.push_back({1, "Motor girando", medido, "confirmado pelo CH2"});
    } else {
        r.linhas.push_back({2, "Motor girando", "não confirmado", c.canalLigado ? "pulsos no CH2" : "CH2 desligado"});
    }
    // Outside the branch above, so cuts are listed even when rotation was not confirmed.
    if (c.roda.cortes != 0) r.linhas.push_back({3, "Cortes no virabrequim", std::to_string(c.roda.cortes), "nenhum"});
}

}  // namespace nucleo
