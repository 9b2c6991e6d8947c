// Gravação longa, referência e máscara: o que a aplicação usa deles.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "nucleo/captura.h"
#include "tela/gravacao/textos_gravacao.h"
#include "testes/tela/app_teste.h"

namespace {

using tela::App;

// Captura de 1000 amostras a 1000 amostras/s em CH1, com o perfil "Uso geral" do App.
nucleo::Captura captura(const App& app, std::uint64_t amostras = 1000) {
    // The trigger sits in the middle, so 4000 samples put it at 2000. Only channel 0 receives
    // data: a ramp that restarts every 200 samples, which makes a shifted or truncated copy easy
    // to notice.
    nucleo::Captura c;
    c.perfil = app.perfil;
    c.taxa = 1000.0;
    c.instante = 1'700'000'000.0;
    c.amostras = amostras;
    c.disparo = amostras / 2;
    c.dados[0].assign(amostras, 0);
    for (std::uint64_t i = 0; i < amostras; ++i) c.dados[0][i] = static_cast<std::uint8_t>(i % 200);
    return c;
}

void salvar(const nucleo::Captura& c, const std::filesystem::path& caminho) {
    std::string erro;
    // A failed ASSERT leaves only this helper, not the test that called it, and it needs a
    // function returning void.
    ASSERT_TRUE(nucleo::salvarCaptura(c, caminho, erro)) << erro;
}

TEST(TextosDaGravacao, DuracaoEspacoEInterrupcoes) {
    // Rounding comes before the split into minutes: 59.995 becomes 60 s and reads "1:00", never
    // "0:60". Negative time is held at zero, and 3725 s is 1 h, 2 min and 5 s.
    EXPECT_EQ(tela::textoDuracao(59.995), "1:00");
    EXPECT_EQ(tela::textoDuracao(3600.0), "1:00:00");
    EXPECT_EQ(tela::textoDuracao(-3.0), "0:00");
    EXPECT_EQ(tela::textoDuracao(3725.0), "1:02:05");
    EXPECT_EQ(tela::textoEmDisco(5'000'000), "5,0 MB");
    EXPECT_EQ(tela::textoEmDisco(25'000'000), "25 MB");
    // The unit is chosen from the byte count before rounding, so one byte short of a gigabyte
    // still reads "1000 MB". Units are decimal, and the decimal place goes away for larger numbers
    // such as 25 MB.
    EXPECT_EQ(tela::textoEmDisco(999'999'999), "1000 MB");
    EXPECT_EQ(tela::textoEmDisco(1'000'000'000), "1,0 GB");
    EXPECT_EQ(tela::textoInterrupcoes(0), "");
    EXPECT_EQ(tela::textoInterrupcoes(1), ", 1 interrupção");
    EXPECT_EQ(tela::textoInterrupcoes(3), ", 3 interrupções");
}

TEST(Referencia, HistoricoProprioComUmTrechoDeArquivo) {
    PastaDoApp pasta;
    App app(pasta.opcoes(), {nullptr, nullptr});
    const nucleo::Captura c = captura(app, 4000);
    tela::Referencia r(c, "Boa");
    EXPECT_EQ(r.nome, "Boa");
    // The capacity is a power of two: 4000 + 512 = 4512 goes up to 8192. The ten-sample case at
    // the end needs only 522 and still gets 4096, which is therefore the floor.
    EXPECT_EQ(r.historico->capacidade(), 8192u);  // 4000 + 512 passa de 4096
    ASSERT_EQ(r.historico->trechos().size(), 1u);
    EXPECT_EQ(r.historico->trechos().front().motivo, 5);
    EXPECT_EQ(r.historico->fim(), 4000u);
    EXPECT_EQ(r.disparo, 2000u);
    EXPECT_TRUE(r.perfil.canais[0].ligado);
    EXPECT_FALSE(r.perfil.canais[1].ligado);
    EXPECT_EQ(r.ajustes[0].origem, 0);
    // An origin of -1 marks a channel the reference does not have; channel 0 keeps its own index.
    EXPECT_EQ(r.ajustes[1].origem, -1);
    EXPECT_EQ(r.escalas[0].ganho, c.perfil.canais[0].escala().ganho);
    std::vector<std::uint8_t> copia;
    // Reads the whole range back, to show that the reference's own history holds the same bytes as
    // the capture.
    r.historico->copiarCanal(0, 0, 4000, copia);
    EXPECT_EQ(copia, c.dados[0]);
    EXPECT_EQ(tela::Referencia(captura(app, 10), "").historico->capacidade(), 4096u);
}

TEST(Referencia, AbrirDoArquivoOuDizerPorQueNao) {
    PastaDoApp pasta;
    App app(pasta.opcoes(), {nullptr, nullptr});
    salvar(captura(app), pasta.raiz / "Sinal_bom.vtl");
    app.abrirReferencia(pasta.raiz / "Sinal_bom.vtl");
    ASSERT_TRUE(app.referencia);
    // The name shown comes from the file name, without the extension and with the underscore
    // turned into a space.
    EXPECT_EQ(app.referencia->nome, "Sinal bom");
    EXPECT_EQ(app.geracaoReferencia, 1);
    EXPECT_TRUE(app.gruposAbertos[tela::grupoReferencia]);
    EXPECT_FALSE(app.confirmacao);

    PastaDoApp::gravar(pasta.raiz / "texto.vtl", "não é captura");
    app.abrirReferencia(pasta.raiz / "texto.vtl");
    EXPECT_EQ(app.textoMensagem.rfind("Não abriu a referência: ", 0), 0u) << app.textoMensagem;
    // A failed open leaves the previous reference in place.
    EXPECT_EQ(app.referencia->nome, "Sinal bom");

    // Uma referência provisória só é trocada depois da confirmação.
    app.definirReferencia(std::make_unique<tela::Referencia>(captura(app), "Tela"),
                          std::make_unique<nucleo::Captura>(captura(app)));
    // Because the current reference came with a capture of its own, opening another only prepares
    // a question. The name is still "Tela" until the first action runs, and then the swap also
    // drops the held capture.
    app.abrirReferencia(pasta.raiz / "Sinal_bom.vtl");
    ASSERT_TRUE(app.confirmacao);
    EXPECT_EQ(app.confirmacao->pergunta, "Trocar a referência");
    EXPECT_EQ(app.referencia->nome, "Tela");
    app.confirmacao->acao1();
    EXPECT_EQ(app.referencia->nome, "Sinal bom");
    EXPECT_FALSE(app.capturaDaReferencia);
}

TEST(Mascara, ConferenciaLimpaVoltaAoEstadoInicial) {
    tela::ConferenciaMascara c;
    // Each field is first moved away from its default, so a field that limpar forgot would show
    // up. The scale goes back to identity, gain 1 and offset 0, and the cache markers go back to
    // "nothing cached".
    c.trechoEmCache = 5;
    c.escalasEmCache[1] = {2.0, 3.0};
    c.minimo[0] = {1, 2};
    c.conferidas = 7;
    c.falhas.push_back({});
    c.limpar();
    EXPECT_EQ(c.trechoEmCache, tela::kSemTrechoEmCache);
    EXPECT_EQ(c.geracaoEmCache, -1);
    EXPECT_EQ(c.escalasEmCache[1].ganho, 1.0);
    EXPECT_EQ(c.escalasEmCache[1].deslocamento, 0.0);
    EXPECT_TRUE(c.minimo[0].empty());
    EXPECT_EQ(c.conferidas, 0u);
    EXPECT_TRUE(c.falhas.empty());
}

}  // namespace
