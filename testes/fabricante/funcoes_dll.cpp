/*
 * Checks how the table of DLL functions gets filled: carregar compares the PE date stamp, loads
 * the library and looks up the entry points, while resolver does only the lookup, through a search
 * the test supplies. The failure tests pin the exact text left in motivo. Small PE files built
 * here and the system libm take the place of the real library.
 */
#include "fabricante/funcoes_dll.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "plataforma/processo.h"

#include "testes/fabricante/dll_falsa.h"

namespace {

namespace fs = std::filesystem;

// Arquivo com os cabeçalhos DOS e PE mínimos e o carimbo de data dado.
fs::path imagemPe(const std::string& nome, std::uint32_t carimbo) {
    // Zero filled, so the upper bytes of the header offset at 0x3C stay 0 and it reads as 0x80,
    // where the PE signature goes.
    std::array<unsigned char, 0x98> b{};
    b[0] = 'M';
    b[1] = 'Z';
    b[0x3C] = 0x80;
    b[0x80] = 'P';
    b[0x81] = 'E';
    b[0x84] = 0x4C;  // i386
    b[0x85] = 0x01;
    // The stamp is little endian, four bytes into the COFF header at 0x84: 0x5CAD3B33 is stored as
    // 33 3B AD 5C.
    for (int i = 0; i < 4; ++i) b[0x88 + i] = (carimbo >> (8 * i)) & 0xFF;
    const fs::path caminho = fs::temp_directory_path() / (std::to_string(plataforma::idDoProcesso()) + nome);
    std::ofstream(caminho, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
    return caminho;
}

TEST(FuncoesDll, ArquivoAusenteDaOErroDoSistema) {
    fabricante::FuncoesDll f;
    std::string motivo;
    EXPECT_FALSE(f.carregar("/caminho/que/nao/existe/HTHardDll.so", motivo));
    EXPECT_EQ(motivo, "não foi possível carregar a HTHardDll.dll (erro 2)");
    EXPECT_FALSE(f.prontas());
}

TEST(FuncoesDll, CarimboPeDecideAVersao) {
    fabricante::FuncoesDll f;
    std::string motivo;
    const fs::path outra = imagemPe("ondaris_e1_outra.dll", 0x5CAD3B33);
    EXPECT_FALSE(f.carregar(outra, motivo));
    EXPECT_EQ(motivo, "versão desconhecida da HTHardDll.dll: os parâmetros podem ser diferentes");
    EXPECT_FALSE(f.modulo.carregada());

    // A versão conhecida passa da conferência, mas uma DLL do Windows não carrega aqui.
    const fs::path conhecida = imagemPe("ondaris_e1_conhecida.dll", fabricante::carimboConhecido);
    EXPECT_FALSE(f.carregar(conhecida, motivo));
    EXPECT_EQ(motivo, "não foi possível carregar a HTHardDll.dll (erro 8)");
    fs::remove(outra);
    fs::remove(conhecida);
}

TEST(FuncoesDll, BibliotecaSemOsPontosDeEntradaEDescarregada) {
    fs::path libm;
    for (const char* c : {"/lib/x86_64-linux-gnu/libm.so.6", "/usr/lib/x86_64-linux-gnu/libm.so.6",
                          "/lib/aarch64-linux-gnu/libm.so.6", "/lib64/libm.so.6", "/lib/libm.so.6"})
        if (fs::exists(c)) libm = c;
    if (libm.empty()) GTEST_SKIP() << "libm.so.6 não encontrada";
    fabricante::FuncoesDll f;
    std::string motivo;
    // The libm has no PE header and still gets as far as the lookup, so the stamp check does not
    // refuse it; the failed lookup must then unload the module.
    EXPECT_FALSE(f.carregar(libm, motivo));
    EXPECT_EQ(motivo, "função ausente na DLL: dsoHTDeviceConnect");
    EXPECT_FALSE(f.modulo.carregada());
}

TEST(FuncoesDll, SoOPrimeiroAusenteERelatadoEATabelaFicaVazia) {
    fabricante::FuncoesDll f;
    std::string motivo;
    // Both names are missing from this lookup; the one reported comes first in the order resolver
    // follows, not in this list.
    EXPECT_FALSE(f.resolver(dll_falsa::busca({"dsoHTSetCHPos", "dsoInitHard"}), motivo));
    EXPECT_EQ(motivo, "função ausente na DLL: dsoInitHard");
    EXPECT_FALSE(f.prontas());
    // This entry was not among the missing ones, yet a single absence leaves it null too.
    EXPECT_EQ(f.dsoHTDeviceConnect, nullptr);
    EXPECT_EQ(f.dsoGetChmod, nullptr);

    EXPECT_FALSE(f.resolver(dll_falsa::busca({"_dsoGetChmod@4"}), motivo));
    EXPECT_EQ(motivo, "função ausente na DLL: _dsoGetChmod@4");
}

TEST(FuncoesDll, TabelaProntaDispensaCarregar) {
    fabricante::FuncoesDll f;
    std::string motivo;
    ASSERT_TRUE(f.resolver(dll_falsa::busca(), motivo));
    EXPECT_TRUE(motivo.empty());
    EXPECT_EQ(f.dsoGetSampleRate, reinterpret_cast<fabricante::FuncoesDll::FnTaxa>(&dll_falsa::taxa));
    // With the table already filled, carregar returns true without needing the path, which does
    // not exist.
    EXPECT_TRUE(f.carregar("/caminho/que/nao/existe", motivo));
    EXPECT_FALSE(f.modulo.carregada());
}

}  // namespace
