#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Roteiro de entrada com hora marcada das execuções sem ninguém na tela.
namespace tela {

// Um passo: "tempo acao [argumento | x y | y | resto da linha]".
struct PassoRoteiro {
    double tempo = 0.0;  // segundos depois do início
    std::string acao;
    std::string argumento;
    float x = 0.0f;
    float y = 0.0f;
};

// Uma linha por passo, na ordem do arquivo; linhas sem número e palavra no começo
// (vazias, comentários) ficam de fora. Arquivo ilegível dá lista vazia.
std::vector<PassoRoteiro> lerRoteiro(const std::filesystem::path& arquivo);
std::vector<PassoRoteiro> lerRoteiroDoTexto(std::string_view texto);

// Linha do passo no relatório: "tempo acao argumento: estado", com CR LF.
std::string linhaDoPasso(const PassoRoteiro& passo, std::string_view estado);

}  // namespace tela
