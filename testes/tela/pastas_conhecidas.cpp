/*
 * Checks how plataforma::pastaConhecida answers as HOME, XDG_DATA_HOME, XDG_CONFIG_HOME and
 * user-dirs.dirs change inside a temporary directory. Each Ambiente sets or clears one variable
 * when built and puts the earlier state back when destroyed, so later objects layer over earlier
 * ones and C++ unwinds them in reverse order. The test goes from bare defaults to a user-dirs.dirs
 * file, then to explicit variables, and ends with a value that must be ignored.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "plataforma/pastas_usuario.h"
#include "testes/tela/pastas_temporaria.h"

namespace {

namespace fs = std::filesystem;
using plataforma::PastaConhecida;

// Troca uma variável de ambiente durante o teste.
struct Ambiente {
    const char* nome;
    std::optional<std::string> antes;
    Ambiente(const char* n, const char* valor) : nome(n) {
        // The value is copied into a string because setenv and unsetenv may invalidate the pointer
        // getenv returned. An empty optional records that the variable was unset.
        if (const char* v = std::getenv(n)) antes = v;
        if (valor) setenv(n, valor, 1);
        else unsetenv(n);
    }
    ~Ambiente() {
        if (antes) setenv(nome, antes->c_str(), 1);
        else unsetenv(nome);
    }
};

TEST(PastasConhecidas, XdgComEsemConfiguracao) {
    const PastaTemporaria t;
    const fs::path casa = t.raiz / "casa";
    const Ambiente home("HOME", casa.c_str());
    const Ambiente dados("XDG_DATA_HOME", nullptr);
    const Ambiente config("XDG_CONFIG_HOME", nullptr);

    EXPECT_EQ(plataforma::pastaConhecida(PastaConhecida::pessoal), casa);
    EXPECT_EQ(plataforma::pastaConhecida(PastaConhecida::dadosDeAplicativos), casa / ".local" / "share");
    EXPECT_EQ(plataforma::pastaConhecida(PastaConhecida::documentos), casa / "Documents");

    gravarTexto(casa / ".config" / "user-dirs.dirs",
                "# gerado pelo xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Área de trabalho\"\n"
                "XDG_DOCUMENTS_DIR=\"$HOME/Documentos\"\n");
    // The same question gave Documents before the file existed, so an answer cached from the first
    // call would fail here.
    EXPECT_EQ(plataforma::pastaConhecida(PastaConhecida::documentos), casa / "Documentos");

    const fs::path outra = t.raiz / "config";
    gravarTexto(outra / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"/srv/docs\"\n");
    const Ambiente config2("XDG_CONFIG_HOME", outra.c_str());
    const Ambiente dados2("XDG_DATA_HOME", "/srv/dados");
    EXPECT_EQ(plataforma::pastaConhecida(PastaConhecida::documentos), fs::path("/srv/docs"));
    EXPECT_EQ(plataforma::pastaConhecida(PastaConhecida::dadosDeAplicativos), fs::path("/srv/dados"));

    // Caminhos relativos no ambiente não valem (o padrão XDG pede caminhos absolutos).
    const Ambiente dados3("XDG_DATA_HOME", "relativo");
    EXPECT_EQ(plataforma::pastaConhecida(PastaConhecida::dadosDeAplicativos), casa / ".local" / "share");
}

}  // namespace
