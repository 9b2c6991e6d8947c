#include "plataforma/alimentacao.h"

#include <system_error>

#include "plataforma/sysfs_linux.h"

namespace plataforma {

Alimentacao lerAlimentacao() {
    Alimentacao a;
    std::error_code ec;
    std::filesystem::directory_iterator it(sysfs::raiz() / "class" / "power_supply", ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string tipo = sysfs::atributo(it->path() / "type");
        if (tipo == "Mains" && sysfs::atributo(it->path() / "online") == "1") a.naTomada = true;
        // Sem o atributo "present" a bateria listada conta como presente; as de escopo
        // "Device" são de aparelhos sem fio (mouse, teclado, fone), não do computador.
        if (tipo == "Battery" && sysfs::atributo(it->path() / "present") != "0" &&
            sysfs::atributo(it->path() / "scope") != "Device") {
            a.temBateria = true;
        }
    }
    return a;
}

}  // namespace plataforma
