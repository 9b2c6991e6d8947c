// Riscos de terra: notebook na tomada só com bateria, e os adaptadores seriais, de um /sys falso.
#include "configuracoes/riscos_de_terra.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

// The parent folders come first because std::ofstream does not create them. The value ends in a
// newline, as sysfs attributes do, so the reading side has to cope with it.
void gravar(const fs::path& p, const std::string& valor) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << valor << '\n';
}

TEST(RiscosDeTerra, TomadaSoEmNotebookEAdaptadoresPeloNome) {
    // The random suffix keeps runs that share the temporary folder from reading each other's tree.
    const fs::path raiz = fs::temp_directory_path() / ("ondaris_terra_" + std::to_string(std::random_device{}()));
    ::setenv("ONDARIS_SYSFS", raiz.c_str(), 1);
    gravar(raiz / "class/power_supply/AC/type", "Mains");
    gravar(raiz / "class/power_supply/AC/online", "1");
    fs::create_directories(raiz / "class/tty/ttyUSB0");
    tela::RiscosDeTerra r = tela::verificarRiscosDeTerra();
    EXPECT_FALSE(r.notebookNaTomada);  // computador de mesa: sem bateria
    EXPECT_EQ(r.adaptadoresSeriais, std::vector<std::string>{"ttyUSB0"});
    gravar(raiz / "class/power_supply/BAT1/type", "Battery");
    gravar(raiz / "class/power_supply/BAT1/present", "1");
    // The second call has to read the tree again: only BAT1 was added since the first one, and
    // that alone turns the answer to true.
    r = tela::verificarRiscosDeTerra();
    EXPECT_TRUE(r.notebookNaTomada);
    ::unsetenv("ONDARIS_SYSFS");
    std::error_code ec;
    // With the error_code overload, a failed cleanup does not throw and so cannot fail the test.
    fs::remove_all(raiz, ec);
}

}  // namespace
