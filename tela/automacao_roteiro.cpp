#include "tela/automacao_roteiro.h"

#include <fstream>
#include <iterator>
#include <locale>
#include <sstream>

#include "plataforma/arquivos.h"

namespace tela {

namespace {

// Lê uma linha como fluxo de itens separados por brancos, com o ponto decimal do C.
bool lerPasso(const std::string& linha, PassoRoteiro& passo) {
    std::istringstream itens(linha);
    itens.imbue(std::locale::classic());
    if (!(itens >> passo.tempo >> passo.acao)) return false;
    if (passo.acao == "mouse") {
        itens >> passo.x >> passo.y;
    } else if (passo.acao == "roda") {
        itens >> passo.y;
    } else if (passo.acao == "texto") {
        itens >> std::ws;
        std::getline(itens, passo.argumento);
    } else {
        itens >> passo.argumento;
    }
    return true;
}

}  // namespace

std::vector<PassoRoteiro> lerRoteiroDoTexto(std::string_view texto) {
    std::vector<PassoRoteiro> passos;
    while (!texto.empty()) {
        const auto fim = texto.find('\n');
        std::string linha(texto.substr(0, fim));
        texto.remove_prefix(fim == std::string_view::npos ? texto.size() : fim + 1);
        // O arquivo é de texto: CR LF conta como um fim de linha só.
        if (!linha.empty() && linha.back() == '\r') linha.pop_back();
        PassoRoteiro passo;
        if (lerPasso(linha, passo)) passos.push_back(std::move(passo));
    }
    return passos;
}

std::vector<PassoRoteiro> lerRoteiro(const std::filesystem::path& arquivo) {
    return lerRoteiroDoTexto(plataforma::conteudoDoArquivo(arquivo, plataforma::limiteDeRoteiro));
}

std::string linhaDoPasso(const PassoRoteiro& passo, std::string_view estado) {
    std::ostringstream linha;
    linha.imbue(std::locale::classic());
    linha << passo.tempo << ' ' << passo.acao << ' ' << passo.argumento << ": " << estado << "\r\n";
    return linha.str();
}

}  // namespace tela
