// Riscos de terra lidos de árvores /sys falsas (ONDARIS_SYSFS): notebook na tomada só com
// a bateria do próprio computador, e as portas dos adaptadores seriais USB pelo nome.
#include "configuracoes/riscos_de_terra.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One file of the fake tree: the path becomes a file below the root and the value its single line
// of text.
struct Atributo {
    const char* caminho;  // relativo à raiz falsa
    const char* valor;
};

// A fake tree and what must be read from it. An entry in portas becomes an empty folder, so a port
// has nothing but its name to be recognised by. The order inside portasSerie counts too, since the
// vectors are compared whole.
struct Caso {
    const char* nome;
    std::vector<Atributo> atributos;
    std::vector<const char*> portas;  // pastas criadas em class/tty
    bool notebookNaTomada;
    std::vector<std::string> portasSerie;
};

const Atributo kTomada[] = {{"class/power_supply/AC/type", "Mains"}, {"class/power_supply/AC/online", "1"}};
const Atributo kBateria[] = {{"class/power_supply/BAT0/type", "Battery"}, {"class/power_supply/BAT0/present", "1"}};
// The adapter is still listed here, but online is 0: finding a Mains supply is not enough, it has
// to be feeding the machine.
const Atributo kFora[] = {{"class/power_supply/AC/type", "Mains"}, {"class/power_supply/AC/online", "0"}};
// Type and present are the same as in kBateria. The scope value Device is the one thing that tells
// a mouse's battery from the computer's own.
const Atributo kMouse[] = {{"class/power_supply/hid-mouse/type", "Battery"},
                           {"class/power_supply/hid-mouse/present", "1"},
                           {"class/power_supply/hid-mouse/scope", "Device"}};

// Spans let arrays of two and three attributes share one list. The copied pointers refer to string
// literals, so they stay valid for as long as the cases do.
std::vector<Atributo> juntar(std::initializer_list<std::span<const Atributo>> partes) {
    std::vector<Atributo> todos;
    for (std::span<const Atributo> p : partes) todos.insert(todos.end(), p.begin(), p.end());
    return todos;
}

TEST(RiscosDeTerra, ArvoresDoSysfs) {
    const Caso casos[] = {
        {"notebook na tomada", juntar({kTomada, kBateria}), {}, true, {}},
        {"mesa com mouse sem fio na tomada", juntar({kTomada, kMouse}), {}, false, {}},
        {"notebook e mouse na tomada", juntar({kTomada, kBateria, kMouse}), {}, true, {}},
        {"notebook na bateria", juntar({kFora, kBateria}), {}, false, {}},
        {"mesa na tomada", juntar({kTomada}), {}, false, {}},
        {"portas da placa, do Bluetooth e de adaptadores", {}, {"ttyUSB0", "ttyS0", "rfcomm0", "ttyACM1", "tty1"},
         false, {"ttyACM1", "ttyUSB0"}},
    };
    for (const Caso& c : casos) {
        // Each case gets a random folder name, so files from another case or run do not mix into
        // its tree.
        const fs::path raiz = fs::temp_directory_path() / ("ondaris_terra_" + std::to_string(std::random_device{}()));
        ::setenv("ONDARIS_SYSFS", raiz.c_str(), 1);
        for (const Atributo& a : c.atributos) {
            // The stream does not create missing folders, so the parent has to exist before the
            // file is opened.
            fs::create_directories((raiz / a.caminho).parent_path());
            // The temporary stream closes at the end of this statement, so the text is on disk
            // before the check reads it.
            std::ofstream(raiz / a.caminho) << a.valor << '\n';
        }
        for (const char* p : c.portas) fs::create_directories(raiz / "class/tty" / p);
        const tela::RiscosDeTerra r = tela::verificarRiscosDeTerra();
        EXPECT_EQ(r.notebookNaTomada, c.notebookNaTomada) << c.nome;
        // ttyUSB0 is created before ttyACM1 but expected after it: the answer comes in name order,
        // without ttyS0, rfcomm0 and tty1.
        EXPECT_EQ(r.portasSerie, c.portasSerie) << c.nome;
        std::error_code ec;
        // With the error code, a failed clean-up does not throw and end the remaining cases.
        fs::remove_all(raiz, ec);
    }
    // Árvore que não se lê: nada a avisar.
    ::setenv("ONDARIS_SYSFS", "/nao/existe/sys", 1);
    const tela::RiscosDeTerra r = tela::verificarRiscosDeTerra();
    EXPECT_FALSE(r.notebookNaTomada);
    EXPECT_TRUE(r.portasSerie.empty());
    ::unsetenv("ONDARIS_SYSFS");
}

}  // namespace
