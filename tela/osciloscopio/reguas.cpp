/*
 * Keeps the arithmetic of the rulers apart from the drawing: the functions work only on their
 * arguments and hold no state. Cases without an answer come back as an agreed value, such as an
 * empty optional, -1 or "--", which the caller has to test before using the result.
 */
#include "tela/osciloscopio/reguas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "nucleo/historico.h"
#include "nucleo/perfil.h"

namespace tela {

// A window from 2 to 12 gives 5 and 8.
std::pair<double, double> reguasDeTempoNaJanela(double inicio, double fim) {
    return {inicio + 0.3 * (fim - inicio), inicio + 0.6 * (fim - inicio)};
}

std::pair<double, double> reguasDeTensaoNaEscala(const nucleo::Escala& escala) {
    return {escala.valor(kCodigoDeV1), escala.valor(kCodigoDeV2)};
}

std::optional<std::uint64_t> amostraNoTempo(const nucleo::Historico& historico, const nucleo::TrechoHist& g,
                                            std::uint64_t amostraDaVista, double tempo) {
    // `tempo` counts from the sample of the view and may be negative: with sample 1000, a rate of
    // 500 and -0.25 s, the position is 875.
    const double posicao = std::round(static_cast<double>(amostraDaVista) + tempo * g.taxa);
    const double menor = static_cast<double>(std::max(historico.primeiro(), g.primeiro));
    const double fim = static_cast<double>(std::min(historico.fim(), g.fim));
    // NaN falha as duas comparações e fica de fora.
    if (!(posicao >= menor && posicao < fim)) return std::nullopt;
    // Converting a negative or too large double to an unsigned integer is undefined in C++, so the
    // range test has to come before this cast.
    return static_cast<std::uint64_t>(posicao);
}

int canalValidoDaRegua(int canal, const nucleo::Perfil& perfil, bool diferencaLigada) {
    if (canal == kCanalDaDiferenca && diferencaLigada) return canal;
    if (perfil.canalLigado(canal)) return canal;
    for (int c = 0; c < nucleo::kCanais; ++c)
        if (perfil.canalLigado(c)) return c;
    return -1;
}

nucleo::ValorComUnidade textoDoIntervalo(double t1, double t2) {
    return nucleo::formatarComPrefixo(std::fabs(t2 - t1), "s", 4);
}

nucleo::ValorComUnidade textoDoInverso(double t1, double t2) {
    // Equal times would divide by zero; a distance of 0.002 s gives 500 Hz.
    if (t1 == t2) return {"--", ""};
    return nucleo::formatarComPrefixo(1.0 / std::fabs(t2 - t1), "Hz", 4);
}

std::string resumoDasReguas(const EntradaDoResumoDasReguas& e) {
    std::vector<std::string> partes;
    if (e.tempo) partes.push_back(textoDoIntervalo(e.t1, e.t2).texto());
    // Unlike the time interval, the voltage keeps its sign: V1 = 3 and V2 = 1 give -2.
    if (e.tensao)
        partes.push_back(nucleo::formatarPelaResolucao(e.v2 - e.v1, e.resolucaoDaTensao, e.unidadeDaTensao).texto());
    if (e.limite)
        partes.push_back(
            "> " + nucleo::formatarPelaResolucao(e.nivelDoLimite, e.resolucaoDoLimite, e.unidadeDoLimite).texto());
    if (partes.empty()) return "desligadas";
    std::string resumo = partes.front();
    for (std::size_t i = 1; i < partes.size(); ++i) resumo += "  |  " + partes[i];
    return resumo;
}

}  // namespace tela
