#pragma once
#include <filesystem>

struct ImFont;
struct ImFontAtlas;

// Fontes da interface: DejaVu Sans e DejaVu Sans Bold, com os caracteres que os
// textos do programa usam (latinos acentuados, gregos, setas, "≈", "•", "µ", "°" ...).
namespace plataforma {

struct FontesDaInterface {
    ImFont* regular = nullptr;
    ImFont* negrito = nullptr;
};

// Arquivo da fonte instalada no sistema; vazio quando não há.
std::filesystem::path arquivoDaFonte(bool negrito);

// Acrescenta a fonte do arquivo ao atlas; nulo quando o arquivo não existe.
ImFont* carregarFonte(ImFontAtlas& atlas, const std::filesystem::path& arquivo, float tamanhoPx);

// As duas fontes no tamanho dado, a regular primeiro. Sem o arquivo da regular
// entra a fonte padrão da biblioteca; sem o da negrita, a regular serve as duas.
FontesDaInterface carregarFontes(ImFontAtlas& atlas, float tamanhoPx);

}  // namespace plataforma
