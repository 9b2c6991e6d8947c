/*
 * Finds a loaded vehicle by its exact folder, or gives null for an empty or unknown one; the
 * pointer lasts only until veiculos changes.
 */
#include "tela/app.h"

namespace tela {

const nucleo::Veiculo* App::veiculoDaPasta(const std::filesystem::path& pasta) const {
    if (pasta.empty()) return nullptr;
    for (const nucleo::Veiculo& v : veiculos) {
        if (v.pasta == pasta) return &v;
    }
    return nullptr;
}

}  // namespace tela
