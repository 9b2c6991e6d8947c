// A gravação longa pela aplicação: começar, recusar, supervisionar e parar; as marcas na
// nota da gravação; abrir uma gravação, carregar outro trecho e a carga que falha.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <new>
#include <thread>

#include "nucleo/caminhos.h"
#include "tela/gravacao/controle_da_gravacao.h"
#include "testes/tela/historico_sintetico.h"
#include "testes/tela/partes_de_gravacao.h"

namespace {

using tela::App;

// Tiques até a mensagem final (o escritor termina na thread dele).
void tiquesAteOFim(App& app) {
    // Each turn steps the app on this thread, because the final message only comes out of
    // passoGravacao; the writer's thread cannot give it. With 2000 turns of at least 2 ms the wait
    // gives up after roughly 4 s instead of hanging.
    for (int i = 0; i < 2000 && !app.mensagemFinalDada; ++i) {
        app.passoGravacao();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A failed ASSERT only leaves this helper: the test is marked as failed, but the caller
    // carries on with its next line.
    ASSERT_TRUE(app.mensagemFinalDada);
}

// The live history already holds 500 samples at 1000 per second before recording starts. Tests
// that turn samples into recording time must therefore count from sample 500.
struct AppGravando : sintetico::AppSintetico {
    AppGravando() {
        app.historico->novoTrecho(1000.0, 1'700'000'000.0, 0, sintetico::ajustesCh1());
        sintetico::acrescentar(h(), 500, 10);
    }
    // Adds n samples and runs one step, so the recorder, the note and the supervision all see the
    // new signal within the same call.
    void chegar(std::uint64_t n) {
        sintetico::acrescentar(h(), n, 10);
        app.passoGravacao();
    }
};

TEST(AppGravacao, GravarEPararDaoAsMensagensEAPasta) {
    AppGravando a;
    App& app = a.app;
    app.alternarGravacao();
    ASSERT_TRUE(app.gravandoEmDisco());
    EXPECT_EQ(app.textoMensagem, "Gravando em disco");
    // Kept as a copy because the folder is still checked after the recording has ended.
    const std::filesystem::path pasta = app.gravador->pasta();
    EXPECT_EQ(pasta.parent_path(), a.pasta.raiz / "Gravacoes");
    EXPECT_TRUE(pasta.filename().string().ends_with("_" + nucleo::nomeParaArquivo(app.perfil.nome)));
    // 1500 samples at 1000 per second are 1.5 s of signal; the two later arrivals of 10 bring it
    // to 1.52 s.
    a.chegar(1500);

    // Uma marca ao vivo na parte gravada vai para a nota da gravação.
    app.marcas.push_back({1000, "motor ligou"});
    // The mark reaches the note on a step, so a few more samples are enough to carry it there.
    a.chegar(10);
    nucleo::Anotacao nota = nucleo::lerAnotacao(pasta / "gravacao");
    ASSERT_EQ(nota.marcas.size(), 1u);
    // The mark is at sample 1000 and the recording began at sample 500: (1000 - 500) / 1000 = 0.5
    // s. The note holds time in the recording, not a sample of the live history.
    EXPECT_DOUBLE_EQ(nota.marcas[0].tempo, 0.5);
    EXPECT_EQ(nota.marcas[0].texto, "motor ligou");
    // Apagada enquanto o histórico ainda a guarda: sai da nota.
    app.marcas.clear();
    a.chegar(10);
    EXPECT_TRUE(nucleo::lerAnotacao(pasta / "gravacao").marcas.empty());

    // Sample 1200 lies inside the recorded stretch. The app adds the "FALHA: " prefix itself; the
    // caller passes only the reason.
    app.marcarFalhaNaGravacao(1200, "sem pulso");
    ASSERT_EQ(app.marcas.size(), 1u);
    EXPECT_EQ(app.marcas[0].texto, "FALHA: sem pulso");

    app.alternarGravacao();
    // gravandoEmDisco turns false as soon as the user stops, even if the writer is still
    // finishing. The end of the writing is announced separately, by the final message.
    EXPECT_FALSE(app.gravandoEmDisco());
    // A stop asked for by the user leaves no reason; only the supervision fills this in.
    EXPECT_TRUE(app.motivoDaParada.empty());
    tiquesAteOFim(app);
    // The 1.52 s are cut down to whole seconds, hence 0:01.
    EXPECT_EQ(app.textoMensagem, "Gravação salva: 0:01, 0,0 MB");
    EXPECT_FALSE(app.mensagemDeErro);
    EXPECT_TRUE(std::filesystem::exists(pasta / "parte_00001.vtl"));
    // Parada, a falha do vigia não marca mais.
    app.marcarFalhaNaGravacao(1900, "depois");
    EXPECT_EQ(app.marcas.size(), 1u);
}

TEST(AppGravacao, SupervisaoParaComOMotivo) {
    struct Caso {
        // Each case changes one single thing in an app that is already recording, so the reason
        // found can only come from that change.
        std::function<void(App&)> mudar;
        std::string motivo;
    };
    const Caso casos[] = {
        {[](App& a) { a.historicoDoArquivo = std::make_unique<nucleo::Historico>(12); }, "um arquivo foi aberto"},
        {[](App& a) { a.rodando = false; }, "a captura parou"},
        {[](App& a) { a.perfil.nome = "outro"; }, "o perfil mudou"},
        {[](App& a) { a.perfil.canais[2].ponta = 1.0; }, "a ponta ou a inversão de um canal mudou"},
        {[](App& a) { a.perfil.canais[3].inverter = !a.perfil.canais[3].inverter; },
         "a ponta ou a inversão de um canal mudou"},
    };
    for (const Caso& c : casos) {
        // A new app for each case, since a stopped recording and its changed profile would spoil
        // the next one.
        AppGravando a;
        a.app.alternarGravacao();
        // 700 samples are 0.7 s, which the final message shows as 0:00. Some signal has to arrive,
        // or the message would be the one for a recording without signal.
        a.chegar(700);
        c.mudar(a.app);
        // The change alone stops nothing; the next step compares the state with the one the
        // recording started from and stops it.
        a.app.passoGravacao();
        EXPECT_FALSE(a.app.gravandoEmDisco());
        EXPECT_EQ(a.app.motivoDaParada, c.motivo);
        // Only the first case put a history here; for the others the reset does nothing.
        a.app.historicoDoArquivo.reset();
        tiquesAteOFim(a.app);
        EXPECT_EQ(a.app.textoMensagem, "Gravação salva: 0:00, 0,0 MB. Parou porque " + c.motivo);
    }
    // Um ajuste que mantém nome, pontas e inversões não para.
    AppGravando a;
    a.app.alternarGravacao();
    // volt_div is not among the settings the supervision watches, so the recording goes on.
    a.app.perfil.canais[0].volt_div = 3;
    a.chegar(10);
    EXPECT_TRUE(a.app.gravandoEmDisco());
    // Parada antes de chegar amostra nova.
    AppGravando b;
    // Start and stop without a step in between. The 500 samples that were there before do not
    // count as recorded signal, so the stop ends in an error message.
    b.app.alternarGravacao();
    b.app.alternarGravacao();
    tiquesAteOFim(b.app);
    EXPECT_EQ(b.app.textoMensagem, "A gravação não recebeu sinal. Nada foi salvo");
    EXPECT_TRUE(b.app.mensagemDeErro);
}

TEST(AppGravacao, RecusasNaOrdem) {
    PastaDoApp pasta;
    // Um escritor preso na consulta do espaço: a gravação anterior ainda vai para o disco.
    std::promise<void> soltar;
    // A shared_future can be copied into the callback and waited on more than once, which a plain
    // future does not allow.
    std::shared_future<void> solto = soltar.get_future().share();
    // The third argument replaces the query for free space. It blocks until soltar is fulfilled
    // and then answers with no value, which keeps this recorder unfinished for as long as the test
    // needs.
    tela::Gravador anterior(pasta.raiz / "a", tela::ConfigGravacao{}, [solto](const std::filesystem::path&) {
        solto.wait();
        return std::optional<std::uint64_t>();
    });
    nucleo::Historico h(12);
    h.novoTrecho(1000.0, 0.0, 0, sintetico::ajustesCh1());
    // Fed once before the ten samples and once after, so they arrive when the recorder has already
    // seen this stretch.
    anterior.alimentar(h, nucleo::Perfil{});
    sintetico::acrescentar(h, 10, 10);
    anterior.alimentar(h, nucleo::Perfil{});
    anterior.parar();
    struct Caso {
        bool arquivo, rapido, carregando;
        const tela::Gravador* g;
        std::string recusa;
    };
    // Each row removes the first obstacle of the row above and keeps the rest, so the text shows
    // which refusal wins: open file, fast mode, loading, then the previous recording. The last row
    // has no obstacle, and an empty text means recording may start.
    const Caso casos[] = {
        {true, true, true, &anterior, "Feche o arquivo para gravar o sinal ao vivo"},
        {false, true, true, &anterior, "A gravação longa usa a captura contínua. Desligue o modo rápido"},
        {false, false, true, &anterior, "Espere terminar de carregar"},
        {false, false, false, &anterior, "Espere a gravação anterior terminar de ir para o disco"},
        {false, false, false, nullptr, ""},
    };
    for (const Caso& c : casos) EXPECT_EQ(tela::recusaDeGravar(c.arquivo, c.rapido, c.carregando, c.g), c.recusa);
    // Must come after the loop, because the fourth row needs the recorder still busy. It must also
    // be explicit: soltar is declared before anterior and so is destroyed after it, too late to
    // release a thread the recorder might wait for.
    soltar.set_value();

    AppGravando a;
    a.app.historicoDoArquivo = std::make_unique<nucleo::Historico>(12);
    a.app.alternarGravacao();
    // A refusal happens before a recorder is created, so nothing is left to stop.
    EXPECT_FALSE(a.app.gravador);
    EXPECT_EQ(a.app.textoMensagem, "Feche o arquivo para gravar o sinal ao vivo");
    EXPECT_TRUE(a.app.mensagemDeErro);

    // Mesmo segundo, mesmo perfil: "_2", "_3".
    const std::filesystem::path raiz = pasta.raiz / "Gravacoes";
    // The true argument puts SIMULACAO_ in front, and the space in the profile name becomes an
    // underscore.
    const std::filesystem::path p1 = tela::pastaDaGravacaoNova(raiz, true, "2024-01-02_03-04-05", "Uso geral");
    EXPECT_EQ(p1, raiz / "SIMULACAO_2024-01-02_03-04-05_Uso_geral");
    // The name only counts as taken once the folder exists on disk, so the same request now gets
    // the _2 suffix.
    std::filesystem::create_directories(p1);
    EXPECT_EQ(tela::pastaDaGravacaoNova(raiz, true, "2024-01-02_03-04-05", "Uso geral"), raiz / (p1.filename().string() + "_2"));
    // The slash would open a subfolder and the byte 0xff is not valid UTF-8; each becomes a
    // hyphen, so A/b\xff turns into A-b-.
    EXPECT_EQ(tela::pastaDaGravacaoNova(raiz, false, "x", "A/b\xff").filename().string(), "x_A-b-");
}

TEST(AppGravacao, MensagemFinalComErro) {
    tela::EstadoGravacao e;
    e.erro = "o disco está quase cheio";
    // With no part on disk the text says that nothing was saved, even though the stop came from an
    // error.
    EXPECT_EQ(tela::mensagemFinal(e, "").texto, "A gravação PAROU: o disco está quase cheio. Nada foi salvo");
    e.partes = 2;
    e.bytes = 25'000'000;
    // The error takes the place of the stop reason: the "x" passed here does not appear in the
    // text. Sizes use decimal megabytes, so 25,000,000 bytes read as 25 MB.
    const tela::MensagemDaGravacao m = tela::mensagemFinal(e, "x");
    EXPECT_EQ(m.texto, "A gravação PAROU: o disco está quase cheio. O que já estava no disco ficou salvo: 25 MB");
    EXPECT_TRUE(m.erro);
    const tela::ConfigGravacao c = tela::configDaGravacao(true, "/capturas/Veiculos/Bros 150", -2.0);
    // The vehicle is the last component of its folder path; an empty path gives an empty name.
    EXPECT_EQ(c.veiculo, "Bros 150");
    // 2^31 bytes, that is 2 GiB, kept free on the disk.
    EXPECT_EQ(c.reservaEmDisco, 2'147'483'648u);
    EXPECT_EQ(c.segundosPorParte, -2.0);
    EXPECT_TRUE(tela::configDaGravacao(false, {}, 30.0).veiculo.empty());
}

// Uma gravação de partes de 1 s, a 5 ausente, aberta e com o primeiro trecho instalado.
struct AppComGravacao {
    // The order of the members matters: app and g are both initialised from pasta, and on
    // destruction the folder is the last to go.
    PastaDoApp pasta;
    App app{pasta.opcoes(), {nullptr, nullptr}};
    std::filesystem::path g = pasta.raiz / "g";

    // carga is the largest number of samples per load. Parts have 1000 samples here, so the
    // default of 2000 brings in two parts at a time.
    explicit AppComGravacao(std::uint64_t carga = 2000) {
        app.ligacao.reset();
        app.opcoes.cargaMaxima = carga;
        // Part 5 is left out, which makes a gap from 4.0 s to 5.0 s. Part 6 still starts at 5.0 s.
        partes::gravarPartes(app.perfil, g, {1, 2, 3, 4, 6});
        nucleo::Anotacao nota;
        nota.marcas = {{0.5, "começo"}, {2.5, "meio"}, {5.5, "FALHA: fim"}};
        std::string erro;
        // Saved before the opening, which is when the marks are read.
        EXPECT_TRUE(nucleo::salvarAnotacao(g / "gravacao", nota, erro)) << erro;
        app.abrirGravacao(g);
        instalar();
    }
    // The load runs in the background, but its result only enters the app in passoGravacao.
    // Waiting first makes that single step enough.
    void instalar() {
        app.tarefaCarga.esperar();
        app.passoGravacao();
    }
};

TEST(AppGravacao, AbrirEAndarPelaGravacao) {
    AppComGravacao a;
    App& app = a.app;
    ASSERT_TRUE(app.gravacaoAberta);
    // Once the first load is installed the index no longer sits in indiceEmCarga; the open
    // recording is in gravacaoAberta.
    EXPECT_FALSE(app.indiceEmCarga);
    EXPECT_EQ(app.gravacaoAberta->interrupcoes, 1);
    EXPECT_EQ(app.historicoDoArquivo->fim(), 2000u);
    EXPECT_EQ(app.caminhoDoArquivo, a.g / "gravacao");
    EXPECT_EQ(app.nomeDoArquivo.rfind("Gravação de ", 0), 0u);
    EXPECT_FALSE(app.rodando);
    ASSERT_EQ(app.marcasDoArquivo.size(), 1u);
    // 0.5 s at 1000 samples per second. The marks at 2.5 s and 5.5 s lie outside the loaded 0 to 2
    // s and are not listed.
    EXPECT_EQ(app.marcasDoArquivo[0].amostra, 500u);
    EXPECT_EQ(app.marcasAnteriores, 0u);

    // Dentro do trecho a vista vai na hora; fora, carrega em volta do tempo.
    app.irParaTempoDaGravacao(1.25);
    EXPECT_FALSE(app.tarefaCarga.pendente());
    EXPECT_EQ(app.amostraDaVista, 1250u);
    app.irParaTempoDaGravacao(4.5);  // no vão: a vista cai no começo da parte seguinte
    ASSERT_TRUE(app.tarefaCarga.pendente());
    app.irParaTempoDaGravacao(0.0);  // ignorado enquanto carrega
    a.instalar();
    ASSERT_EQ(app.janelaGravacao.segmentos.size(), 2u);
    // The stretch now holds parts 4 and 6: samples 0 to 999 start at 3.0 s, samples 1000 to 1999
    // at 5.0 s. Sample 1000 is thus the first one after the gap.
    EXPECT_EQ(app.janelaGravacao.segmentos[0].t0, 3.0);
    EXPECT_EQ(app.amostraDaVista, 1000u);
    // The marks at 0.5 s and 2.5 s come before this stretch, and they are counted although not
    // loaded.
    EXPECT_EQ(app.marcasAnteriores, 2u);
    ASSERT_EQ(app.marcasDoArquivo.size(), 1u);
    EXPECT_EQ(app.marcasDoArquivo[0].texto, "FALHA: fim");

    // "< Marca" vai à marca anterior; depois do fim, o clique fica no fim.
    app.irParaMarcaDaGravacao(-1);
    a.instalar();
    EXPECT_DOUBLE_EQ(app.janelaGravacao.tempoDaAmostra(app.amostraDaVista), 2.5);
    app.irParaTempoDaGravacao(100.0);
    a.instalar();
    // The last sample of part 6 is one period before its end: 6.0 - 1/1000 = 5.999 s.
    EXPECT_DOUBLE_EQ(app.janelaGravacao.tempoDaAmostra(app.amostraDaVista), 5.999);

    // Uma marca nova no trecho volta à nota como tempo de gravação.
    app.marcasDoArquivo.push_back({app.amostraDaVista, "nova"});
    app.salvarMarcasDaGravacao();
    const std::vector<nucleo::MarcaAnotacao> nota = nucleo::lerAnotacao(a.g / "gravacao").marcas;
    // Three old marks plus the new one. At most 2 s near the end are loaded, so saving has to keep
    // marks such as the one at 0.5 s, which the app does not hold in marcasDoArquivo.
    ASSERT_EQ(nota.size(), 4u);
    EXPECT_EQ(nota[1].texto, "meio");
    EXPECT_DOUBLE_EQ(nota[3].tempo, 5.999);
}

// A nota "gravacao" mexida à mão: marcas fora de ordem abrem em ordem, uma por instante; uma
// nota grande demais para ser lida é avisada e nunca trocada por uma só com as marcas.
TEST(AppGravacao, NotaDaGravacaoForaDeOrdemOuGrandeDemais) {
    const std::string foraDeOrdem = "marca01=1.5 depois\nmarca02=0.5 antes\nmarca03=0.5 repetida\n";
    // 4 << 20 is 4,194,304 characters; with the key and the marks the note goes past the 4 MB
    // limit.
    const std::string grande = foraDeOrdem + "anotacao=" + std::string(4u << 20, 'x') + "\n";
    const struct {
        const char* caso;
        const std::string& nota;
        std::vector<std::uint64_t> marcas;
        const char* mensagem;
    } casos[] = {
        {"fora de ordem", foraDeOrdem, {500, 1500}, ""},
        {"grande demais", grande, {}, "As marcas da gravação não puderam ser lidas: gravacao.txt: grande demais (mais de 4 MB)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        PastaDoApp pasta;
        App app{pasta.opcoes(), {nullptr, nullptr}};
        app.ligacao.reset();
        const std::filesystem::path g = pasta.raiz / "g";
        partes::gravarPartes(app.perfil, g, {1, 2});
        PastaDoApp::gravar(g / "gravacao.txt", c.nota);
        // Clears earlier messages, so that the empty text expected in the first case proves the
        // opening gave no warning.
        app.mensagem("", false);
        app.abrirGravacao(g);
        app.tarefaCarga.esperar();
        app.passoGravacao();
        ASSERT_TRUE(app.gravacaoAberta);
        EXPECT_EQ(app.textoMensagem, c.mensagem);
        std::vector<std::uint64_t> amostras;
        for (const tela::Marca& m : app.marcasDoArquivo) amostras.push_back(m.amostra);
        // The marks at 0.5 s and 1.5 s become samples 500 and 1500. The repeated 0.5 s appears
        // only once.
        EXPECT_EQ(amostras, c.marcas);

        app.marcasDoArquivo.push_back({1800, "nova"});
        app.marcasAlteradas = true;
        app.salvarAnotacaoAberta();
        if (c.nota == grande) {
            EXPECT_EQ(app.textoMensagem, "As marcas NÃO foram salvas: gravacao.txt: grande demais (mais de 4 MB)");
            // The file must stay identical byte for byte: writing only the marks in memory would
            // lose everything that could not be read.
            EXPECT_EQ(PastaDoApp::ler(g / "gravacao.txt"), grande);
        } else {
            const std::vector<nucleo::MarcaAnotacao> nota = nucleo::lerAnotacao(g / "gravacao").marcas;
            // Two distinct marks from the note plus the new one. At 0.5 s the entry that came
            // first in the file, "antes", is the one kept.
            ASSERT_EQ(nota.size(), 3u);
            EXPECT_EQ(nota[0].texto, "antes");
            EXPECT_EQ(nota[2].texto, "nova");
        }
    }
}

TEST(AppGravacao, PartesDeForaECargaDepoisDeFechar) {
    PastaDoApp pasta;
    App app(pasta.opcoes(), {nullptr, nullptr});
    app.ligacao.reset();
    partes::gravarPartes(app.perfil, pasta.raiz / "g", {1, 2});
    PastaDoApp::gravar(pasta.raiz / "g" / partes::nomeDaParte(3), "corrompida");
    // Ten samples are fewer than one part holds, yet a load still brings in a whole part. This
    // leaves 1.5 s, in part 2, outside the first stretch.
    app.opcoes.cargaMaxima = 10;  // uma parte por trecho
    app.abrirGravacao(pasta.raiz / "g");
    // Already given while the load is pending, since the parts are checked on opening.
    EXPECT_EQ(app.textoMensagem, "1 parte(s) não puderam ser lidas e ficaram de fora");
    app.abrirGravacao(pasta.raiz / "g");
    EXPECT_EQ(app.textoMensagem, "Espere terminar de carregar");
    app.tarefaCarga.esperar();
    app.passoGravacao();
    ASSERT_TRUE(app.gravacaoAberta);

    app.irParaTempoDaGravacao(1.5);
    ASSERT_TRUE(app.tarefaCarga.pendente());
    // Closing does not cancel the running load; its result arrives later and finds no recording to
    // go into.
    app.fecharArquivo();
    app.tarefaCarga.esperar();
    app.passoGravacao();
    EXPECT_FALSE(app.historicoDoArquivo);  // a carga que terminou depois do fechamento foi jogada fora
    EXPECT_FALSE(app.tarefaCarga.pendente());

    App outro(pasta.opcoes(), {nullptr, nullptr});
    outro.abrirGravacao(pasta.raiz / "nada");
    EXPECT_EQ(outro.textoMensagem, "Não abriu: a pasta não tem uma gravação");
    EXPECT_FALSE(outro.indiceEmCarga);
}

TEST(AppGravacao, CargaQueLancaViraFalhaENaoMudaATela) {
    // The exception travels inside the future and only surfaces when the app collects the result,
    // as in a real load that runs out of memory.
    const auto semMemoria = [] {
        return nucleo::Tarefa<tela::CargaGravacao>(
            std::async(std::launch::async, []() -> tela::CargaGravacao { throw std::bad_alloc(); }));
    };
    // Primeira carga: nada fica aberto.
    PastaDoApp pasta;
    App app(pasta.opcoes(), {nullptr, nullptr});
    app.ligacao.reset();
    const bool rodava = app.rodando;
    // Placed by hand to imitate an opening whose first load is still running; the failure has to
    // remove it.
    app.indiceEmCarga = std::make_unique<tela::IndiceGravacao>();
    app.tarefaCarga = semMemoria();
    app.tarefaCarga.esperar();
    app.passoGravacao();
    EXPECT_EQ(app.textoMensagem, "Não abriu a gravação: memória insuficiente");
    EXPECT_TRUE(app.mensagemDeErro);
    EXPECT_FALSE(app.indiceEmCarga);
    EXPECT_FALSE(app.historicoDoArquivo);
    EXPECT_EQ(app.rodando, rodava);

    // Carga seguinte: o trecho mostrado fica.
    AppComGravacao a;
    // Comparing the address proves that the very same history stays in place, not an equal one
    // loaded again.
    const nucleo::Historico* antes = a.app.historicoDoArquivo.get();
    a.app.tarefaCarga = semMemoria();
    a.instalar();
    EXPECT_EQ(a.app.textoMensagem, "Não abriu a gravação: memória insuficiente");
    EXPECT_EQ(a.app.historicoDoArquivo.get(), antes);
    EXPECT_TRUE(a.app.gravacaoAberta);
}

}  // namespace
