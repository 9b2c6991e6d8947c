/*
 * Writes captured samples to a CSV and compares the file byte for byte. The fixture fills the
 * buffers and settings by hand, so no device is involved and each value can be worked out. The
 * text must not depend on the process locale, and paths that can't be written must return false.
 */
#include "sonda/csv.h"

#include "plataforma/processo.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <locale>

namespace {

namespace fs = std::filesystem;

std::string ler(const fs::path& p) {
    // Binary mode keeps the "\r\n" endings visible to the comparison.
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

class CsvSonda : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(pasta);
        // A code reads as zero volts at 255 minus this value: 127 for CH1, 255 for CH3. One code
        // is then 8 × 0.05 / 255 × 10 = 0.0157 V on CH1 and 0.3137 V on CH3, so code 0 on CH3
        // gives -80 V.
        dll.ajustes.zero = {128, 128, 0, 128};
        dll.ajustes.vdiv = {4, 4, 8, 4};
        for (auto& b : dll.buffers) b.assign(3, 127);
        dll.buffers[0] = {127, 128, 130};
        dll.buffers[2] = {255, 254, 0};
        // Bit mask: 5 is bits 0 and 2, which selects CH1 and CH3.
        opcoes.ajustes.canais = 5;
        opcoes.ajustes.amostras = 3;
        opcoes.ponta = 10.0;
    }
    void TearDown() override { fs::remove_all(pasta); }

    fs::path pasta = fs::temp_directory_path() / ("ondaris_e1_csv_" + std::to_string(plataforma::idDoProcesso()));
    fabricante::DllHantek dll;
    sonda::Opcoes opcoes;
};

TEST_F(CsvSonda, CabecalhoColunasEVirgulaDecimal) {
    const fs::path arquivo = pasta / "a" / "b" / "ultimo.csv";
    ASSERT_TRUE(sonda::gravarCsv(arquivo.string(), dll, opcoes, 1e6));
    EXPECT_EQ(ler(arquivo),
              "tempo_s;CH1_V;CH3_V\r\n"
              "0,000000000;0,0000;0,0000\r\n"
              "0,000001000;0,0157;-0,3137\r\n"
              "0,000002000;0,0471;-80,0000\r\n");
}

TEST_F(CsvSonda, MesmoTextoSobLocaleDeVirgula) {
    const std::string antes = std::setlocale(LC_ALL, nullptr);
    try {
        std::locale::global(std::locale("pt_BR.UTF-8"));
    } catch (const std::exception&) {
        GTEST_SKIP() << "locale pt_BR.UTF-8 ausente";
    }
    const fs::path arquivo = pasta / "ultimo.csv";
    const bool gravou = sonda::gravarCsv(arquivo.string(), dll, opcoes, 1e6);
    // Put back before the assertion, which would leave the function on failure and pass the locale
    // on to later tests.
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, antes.c_str());
    ASSERT_TRUE(gravou);
    // 48 bytes are the 21 of the header plus the 27 of the first row.
    EXPECT_EQ(ler(arquivo).substr(0, 48), "tempo_s;CH1_V;CH3_V\r\n0,000000000;0,0000;0,0000\r\n");
}

TEST_F(CsvSonda, PastaQueNaoPodeSerCriada) {
    fs::create_directories(pasta);
    std::ofstream(pasta / "arquivo") << "x";
    EXPECT_FALSE(sonda::gravarCsv((pasta / "arquivo" / "x.csv").string(), dll, opcoes, 1e6));
    EXPECT_FALSE(sonda::gravarCsv(pasta.string(), dll, opcoes, 1e6));  // é uma pasta
}

}  // namespace
