/*
 * Checks the CSV made from a capture: header, row times, channel cells, the difference column and
 * the saved file. The helpers build captures where one code step is one volt, so expected cells
 * can be worked out by hand, and split the text into lines while checking the CR LF endings. The
 * last test guards a long table through its length and a signature instead.
 */
#include "nucleo/csv.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "captura_pasta.h"
#include "nucleo/ajustes_aquisicao.h"
#include "nucleo/diferenca.h"

using namespace nucleo;

namespace {

// 1 V/div e ponta 31,875: um volt por código, código 127 em 0 V.
CanalPerfil canalDeUmVoltPorCodigo() {
    CanalPerfil c;
    c.ligado = true;
    // An index, not volts: 8 divisions at 1 V over 255 codes, times 31.875, make 1 V per code.
    c.volt_div = 8;
    c.ponta = 31.875;
    c.zero = 127;
    return c;
}

Captura capturaDeTeste(std::initializer_list<int> ligados, std::vector<std::uint8_t> codigos) {
    Captura c;
    c.taxa = 1000.0;
    c.amostras = codigos.size();
    for (int canal : ligados) {
        c.perfil.canais[canal] = canalDeUmVoltPorCodigo();
        c.dados[canal] = codigos;
    }
    return c;
}

std::vector<std::string> linhas(const Captura& c) {
    std::ostringstream saida;
    textoCsv(c, saida);
    const std::string texto = saida.str();
    std::vector<std::string> resultado;
    std::size_t inicio = 0;
    // Text after the final CR LF is not added to the result; it leaves inicio short of the end and
    // fails the check below.
    for (std::size_t fim; (fim = texto.find("\r\n", inicio)) != std::string::npos; inicio = fim + 2)
        resultado.push_back(texto.substr(inicio, fim - inicio));
    EXPECT_EQ(inicio, texto.size()) << "toda linha termina em CR LF";
    return resultado;
}

}  // namespace

TEST(Csv, SoCanalDoisECelulasDeTempo) {
    Captura c = capturaDeTeste({1}, {127, 128, 125});
    // Sample 1 is time zero, so sample 0 falls at (0 - 1) / 1000 = -0.001 s. Code 125 gives 125 -
    // 127 = -2 V.
    c.disparo = 1;
    EXPECT_EQ(linhas(c), (std::vector<std::string>{"tempo_s;CH2_V", "-0,0010000;0,0000", "0,0000000;1,0000",
                                                   "0,0010000;-2,0000"}));
}

TEST(Csv, CanaisEmOrdemInvertidoETransdutor) {
    Captura c = capturaDeTeste({0, 2, 3}, {128, 130});
    c.perfil.canais[2].inverter = true;
    CanalPerfil& pressao = c.perfil.canais[3];
    pressao.unidade = "bar";
    // Volts become units as (V - 0.5) / 0.5: code 130 is 3 V and prints 5.
    pressao.volts_por_unidade = 0.5;
    pressao.volts_no_zero = 0.5;
    c.taxa = 3.0;
    EXPECT_EQ(linhas(c), (std::vector<std::string>{"tempo_s;CH1_V;CH3_V;CH4_V", "0,0000000;1,0000;-1,0000;1,0000",
                                                   "0,3333333;3,0000;-3,0000;5,0000"}));
}

