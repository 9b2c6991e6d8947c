// A referência e o teste com máscara na App: o corte da tela, o diálogo de salvar, a
// escrita que falha, o descarte, a máscara da tela, o passo no tique e os ajustes dela.
#include <gtest/gtest.h>

#include <imgui.h>

#include <string>

#include "nucleo/captura.h"
#include "plataforma/relogio.h"
#include "tela/gravacao/mascara.h"
#include "tela/gravacao/referencia.h"
#include "tela/osciloscopio/atalhos.h"
#include "testes/tela/app_sinal_teste.h"
#include "testes/tela/historico_sintetico.h"
#include "testes/tela/imgui_sem_janela.h"
#include "veiculos/anotacao.h"

namespace {

using tela::App;

// Exercises App's reference wave and mask test on synthetic signals, without a window. The
// AppComOnda fixture fills the history, lets the trigger find the rising edges and stops the view
// on one of them; the tests then call App's methods directly and read its fields. iniciarMascara
// with no reference loaded makes a provisional one from the screen, and passoMascara then checks
// the waves the trigger has found, so new samples need atualizarDisparos first. Files are written
// in the background, so esperarSalvamentos comes before a check of a saved file or of the message
// about it.
constexpr double kTaxa = 10000.0;
// At 10 kSa/s this is 2.505 s into a history of 5 s, so a view of 20 samples to each side still
// has 2 s of margin both ways: samples 5030 to 45070 out of 50000.
constexpr std::uint64_t kDisparo = 25050;  // sobe em k x 100 + 50

// CH1 com a onda quadrada 50/200 de período 100 a 10 kSa/s por 5 s, janela de ±2 ms e a
// vista parada num disparo.
struct AppComOnda : testing::Test {
    sintetico::AppSintetico t{1};
    App& app = t.app;
    plataforma::RelogioFalso relogio{100'000, 1'700'000'000.0};

    AppComOnda() { plataforma::usarRelogioFalso(&relogio); }
    // The installed clock is a member of this fixture, so the pointer has to be cleared before the
    // member dies; otherwise code that runs later would read a destroyed clock.
    ~AppComOnda() override { plataforma::usarRelogioFalso(nullptr); }

