// O instalador conferido: só o do estado 5 e sem bloqueio, iniciado uma vez com os
// argumentos da instalação silenciosa.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "configuracoes/instalador.h"
#include "plataforma/relogio.h"

namespace {

namespace fs = std::filesystem;
namespace estado = tela::atualizacao;

// Checks the two halves of starting an update installer: choosing the path that may run, and
// launching it. The choice depends only on the state and the lock flag, so its path is never
// opened. The launch runs a real shell script that records its arguments in a file, and the test
// waits for that file before comparing.
TEST(Instalador, SoOConferidoESemBloqueio) {
    tela::EstadoAtualizacao e;
    e.caminhoInstalador = "/cache/Ondaris/atualizacao/x.run";
    for (const std::int32_t s : {estado::parado, estado::procurando, estado::emDia, estado::haVersaoNova,
                                 estado::baixando, estado::falhou}) {
        e.estado = s;
        EXPECT_TRUE(tela::instaladorParaIniciar(e, false).empty()) << s;
    }
    e.estado = estado::instaladorPronto;
    EXPECT_TRUE(tela::instaladorParaIniciar(e, true).empty());
    EXPECT_EQ(tela::instaladorParaIniciar(e, false), e.caminhoInstalador);
}

TEST(Instalador, IniciadoUmaVezComOsCincoArgumentos) {
    const fs::path pasta = fs::temp_directory_path() / ("ondaris_instalador_" + std::to_string(std::random_device{}()));
    fs::create_directories(pasta / "com espaço");
    const fs::path registro = pasta / "argumentos.txt";
    const fs::path script = pasta / "com espaço" / "instalador.run";
    // Appending with `>>` makes a second launch visible as an extra line. The `|` printed after
    // every argument would expose one that had been split or joined.
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s|' \"$a\"; done >> '" << registro.string()
                          << "'\necho >> '" << registro.string() << "'\n";
    fs::permissions(script, fs::perms::owner_all);

    tela::iniciarInstalador({});  // nada
    tela::iniciarInstalador(script);
    std::string linhas;
    // The script may write after the launch returns, so poll for up to 500 × 10 ms, about 5
    // seconds.
    for (int i = 0; i < 500 && linhas.empty(); ++i) {
        plataforma::dormirMs(10);
        std::ifstream entrada(registro);
        std::getline(entrada, linhas, '\0');
    }
    // Gives a duplicate launch time to append its line before the file is read again in full.
    plataforma::dormirMs(200);
    std::ifstream entrada(registro);
    std::getline(entrada, linhas, '\0');
    EXPECT_EQ(linhas, "--silent|--sp-|--suppressmsgboxes|--norestart|--closeapplications|\n");
    // Um que não existe: nenhuma falha dita, nada iniciado.
    tela::iniciarInstalador(pasta / "nao-existe.run");
    fs::remove_all(pasta);
}

}  // namespace
