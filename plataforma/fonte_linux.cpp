#include "plataforma/fonte.h"

#include <system_error>

#include "imgui.h"

namespace plataforma {

namespace {

// Pares de início e fim, terminados em 0; o atlas guarda o ponteiro.
constexpr ImWchar faixas[] = {
    0x0020, 0x017F,  // latim básico, latim-1 e latim estendido A
    0x0370, 0x03FF,  // grego (Ω, θ, π, µ)
    0x2000, 0x206F,  // pontuação: travessão, "•", "…"
    0x2070, 0x209F,  // sobrescritos e subscritos
    0x20A0, 0x20CF,  // moedas
    0x2100, 0x214F,  // símbolos de letras
    0x2190, 0x21FF,  // setas
    0x2200, 0x22FF,  // operadores: "−", "≈", "≠", "≤", "≥"
    0x2300, 0x23FF,  // técnicos
    0x25A0, 0x25FF,  // formas geométricas
    0x2600, 0x26FF,  // símbolos diversos (⚠)
    0x2700, 0x27BF,  // marcas (✓, ✗)
    0,
};

}  // namespace

std::filesystem::path arquivoDaFonte(bool negrito) {
    static const char* const pastas[] = {
        "/usr/share/fonts/truetype/dejavu",
        "/usr/share/fonts/dejavu",
        "/usr/share/fonts/TTF",
        "/usr/local/share/fonts",
    };
    const char* nome = negrito ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    for (const char* pasta : pastas) {
        std::filesystem::path p = std::filesystem::path(pasta) / nome;
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return {};
}

ImFont* carregarFonte(ImFontAtlas& atlas, const std::filesystem::path& arquivo, float tamanhoPx) {
    std::error_code ec;
    if (arquivo.empty() || !std::filesystem::is_regular_file(arquivo, ec)) return nullptr;
    return atlas.AddFontFromFileTTF(arquivo.c_str(), tamanhoPx, nullptr, faixas);
}

FontesDaInterface carregarFontes(ImFontAtlas& atlas, float tamanhoPx) {
    FontesDaInterface f;
    f.regular = carregarFonte(atlas, arquivoDaFonte(false), tamanhoPx);
    if (!f.regular) f.regular = atlas.AddFontDefault();
    f.negrito = carregarFonte(atlas, arquivoDaFonte(true), tamanhoPx);
    if (!f.negrito) f.negrito = f.regular;
    return f;
}

}  // namespace plataforma