    // The order matters: the trigger can only find edges in samples already in the history, and
    // the view is then put on one of those edges.
    void SetUp() override {
        t.janela(0.004, 0.5);
        sintetico::trecho(t.h(), kTaxa, 50000, 100);
        atualizarDisparos();
        parar(kDisparo);
    }
    void atualizarDisparos() { app.disparador.atualizar(t.h(), app.disparoAtual(), 0); }
    // Leaves the state of a view stopped on a trigger. Each flag counts: without vistaPosicionada
    // there is no signal to save, and without vistaNoDisparo the mask refuses to start.
    void parar(std::uint64_t amostra) {
        app.seguindo = false;
        app.amostraDaVista = amostra;
        app.vistaPosicionada = true;
        app.vistaNoDisparo = true;
    }
    // Ondas quadradas novas; em cada uma, 4 amostras em 150 logo depois do disparo (a
    // onda boa fica em 200 ali), sem cruzar o nível do disparo.
    void ondasComFalha(int ondas) {
        std::vector<std::uint8_t> codigos(static_cast<std::size_t>(ondas) * 100);
        for (std::size_t i = 0; i < codigos.size(); ++i) {
            const std::size_t k = i % 100;
            // The edge is at k = 50 and the dip starts at k = 55, so it comes 5 samples later, 5 /
            // 10000 s = 500 µs, the time the messages below quote. Whole periods of 100 keep the
            // new waves in phase with the 50000 samples before them.
            codigos[i] = k < 50 ? 50 : (k >= 55 && k < 59 ? 150 : 200);
        }
        t.h().acrescentar({codigos.data(), nullptr, nullptr, nullptr}, codigos.size());
        atualizarDisparos();
    }
    std::filesystem::path referencias() const { return app.opcoes.pastaDeCapturas / "Referencias"; }
};

TEST_F(AppComOnda, CorteDaTelaComDoisSegundosDentroDoTrecho) {
    nucleo::Captura c;
    ASSERT_TRUE(app.separarSinalDaTela(c));
    EXPECT_EQ(c.amostras, 40040u);  // 25030..25070 e 2 s de cada lado
    // The cut starts at 25030 - 20000 = 5030, and 25050 - 5030 = 20020.
    EXPECT_EQ(c.disparo, 20020u);
    EXPECT_DOUBLE_EQ(c.perfil.janela_s, 0.004);
    EXPECT_DOUBLE_EQ(c.perfil.pre_disparo, 0.5);
    EXPECT_FALSE(c.dados[0].empty());
    EXPECT_TRUE(c.dados[1].empty());

    parar(5050);  // 0,5 s depois do começo do trecho: começa nele, não 2 s antes
    ASSERT_TRUE(app.separarSinalDaTela(c));
    // The cut now begins at sample 0 of the history, so the trigger keeps its own position as its
    // offset.
    EXPECT_EQ(c.disparo, 5050u);

    app.vistaPosicionada = false;
    app.salvarTelaComoReferencia();
    EXPECT_EQ(app.textoMensagem, "Não há sinal na tela para salvar");
    EXPECT_FALSE(app.capturaASalvar);
}

TEST(AppReferencia, NomeAindaSendoSalvoJaExiste) {
    PastaDoApp pasta;
    App app(pasta.opcoes(), {nullptr, nullptr});
    EXPECT_FALSE(app.existeReferencia("Boa", true));
    // The reservation alone makes the name count as taken, with no file on disk yet. Without that,
    // two saves close together could choose the same path.
    app.filaDeSalvamento.reservar(app.caminhoDaReferencia("Boa", true));
    EXPECT_TRUE(app.existeReferencia("Boa", true));
    EXPECT_FALSE(app.existeReferencia("Boa", false));  // outro prefixo, outro arquivo
}

TEST(AppReferencia, TempoDemaisNaTelaNaoCorta) {
    sintetico::AppSintetico t(1);
    t.janela(0.004, 0.5);
    // At 20 MSa/s these samples last 2.5 s and the view sits in the middle, so margins of 2 s
    // would take in the whole stretch, about 50 million samples. The cut is refused with a message
    // instead.
    sintetico::trecho(t.h(), 2e7, 50'000'100, 0);
    t.app.seguindo = false;
    t.app.amostraDaVista = 25'000'000;
    t.app.vistaPosicionada = true;
    nucleo::Captura c;
    EXPECT_FALSE(t.app.separarSinalDaTela(c));
    EXPECT_EQ(t.app.textoMensagem, "Tempo demais na tela: diminua para salvar a referência");
}

// O diálogo "Salvar como referência" num contexto do ImGui sem janela.
struct DialogoDaReferencia : AppComOnda {
    DialogoDaReferencia() {
        criarImGuiSemJanela(ImVec2(1600.0f, 900.0f));
        // Maps each ImGui key to the same index in KeysDown, so quadro can use an ImGuiKey value
        // directly as the index.
        for (int k = 0; k < ImGuiKey_COUNT; ++k) ImGui::GetIO().KeyMap[k] = k;
    }
    ~DialogoDaReferencia() override { ImGui::DestroyContext(); }

