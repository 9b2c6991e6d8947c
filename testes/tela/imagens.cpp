/*
 * Solid-colour PNGs are written to a temporary folder, then read back as pixels or loaded as a
 * texture, and the result is compared with the known colour. The size rule is checked on its own
 * first, without touching the disk. The failure cases put sentinel values in the outputs, or a
 * file at the destination, and check that a refused operation leaves them alone. Only the texture
 * case needs a window.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "plataforma/imagem.h"
#include "tela/capturas_de_tela.h"
#include "tela/imagens.h"
#include "testes/tela/janela_de_teste.h"
#include "testes/tela/pastas_temporaria.h"

namespace fs = std::filesystem;

namespace {

// PNG de uma cor só.
fs::path pngLiso(const fs::path& arquivo, int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // Pixels are packed as three bytes each with no row padding, so a flat loop in steps of 3
    // fills the image. A failed write is reported with EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    plataforma::ImagemRgb img;
    img.largura = w;
    img.altura = h;
    img.bytes.resize(std::size_t(w) * h * 3);
    for (std::size_t i = 0; i < img.bytes.size(); i += 3) {
        img.bytes[i] = r;
        img.bytes[i + 1] = g;
        img.bytes[i + 2] = b;
    }
    std::string erro;
    EXPECT_TRUE(tela::gravarPng(arquivo, img, erro)) << erro;
    return arquivo;
}

}  // namespace

// The longer side is brought to 4096 and the other is scaled and truncated: 100 x 4096 / 4097 =
// 99.98 gives 99. A side that would truncate to 0 stays at 1, as with 5000 x 1, and images already
// within the limit are not enlarged.
TEST(Imagens, ReducaoAteOLadoMaximo) {
    const struct {
        int w, h, ew, eh;
    } casos[] = {
        {6000, 3000, 4096, 2048}, {5000, 1, 4096, 1}, {1, 8000, 1, 4096}, {4096, 4096, 4096, 4096},
        {4097, 100, 4096, 99},    {800, 600, 800, 600}, {3000, 6001, 2047, 4096},
    };
    for (const auto& c : casos) {
        const plataforma::Medidas m = plataforma::medidasReduzidas(c.w, c.h, tela::ladoMaximoDaImagem);
        EXPECT_EQ(m.largura, c.ew) << c.w << "x" << c.h;
        EXPECT_EQ(m.altura, c.eh) << c.w << "x" << c.h;
    }
}

TEST(Imagens, ImagemGrandeEhReduzidaComAsCores) {
    PastaTemporaria t;
    const fs::path arquivo = pngLiso(t.raiz / "grande.png", 6000, 3000, 200, 100, 50);
    plataforma::ImagemRgba img;
    std::string erro;
    ASSERT_TRUE(plataforma::lerImagem(arquivo, tela::ladoMaximoDaImagem, img, erro)) << erro;
    EXPECT_EQ(img.largura, 4096);
    EXPECT_EQ(img.altura, 2048);
    ASSERT_EQ(img.bytes.size(), std::size_t(4096) * 2048 * 4);
    // The three offsets are multiples of 4, so each lands on a red byte: first pixel, start of row
    // 1024, last pixel. Resampling may round colours by 1, but alpha must be exactly 255.
    for (const std::size_t i : {std::size_t(0), img.bytes.size() / 2, img.bytes.size() - 4}) {
        EXPECT_NEAR(img.bytes[i], 200, 1);
        EXPECT_NEAR(img.bytes[i + 1], 100, 1);
        EXPECT_NEAR(img.bytes[i + 2], 50, 1);
        EXPECT_EQ(img.bytes[i + 3], 255);
    }
}

TEST(Imagens, ArquivoDanificadoOuAusente) {
    PastaTemporaria t;
    gravarTexto(t.raiz / "texto.png", "isto não é uma imagem");
    const fs::path boa = pngLiso(t.raiz / "boa.png", 40, 30, 1, 2, 3);
    // PNG cortado no meio.
    const std::string inteiro = lerTexto(boa);
    gravarTexto(t.raiz / "cortada.png", inteiro.substr(0, inteiro.size() / 2));
    for (const char* nome : {"texto.png", "cortada.png", "nao_existe.png"}) {
        plataforma::ImagemRgba img;
        // The 7 is a sentinel: a failed read must not alter the caller's image.
        img.largura = 7;
        std::string erro;
        EXPECT_FALSE(plataforma::lerImagem(t.raiz / nome, 4096, img, erro)) << nome;
        EXPECT_FALSE(erro.empty());
        EXPECT_EQ(img.largura, 7);
    }
}

TEST(Imagens, TexturaNaJanela) {
    JanelaDeTeste j;
    CRIAR_JANELA_OU_PULAR(j);
    PastaTemporaria t;
    const fs::path boa = pngLiso(t.raiz / "boa.png", 40, 30, 1, 2, 3);
    gravarTexto(t.raiz / "ruim.bmp", "BM lixo");
    int w = -1, h = -1;
    void* textura = tela::carregarTextura(boa, w, h);
    ASSERT_NE(textura, nullptr);
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 30);
    // A textura desenha: o quadro mostra a cor da imagem.
    plataforma::ImagemRgb quadro;
    // A failed ASSERT in the second lambda leaves only that lambda, so the test still reaches the
    // width check that precedes the indexing.
    j.quadro(
        [&] {
            ImGui::GetBackgroundDrawList()->AddImage(textura, ImVec2(0, 0), ImVec2(40, 30));
        },
        [&] { ASSERT_TRUE(plataforma::lerTela(quadro)); });
    ASSERT_GT(quadro.largura, 10);
    EXPECT_EQ(quadro.bytes[std::size_t(10 * quadro.largura + 10) * 3], 1);
    EXPECT_EQ(quadro.bytes[std::size_t(10 * quadro.largura + 10) * 3 + 2], 3);
    tela::liberarTextura(textura);

    w = h = -1;
    EXPECT_EQ(tela::carregarTextura(t.raiz / "ruim.bmp", w, h), nullptr);
    EXPECT_EQ(tela::carregarTextura(t.raiz / "nao_existe.jpg", w, h), nullptr);
    EXPECT_EQ(w, -1);
    EXPECT_EQ(h, -1);
    tela::liberarTextura(nullptr);
}

TEST(Imagens, PngQueNaoPodeSubstituirDeixaOQueHavia) {
    PastaTemporaria t;
    const fs::path alvo = t.raiz / "ocupado.png";
    gravarTexto(alvo / "dentro.txt", "fica");
    plataforma::ImagemRgb img;
    img.largura = img.altura = 2;
    img.bytes.assign(12, 9);
    std::string erro;
    EXPECT_FALSE(tela::gravarPng(alvo, img, erro));
    EXPECT_EQ(erro, "não foi possível concluir o arquivo (é uma pasta)");
    EXPECT_EQ(lerTexto(alvo / "dentro.txt"), "fica");
    // Uma imagem sem pixels não vira arquivo.
    img.bytes.pop_back();
    // One byte was removed, leaving 11 where 2 x 2 x 3 needs 12.
    EXPECT_FALSE(tela::gravarPng(t.raiz / "torta.png", img, erro));
    EXPECT_FALSE(fs::exists(t.raiz / "torta.png"));
}
