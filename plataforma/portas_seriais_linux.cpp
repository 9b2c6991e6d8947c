/*
 * Lists the tty entries in sysfs and keeps those with USB adapter names; a read error ends the
 * listing with what was gathered.
 */
#include "plataforma/portas_seriais.h"

#include <algorithm>
#include <system_error>

#include "plataforma/sysfs_linux.h"

namespace plataforma {

std::vector<std::string> portasSeriaisUsb() {
    std::vector<std::string> portas;
    std::error_code ec;
    std::filesystem::directory_iterator it(sysfs::raiz() / "class" / "tty", ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string nome = it->path().filename().string();
        if (nome.starts_with("ttyUSB") || nome.starts_with("ttyACM")) portas.push_back(nome);
    }
    // Directory order is unspecified. Byte order puts ttyUSB10 before ttyUSB2.
    std::sort(portas.begin(), portas.end());
    return portas;
}

}  // namespace plataforma
