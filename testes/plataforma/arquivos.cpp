#include "plataforma/arquivos.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace {

TEST(Arquivos, SincronizaArquivoEPasta) {
    const auto pasta = std::filesystem::temp_directory_path() /
                       ("ondaris_arquivos_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(pasta);
    std::ofstream(pasta / "a.txt") << "x";
    EXPECT_TRUE(plataforma::sincronizarNoDisco(pasta / "a.txt"));
    EXPECT_TRUE(plataforma::sincronizarNoDisco(pasta));
    EXPECT_FALSE(plataforma::sincronizarNoDisco(pasta / "falta.txt"));
    std::filesystem::remove_all(pasta);
}

}  // namespace
