/*
 * Checks how the manual's address is built and how it is handed to xdg-open. A script placed first
 * in PATH records its arguments, and the test polls for that record because the launch may return
 * before the script ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "plataforma/relogio.h"
#include "tela/manual.h"
#include "testes/tela/pastas_temporaria.h"

namespace fs = std::filesystem;

TEST(Manual, EnderecoCodificado) {
    EXPECT_EQ(tela::enderecoDoManual("/opt/meu programa/manual/index.html", ""),
              "file:///opt/meu%20programa/manual/index.html");
    EXPECT_EQ(tela::enderecoDoManual("/opt/Ondaris/manual/index.html", "terra"),
              "file:///opt/Ondaris/manual/index.html#terra");
    // Slashes stay, while the space, % and # are escaped and accented letters go byte by byte in
    // UTF-8.
    EXPECT_EQ(tela::enderecoDoManual("/x/100% #1/ação/index.html", "seguranca"),
              "file:///x/100%25%20%231/a%C3%A7%C3%A3o/index.html#seguranca");
}

// Um xdg-open falso, à frente no PATH, anota o que recebeu.
TEST(Manual, AbreNaSecaoComOXdgOpen) {
    PastaTemporaria t;
    const fs::path bin = t.raiz / "bin", anotado = t.raiz / "recebido.txt";
    // Writes the argument count, then each argument. The rename makes the record appear complete,
    // so polling cannot read half of it.
    gravarTexto(bin / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + anotado.string() + ".tmp'\nmv '" +
                                      anotado.string() + ".tmp' '" + anotado.string() + "'\n");
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    const std::string pathAntigo = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin.string() + ":" + pathAntigo).c_str(), 1);

    const fs::path programa = t.raiz / "pasta do programa";
    EXPECT_FALSE(tela::abrirManual(programa, "terra"));  // sem o manual
    gravarTexto(programa / "manual" / "index.html", "<html></html>");
    EXPECT_TRUE(tela::abrirManual(programa, "terra"));
    for (int i = 0; i < 5000 && !fs::exists(anotado); ++i) plataforma::dormirMs(2);
    EXPECT_EQ(lerTexto(anotado), "1\n" + tela::enderecoDoManual(programa / "manual" / "index.html", "terra") + "\n");

    // Without this, the second wait would end at once on the first record.
    fs::remove(anotado);
    EXPECT_TRUE(tela::abrirManual(programa, ""));
    for (int i = 0; i < 5000 && !fs::exists(anotado); ++i) plataforma::dormirMs(2);
    EXPECT_EQ(lerTexto(anotado), "1\n" + (programa / "manual" / "index.html").string() + "\n");
    setenv("PATH", pathAntigo.c_str(), 1);
}
