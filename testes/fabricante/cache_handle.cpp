/*
 * Checks a cache that keeps one open descriptor behind a pair of open and close hooks. Opening the
 * same path again returns the kept descriptor, and closing it through the hook reports success but
 * leaves it open. It is really closed when another path is opened or when soltarHandleCache runs.
 */
#include "fabricante/cache_handle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "plataforma/processo.h"

namespace {

namespace fs = std::filesystem;

class CacheHandle : public ::testing::Test {
protected:
    void SetUp() override {
        for (auto* c : {&a, &b}) std::ofstream(*c) << "x";
    }
    void TearDown() override {
        // The kept descriptor outlives a test, so it is released before the files are removed.
        fabricante::soltarHandleCache();
        fs::remove(a);
        fs::remove(b);
    }
    // Declared before a and b, whose initialisers use it. The process id keeps simultaneous runs
    // on different files.
    const std::string sufixo = std::to_string(plataforma::idDoProcesso());
    fs::path a = fs::temp_directory_path() / ("ondaris_e1_aparelho_a_" + sufixo);
    fs::path b = fs::temp_directory_path() / ("ondaris_e1_aparelho_b_" + sufixo);
};

TEST_F(CacheHandle, MesmoCaminhoReusaODescritorEFecharEIgnorado) {
    const auto d = fabricante::ganchoCreateFileA(a.c_str());
    ASSERT_NE(d, plataforma::descritorInvalido);
    EXPECT_TRUE(fabricante::ganchoCloseHandle(d));
    EXPECT_EQ(fabricante::ganchoCreateFileA(a.c_str()), d);
    EXPECT_TRUE(fabricante::ganchoCloseHandle(d));
    // O guardado continua aberto: fechar de verdade funciona.
    fabricante::soltarHandleCache();
    // Fails because the release above already closed it.
    EXPECT_FALSE(plataforma::fecharDescritor(d));
}

TEST_F(CacheHandle, OutroCaminhoTrocaOGuardado) {
    const auto d1 = fabricante::ganchoCreateFileA(a.c_str());
    const auto d2 = fabricante::ganchoCreateFileA(b.c_str());
    ASSERT_NE(d2, plataforma::descritorInvalido);
    // The new path must be opened before the old descriptor is closed; otherwise the system could
    // give d2 the same number as d1.
    EXPECT_FALSE(plataforma::fecharDescritor(d1));  // o anterior foi fechado
    // Falha ao abrir não mexe no guardado.
    EXPECT_EQ(fabricante::ganchoCreateFileA("/nao/existe"), plataforma::descritorInvalido);
    EXPECT_EQ(fabricante::ganchoCreateFileA(b.c_str()), d2);
    // Um descritor que não é o guardado é fechado de verdade.
    const auto solto = plataforma::abrirDescritor(a.c_str());
    EXPECT_TRUE(fabricante::ganchoCloseHandle(solto));
    EXPECT_FALSE(plataforma::fecharDescritor(solto));
}

}  // namespace
