#include "plataforma/portas_seriais.h"

#include <algorithm>
#include <system_error>

#include "plataforma/sysfs_linux.h"

namespace plataforma {

namespace {

constexpr int kNiveisAteOProduto = 4;  // porta, interface, aparelho USB e uma folga

// O "product" do aparelho USB acima da porta: sobe a partir do "device" dela.
std::string produtoDaPorta(const std::filesystem::path& porta, const std::filesystem::path& raiz) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::canonical(porta / "device", ec);
    if (ec) return {};
    const std::filesystem::path topo = std::filesystem::canonical(raiz, ec);
    for (int i = 0; i < kNiveisAteOProduto && !ec && p.has_relative_path() && p != topo; ++i) {
        const std::string produto = sysfs::atributo(p / "product");
        if (!produto.empty()) return produto;
        p = p.parent_path();
    }
    return {};
}

}  // namespace

std::vector<std::string> adaptadoresSeriaisUsb() {
    const std::filesystem::path raiz = sysfs::raiz();
    std::vector<std::string> portas;
    std::error_code ec;
    std::filesystem::directory_iterator it(raiz / "class" / "tty", ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string nome = it->path().filename().string();
        if (nome.starts_with("ttyUSB") || nome.starts_with("ttyACM")) portas.push_back(nome);
    }
    std::sort(portas.begin(), portas.end());
    std::vector<std::string> nomes;
    for (const std::string& porta : portas) {
        const std::string produto = produtoDaPorta(raiz / "class" / "tty" / porta, raiz);
        nomes.push_back(produto.empty() ? porta : produto);
    }
    return nomes;
}

}  // namespace plataforma