TEST(Csv, ColunaDaDiferenca) {
    Captura c = capturaDeTeste({0, 1}, {128, 140});
    c.dados[1] = {127, 130};
    c.perfil.diferenca.ligado = true;
    c.perfil.diferenca.a = 0;
    c.perfil.diferenca.b = 1;
    EXPECT_EQ(linhas(c), (std::vector<std::string>{"tempo_s;CH1_V;CH2_V;CH1_menos_CH2_V",
                                                   "0,0000000;1,0000;0,0000;1,0000",
                                                   "0,0010000;13,0000;3,0000;10,0000"}));

    // Correção medida com outros ajustes não vale; com os mesmos ajustes é subtraída.
    c.perfil.diferenca.correcao_v = 0.25;
    Perfil outro = c.perfil;
    // The stored key is built with zero 100 while the capture has 127, so the 0.25 V is ignored
    // until the key is rebuilt below, where 1 - 0.25 gives 0.75.
    outro.canais[1].zero = 100;
    c.perfil.diferenca.zerada_em = chaveZeroDiferenca(outro, outro.ajustesAquisicao(false));
    EXPECT_EQ(linhas(c)[1], "0,0000000;1,0000;0,0000;1,0000");
    c.perfil.diferenca.zerada_em = chaveZeroDiferenca(c.perfil, c.perfil.ajustesAquisicao(false));
    EXPECT_EQ(linhas(c)[1], "0,0000000;1,0000;0,0000;0,7500");

    c.perfil.canais[1].ligado = false;
    c.dados[1].clear();
    EXPECT_EQ(linhas(c)[0], "tempo_s;CH1_V");
    c.perfil.diferenca.ligado = false;
    // ligado is still false for this channel, yet its column returns with the data.
    c.dados[1] = {127, 130};
    EXPECT_EQ(linhas(c)[0], "tempo_s;CH1_V;CH2_V");
}

TEST(Csv, VetorMaisCurtoQueAmostrasNaoLeForaDele) {
    Captura c = capturaDeTeste({0}, {128, 129});
    // Rows stop at the two codes present, which gives the header plus two lines.
    c.amostras = 1000;
    EXPECT_EQ(linhas(c).size(), 3u);
}

TEST(Csv, SalvarCriaPastaEGravaOsBytes) {
    PastaDeTeste pasta;
    const auto caminho = pasta / "nova" / "t.csv";
    Captura c = capturaDeTeste({0}, {128});
    std::string erro;
    ASSERT_TRUE(salvarCsv(c, caminho, erro)) << erro;
    EXPECT_EQ(PastaDeTeste::ler(caminho), "tempo_s;CH1_V\r\n0,0000000;1,0000\r\n");
    EXPECT_FALSE(std::filesystem::exists(pasta / "nova" / "t.csv.tmp"));

    // A non-empty directory already holds the target name, so the save fails and reports why
    // through erro.
    std::filesystem::create_directories(pasta / "ocupado.csv" / "dentro");
    EXPECT_FALSE(salvarCsv(c, pasta / "ocupado.csv", erro));
    EXPECT_EQ(erro, "não foi possível concluir o arquivo (é uma pasta)");
}

TEST(Csv, TabelaLongaComOsMesmosBytes) {
    // Quatro canais com escalas diferentes (invertido, transdutor com valores grandes), a
    // diferença com correção e tempos negativos: a impressão da tabela fica fixada por uma
    // assinatura do texto inteiro.
    Captura c;
    c.taxa = 300000.0;
    c.amostras = 20000;
    c.disparo = 7001;
    // One generator runs through the four channels in turn, wrapping at 32 bits and giving its top
    // byte as the code. Changing the seed, the channel order or the sample count changes the data
    // and breaks the signature.
    std::uint32_t semente = 99;
    for (int canal = 0; canal < 4; ++canal) {
        CanalPerfil& p = c.perfil.canais[canal];
        p.ligado = true;
        p.volt_div = 2 + 3 * canal;
        p.zero = 40 + 50 * canal;
        c.dados[canal].resize(c.amostras);
        for (auto& x : c.dados[canal]) x = static_cast<std::uint8_t>((semente = semente * 1664525u + 1013904223u) >> 24);
    }
    c.perfil.canais[1].inverter = true;
    c.perfil.canais[2].unidade = "bar";
    // Such a small divisor makes large cells: each extra volt adds about 3.3 million units.
    c.perfil.canais[2].volts_por_unidade = 3e-7;
    c.perfil.canais[3].ponta = 1.0;
    c.perfil.diferenca.ligado = true;
    c.perfil.diferenca.a = 3;
    c.perfil.diferenca.b = 0;
    std::ostringstream saida;
    textoCsv(c, saida);
    std::uint64_t h = 14695981039346656037ull;
    // The cast keeps a byte with its high bit set from sign-extending, which would tie the result
    // to the platform's char.
    for (const char ch : saida.str()) h = (h ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
    EXPECT_EQ(saida.str().size(), 1156607u);
    EXPECT_EQ(h, 0x7fbd5c84657f7336ull) << std::hex << h;
}
