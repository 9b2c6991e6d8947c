/*
 * Measures the shown part of each recorded channel and writes the results as an HTML table.
 * tabelaDeMedidas starts one task per channel, then collects them in channel order, so the rows
 * run from CH1 to CH4 whichever task ends first. The tasks share the capture for reading, and the
 * text is put together afterwards by the caller of the tasks.
 */
#include <array>
#include <span>

#include "nucleo/captura.h"
#include "nucleo/escala.h"
#include "nucleo/formatacao.h"
#include "nucleo/medidas_canal.h"
#include "nucleo/tarefa.h"
#include "veiculos/escapar_html.h"
#include "veiculos/ondas_svg.h"
#include "veiculos/relatorio.h"

namespace tela {

namespace {

bool gravado(const nucleo::Captura& captura, int canal, const Trecho& t) {
    const std::vector<std::uint8_t>& dados = captura.dados[static_cast<std::size_t>(canal)];
    // Must hold before codigosMostrados is called, as that takes a pointer at primeira and a
    // length up to fim without checking.
    return !dados.empty() && dados.size() >= t.fim && t.fim > t.primeira;
}

std::span<const std::uint8_t> codigosMostrados(const nucleo::Captura& captura, int canal, const Trecho& t) {
    // A view into the capture, not a copy, so the capture must outlive it.
    return {captura.dados[static_cast<std::size_t>(canal)].data() + t.primeira, t.fim - t.primeira};
}

bool algumaMedicao(const nucleo::Perfil& perfil, int canal) {
    // In each pair, first is the channel and second the measurement type. A type with an empty
    // name does not count, the same filter as in medicoesDoCanal, so the short result of medir is
    // not formatted as a measurement.
    for (const nucleo::ParMedida& par : perfil.medicoes)
        if (par.first == canal && *nucleo::nomeDaMedida(static_cast<nucleo::TipoMedida>(par.second))) return true;
    return false;
}

// Sem medição escolhida só a saturação conta, e ela sai dos extremos.
nucleo::MedidasCanal medir(const nucleo::Captura& captura, int canal, const Trecho& t) {
    const std::span<const std::uint8_t> codigos = codigosMostrados(captura, canal, t);
    if (!algumaMedicao(captura.perfil, canal)) {
        nucleo::MedidasCanal m;
        const auto [menor, maior] = extremosDosCodigos(codigos);
        // 0 and 255 are the end codes of a byte, so a signal that touches either may have been cut
        // off there.
        m.saturado = menor == 0 || maior == 255;
        return m;
    }
    return nucleo::medirCanal(codigos, captura.taxa, captura.perfil.canais[static_cast<std::size_t>(canal)].escala());
}

// As medições escolhidas no perfil para o canal, separadas por "; ".
std::string medicoesDoCanal(const nucleo::Captura& captura, int canal, const nucleo::MedidasCanal& m) {
    const nucleo::CanalPerfil& perfil = captura.perfil.canais[static_cast<std::size_t>(canal)];
    const double resolucao = perfil.escala().ganho;
    const std::string unidade = perfil.textoUnidade();
    std::string lista;
    for (const nucleo::ParMedida& par : captura.perfil.medicoes) {
        const auto tipo = static_cast<nucleo::TipoMedida>(par.second);
        const std::string nome = nucleo::nomeDaMedida(tipo);
        if (par.first != canal || nome.empty()) continue;
        if (!lista.empty()) lista += "; ";
        lista += nome + " " + nucleo::formatarMedida(m, tipo, resolucao, unidade).texto();
    }
    // Saturation is reported even with no measurement chosen, so a channel can have a row for this
    // alone.
    if (m.saturado) {
        if (!lista.empty()) lista += "; ";
        lista += "SINAL FORA DA ESCALA";
    }
    return lista;
}

}  // namespace

std::string tabelaDeMedidas(const nucleo::Captura& captura) {
    const Trecho t = trechoMostrado(captura);
    // Os canais medidos ao mesmo tempo; cada tarefa lê a captura, que só sai daqui depois
    // de todas terminarem. Uma que falhou é refeita aqui, onde a falha sai como sempre.
    std::array<nucleo::Tarefa<nucleo::MedidasCanal>, 4> medicoes;
    // c and t are captured by value, since c changes while the tasks run.
    for (int c = 0; c < 4; ++c)
        if (gravado(captura, c, t))
            medicoes[static_cast<std::size_t>(c)].iniciar([&captura, c, t] { return medir(captura, c, t); });
    std::string linhas;
    for (int c = 0; c < 4; ++c) {
        nucleo::Tarefa<nucleo::MedidasCanal>& tarefa = medicoes[static_cast<std::size_t>(c)];
        // Channels that gravado turned down have no task and are passed over.
        if (!tarefa.pendente()) continue;
        tarefa.esperar();
        nucleo::Colheita<nucleo::MedidasCanal> colheita = tarefa.colher();
        const nucleo::MedidasCanal m = colheita.valeu ? colheita.valor : medir(captura, c, t);
        const std::string lista = medicoesDoCanal(captura, c, m);
        if (lista.empty()) continue;
        linhas += "<tr><td>CH" + std::to_string(c + 1) + " " +
                  escaparHtml(captura.perfil.canais[static_cast<std::size_t>(c)].nome) + "</td><td>" +
                  escaparHtml(lista) + "</td></tr>\n";
    }
    if (linhas.empty()) return {};
    return "<table><tr><th>Canal</th><th>Medições da parte mostrada</th></tr>\n" + linhas + "</table>\n";
}

}  // namespace tela
