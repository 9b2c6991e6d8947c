// O nome do sistema no os-release e a descrição com o kernel.
#include <gtest/gtest.h>

#include <sys/utsname.h>

#include <string>

#include "plataforma/sistema.h"
#include "plataforma/sistema_linux.h"

namespace {

TEST(Sistema, NomeDoOsRelease) {
    struct Caso {
        const char* texto;
        const char* nome;
    };
    // Covers double, single and no quotes, a trailing carriage return and backslash escapes. The
    // key must start its line, so an indented one yields an empty name, and a missing closing
    // quote keeps the text up to the line end.
    const Caso casos[] = {
        {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n",
         "Debian GNU/Linux 12 (bookworm)"},
        {"PRETTY_NAME='Fedora Linux 39'\r\n", "Fedora Linux 39"},
        {"PRETTY_NAME=Arch\n", "Arch"},
        {"PRETTY_NAME=\"Com \\\"aspas\\\" e \\\\ e \\$\"\n", "Com \"aspas\" e \\ e $"},
        {"  PRETTY_NAME=\"recuado não vale\"\nNAME=x\n", ""},
        {"PRETTY_NAME=\"sem fim\n", "sem fim"},
        {"", ""},
    };
    for (const Caso& c : casos) EXPECT_EQ(plataforma::nomeNoOsRelease(c.texto), c.nome) << c.texto;
}

TEST(Sistema, DescricaoComOKernel) {
    EXPECT_EQ(plataforma::descricaoLinux("Debian GNU/Linux 12 (bookworm)", "6.1.0-18-amd64"),
              "Debian GNU/Linux 12 (bookworm) (kernel 6.1.0-18-amd64)");
    // An empty name falls back to "Linux", and an empty kernel drops the parentheses altogether.
    EXPECT_EQ(plataforma::descricaoLinux("", "6.1.0"), "Linux (kernel 6.1.0)");
    EXPECT_EQ(plataforma::descricaoLinux("", ""), "Linux");
    utsname u{};
    ASSERT_EQ(uname(&u), 0);
    // The name depends on the machine, so just the ending is compared, with the release given by
    // uname.
    EXPECT_TRUE(plataforma::descricaoDoSistema().ends_with(std::string(" (kernel ") + u.release + ")"));
}

}  // namespace
