// Alarme, busca de falhas e vigia: o pouco que a aplicação usa deles.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <future>
#include <string>

#include "analise/medidas/buscador.h"
#include "analise/medidas/som_do_alarme.h"
#include "plataforma/som.h"
#include "testes/tela/app_teste.h"

namespace {

std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t i) {
    // WAVE numbers are little-endian. The top byte is widened to 32 bits unsigned before the
    // shift, because a byte of 128 or more shifted by 24 would not fit in a signed int.
    return b[i] | (b[i + 1] << 8) | (b[i + 2] << 16) | (static_cast<std::uint32_t>(b[i + 3]) << 24);
}
std::uint16_t u16(const std::vector<std::uint8_t>& b, std::size_t i) {
    return static_cast<std::uint16_t>(b[i] | (b[i + 1] << 8));
}
std::int16_t amostra(const std::vector<std::uint8_t>& b, std::size_t i) {
    // The samples start after the 44-byte header and take two bytes each.
    return static_cast<std::int16_t>(u16(b, 44 + 2 * i));
}

TEST(SomDoAlarme, CabecalhoWave) {
    const std::vector<std::uint8_t>& w = tela::wavDoAlarme();
    // 0.4 s at 22050 samples/s is 8820 samples, or 17640 bytes; adding the 44 header bytes gives
    // 17684. The RIFF size leaves out its own first 8 bytes, hence 17676.
    ASSERT_EQ(w.size(), 17684u);
    EXPECT_EQ(std::string(w.begin(), w.begin() + 4), "RIFF");
    EXPECT_EQ(u32(w, 4), 17676u);
    EXPECT_EQ(std::string(w.begin() + 8, w.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(u32(w, 16), 16u);
    EXPECT_EQ(u16(w, 20), 1);      // PCM
    EXPECT_EQ(u16(w, 22), 1);      // mono
    EXPECT_EQ(u32(w, 24), 22050u);
    // Bytes per second: 22050 samples of 2 bytes each.
    EXPECT_EQ(u32(w, 28), 44100u);
    EXPECT_EQ(u16(w, 32), 2);
    EXPECT_EQ(u16(w, 34), 16);
    EXPECT_EQ(std::string(w.begin() + 36, w.begin() + 40), "data");
    EXPECT_EQ(u32(w, 40), 17640u);
    EXPECT_EQ(&w, &tela::wavDoAlarme());  // montado uma vez
}

TEST(SomDoAlarme, DoisTonsComRampas) {
    const std::vector<std::uint8_t>& w = tela::wavDoAlarme();
    // Cada tom começa do silêncio, sobe em 200 amostras e não passa de 14000.
    for (std::size_t inicio : {std::size_t{0}, std::size_t{4410}}) {
        // The second tone starts at sample 4410, which is 0.2 s * 22050. Starting each tone at
        // zero avoids a click.
        EXPECT_EQ(amostra(w, inicio), 0);
        int maior = 0;
        for (std::size_t i = inicio; i < inicio + 200; ++i) maior = std::max(maior, std::abs(amostra(w, i)));
        EXPECT_LT(maior, 14000);
    }
    int maior = 0;
    for (std::size_t i = 0; i < 8820; ++i) maior = std::max(maior, std::abs(amostra(w, i)));
    EXPECT_LE(maior, 14000);
    // The lower bound matters as much as the ceiling: without it, a silent or very weak sound
    // would pass.
    EXPECT_GT(maior, 13900);
    // A frequência pelas trocas de sinal: 0,2 s de 1175 Hz e depois 0,2 s de 880 Hz.
    auto trocas = [&](std::size_t de, std::size_t ate) {
        int n = 0;
        // Counts each change between negative and non-negative; zero counts as non-negative.
        for (std::size_t i = de + 1; i < ate; ++i) n += (amostra(w, i - 1) < 0) != (amostra(w, i) < 0);
        return n;
    };
    // A sine changes sign twice per cycle, so 1175 Hz for 0.2 s gives 470 changes and 880 Hz gives
    // 352. The tolerance of 3 covers the ends of each stretch.
    EXPECT_NEAR(trocas(0, 4410), 2 * 1175 * 0.2, 3);
    EXPECT_NEAR(trocas(4410, 8820), 2 * 880 * 0.2, 3);
}

TEST(SomDoAlarme, BytesQueNaoSaoWaveDaoMotivo) {
    std::string erro;
    // The tag is right but six bytes cannot hold a header, so the call must return false and give
    // a reason.
    EXPECT_FALSE(plataforma::tocarWav({'R', 'I', 'F', 'F', 0, 0}, erro));
    EXPECT_EQ(erro.rfind("o som não é um WAVE legível", 0), 0u) << erro;
}

TEST(Buscador, LimparSobeAGeracaoEDescartaOResultado) {
    nucleo::Buscador b;
    b.canal = 2;
    b.trecho = 100;
    b.feito.pronto = true;
    b.feito.trecho = 100;
    b.varreduraDePulsos = std::make_unique<nucleo::Tendencia>(2, 1);
    b.limpar();
    // The generation goes up instead of back to zero, so a result from before the clearing can be
    // told from a new one.
    EXPECT_EQ(b.geracao, 1);
    EXPECT_EQ(b.canal, -1);
    EXPECT_EQ(b.trecho, nucleo::kSemTrecho);
    EXPECT_FALSE(b.feito.pronto);
    EXPECT_EQ(b.feito.trecho, nucleo::kSemTrecho);
    EXPECT_FALSE(b.varreduraDePulsos);
}

TEST(Buscador, DestruirEsperaABuscaEmAndamento) {
    bool terminou = false;
    {
        nucleo::Buscador b;
        // A deferred task runs only when someone waits for it or asks for its result, and the
        // future's own destructor would not run it. The flag therefore proves that the Buscador's
        // destructor waits.
        b.tarefa = std::async(std::launch::deferred, [&] {
            terminou = true;
            return nucleo::Buscador::Feito{};
        });
    }
    EXPECT_TRUE(terminou);
}

TEST(Vigia, ParaComMotivoNaMensagemESoQuandoExiste) {
    PastaDoApp pasta;
    tela::App app(pasta.opcoes(), {nullptr, nullptr});
    // With no watch armed, stopping must stay silent even when a reason is given.
    app.pararVigia("o sinal mudou");
    EXPECT_TRUE(app.textoMensagem.empty());

    // Stopping destroys the watch, so each scenario arms a new one. It takes the current profile
    // name and an enabled channel, so that passoVigia finds no reason to stop until the test
    // creates one.
    auto armar = [&] {
        app.vigia = std::make_unique<tela::Vigia>();
        app.vigia->nomeDoPerfil = app.perfil.nome;
        app.vigia->canal = 0;
        app.perfil.canais[0].ligado = true;
    };
    armar();
    app.passoVigia();
    EXPECT_TRUE(app.vigia);
    app.perfil.nome = "outro";
    app.passoVigia();
    EXPECT_FALSE(app.vigia);
    EXPECT_EQ(app.textoMensagem, "Vigia parado: o perfil mudou");
    EXPECT_TRUE(app.mensagemDeErro);

    // The new watch takes the name "outro", so the profile no longer differs and the stopped
    // capture is the only reason left.
    armar();
    app.rodando = false;
    app.passoVigia();
    EXPECT_EQ(app.textoMensagem, "Vigia parado: a captura parou");

    armar();
    app.pararVigia("");
    EXPECT_FALSE(app.vigia);
    EXPECT_EQ(app.textoMensagem, "Vigia parado: a captura parou");  // sem motivo, sem mensagem nova
}

}  // namespace
