/*
 * Checks the CSV table of wheel teeth from writing to disk to reading it back. Teeth filled in by
 * hand pin the exact text of each row, while teeth analysed from synthetic pulses cover a result
 * without laps and saves that must fail. The tests share one header string and compare raw bytes,
 * so separators, decimal commas and line ends are part of what is fixed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "analise/roda/analise_roda.h"
#include "testes/analise/roda_sintetica.h"
#include "testes/nucleo/captura_pasta.h"

using nucleo::AnaliseRoda;
using nucleo::DenteRoda;

namespace {

// Kept as an array so that sizeof gives the header length; its count includes the final null,
// hence the - 1 where the rows are walked.
const char cabecalho[] = "volta;dente;tempo_s;intervalo_ms;largura_us;rpm;observacao\r\n";

TEST(TabelaDaRoda, LinhasComVoltaNumerosEObservacao) {
    AnaliseRoda r;
    DenteRoda falha;
    falha.tempo = 0.0123456789;
    falha.intervalo = 0.003;
    falha.largura = 45.004e-6;
    falha.passos = 3;
    falha.falha = true;
    falha.foraDoPadrao = true;
    falha.rpm = 1000.04;
    DenteRoda parada;
    parada.tempo = 0.0153456789;
    parada.intervalo = 0.25;
    parada.largura = 90e-6;
    parada.girando = false;
    parada.foraDoPadrao = true;
    // Copied from parada, so it keeps the 0.25 s interval, the 90 µs width and foraDoPadrao =
    // true; only the turning state, the time and the rpm change.
    DenteRoda irregular = parada;
    irregular.tempo = 0.2653456789;
    irregular.girando = true;
    irregular.rpm = 12.26;
    DenteRoda ultimo;
    ultimo.tempo = 1.5;
    // The same tooth stands before and after the lap. Rows follow the vector, not the time: 1.5 s
    // comes out first and last, with lap and tooth empty, while indices 1 to 3 become teeth 1 to 3
    // of lap 1.
    r.dentes = {ultimo, falha, parada, irregular, ultimo};
    r.voltas.push_back({1, 3, 0.2, 0.0, 0, 0, 0, false});

    PastaDeTeste pasta;
    std::string erro;
    ASSERT_TRUE(r.salvarCsv(pasta / "dentes_roda.csv", erro)) << erro;
    // Seconds turn into ms or µs and are rounded: 0.003 s gives 3,0000, 45.004e-6 s gives 45,00
    // and 12.26 rpm gives 12,3. All three teeth of the lap have foraDoPadrao set, yet "falha" and
    // "parada" win over it in the last column.
    EXPECT_EQ(PastaDeTeste::ler(pasta / "dentes_roda.csv"),
              std::string(cabecalho) +
                  ";;1,5000000;0,0000;0,00;0,0;\r\n"
                  "1;1;0,0123457;3,0000;45,00;1000,0;falha\r\n"
                  "1;2;0,0153457;250,0000;90,00;0,0;parada\r\n"
                  "1;3;0,2653457;250,0000;90,00;12,3;fora do padrao\r\n"
                  ";;1,5000000;0,0000;0,00;0,0;\r\n");
    EXPECT_FALSE(std::filesystem::exists(pasta / "dentes_roda.csv.tmp"));
}

TEST(TabelaDaRoda, SemVoltasNumaPastaQueAindaNaoExiste) {
    // Cinco pulsos: dentes, mas nenhuma volta.
    const AnaliseRoda r =
        nucleo::analisarDentesDaRoda(teste::pulsosDeIntervalos({1e-3, 1e-3, 1e-3, 1e-3}), 1e6, true);
    ASSERT_EQ(r.dentes.size(), 5u);
    PastaDeTeste pasta;
    // Neither a nor b exists yet, so the save has to create both levels.
    const std::filesystem::path destino = pasta / "a/b/SIMULACAO_roda.csv";
    std::string erro;
    ASSERT_TRUE(r.salvarCsv(destino, erro)) << erro;
    const std::string texto = PastaDeTeste::ler(destino);
    ASSERT_EQ(texto.rfind(cabecalho, 0), 0u);
    std::size_t linhas = 0;
    // Each step lands just past a \r\n, so the walk ends at texto.size() only because the last row
    // is terminated too.
    for (std::size_t i = sizeof cabecalho - 1; i < texto.size(); i = texto.find("\r\n", i) + 2) {
        EXPECT_EQ(texto.compare(i, 2, ";;"), 0) << texto.substr(i, 20);
        ++linhas;
    }
    EXPECT_EQ(linhas, 5u);
}

TEST(TabelaDaRoda, FalhaNaoEstragaOArquivoQueJaExistia) {
    const AnaliseRoda r = nucleo::analisarDentesDaRoda(teste::pulsosDeCiclos({58, 58, 58}), 1e6, true);
    PastaDeTeste pasta;
    std::string erro;

    // O temporário não pode ser criado: o arquivo antigo fica inteiro.
    const std::filesystem::path antigo = pasta / "antigo_roda.csv";
    PastaDeTeste::gravar(antigo, "conteúdo antigo");
    // A folder holding the temporary's name makes its creation fail before the old file is
    // touched.
    std::filesystem::create_directory(pasta / "antigo_roda.csv.tmp");
    EXPECT_FALSE(r.salvarCsv(antigo, erro));
    EXPECT_EQ(erro, "não foi possível gravar o arquivo (antigo_roda.csv.tmp: é uma pasta)");
    EXPECT_EQ(PastaDeTeste::ler(antigo), "conteúdo antigo");

    // O destino é uma pasta: o temporário é gravado, mas não pode tomar o lugar dela.
    erro.clear();
    // The inner folder also keeps the target from being empty.
    std::filesystem::create_directories(pasta / "pasta_roda.csv/dentro");
    EXPECT_FALSE(r.salvarCsv(pasta / "pasta_roda.csv", erro));
    EXPECT_EQ(erro, "não foi possível concluir o arquivo (é uma pasta)");
    EXPECT_TRUE(std::filesystem::is_directory(pasta / "pasta_roda.csv"));
}

}  // namespace
