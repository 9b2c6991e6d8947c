#include "nucleo/csv.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <vector>

#include "nucleo/ajustes_aquisicao.h"
#include "nucleo/arquivo_atomico.h"
#include "nucleo/diferenca.h"
#include "nucleo/escala.h"

namespace nucleo {

namespace {

// Acrescenta o número com as casas pedidas (como "%.*f") e vírgula no lugar do ponto.
void escreverNumero(std::string& linha, double valor, int casas) {
    char buffer[64];
    auto [fim, ec] = std::to_chars(buffer, buffer + sizeof buffer, valor, std::chars_format::fixed, casas);
    // Número grande demais para 63 caracteres em ponto fixo: vai na forma mais curta.
    if (ec != std::errc()) fim = std::to_chars(buffer, buffer + sizeof buffer, valor).ptr;
    std::replace(buffer, fim, '.', ',');
    linha.append(buffer, fim);
}

// Uma célula de canal só depende do código: os 256 textos saem uma vez por coluna.
struct ColunaCanal {
    const std::vector<std::uint8_t>* codigos;
    std::array<std::string, 256> textos;
};

std::array<std::string, 256> textosDosCodigos(const Escala& escala) {
    std::array<std::string, 256> textos;
    for (std::size_t codigo = 0; codigo < textos.size(); ++codigo)
        escreverNumero(textos[codigo], escala.valor(static_cast<double>(codigo)), 4);
    return textos;
}

// Linhas juntadas antes de cada escrita no fluxo.
constexpr std::size_t bytesPorEscrita = 1 << 16;

}  // namespace

void textoCsv(const Captura& captura, std::ostream& saida) {
    std::string linha = "tempo_s";
    std::vector<ColunaCanal> colunas;
    std::uint64_t linhas = captura.amostras;
    for (int c = 0; c < kCanais; ++c) {
        const auto& codigos = captura.dados[c];
        if (codigos.empty()) continue;
        linha += ";CH" + std::to_string(c + 1) + "_V";
        colunas.push_back({&codigos, textosDosCodigos(captura.perfil.canais[c].escala())});
        // Um vetor mais curto que "amostras" limita a tabela em vez de ler fora dele.
        linhas = std::min<std::uint64_t>(linhas, codigos.size());
    }

    const DiferencaPerfil& dif = captura.perfil.diferenca;
    auto temCodigos = [&](int c) { return c >= 0 && c < kCanais && !captura.dados[c].empty(); };
    const bool comDiferenca = dif.ligado && temCodigos(dif.a) && temCodigos(dif.b);
    Escala escalaA{}, escalaB{};
    double correcao = 0.0;
    // O texto da diferença de cada par de códigos (A, B), feito na primeira vez que aparece.
    std::vector<std::string> diferencas;
    if (comDiferenca) {
        escalaA = captura.perfil.canais[dif.a].escala();
        escalaB = captura.perfil.canais[dif.b].escala();
        correcao = correcaoDiferenca(captura.perfil, captura.perfil.ajustesAquisicao(false));
        linha += ";CH" + std::to_string(dif.a + 1) + "_menos_CH" + std::to_string(dif.b + 1) + "_V";
        diferencas.resize(256 * 256);
    }
    linha += "\r\n";
    saida.write(linha.data(), static_cast<std::streamsize>(linha.size()));

    const double disparo = static_cast<double>(captura.disparo);
    std::string bloco;
    bloco.reserve(bytesPorEscrita + 1024);
    const auto escreverBloco = [&] {
        saida.write(bloco.data(), static_cast<std::streamsize>(bloco.size()));
        bloco.clear();
    };
    for (std::uint64_t i = 0; i < linhas && saida; ++i) {
        escreverNumero(bloco, (static_cast<double>(i) - disparo) / captura.taxa, 7);
        for (const ColunaCanal& coluna : colunas) {
            bloco += ';';
            bloco += coluna.textos[(*coluna.codigos)[i]];
        }
        if (comDiferenca) {
            bloco += ';';
            const std::uint8_t codigoA = captura.dados[dif.a][i], codigoB = captura.dados[dif.b][i];
            std::string& texto = diferencas[codigoA * 256u + codigoB];
            if (texto.empty()) {
                const double a = escalaA.valor(codigoA);
                const double b = escalaB.valor(codigoB);
                escreverNumero(texto, a - b - correcao, 4);
            }
            bloco += texto;
        }
        bloco += "\r\n";
        if (bloco.size() >= bytesPorEscrita) escreverBloco();
    }
    if (saida) escreverBloco();
}

bool salvarCsv(const Captura& captura, const std::filesystem::path& caminho, std::string& erro) {
    return gravarArquivoAtomico(caminho, [&](std::ostream& saida) { textoCsv(captura, saida); }, erro);
}

}  // namespace nucleo
