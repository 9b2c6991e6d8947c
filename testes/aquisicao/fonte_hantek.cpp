/*
 * Checks the Hantek source against a fake DLL, by the settings it sends and the results it
 * returns. The fixture resets the fake's shared state and opens the source; a test then changes
 * that state, applies settings and reads. Block mode is checked for sizes, saturation, timeouts
 * and pacing, rolling mode for its first read, gaps and silence. The last test, outside the
 * fixture, goes through the real library lookup.
 */
#include "aquisicao/fonte_hantek.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "plataforma/relogio.h"
#include "testes/fabricante/dll_falsa.h"

namespace {

using aquisicao::Hantek;
using nucleo::AjustesAquisicao;

// With blocos set, modoRapido is 1 and the source captures block by block; with 0 it rolls
// continuously. Channels not listed stay off.
AjustesAquisicao comCanais(std::initializer_list<int> canais, bool blocos) {
    AjustesAquisicao a;
    for (int c : canais) a.canais[std::size_t(c)].ligado = 1;
    a.modoRapido = blocos ? 1 : 0;
    return a;
}

// Googletest builds a new fixture for each test, so the source is new every time, but the fake
// DLL's state outlives it. SetUp therefore resets that state before abrir, which already depends
// on it.
class FonteHantek : public ::testing::Test {
protected:
    void SetUp() override {
        dll_falsa::reiniciar();
        std::string erro;
        ASSERT_TRUE(fonte.abrir(erro)) << erro;
    }
    // The fake clocks are locals of the tests, so the pointer must be dropped here or the next
    // test would read a dead object.
    void TearDown() override { plataforma::usarRelogioFalso(nullptr); }
    void aplicar(const AjustesAquisicao& a) {
        std::string erro;
        double taxa = 0;
        // A failed ASSERT leaves this helper but not the calling test, which carries on with its
        // own checks.
        ASSERT_TRUE(fonte.aplicar(a, taxa, erro)) << erro;
        EXPECT_EQ(taxa, dll_falsa::estado().taxa);
    }
    std::string recusa(const AjustesAquisicao& a) {
        std::string erro;
        double taxa = 0;
        EXPECT_FALSE(fonte.aplicar(a, taxa, erro));
        return erro;
    }

