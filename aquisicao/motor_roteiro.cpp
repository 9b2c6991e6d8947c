#include "aquisicao/motor_roteiro.h"

#include <fstream>

#include "nucleo/caminhos.h"

namespace motor {

bool lerRoteiro(const std::filesystem::path& caminho, Roteiro& roteiro, std::string& motivo) {
    roteiro.clear();
    std::error_code erro;
    if (!std::filesystem::is_regular_file(caminho, erro)) {
        motivo = "roteiro de abertura não encontrado: " + nucleo::caminhoParaUtf8(caminho);
        return false;
    }
    std::ifstream arquivo(caminho, std::ios::binary);
    std::string linha;
    while (arquivo && std::getline(arquivo, linha)) {
        if (!linha.empty() && linha.back() == '\r') linha.pop_back();
        if (linha.find_first_not_of(" \t") == std::string::npos) continue;
        roteiro.push_back(linha);
    }
    if (arquivo.bad() || (!arquivo.eof() && arquivo.fail())) {
        motivo = "não foi possível ler o roteiro de abertura: " + nucleo::caminhoParaUtf8(caminho);
        roteiro.clear();
        return false;
    }
    return true;
}

}  // namespace motor
