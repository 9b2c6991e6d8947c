// Programa iniciado solto por caminho (o instalador baixado, depois que a janela fecha).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>

#include "plataforma/shell.h"

namespace {

TEST(IniciarSolto, ProgramaPeloCaminhoComArgumentos) {
    const std::filesystem::path pasta =
        std::filesystem::temp_directory_path() / ("ondaris_solto_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(pasta);
    const std::filesystem::path programa = pasta / "instalador com espaço.sh";
    const std::filesystem::path saida = pasta / "saida.txt";
    {
        // The inner scope closes the stream, so the whole script is written out before it is
        // started.
        std::ofstream f(programa);
        // The script joins its first two arguments with a bar and writes them to the file named by
        // the third.
        f << "#!/bin/sh\nprintf '%s|%s' \"$1\" \"$2\" > \"$3\"\n";
    }
    std::filesystem::permissions(programa, std::filesystem::perms::owner_all);
    std::string erro;
    ASSERT_TRUE(plataforma::iniciarSolto(programa.string(), {"a b", "$(x)", saida.string()}, erro)) << erro;
    std::string lido;
    // The program runs on its own, so its output is polled: up to 400 waits of 10 ms, about 4 s,
    // ending at the first non-empty read.
    for (int i = 0; i < 400 && lido.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream f(saida);
        lido.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    EXPECT_EQ(lido, "a b|$(x)");  // sem shell no meio: os argumentos chegam como estão

    // A path that does not exist is reported by the call itself, through erro.
    EXPECT_FALSE(plataforma::iniciarSolto((pasta / "nao_existe").string(), {}, erro));
    EXPECT_NE(erro.find("não encontrado"), std::string::npos) << erro;
    std::filesystem::remove_all(pasta);
}

}  // namespace
