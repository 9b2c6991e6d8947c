// "pedido.txt" do monitor: a imagem pedida fica sempre na pasta do monitor e é um ".png".
#include <string>

#include "tela/automacao.h"
#include "testes/fuzz/entrada.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t n) {
    using fuzz::exigir;
    fuzz::gravar(dados, n, "pedido.txt");
    const tela::PedidoDeImagem pedido = tela::lerPedido(fuzz::pastaDoProcesso());
    exigir(!std::filesystem::exists(fuzz::pastaDoProcesso() / "pedido.txt"));
    exigir(pedido.imagem.empty() || pedido.recusa.empty());
    if (pedido.imagem.empty()) return 0;
    exigir(pedido.imagem.parent_path() == fuzz::pastaDoProcesso());
    const std::string nome = pedido.imagem.filename().string();
    exigir(nome.size() > 4 && nome.find('/') == std::string::npos);
    return 0;
}
