// Alimentação e adaptadores seriais lidos de um /sys falso (ONDARIS_SYSFS).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "plataforma/alimentacao.h"
#include "plataforma/portas_seriais.h"

namespace fs = std::filesystem;

namespace {

// Builds a private tree in the temporary folder and points the readers at it through the
// environment variable. It is set before the test body runs and cleared afterwards, so later tests
// see the real one.
struct SysfsFalso : testing::Test {
    fs::path raiz = fs::temp_directory_path() / ("ondaris_sysfs_" + std::to_string(std::random_device{}()));

    SysfsFalso() { ::setenv("ONDARIS_SYSFS", raiz.c_str(), 1); }
    ~SysfsFalso() override {
        ::unsetenv("ONDARIS_SYSFS");
        // The error-code form doesn't throw, which matters in a destructor.
        std::error_code ec;
        fs::remove_all(raiz, ec);
    }

    // Writes one attribute file with a trailing newline, creating its folders on demand; a second
    // call replaces the value.
    void atributo(const fs::path& relativo, const std::string& valor) {
        fs::create_directories((raiz / relativo).parent_path());
        std::ofstream(raiz / relativo) << valor << '\n';
    }
    void fonte(const std::string& nome, const std::string& tipo, const std::string& chave, const std::string& valor) {
        atributo(fs::path("class/power_supply") / nome / "type", tipo);
        atributo(fs::path("class/power_supply") / nome / chave, valor);
    }
};

TEST_F(SysfsFalso, NaTomadaSoComFonteExternaLigadaEBateriaPresente) {
    EXPECT_FALSE(plataforma::lerAlimentacao().naTomada);  // sem /sys/class/power_supply
    fonte("AC", "Mains", "online", "0");
    fonte("BAT0", "Battery", "present", "1");
    // This USB source is online while the mains adapter is off, and the result must still be "not
    // plugged in".
    fonte("ucsi-source-psy-USBC000:001", "USB", "online", "1");
    plataforma::Alimentacao a = plataforma::lerAlimentacao();
    EXPECT_FALSE(a.naTomada);
    EXPECT_TRUE(a.temBateria);
    fonte("AC", "Mains", "online", "1");
    fonte("BAT0", "Battery", "present", "0");
    a = plataforma::lerAlimentacao();
    EXPECT_TRUE(a.naTomada);
    EXPECT_FALSE(a.temBateria);
    // Three states are told apart: "1" is present, "0" is absent, and a missing attribute counts
    // as present.
    fs::remove(raiz / "class/power_supply/BAT0/present");  // sem o atributo: listada conta como presente
    EXPECT_TRUE(plataforma::lerAlimentacao().temBateria);
}

// O "device" de uma porta USB aponta para a interface do aparelho; o nome vem da porta.
TEST_F(SysfsFalso, PortasSeriaisUsbPeloNomeEmOrdemDeBytes) {
    EXPECT_TRUE(plataforma::portasSeriaisUsb().empty());
    // Just the ttyUSB and ttyACM names are expected back; the others are serial or terminal
    // devices that don't come from a USB adapter.
    for (const char* nome : {"ttyUSB10", "ttyS0", "ttyUSB2", "rfcomm0", "tty1", "ttyACM0"})
        fs::create_directories(raiz / "class/tty" / nome);
    const fs::path interface = raiz / "devices/pci0/usb1/1-1/1-1:1.0/ttyUSB2";
    fs::create_directories(interface);
    atributo("devices/pci0/usb1/1-1/product", "FT232R USB UART");
    fs::create_directory_symlink(interface, raiz / "class/tty/ttyUSB2/device");
    // Byte order puts ttyUSB10 before ttyUSB2, because "1" sorts below "2". The product text
    // doesn't appear.
    EXPECT_EQ(plataforma::portasSeriaisUsb(), (std::vector<std::string>{"ttyACM0", "ttyUSB10", "ttyUSB2"}));
}

}  // namespace
