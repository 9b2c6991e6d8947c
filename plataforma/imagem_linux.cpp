#include "plataforma/imagem.h"

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <fstream>
#include <system_error>

#include <GL/gl.h>

// As implementações do stb ficam só aqui, com ligação interna.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#define STB_IMAGE_RESIZE_STATIC
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb/stb_image_resize.h>

namespace plataforma {

namespace {

// Acima disso a imagem decodificada passaria de 512 MiB em RGBA.
constexpr std::int64_t maximoDePixels = std::int64_t(1) << 27;

struct PixelsDoStb {
    stbi_uc* p = nullptr;
    ~PixelsDoStb() { stbi_image_free(p); }
};

void acrescentar(void* contexto, void* dados, int tamanho) {
    auto* saida = static_cast<std::vector<std::uint8_t>*>(contexto);
    const auto* b = static_cast<const std::uint8_t*>(dados);
    saida->insert(saida->end(), b, b + tamanho);
}

}  // namespace

Medidas medidasReduzidas(int largura, int altura, int limite) {
    const int maior = std::max(largura, altura);
    if (maior <= limite || maior <= 0) return {largura, altura};
    const auto reduzir = [&](int lado) {
        return std::max(1, int(std::int64_t(lado) * limite / maior));
    };
    return {reduzir(largura), reduzir(altura)};
}

bool lerImagem(const std::filesystem::path& caminho, int ladoMaximo, ImagemRgba& imagem, std::string& erro) {
    std::FILE* f = std::fopen(caminho.c_str(), "rb");
    if (!f) {
        erro = "não foi possível abrir a imagem";
        return false;
    }
    int w = 0, h = 0, canais = 0;
    const bool conhecida = stbi_info_from_file(f, &w, &h, &canais) && w > 0 && h > 0;
    const bool cabe = conhecida && std::int64_t(w) * h <= maximoDePixels;
    PixelsDoStb px;
    if (cabe) px.p = stbi_load_from_file(f, &w, &h, &canais, 4);
    std::fclose(f);
    if (conhecida && !cabe) {
        erro = "imagem grande demais";
        return false;
    }
    if (!px.p || w <= 0 || h <= 0) {
        erro = "imagem danificada ou num formato desconhecido";
        return false;
    }

    const Medidas m = medidasReduzidas(w, h, ladoMaximo);
    ImagemRgba saida;
    saida.largura = m.largura;
    saida.altura = m.altura;
    saida.bytes.resize(std::size_t(m.largura) * m.altura * 4);
    if (m.largura == w && m.altura == h) {
        std::copy(px.p, px.p + saida.bytes.size(), saida.bytes.begin());
    } else if (!stbir_resize_uint8_generic(px.p, w, h, 0, saida.bytes.data(), m.largura, m.altura, 0, 4, 3, 0,
                                           STBIR_EDGE_CLAMP, STBIR_FILTER_BOX, STBIR_COLORSPACE_LINEAR,
                                           nullptr)) {
        erro = "não foi possível reduzir a imagem";
        return false;
    }
    imagem = std::move(saida);
    return true;
}

bool gravarPng(const std::filesystem::path& caminho, const ImagemRgb& imagem, std::string& erro) {
    if (imagem.largura <= 0 || imagem.altura <= 0 ||
        imagem.bytes.size() != std::size_t(imagem.largura) * imagem.altura * 3) {
        erro = "imagem vazia";
        return false;
    }
    std::vector<std::uint8_t> png;
    if (!stbi_write_png_to_func(acrescentar, &png, imagem.largura, imagem.altura, 3, imagem.bytes.data(),
                                imagem.largura * 3)) {
        erro = "não foi possível codificar o PNG";
        return false;
    }
    // Um arquivo ".tmp" ao lado troca o antigo só quando está completo.
    std::filesystem::path temporario = caminho;
    temporario += ".tmp";
    const bool gravado = [&] {
        std::ofstream saida(temporario, std::ios::binary | std::ios::trunc);
        saida.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        saida.close();
        return bool(saida);
    }();
    std::error_code ec;
    if (gravado) {
        std::filesystem::rename(temporario, caminho, ec);
        if (!ec) return true;
    }
    std::filesystem::remove(temporario, ec);
    erro = "não foi possível gravar o arquivo";
    return false;
}

void* criarTextura(const ImagemRgba& imagem) {
    if (imagem.largura <= 0 || imagem.altura <= 0 ||
        imagem.bytes.size() != std::size_t(imagem.largura) * imagem.altura * 4)
        return nullptr;
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
    }
    GLint anterior = 0, alinhamento = 4;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &anterior);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alinhamento);
    GLuint id = 0;
    glGenTextures(1, &id);
    if (id == 0) return nullptr;
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, imagem.largura, imagem.altura, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 imagem.bytes.data());
    const bool ok = glGetError() == GL_NO_ERROR;
    glPixelStorei(GL_UNPACK_ALIGNMENT, alinhamento);
    glBindTexture(GL_TEXTURE_2D, GLuint(anterior));
    if (!ok) {
        glDeleteTextures(1, &id);
        return nullptr;
    }
    return reinterpret_cast<void*>(std::uintptr_t(id));
}

void liberarTextura(void* textura) {
    if (!textura) return;
    const GLuint id = GLuint(reinterpret_cast<std::uintptr_t>(textura));
    glDeleteTextures(1, &id);
}

}  // namespace plataforma
