#include <span>

#include "nucleo/captura.h"
#include "nucleo/escala.h"
#include "nucleo/formatacao.h"
#include "nucleo/medidas_canal.h"
#include "veiculos/escapar_html.h"
#include "veiculos/ondas_svg.h"
#include "veiculos/relatorio.h"

namespace tela {

namespace {

// As medições escolhidas no perfil para o canal, separadas por "; ".
std::string medicoesDoCanal(const nucleo::Captura& captura, int canal, const Trecho& t) {
    const nucleo::CanalPerfil& perfil = captura.perfil.canais[static_cast<std::size_t>(canal)];
    const std::vector<std::uint8_t>& dados = captura.dados[static_cast<std::size_t>(canal)];
    const nucleo::Escala escala = perfil.escala();
    const std::string unidade = perfil.textoUnidade();
    const nucleo::MedidasCanal m = nucleo::medirCanal(
        std::span<const std::uint8_t>(dados.data() + t.primeira, t.fim - t.primeira), captura.taxa, escala);
    std::string lista;
    for (const nucleo::ParMedida& par : captura.perfil.medicoes) {
        const auto tipo = static_cast<nucleo::TipoMedida>(par.second);
        const std::string nome = nucleo::nomeDaMedida(tipo);
        if (par.first != canal || nome.empty()) continue;
        if (!lista.empty()) lista += "; ";
        lista += nome + " " + nucleo::formatarMedida(m, tipo, escala.ganho, unidade).texto();
    }
    if (m.saturado) {
        if (!lista.empty()) lista += "; ";
        lista += "SINAL FORA DA ESCALA";
    }
    return lista;
}

}  // namespace

std::string tabelaDeMedidas(const nucleo::Captura& captura) {
    const Trecho t = trechoMostrado(captura);
    std::string linhas;
    for (int c = 0; c < 4; ++c) {
        const std::vector<std::uint8_t>& dados = captura.dados[static_cast<std::size_t>(c)];
        if (dados.empty() || dados.size() < t.fim || t.fim <= t.primeira) continue;
        const std::string lista = medicoesDoCanal(captura, c, t);
        if (lista.empty()) continue;
        linhas += "<tr><td>CH" + std::to_string(c + 1) + " " +
                  escaparHtml(captura.perfil.canais[static_cast<std::size_t>(c)].nome) + "</td><td>" +
                  escaparHtml(lista) + "</td></tr>\n";
    }
    if (linhas.empty()) return {};
    return "<table><tr><th>Canal</th><th>Medições da parte mostrada</th></tr>\n" + linhas + "</table>\n";
}

}  // namespace tela
