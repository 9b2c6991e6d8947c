#pragma once
#include <filesystem>
#include <string>

#include "plataforma/imagem.h"

namespace tela {

// Grava a imagem como PNG de 24 bits pela gravação atômica dos arquivos: numa falha o
// arquivo que já existia fica. Cria a pasta que faltar. Falso com o motivo.
bool gravarPng(const std::filesystem::path& caminho, const plataforma::ImagemRgb& imagem, std::string& erro);

// Grava o quadro que acabou de ser desenhado (antes de apresentar) como PNG de
// 24 bits do tamanho da área de desenho. Cria a pasta que faltar. Falso quando
// não há quadro ou o arquivo não pôde ser gravado.
bool salvarTelaPng(const std::filesystem::path& arquivo);

}  // namespace tela
