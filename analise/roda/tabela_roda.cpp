/*
 * Writes the wheel analysis as semicolon-separated text with CRLF line ends, one row per tooth,
 * handing the row writer to the atomic file save as a callback.
 */
#include <ostream>

#include "analise/roda/analise_roda.h"
#include "nucleo/arquivo_atomico.h"
#include "nucleo/formatacao.h"

namespace nucleo {

namespace {

void escreverTabela(const AnaliseRoda& r, std::ostream& saida) {
    saida << "volta;dente;tempo_s;intervalo_ms;largura_us;rpm;observacao\r\n";
    std::string linha;
    std::size_t v = 0;  // as voltas vêm em ordem e não se sobrepõem
    for (std::size_t j = 0; j < r.dentes.size(); ++j) {
        const DenteRoda& d = r.dentes[j];
        while (v < r.voltas.size() && j >= r.voltas[v].primeiroDente + r.voltas[v].numDentes) ++v;
        // A tooth outside the turns gets two empty columns, so the later ones stay aligned. Both
        // numbers count from 1: in a turn starting at tooth 10, j = 12 is written as tooth 3.
        if (v < r.voltas.size() && j >= r.voltas[v].primeiroDente)
            linha += std::to_string(v + 1) + ";" + std::to_string(j - r.voltas[v].primeiroDente + 1) + ";";
        else
            linha += ";;";
        linha += formatarNumero(d.tempo, 7) + ";" + formatarNumero(d.intervalo * 1e3, 4) + ";" +
                 formatarNumero(d.largura * 1e6, 2) + ";" + formatarNumero(d.rpm, 1) + ";";
        // One note per row, the first that applies: the gap wins over stopped, and stopped over
        // out of pattern.
        if (d.falha)
            linha += "falha";
        else if (!d.girando)
            linha += "parada";
        else if (d.foraDoPadrao)
            linha += "fora do padrao";
        linha += "\r\n";
        saida.write(linha.data(), static_cast<std::streamsize>(linha.size()));
        linha.clear();
    }
}

}  // namespace

bool AnaliseRoda::salvarCsv(const std::filesystem::path& caminho, std::string& erro) const {
    return gravarArquivoAtomico(caminho, [this](std::ostream& saida) { escreverTabela(*this, saida); }, erro);
}

}  // namespace nucleo
