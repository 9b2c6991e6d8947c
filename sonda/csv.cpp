#include "sonda/csv.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <vector>

#include "sonda/medidas.h"
#include "sonda/texto.h"

namespace sonda {

bool gravarCsv(const std::string& caminho, const fabricante::DllHantek& dll, const Opcoes& opcoes, double taxa) {
    const std::filesystem::path arquivo(caminho);
    if (arquivo.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(arquivo.parent_path(), ec);
        if (ec) return false;
    }
    std::ofstream f(arquivo, std::ios::binary | std::ios::trunc);
    if (!f) return false;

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
    f << linha << "\r\n";
    for (std::size_t i = 0; i < n; ++i) {
        linha = comVirgula(fixo(double(i) / taxa, 9));
        for (int c : canais) {
            const auto& v = volts[std::size_t(c)];
            linha += ";";
            if (i < v.size()) linha += comVirgula(fixo(v[i], 4));
        }
        f << linha << "\r\n";
    }
    f.flush();
    f.close();
    return !f.fail();
}

}  // namespace sonda