    Hantek fonte{dll_falsa::busca()};
    aquisicao::Canais canais;
};

TEST_F(FonteHantek, AmostrasPorBloco) {
    // The request is rounded down to a multiple of 512, with 512 as the floor: 5000 holds 9 whole
    // units, so 4608. The ceiling is 65024 for one channel, 32512 for two and 16256 for three or
    // four, and a negative request takes that ceiling.
    struct Caso {
        std::initializer_list<int> canais;
        std::int32_t pedido;
        std::uint32_t esperado;
    } casos[] = {
        {{0, 1}, 5000, 4608},   {{0, 1}, 100000, 32512}, {{0, 1}, -5, 32512}, {{0, 1}, 100, 512},
        {{0, 1}, 1024, 1024},   {{0, 1, 2}, 65535, 16256}, {{1}, 65024, 65024}, {{0, 1, 2, 3}, 16384, 16256},
    };
    for (const Caso& c : casos) {
        AjustesAquisicao a = comCanais(c.canais, true);
        a.amostras = c.pedido;
        aplicar(a);
        EXPECT_EQ(dll_falsa::estado().controle.comprimento, c.esperado) << c.pedido;
    }
}

TEST_F(FonteHantek, DisparoEPosicoesNoModoBloco) {
    AjustesAquisicao a = comCanais({1, 2}, true);
    a.fonteDisparo = 3;  // desligado: vai para o mais baixo ligado
    // The level reaches the DLL as 255 minus the setting: 200 becomes 55, and -4 is first held at
    // 0 and so becomes 255. Pre-trigger 150 is held at 100, zero 300 at 255, and the edge value 7
    // becomes 1.
    a.nivelDisparo = 200;
    a.preDisparo = 150;
    a.bordaDescida = 7;
    a.canais[1].zero = 100;
    a.canais[2].zero = 300;
    a.canais[1].vdiv = 9;
    a.canais[2].acoplamento = 1;
    dll_falsa::estado().chamadas.clear();
    aplicar(a);
    const auto& e = dll_falsa::estado();
    EXPECT_EQ(e.controle.canalDisparo, 1);
    EXPECT_EQ(e.rele.canalDisparo, 1);
    EXPECT_EQ(e.controle.nivelDisparo, 55);
    EXPECT_EQ(e.controle.preDisparo, 100);
    EXPECT_EQ(e.controle.bordaDescida, 1);
    EXPECT_EQ(e.controle.mascara, 0b0110);
    EXPECT_EQ(e.rele.acoplamento[2], 1);
    EXPECT_THAT(e.chamadas, ::testing::Contains("dsoHTSetCHPos(0,9,100,1,4)"));
    EXPECT_THAT(e.chamadas, ::testing::Contains("dsoHTSetCHPos(0,7,255,2,4)"));
    EXPECT_THAT(e.chamadas, ::testing::Contains("dsoHTSetTrigerMode(0,0,1,0)"));

    a.fonteDisparo = 2;
    a.nivelDisparo = -4;
    aplicar(a);
    EXPECT_EQ(e.controle.canalDisparo, 2);
    EXPECT_EQ(e.controle.nivelDisparo, 255);
}

TEST_F(FonteHantek, RolagemUsaOAnelInteiroEOsPadroesDoDisparo) {
    AjustesAquisicao a = comCanais({0, 1, 3}, false);
    // Rolling ignores these trigger settings and the sample count. Channel 3 is on and asked for,
    // yet the trigger falls back to the lowest channel on.
    a.nivelDisparo = 10;
    a.preDisparo = 10;
    a.bordaDescida = 1;
    a.fonteDisparo = 3;
    a.amostras = 512;
    aplicar(a);
    const auto& e = dll_falsa::estado();
    EXPECT_EQ(e.controle.comprimento, 16384u);
    EXPECT_EQ(e.controle.leitura, 65536u);
    EXPECT_EQ(e.controle.nivelDisparo, 128);
    EXPECT_EQ(e.controle.preDisparo, 50);
    EXPECT_EQ(e.controle.bordaDescida, 0);
    EXPECT_EQ(e.controle.canalDisparo, 0);
    EXPECT_EQ(dll_falsa::chamadasDe("dsoHTStartCollectData").back(), "dsoHTStartCollectData(0,3)");
}

TEST_F(FonteHantek, Recusas) {
    EXPECT_EQ(recusa(AjustesAquisicao{}), "Ligue pelo menos um canal");
    AjustesAquisicao a = comCanais({0}, true);
    a.baseTempo = 36;
    EXPECT_EQ(recusa(a), "tempo/div inválido");
    a.baseTempo = 16;
    a.canais[0].vdiv = 12;
    EXPECT_EQ(recusa(a), "volt/div inválido");
    // Rolling starts the collection inside aplicar, so a failed start is already a refusal; in
    // block mode the same failure shows up in ler.
    dll_falsa::estado().falham = {"dsoHTStartCollectData"};
    EXPECT_EQ(recusa(comCanais({0}, false)), "O aparelho não iniciou a captura");
}

TEST_F(FonteHantek, BlocoLimitaAmostrasA255EPreencheOsQuatroCanais) {
    dll_falsa::estado().gerador = [](int c, std::size_t i) -> fabricante::Palavra {
        // 300 does not fit in a byte: cut off it would read 44, so the expected 255 shows that it
        // saturates.
        return i == 0 ? 300 : fabricante::Palavra(c * 10 + i % 7);
    };
    AjustesAquisicao a = comCanais({2}, true);
    a.amostras = 1024;
    aplicar(a);
    // Five stale nines per channel show that ler resizes and overwrites the buffers, those of the
    // channels that are off included.
    for (auto& c : canais) c.assign(5, 9);
    const auto r = fonte.ler(canais);
    EXPECT_EQ(r.status, aquisicao::leituraBloco);
    EXPECT_EQ(r.amostras, 1024);
    for (int c = 0; c < 4; ++c) {
        ASSERT_EQ(canais[std::size_t(c)].size(), 1024u);
        EXPECT_EQ(canais[std::size_t(c)][0], 255);
        EXPECT_EQ(canais[std::size_t(c)][3], c * 10 + 3);
    }
}

TEST_F(FonteHantek, SituacoesDoBloco) {
    aplicar(comCanais({0}, true));
    auto& e = dll_falsa::estado();
    e.consultasAtePronto = -1;
    EXPECT_EQ(fonte.ler(canais).status, aquisicao::leituraVazia);  // sem disparo em 0,5 s
    e.consultasAtePronto = 0;
    e.alemDoPedido = 8193;
    EXPECT_EQ(fonte.ler(canais).status, aquisicao::aparelhoPerdido);
    e.alemDoPedido = 0;
    e.falham = {"dsoHTStartCollectData"};
    EXPECT_EQ(fonte.ler(canais).status, aquisicao::aparelhoPerdido);
}

TEST_F(FonteHantek, LimiteDeBlocosPorSegundo) {
    plataforma::RelogioFalso relogio{100000, 0.0};
    plataforma::usarRelogioFalso(&relogio);
    AjustesAquisicao a = comCanais({0}, true);
    a.fotosPorSegundo = 5;
    aplicar(a);
    // Five blocks per second give a 200 ms period. The extra block at the start does not shift the
    // schedule: blocks come again at 100200 and 100400. The pause until 105000 spans 23 periods,
    // yet just two blocks come out at once.
    auto status = [&](std::uint64_t ms) {
        relogio.ms = ms;
        return fonte.ler(canais).status;
    };
    EXPECT_EQ(status(100000), aquisicao::leituraBloco);
    EXPECT_EQ(status(100000), aquisicao::leituraBloco);  // um período de folga
    EXPECT_EQ(status(100100), aquisicao::leituraVazia);
    EXPECT_EQ(status(100199), aquisicao::leituraVazia);
    EXPECT_EQ(status(100200), aquisicao::leituraBloco);
    EXPECT_EQ(status(100300), aquisicao::leituraVazia);
    EXPECT_EQ(status(100400), aquisicao::leituraBloco);
    // Depois de uma pausa, a agenda recomeça do agora: no máximo um bloco a mais.
    EXPECT_EQ(status(105000), aquisicao::leituraBloco);
    EXPECT_EQ(status(105000), aquisicao::leituraBloco);
    EXPECT_EQ(status(105000), aquisicao::leituraVazia);
    EXPECT_EQ(status(105200), aquisicao::leituraBloco);

    a.fotosPorSegundo = 0;
    aplicar(a);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(status(105200), aquisicao::leituraBloco);
}

TEST_F(FonteHantek, Rolagem) {
    plataforma::RelogioFalso relogio{50000, 0.0};
    plataforma::usarRelogioFalso(&relogio);
    auto& e = dll_falsa::estado();
    e.taxa = 1.0;  // anel longo: sem lacunas pelo tempo real
    // The first 30 samples are consumed without being delivered, so the next 20 start at index 30,
    // and channel 3, though off, begins at 33.
    e.rolagem = {30, 20, 0};
    e.gerador = [](int c, std::size_t i) { return fabricante::Palavra(c + i); };
    aplicar(comCanais({0, 1}, false));

    EXPECT_EQ(fonte.ler(canais).status, aquisicao::leituraVazia);  // a primeira não entrega nada
    const auto r = fonte.ler(canais);
    EXPECT_EQ(r.status, aquisicao::leituraContinua);
    ASSERT_EQ(r.amostras, 20);
    EXPECT_EQ(canais[3].size(), 20u);
    EXPECT_EQ(canais[3][0], 3 + 30);

    relogio.ms += 2000;
    EXPECT_EQ(fonte.ler(canais).status, aquisicao::leituraVazia);
    relogio.ms += 1;
    EXPECT_EQ(fonte.ler(canais).status, aquisicao::aparelhoPerdido);  // 2 s sem dados
}

TEST_F(FonteHantek, RolagemComLacunaEFalhas) {
    plataforma::RelogioFalso relogio{50000, 0.0};
    plataforma::usarRelogioFalso(&relogio);
    auto& e = dll_falsa::estado();
    e.taxa = 1e12;  // anel de nanossegundos: cada leitura acha uma volta
    e.rolagem = {5, 5, 5, 5};
    aplicar(comCanais({0}, false));
    EXPECT_EQ(fonte.ler(canais).status, aquisicao::leituraVazia);
    relogio.ms += 1;
    EXPECT_EQ(fonte.ler(canais).status, aquisicao::leituraPerdida);
    e.taxa = 1.0;
    EXPECT_EQ(fonte.ler(canais).status, aquisicao::leituraContinua);  // a lacuna é relatada uma vez

    e.falham = {"dsoHTGetRollData"};
    EXPECT_EQ(fonte.ler(canais).status, aquisicao::leituraVazia);  // falhou, mas o aparelho responde
    e.responde = false;
    EXPECT_EQ(fonte.ler(canais).status, aquisicao::aparelhoPerdido);
}

TEST_F(FonteHantek, FecharEReabrirReusamABiblioteca) {
    // Closing twice is accepted. Further down, abrir runs again with no close in between and must
    // look for the device anew instead of relying on the earlier success.
    fonte.fechar();
    fonte.fechar();
    EXPECT_STREQ(fonte.identificacao(), "");
    std::string erro;
    EXPECT_TRUE(fonte.abrir(erro));
    dll_falsa::estado().aparelhoEm = -1;
    EXPECT_FALSE(fonte.abrir(erro));
    EXPECT_EQ(erro, "aparelho não encontrado");
}

// Needs a machine where the DLL cannot be loaded. The error number depends on the system, so just
// the start of the text is compared. After the failed open the other methods still answer, with a
// refusal or a lost device.
TEST(FonteHantekSemBiblioteca, AbrirDizPorQue) {
    const auto fonte = aquisicao::criarHantek();
    std::string erro;
    EXPECT_FALSE(fonte->abrir(erro));
    EXPECT_THAT(erro, ::testing::StartsWith("não foi possível carregar a HTHardDll.dll (erro "));
    fonte->fechar();
    double taxa = 0;
    EXPECT_FALSE(fonte->aplicar(comCanais({0}, true), taxa, erro));
    aquisicao::Canais canais;
    EXPECT_EQ(fonte->ler(canais).status, aquisicao::aparelhoPerdido);
}

}  // namespace
