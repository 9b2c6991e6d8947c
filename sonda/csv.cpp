/*
 * Turns the last captured block into one CSV text. A first pass picks the channels in the mask,
 * converts their samples to volts and builds the header; a second walks the sample index across
 * those columns. The whole text is assembled in memory and handed over in a single write.
 */
#include "sonda/csv.h"

#include <array>
#include <filesystem>
#include <vector>

#include "nucleo/arquivo_atomico.h"
#include "sonda/medidas.h"
#include "sonda/texto.h"

namespace sonda {

bool gravarCsv(const std::string& caminho, const fabricante::DllHantek& dll, const Opcoes& opcoes, double taxa) {
    const std::size_t n = opcoes.ajustes.amostras;
    std::vector<int> canais;
    std::array<std::vector<double>, fabricante::canaisDll> volts;
    std::string linha = "tempo_s";
    for (int c = 0; c < fabricante::canaisDll; ++c) {
        if (((opcoes.ajustes.canais >> c) & 1) == 0) continue;
        canais.push_back(c);
        volts[std::size_t(c)] = voltsDoCanal(dll, c, n, opcoes.ponta);
        linha += ";CH" + std::to_string(c + 1) + "_V";
    }
    std::string linhas = linha + "\r\n";
    for (std::size_t i = 0; i < n; ++i) {
        linha = comVirgula(fixo(double(i) / taxa, 9));
        for (int c : canais) {
            const auto& v = volts[std::size_t(c)];
            linha += ";";
            // voltsDoCanal stops at the end of the buffer, so a column can be shorter than n; its
            // cell is then left empty, and the separator already added keeps the later columns
            // aligned.
            if (i < v.size()) linha += comVirgula(fixo(v[i], 4));
        }
        linhas += linha + "\r\n";
    }
    std::string erro;
    return nucleo::gravarTexto(std::filesystem::path(caminho), linhas, erro);
}

}  // namespace sonda