    // Draws one frame with the key held down for that frame alone. It is released after Render, so
    // the same key in a later call counts as a new press.
    void quadro(int tecla = -1, const char* texto = nullptr) {
        ImGuiIO& io = ImGui::GetIO();
        if (tecla >= 0) io.KeysDown[tecla] = true;
        if (texto) io.AddInputCharactersUTF8(texto);
        ImGui::NewFrame();
        app.janelaReferencia();
        app.janelaConfirmacao();
        ImGui::Render();
        if (tecla >= 0) io.KeysDown[tecla] = false;
    }
    // Two frames run before anything is typed, since characters reach the name field only once it
    // has the focus. The ASSERT leaves just this helper, not the test that called it.
    void abrir() {
        app.salvarTelaComoReferencia();
        ASSERT_TRUE(app.capturaASalvar);
        quadro();
        quadro();
    }
};

TEST_F(DialogoDaReferencia, NomeEmBrancoOuQueJaExisteNaoSalva) {
    app.sinalSimulado = true;
    abrir();
    quadro(-1, "   ");
    quadro(ImGuiKey_Enter);
    EXPECT_TRUE(app.capturaASalvar);
    EXPECT_EQ(app.nomeDaReferencia, "   ");

    quadro();  // o campo volta a ter o foco
    quadro(-1, "Moto X  ");
    // The new text goes after the three spaces still in the field. The saved name loses the spaces
    // at both ends and, as the signal is simulated, gains the prefix SIMULACAO.
    EXPECT_EQ(app.nomeDaReferencia, "   Moto X  ");
    quadro(ImGuiKey_Enter);
    EXPECT_FALSE(app.capturaASalvar);
    // The reference is in use as soon as the dialog closes, before the file has been written.
    ASSERT_TRUE(app.referencia);
    EXPECT_EQ(app.referencia->nome, "SIMULACAO Moto X");
    sinal::esperarSalvamentos(app);
    EXPECT_EQ(app.textoMensagem, "Referência salva: SIMULACAO Moto X");
    EXPECT_TRUE(std::filesystem::exists(referencias() / "SIMULACAO_Moto_X.vtl"));
    EXPECT_FALSE(app.capturaDaReferencia);
    EXPECT_TRUE(app.gruposAbertos[tela::grupoReferencia]);

    // O mesmo nome de novo: Enter não faz nada; Escape cancela.
    abrir();
    quadro(-1, "Moto X");
    quadro(ImGuiKey_Enter);
    EXPECT_TRUE(app.capturaASalvar);
    EXPECT_FALSE(app.confirmacao);
    quadro(ImGuiKey_Escape);
    EXPECT_FALSE(app.capturaASalvar);
    EXPECT_FALSE(app.salvarReferenciaDaTela);
}

TEST_F(DialogoDaReferencia, TelaNovaSobreProvisoriaPerguntaAntes) {
    app.iniciarMascara();
    ASSERT_TRUE(app.capturaDaReferencia);
    // A copy, because the reference that owns this name is replaced further down.
    const std::string provisoria = app.referencia->nome;
    abrir();
    quadro(-1, "Nova");
    quadro(ImGuiKey_Enter);
    ASSERT_TRUE(app.confirmacao);
    EXPECT_EQ(app.confirmacao->pergunta, "Trocar a referência");
    EXPECT_EQ(app.confirmacao->botao1, "Salvar e trocar");
    EXPECT_EQ(app.confirmacao->detalhe.rfind("A referência provisória, que veio da tela", 0), 0u);
    EXPECT_EQ(app.referencia->nome, provisoria);
    // Runs the first button's action directly, without a click. Until then the provisional
    // reference has to stay in place.
    app.confirmacao->acao1();
    EXPECT_EQ(app.referencia->nome, "Nova");
    sinal::esperarSalvamentos(app);
    EXPECT_TRUE(std::filesystem::exists(referencias() / "Nova.vtl"));
}

// O teste com máscara sem referência salva fica com a referência provisória o tempo todo:
// as teclas agem como sem ela; só um diálogo aberto ou um campo de texto as desliga.
TEST_F(AppComOnda, AtalhosAgemComAReferenciaProvisoria) {
    app.iniciarMascara();
    ASSERT_TRUE(app.capturaDaReferencia);
    // Builds a keyboard on which only the named key is pressed and hands it to tratarAtalhos, with
    // the dialog and typing states as given.
    const auto teclas = [&](const char* tecla, bool dialogo = false, bool digitando = false) {
        tela::EstadoDoTeclado t;
        t.dialogo = dialogo;
        t.digitando = digitando;
        t.apertada = [tecla](const char* nome, bool) { return std::string(nome) == tecla; };
        app.tratarAtalhos(t);
    };
    teclas("O");
    EXPECT_TRUE(app.acumuladoLigado);
    teclas("F1");
    EXPECT_TRUE(app.janelaAtalhos);
    teclas("A");  // sem ligação com a aquisição o ajuste recusa: a tecla chegou a ele
    EXPECT_EQ(app.textoMensagem, "Ligue pelo menos um canal");
    // With a dialog open or text being typed the same keys must change nothing, so both flags stay
    // as the earlier presses left them.
    teclas("F1", true);
    teclas("O", false, true);
    EXPECT_TRUE(app.janelaAtalhos);
    EXPECT_TRUE(app.acumuladoLigado);
}

// Uma escrita que falha deixa a referência provisória, com a máscara, e pode ser salva de
// novo; salva, ela fica a mesma, só com o nome do arquivo.
TEST_F(AppComOnda, ProvisoriaSoDeixaDeSerQuandoOArquivoFoiGravado) {
    app.iniciarMascara();
    ASSERT_TRUE(app.mascara);
    // Raw addresses, kept to show later that the same objects survived both the failed and the
    // successful save, and were not swapped for equal ones.
    const tela::Referencia* naTela = app.referencia.get();
    const tela::Mascara* mascara = app.mascara.get();
    // O prazo de cada tique pode deixar ondas para o seguinte: confere até não sobrar nenhuma.
    std::uint64_t antes = 0;
    do {
        antes = app.conferenciaMascara.conferidas;
        app.passoMascara();
    } while (app.conferenciaMascara.conferidas != antes);
    // With no wave left to check, the count can grow only if the mask starts over; the last lines
    // use this to show that the new name does not restart it.
    const std::uint64_t contadas = app.conferenciaMascara.conferidas;
    ASSERT_GT(contadas, 0u);
    // A regular file at the folder's path makes the write fail; removing it below lets the second
    // attempt create the folder.
    PastaDoApp::gravar(referencias(), "um arquivo no lugar da pasta");

    const auto salvarComoReferencia = [&](const std::string& nome) {
        // Saves the capture the provisional reference already holds, not a new cut of the screen.
        app.capturaASalvar = app.capturaDaReferencia;
        app.salvarReferenciaDaTela = true;
        app.nomeDaReferencia = nome;
        app.gravarReferencia();
        sinal::esperarSalvamentos(app);
    };
    salvarComoReferencia("Boa");
    EXPECT_EQ(app.textoMensagem.rfind("A referência NÃO foi salva em arquivo: ", 0), 0u) << app.textoMensagem;
    EXPECT_TRUE(app.mensagemDeErro);
    EXPECT_TRUE(app.capturaDaReferencia);
    EXPECT_EQ(app.referencia.get(), naTela);

    std::filesystem::remove(referencias());
    salvarComoReferencia("Boa");
    EXPECT_EQ(app.textoMensagem, "Referência salva: Boa");
    EXPECT_FALSE(app.capturaDaReferencia);
    EXPECT_EQ(app.referencia.get(), naTela);
    EXPECT_EQ(app.referencia->nome, "Boa");
    app.passoMascara();
    EXPECT_EQ(app.mascara.get(), mascara);
    EXPECT_EQ(app.conferenciaMascara.conferidas, contadas);
}

TEST_F(AppComOnda, DescarteSoPerguntaQuandoAlgoSePerde) {
    app.definirReferencia(std::make_unique<tela::Referencia>(sinal::captura(3000, {true, false, false, false}), "R"),
                          nullptr);
    // This reference is not provisional and has no mask, so nothing would be lost: the action runs
    // at once, without a dialog.
    app.confirmarDescarteDaReferencia("Tirar a referência", "Tirar", [this] { app.tirarReferencia(); });
    EXPECT_FALSE(app.confirmacao);
    EXPECT_FALSE(app.referencia);

    app.iniciarMascara();
    app.ondasAceitas = 2;
    app.confirmarDescarteDaReferencia("Tirar a referência", "Tirar", [this] { app.tirarReferencia(); });
    ASSERT_TRUE(app.confirmacao);
    EXPECT_EQ(app.confirmacao->detalhe,
              "A referência provisória, que veio da tela e não foi salva, será descartada. A contagem das ondas "
              "fora da máscara e as ondas aceitas nela serão apagadas.");
    app.confirmacao->acao1();
    // Taking the reference away takes the mask with it, as well as the number of accepted waves.
    EXPECT_FALSE(app.referencia);
    EXPECT_FALSE(app.mascara);
    EXPECT_EQ(app.ondasAceitas, 0);
}

TEST_F(AppComOnda, MascaraDaTelaPrecisaDeDisparo) {
    app.vistaNoDisparo = false;
    app.iniciarMascara();
    EXPECT_EQ(app.textoMensagem, "A onda da tela precisa ter disparo. Use Auto ou Normal");
    EXPECT_FALSE(app.referencia);
    EXPECT_FALSE(app.mascara);

    app.vistaNoDisparo = true;
    app.iniciarMascara();
    ASSERT_TRUE(app.referencia);
    ASSERT_TRUE(app.mascara);
    const std::string& nome = app.referencia->nome;
    EXPECT_EQ(nome.rfind("Tela das ", 0), 0u);
    // Only the prefix and the length are compared, so the test does not depend on the time written
    // in the name.
    EXPECT_EQ(nome.size(), std::string("Tela das 14:05:09 (provisória)").size()) << nome;
    EXPECT_EQ(app.mascara->nome, "Da referência " + nome);
    EXPECT_TRUE(app.capturaDaReferencia);
    EXPECT_TRUE(app.gruposAbertos[tela::grupoReferencia]);
    EXPECT_TRUE(app.mascara->testaCanal(0));
    // A window of 4 ms with half of it before the trigger starts at -0.004 * 0.5 = -0.002 s.
    EXPECT_DOUBLE_EQ(app.mascara->inicio, -0.002);
}

TEST_F(AppComOnda, PassoAnunciaUmaVezSalvaEParaNaOnda) {
    app.iniciarMascara();
    ASSERT_TRUE(app.mascara);
    app.passoMascara();  // as ondas guardadas antes da máscara são contadas, não anunciadas
    EXPECT_GT(app.conferenciaMascara.conferidas, 0u);
    EXPECT_EQ(app.conferenciaMascara.fora, 0u);
    app.textoMensagem.clear();

    app.salvarOndasFora = true;
    app.mascara_som = false;
    ondasComFalha(3);
    app.passoMascara();
    EXPECT_EQ(app.conferenciaMascara.fora, 3u);
    // Three bad waves arrive in one step: all are counted, but there is one message and one saved
    // file.
    EXPECT_EQ(app.textoMensagem, "Onda FORA da máscara: CH1, 500 µs depois do disparo");
    EXPECT_TRUE(app.mensagemDeErro);
    EXPECT_EQ(app.ondasSalvas, 1);
    const std::string linha = app.linhaDeEstado();
    EXPECT_NE(linha.find("; mascara " + app.mascara->nome + " testadas "), std::string::npos) << linha;
    EXPECT_NE(linha.find(" fora 3 na tela 3 salvas 1 ultima CH1 em 0,50 ms"), std::string::npos) << linha;

    // Outra dentro de 0,8 s: contada e salva, sem aviso novo.
    sinal::esperarSalvamentos(app);
    app.textoMensagem.clear();
    // Half a second is still within the 0.8 s in which a new message is held back; counting and
    // saving go on regardless.
    relogio.ms += 500;
    ondasComFalha(1);
    app.passoMascara();
    EXPECT_EQ(app.conferenciaMascara.fora, 4u);
    EXPECT_TRUE(app.textoMensagem.empty());
    EXPECT_EQ(app.ondasSalvas, 2);
    sinal::esperarSalvamentos(app);
    std::size_t salvas = 0;
    for (const auto& e : std::filesystem::directory_iterator(app.opcoes.pastaDeCapturas)) {
        const std::string nome = e.path().filename().string();
        if (!nome.ends_with("_mascara.vtl")) continue;
        ++salvas;
        EXPECT_EQ(nucleo::lerAnotacao(e.path()).anotacao, "Fora da máscara: CH1, 500 µs depois do disparo.");
    }
    EXPECT_EQ(salvas, 2u);

    app.pararNaPrimeira = true;
    relogio.ms += 1000;
    ondasComFalha(2);
    // Two waves were added, so the second trigger from the end belongs to the first of them. The
    // view must stop there, not on the newest bad wave.
    const std::uint64_t primeira = app.disparador.disparos()[app.disparador.disparos().size() - 2];
    app.passoMascara();
    EXPECT_FALSE(app.rodando);
    EXPECT_FALSE(app.seguindo);
    EXPECT_EQ(app.amostraDaVista, primeira);
    EXPECT_TRUE(app.vistaNoDisparo);
}

TEST_F(AppComOnda, MascaraRefeitaQuandoAReferenciaMuda) {
    app.iniciarMascara();
    const tela::Mascara* antes = app.mascara.get();
    app.passoMascara();
    EXPECT_EQ(app.mascara.get(), antes);
    // The reference is changed behind the mask's back; the next passoMascara has to notice it,
    // build a new mask and drop the accepted waves, which belonged to the old shape.
    app.referencia->deslocamentoTempo = 0.0001;
    app.ondasAceitas = 1;
    app.passoMascara();
    EXPECT_NE(app.mascara.get(), antes);
    EXPECT_EQ(app.textoMensagem, "Máscara refeita com a referência como está agora. As ondas aceitas saíram dela");
    EXPECT_EQ(app.ondasAceitas, 0);

    app.referencia->ajustes[0].origem = -1;  // a referência não mostra mais o canal ligado
    app.passoMascara();
    EXPECT_FALSE(app.mascara);
    EXPECT_EQ(app.textoMensagem, "O teste com máscara parou: não deu para refazer a máscara");

    app.iniciarMascara();
    app.tirarReferencia();
    EXPECT_FALSE(app.mascara);
    EXPECT_FALSE(app.referencia);
}

TEST_F(AppComOnda, AceitarAOndaAlargaEAndarPelasOndasFora) {
    app.iniciarMascara();
    app.passoMascara();
    ondasComFalha(2);
    app.passoMascara();
    ASSERT_EQ(app.conferenciaMascara.falhas.size(), 2u);
    const std::uint64_t a = app.conferenciaMascara.falhas[0].amostra;
    const std::uint64_t b = app.conferenciaMascara.falhas[1].amostra;
    // The view is still at 25050, before the new waves, so a step forward lands on the first bad
    // one.
    app.irParaOndaFora(1);
    EXPECT_EQ(app.amostraDaVista, a);
    app.irParaOndaFora(-1);
    EXPECT_EQ(app.textoMensagem, "Não há onda fora antes desta");
    // The failed step back left the view where it was, so this step goes from the first bad wave
    // to the second.
    app.irParaOndaFora(1);
    EXPECT_EQ(app.amostraDaVista, b);

    const std::int32_t geracao = app.mascara->geracao;
    app.aceitarOndaDaTela();
    // A wider mask gets a new generation number, which makes passoMascara count from the start.
    // Both bad waves have the same shape, so accepting one makes both fit.
    EXPECT_EQ(app.mascara->geracao, geracao + 1);
    EXPECT_EQ(app.ondasAceitas, 1);
    EXPECT_EQ(app.textoMensagem, "Onda aceita como boa. A máscara ficou mais larga");
    app.passoMascara();
    EXPECT_EQ(app.conferenciaMascara.fora, 0u);  // contado de novo, a onda aceita cabe
}

TEST_F(AppComOnda, AjustesDaReferenciaGuardamOPrimeiroPerfilESaemComOutro) {
    nucleo::Captura c = sinal::captura(3000, {true, false, false, false}, "Da referência");
    c.perfil.canais[0].ponta = 10.0;
    app.definirReferencia(std::make_unique<tela::Referencia>(c, "R"), nullptr);
    const nucleo::Perfil meu = app.perfil;
    // Answers the question by calling its action and then clears the dialog by hand, because no
    // frame is drawn here to close it.
    const auto usar = [this] {
        app.usarAjustesDaReferencia();
        ASSERT_TRUE(app.confirmacao);  // há histórico: a troca pergunta
        app.confirmacao->acao1();
        app.confirmacao.reset();
    };
    usar();
    EXPECT_TRUE(app.usandoAjustesDaReferencia);
    EXPECT_EQ(app.perfil.nome, "Da referência");
    EXPECT_EQ(app.perfilAntesDaReferencia.nome, meu.nome);
    EXPECT_EQ(app.avisoDePontas, "CH1 em x10");
    EXPECT_EQ(app.textoMensagem, "Canais, disparo e tempo ajustados como na referência");
    // Using the settings a second time must not store the reference's own profile as the one to go
    // back to.
    usar();
    EXPECT_EQ(app.perfilAntesDaReferencia.nome, meu.nome);

    app.iniciarMascara();
    app.aplicarPerfil(meu, true);
    EXPECT_FALSE(app.usandoAjustesDaReferencia);
    EXPECT_TRUE(app.avisoDePontas.empty());
    EXPECT_TRUE(app.refazerMascara);
    // -1 matches no counted generation, so the waves will be counted again under the new profile.
    EXPECT_EQ(app.conferenciaMascara.geracaoContada, -1);
}

TEST_F(AppComOnda, IgualarRotacaoSemVirabrequimNaoMexe) {
    app.definirReferencia(std::make_unique<tela::Referencia>(sinal::captura(3000, {true, false, false, false}), "R"),
                          nullptr);
    app.referencia->fatorTempo = 1.5;
    app.igualarRotacao();
    EXPECT_EQ(app.textoMensagem, "Rotação atual não reconhecida: precisa do virabrequim e de duas falhas");
    // The factor set by hand must come through untouched when the rotation is not recognised.
    EXPECT_EQ(app.referencia->fatorTempo, 1.5);
}

TEST_F(AppComOnda, ReferenciaMedidaSoEnquantoMostrada) {
    nucleo::Captura c;
    ASSERT_TRUE(app.separarSinalDaTela(c));
    app.definirReferencia(std::make_unique<tela::Referencia>(c, "R"), nullptr);
    app.medirReferencia();
    app.tarefaReferencia.esperar();
    // The first call starts the measurement in the background; after the wait, this second call
    // collects its result.
    app.medirReferencia();
    ASSERT_TRUE(app.resultadoReferencia.medido[0]);
    EXPECT_FALSE(app.resultadoReferencia.medido[1]);
    // 200 is the high code of the synthetic wave, converted with the scale of CH1. CH2 has no
    // samples in the cut and so is not measured.
    EXPECT_NEAR(app.resultadoReferencia.canais[0].nivelAlto, app.perfil.canais[0].escala().valor(200), 1e-9);

    app.referencia->mostrar = false;
    app.medirReferencia();
    // Hiding the reference also drops the measurement already made, and the status line stops
    // mentioning it.
    EXPECT_FALSE(app.resultadoReferencia.medido[0]);
    EXPECT_EQ(app.linhaDeEstado().find("; referencia"), std::string::npos);
}

}  // namespace
