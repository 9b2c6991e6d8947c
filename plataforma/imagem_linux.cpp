#include "plataforma/imagem.h"

#include <algorithm>
#include <climits>
#include <array>
#include <cstdint>
#include <system_error>
#include <vector>

#include <GL/gl.h>

#include "plataforma/arquivos.h"

#include <stb/stb_image.h>
// O codificador do stb fica só aqui, com ligação interna.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace plataforma {

namespace {

struct PixelsDoStb {
    stbi_uc* p = nullptr;
    ~PixelsDoStb() { stbi_image_free(p); }
};

// Num eixo de `entrada` pixels reduzido a `saida`, um pixel de entrada i cobre
// [i * saida, (i + 1) * saida) em unidades nas quais um pixel de saída mede `entrada`.
std::uint64_t parteComum(int i, int j, int entrada, int saida) {
    const std::uint64_t inicio = std::max(std::uint64_t(i) * saida, std::uint64_t(j) * entrada);
    const std::uint64_t fim = std::min(std::uint64_t(i + 1) * saida, std::uint64_t(j + 1) * entrada);
    return fim > inicio ? fim - inicio : 0;
}

// Pixels de entrada de um pixel de saída: o primeiro e o último com as partes que cobrem;
// os do meio cobrem `saida` unidades cada.
struct Faixa {
    int primeiro = 0, ultimo = 0;
    std::uint64_t pesoPrimeiro = 0, pesoUltimo = 0;
};

std::vector<Faixa> faixas(int entrada, int saida) {
    std::vector<Faixa> f(static_cast<std::size_t>(saida));
    for (int j = 0; j < saida; ++j) {
        Faixa& x = f[static_cast<std::size_t>(j)];
        x.primeiro = int(std::uint64_t(j) * entrada / saida);
        x.ultimo = int((std::uint64_t(j + 1) * entrada - 1) / saida);
        x.pesoPrimeiro = parteComum(x.primeiro, j, entrada, saida);
        x.pesoUltimo = parteComum(x.ultimo, j, entrada, saida);
    }
    return f;
}

// Redução por média de área, em inteiros, com a cor pesada pelo alfa. Cada pixel de
// entrada entra uma vez em cada pixel de saída que toca (no máximo quatro), então o custo segue
// os pixels da entrada, seja qual for a proporção entre os lados. Canais de 1 a 4: cinza,
// cinza e alfa, RGB, RGBA.
template <int Canais>
void reduzirPorArea(const stbi_uc* pixels, int w, int h, ImagemRgba& saida) {
    constexpr bool temAlfa = Canais == 2 || Canais == 4;
    constexpr int cores = Canais >= 3 ? 3 : 1;
    constexpr int somas = cores + (temAlfa ? 1 : 0);  // cor x alfa de cada cor, e o alfa
    using Somas = std::array<std::uint64_t, somas>;
    const int W = saida.largura, H = saida.altura;
    const auto juntar = [](Somas& s, const stbi_uc* p, std::uint64_t peso) {
        const std::uint64_t a = temAlfa ? p[Canais - 1] : 1;
        for (int k = 0; k < cores; ++k) s[k] += p[k] * a * peso;
        if constexpr (temAlfa) s[cores] += a * peso;
    };
    const std::vector<Faixa> colunas = faixas(w, W);
    const std::vector<Faixa> linhas = faixas(h, H);
    std::vector<Somas> atual(static_cast<std::size_t>(W));
    const std::uint64_t area = std::uint64_t(w) * std::uint64_t(h);
    for (int Y = 0; Y < H; ++Y) {
        const Faixa& fy = linhas[std::size_t(Y)];
        std::fill(atual.begin(), atual.end(), Somas{});
        for (int y = fy.primeiro; y <= fy.ultimo; ++y) {
            const std::uint64_t pesoY = y == fy.primeiro ? fy.pesoPrimeiro : y == fy.ultimo ? fy.pesoUltimo : H;
            const stbi_uc* p = pixels + std::size_t(y) * std::size_t(w) * Canais;
            for (int X = 0; X < W; ++X) {
                const Faixa& fx = colunas[std::size_t(X)];
                Somas s{};
                juntar(s, p + std::size_t(fx.primeiro) * Canais, fx.pesoPrimeiro);
                if (fx.ultimo > fx.primeiro) {
                    Somas meio{};
                    for (int x = fx.primeiro + 1; x < fx.ultimo; ++x) juntar(meio, p + std::size_t(x) * Canais, 1);
                    for (int k = 0; k < somas; ++k) s[k] += meio[k] * std::uint64_t(W);
                    juntar(s, p + std::size_t(fx.ultimo) * Canais, fx.pesoUltimo);
                }
                for (int k = 0; k < somas; ++k) atual[std::size_t(X)][k] += s[k] * pesoY;
            }
        }
        std::uint8_t* d = saida.bytes.data() + std::size_t(Y) * std::size_t(W) * 4;
        for (int X = 0; X < W; ++X, d += 4) {
            const Somas& s = atual[std::size_t(X)];
            const std::uint64_t peso = temAlfa ? s[cores] : area;  // soma dos pesos de cada cor
            for (int k = 0; k < 3; ++k) {
                const std::uint64_t cor = s[cores == 3 ? k : 0];
                d[k] = peso > 0 ? std::uint8_t((cor + peso / 2) / peso) : 0;
            }
            d[3] = temAlfa ? std::uint8_t((s[cores] + area / 2) / area) : 255;
        }
    }
}

void reduzir(const stbi_uc* pixels, int w, int h, int canais, ImagemRgba& saida) {
    switch (canais) {
        case 1: reduzirPorArea<1>(pixels, w, h, saida); break;
        case 2: reduzirPorArea<2>(pixels, w, h, saida); break;
        case 3: reduzirPorArea<3>(pixels, w, h, saida); break;
        default: reduzirPorArea<4>(pixels, w, h, saida); break;
    }
}

void acrescentar(void* contexto, void* dados, int tamanho) {
    static_cast<std::string*>(contexto)->append(static_cast<const char*>(dados), static_cast<std::size_t>(tamanho));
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

bool lerImagem(const std::filesystem::path& caminho, int ladoMaximo, ImagemRgba& imagem, std::string& erro,
               std::int64_t maximoDePixels) {
    // Só de arquivo comum, como os textos: um FIFO no lugar da imagem não trava a leitura.
    std::string bytes;
    std::string motivo;
    if (!lerArquivoComum(caminho, limiteDeImagem, bytes, motivo) || bytes.size() > std::size_t(INT_MAX)) {
        erro = "não foi possível abrir a imagem";
        return false;
    }
    if (!tabelasDeHuffmanNoLimite(bytes)) {
        erro = "imagem danificada ou num formato desconhecido";
        return false;
    }
    const auto* dados = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int tamanho = static_cast<int>(bytes.size());
    int w = 0, h = 0, canais = 0;
    const bool conhecida = stbi_info_from_memory(dados, tamanho, &w, &h, &canais) && w > 0 && h > 0;
    const bool cabe = conhecida && std::int64_t(w) * h <= maximoDePixels;
    PixelsDoStb px;
    // Nos canais do próprio arquivo: RGB não ganha um alfa só para ser reduzido.
    if (cabe) px.p = stbi_load_from_memory(dados, tamanho, &w, &h, &canais, 0);
    if (conhecida && !cabe) {
        erro = "imagem grande demais";
        return false;
    }
    if (!px.p || w <= 0 || h <= 0 || canais < 1 || canais > 4) {
        erro = "imagem danificada ou num formato desconhecido";
        return false;
    }

    const Medidas m = medidasReduzidas(w, h, ladoMaximo);
    ImagemRgba saida;
    saida.largura = m.largura;
    saida.altura = m.altura;
    saida.bytes.resize(std::size_t(m.largura) * m.altura * 4);
    if (m.largura == w && m.altura == h && canais == 4) {
        std::copy(px.p, px.p + saida.bytes.size(), saida.bytes.begin());
    } else {
        // Do mesmo tamanho a média de área só completa os canais (cinza repetido, alfa 255).
        reduzir(px.p, w, h, canais, saida);
    }
    imagem = std::move(saida);
    return true;
}

bool codificarPng(const ImagemRgb& imagem, std::string& png, std::string& erro) {
    if (imagem.largura <= 0 || imagem.altura <= 0 ||
        imagem.bytes.size() != std::size_t(imagem.largura) * imagem.altura * 3) {
        erro = "imagem vazia";
        return false;
    }
    png.clear();
    if (!stbi_write_png_to_func(acrescentar, &png, imagem.largura, imagem.altura, 3, imagem.bytes.data(),
                                imagem.largura * 3)) {
        erro = "não foi possível codificar o PNG";
        return false;
    }
    return true;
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
