/*
 * Exercises unattended operation: timed script steps, the monitor folder and its image requests,
 * the periodic report, the time limit and the exit code. Automacao is built from a parsed command
 * line and a start time, and later calls receive the current time as a number, so no test has to
 * wait. For the monitor and the report, the caller first asks whether one is due and then runs it,
 * which writes a line and moves the deadline. What was written is read back from a temporary
 * folder and compared line by line, CR LF included.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "plataforma/relogio.h"
#include "tela/automacao.h"
#include "tela/automacao_roteiro.h"
#include "tela/opcoes_de_inicio.h"
#include "testes/tela/pastas_temporaria.h"

namespace {

namespace fs = std::filesystem;
using tela::PassoRoteiro;

TEST(Roteiro, CadaTipoDePasso) {
    // Mixes both line endings and incomplete steps. "texto" keeps the rest of the line, trailing
    // spaces included but without the CR, while "tecla" keeps one word. An unknown action is kept
    // too, with its first word as argument.
    const std::vector<PassoRoteiro> passos = tela::lerRoteiroDoTexto(
        "2.5 mouse 400 300\r\n"
        "2.6 aperta\n"
        "2.7 solta\n"
        "3 aperta2\n"
        "3 solta2\n"
        "4 roda -2.5\n"
        "5 png saida/tela.png\n"
        "6 texto   duas palavras  \r\n"
        "7 tecla Enter\n"
        "8 tecla enter extra itens\n"
        "9 pisca 1 2\n"
        "1e1 mouse 7\n"
        "11 mouse x 5\n"
        "12 roda\n");
    // Fields are time, action, argument, x and y. The wheel amount goes into y, and a coordinate
    // that is missing or not a number becomes 0: "mouse 7" gives 7 and 0, "mouse x 5" gives 0 and
    // 0.
    const std::vector<PassoRoteiro> esperados = {
        {2.5, "mouse", "", 400, 300},
        {2.6, "aperta", "", 0, 0},
        {2.7, "solta", "", 0, 0},
        {3, "aperta2", "", 0, 0},
        {3, "solta2", "", 0, 0},
        {4, "roda", "", 0, -2.5f},
        {5, "png", "saida/tela.png", 0, 0},
        {6, "texto", "duas palavras  ", 0, 0},
        {7, "tecla", "Enter", 0, 0},
        {8, "tecla", "enter", 0, 0},
        {9, "pisca", "1", 0, 0},
        {10, "mouse", "", 7, 0},
        {11, "mouse", "", 0, 0},
        {12, "roda", "", 0, 0},
    };
    ASSERT_EQ(passos.size(), esperados.size());
    for (std::size_t i = 0; i < passos.size(); ++i) {
        EXPECT_EQ(passos[i].tempo, esperados[i].tempo) << i;
        EXPECT_EQ(passos[i].acao, esperados[i].acao) << i;
        EXPECT_EQ(passos[i].argumento, esperados[i].argumento) << i;
        EXPECT_EQ(passos[i].x, esperados[i].x) << i;
        EXPECT_EQ(passos[i].y, esperados[i].y) << i;
    }
}

// A line becomes a step only if it starts with a number followed by a word, so "mouse 1 2" and
// "3.5" are dropped. The last line counts even without a line ending, and a script file that does
// not exist gives an empty list.
TEST(Roteiro, LinhasSemNumeroEPalavraFicamDeFora) {
    const std::vector<PassoRoteiro> passos = tela::lerRoteiroDoTexto(
        "# comentário\n"
        "\n"
        "   \r\n"
        "mouse 1 2\n"
        "3.5\n"
        "1,5 mouse 1 2\n"
        "4 solta");
    ASSERT_EQ(passos.size(), 2u);
    EXPECT_EQ(passos[0].tempo, 1.0);  // "1,5": o número é 1 e a ação é ",5"
    EXPECT_EQ(passos[0].acao, ",5");
    EXPECT_EQ(passos[1].tempo, 4.0);
    EXPECT_EQ(passos[1].acao, "solta");
    EXPECT_TRUE(tela::lerRoteiro("/nao/existe/roteiro.txt").empty());
}

// An empty argument still leaves its space before the colon. Times are printed with six
// significant digits, so 0.1 + 0.2 shows as 0.3 and 1234567 as 1.23457e+06.
TEST(Roteiro, LinhaDoPassoNoRelatorio) {
    EXPECT_EQ(tela::linhaDoPasso({2.5, "mouse", "", 400, 300}, "Demo | 4 canais"), "2.5 mouse : Demo | 4 canais\r\n");
    EXPECT_EQ(tela::linhaDoPasso({10, "texto", "a b", 0, 0}, "ok"), "10 texto a b: ok\r\n");
    EXPECT_EQ(tela::linhaDoPasso({0.1 + 0.2, "tecla", "F1", 0, 0}, ""), "0.3 tecla F1: \r\n");
    EXPECT_EQ(tela::linhaDoPasso({1234567.0, "x", "", 0, 0}, "e"), "1.23457e+06 x : e\r\n");
}

TEST(Automacao, LinhasDoMonitorEDoRelatorio) {
    EXPECT_EQ(tela::linhaDoMonitor(8, 5, 9, "Demo: adquirindo"), "08:05:09 Demo: adquirindo\r\n");
    EXPECT_EQ(tela::linhaDoMonitor(23, 59, 0, ""), "23:59:00 \r\n");

    plataforma::EstatisticasDoProcesso processo;
    // This is 150.5 MB and is reported as 150. The report cuts fractions instead of rounding:
    // 10.97 s becomes 10 s and 27.99 ms becomes 27 ms.
    processo.bytesPrivados = (150u << 20) + (1u << 19);
    processo.descritores = 42;
    tela::ContagemDeQuadros quadros;
    quadros.quadros = 600;
    quadros.lentos = 3;
    quadros.pior = 0.02799;
    EXPECT_EQ(tela::linhaDoRelatorio(10.97, processo, quadros, "Demo: adquirindo"),
              "10 s; 150 MB; 42 handles; 600 quadros; 3 acima de 25 ms; pior 27 ms; Demo: adquirindo\r\n");
    EXPECT_EQ(tela::linhaDoRelatorio(0.0, {}, {}, "e"), "0 s; 0 MB; 0 handles; 0 quadros; 0 acima de 25 ms; pior 0 ms; e\r\n");
}

TEST(Automacao, EstatisticasDoProcessoSaoLidas) {
    const plataforma::EstatisticasDoProcesso e = plataforma::estatisticasDoProcesso();
    EXPECT_GT(e.bytesPrivados, 0u);
    EXPECT_GE(e.descritores, 3u);  // entrada, saída e erro
}

// Puts the program name first, as in argv, so the tests list only the options.
tela::LinhaDeComando linhaCom(std::vector<std::string> argumentos) {
    argumentos.insert(argumentos.begin(), "Ondaris");
    return tela::lerLinhaDeComando(argumentos);
}

// Splits only on CR LF. A tail without it is returned with a marker, so a wrong line ending fails
// the comparison instead of passing unnoticed: "a\r\nb" gives "a" and "b<sem CR LF>".
std::vector<std::string> linhas(const fs::path& arquivo) {
    std::vector<std::string> saida;
    const std::string texto = lerTexto(arquivo);
    for (std::size_t i = 0; i < texto.size();) {
        const std::size_t fim = texto.find("\r\n", i);
        if (fim == std::string::npos) {
            saida.push_back(texto.substr(i) + "<sem CR LF>");
            break;
        }
        saida.push_back(texto.substr(i, fim - i));
        i = fim + 2;
    }
    return saida;
}

// Installs the fake clock for the lifetime of the object. The destructor also runs when an ASSERT
// leaves the test early, so no pointer to a dead clock stays behind for the next test.
struct RelogioDoTeste {
    plataforma::RelogioFalso relogio;
    RelogioDoTeste() { plataforma::usarRelogioFalso(&relogio); }
    ~RelogioDoTeste() { plataforma::usarRelogioFalso(nullptr); }
};

TEST(Automacao, MonitorACadaDoisSegundosComAHoraLocal) {
    const PastaTemporaria t;
    RelogioDoTeste r;
    r.relogio.parede = 1'700'000'000.0;
    const std::time_t instante = 1'700'000'000;
    // The expected hour goes through the same local time conversion, so the test does not depend
    // on the machine's time zone.
    const std::tm local = *std::localtime(&instante);
    char hora[16];
    std::strftime(hora, sizeof hora, "%H:%M:%S", &local);

    tela::Automacao a(linhaCom({"--monitor", t.raiz.string()}), 100.0);
    // The start was 100 and the interval is 2 s, so the first pass is due exactly at 102. These
    // numbers drive the deadlines; the fake wall clock only supplies the printed hour, which is
    // why both lines show the same one.
    EXPECT_FALSE(a.monitorDevido(101.9));
    ASSERT_TRUE(a.monitorDevido(102.0));
    EXPECT_TRUE(a.monitor(102.5, "estado 1").imagem.empty());
    EXPECT_FALSE(a.monitorDevido(104.4));  // 2 s depois de agora, não do prazo
    EXPECT_TRUE(a.monitorDevido(104.5));
    a.monitor(104.5, "estado 2");
    EXPECT_EQ(linhas(t.raiz / "monitor.txt"),
              (std::vector<std::string>{std::string(hora) + " estado 1", std::string(hora) + " estado 2"}));

    // Without --monitor no pass ever falls due, however late it is.
    EXPECT_FALSE(tela::Automacao(linhaCom({}), 0.0).monitorDevido(1000.0));
}

TEST(Automacao, PedidoDeImagemSoComNomeDeArquivoPng) {
    const PastaTemporaria t;
    const fs::path pedido = t.raiz / "pedido.txt";
    struct Caso {
        std::string conteudo;
        std::string imagem;  // vazio: nada a gravar
        bool recusado;
    };
    // Only the first line counts, with trailing blanks removed and the extension accepted in
    // either case. A blank first line is no request at all, while a path, another extension, a
    // bare extension or a control character is refused.
    const std::vector<Caso> casos = {
        {"tela.png\r\n", "tela.png", false},
        {"tela 2.PNG  \t\r\r\nsegunda linha\n", "tela 2.PNG", false},
        {"captura.png", "captura.png", false},
        {"\r\nsegunda.png\n", "", false},
        {"   \n", "", false},
        {"../fora.png\n", "", true},
        {"sub/tela.png\n", "", true},
        {"/tmp/tela.png\n", "", true},
        {"C:\\tela.png\n", "", true},
        {"tela.txt\n", "", true},
        {".png\n", "", true},
        {std::string("a\x01.png\n"), "", true},
    };
    for (const Caso& c : casos) {
        gravarTexto(pedido, c.conteudo);
        const tela::PedidoDeImagem p = tela::lerPedido(t.raiz);
        // The request is removed even when it is refused; otherwise the next pass would find it
        // again.
        EXPECT_FALSE(fs::exists(pedido)) << c.conteudo;
        EXPECT_EQ(p.imagem, c.imagem.empty() ? fs::path() : t.raiz / c.imagem) << c.conteudo;
        // An empty image path can mean nothing asked or request refused; only the refusal text
        // tells them apart.
        EXPECT_EQ(!p.recusa.empty(), c.recusado) << c.conteudo;
    }
    EXPECT_TRUE(tela::lerPedido(t.raiz).imagem.empty());  // sem pedido

    // Um atalho ou pasta com o nome pedido levaria a gravação para outro lugar.
    fs::create_directory_symlink(t.raiz / "alvo", t.raiz / "atalho.png");
    fs::create_directories(t.raiz / "pasta.png");
    // The target of the link is never created, so the check must notice the link itself and not
    // just what it leads to.
    for (const char* nome : {"atalho.png", "pasta.png"}) {
        gravarTexto(pedido, std::string(nome) + "\n");
        const tela::PedidoDeImagem p = tela::lerPedido(t.raiz);
        EXPECT_TRUE(p.imagem.empty()) << nome;
        EXPECT_FALSE(p.recusa.empty()) << nome;
    }
    // Um arquivo comum de mesmo nome é sobrescrito, como sempre.
    gravarTexto(t.raiz / "velha.png", "x");
    gravarTexto(pedido, "velha.png\n");
    EXPECT_EQ(tela::lerPedido(t.raiz).imagem, t.raiz / "velha.png");
}

TEST(Automacao, MonitorServeOPedido) {
    const PastaTemporaria t;
    tela::Automacao a(linhaCom({"--monitor", t.raiz.string()}), 0.0);
    gravarTexto(t.raiz / "pedido.txt", "agora.png\r\n");
    // A monitor pass also collects the request and returns the path to the caller.
    EXPECT_EQ(a.monitor(2.0, "e").imagem, t.raiz / "agora.png");
    EXPECT_FALSE(fs::exists(t.raiz / "pedido.txt"));
}

TEST(Automacao, RelatorioNoPrazoENoFimDoTempo) {
    struct Caso {
        const char* segundos;
        double ate;  // fim da simulação
        std::vector<std::string> inicios;
    };
    // In the 900 s run the first line comes at 10 s, the next ones 60 s apart from 70 to 850, and
    // a last one at the end. The shorter runs below report every 10 s.
    std::vector<std::string> longo = {"10 s;"};
    for (int s = 70; s < 900; s += 60) longo.push_back(std::to_string(s) + " s;");
    longo.push_back("900 s;");
    const std::vector<Caso> casos = {
        {"900", 900.0, longo},
        {"300", 35.0, {"10 s;", "20 s;", "30 s;"}},
        {"35", 35.0, {"10 s;", "20 s;", "30 s;", "35 s;"}},
    };
    for (const Caso& c : casos) {
        const PastaTemporaria t;
        const fs::path relatorio = t.raiz / "relatorio.txt";
        tela::Automacao a(linhaCom({"--segundos", c.segundos, "--relatorio", relatorio.string()}), 1000.0);
        // Steps of 0.5 are exact in binary, so the simulated time hits the deadlines without
        // accumulated error.
        for (double agora = 1000.0; agora <= 1000.0 + c.ate; agora += 0.5) {
            // The end of the time makes a report due outside the schedule: with a limit of 35 s
            // the line at 35 follows the one at 30. With a limit of 300 s the simulation stops at
            // 35 before time runs out, so that line is absent.
            const bool esgotado = a.tempoEsgotado(agora);
            if (a.relatorioDevido(agora, esgotado)) a.relatorio(agora, "estado");
            if (esgotado) break;
        }
        const std::vector<std::string> escritas = linhas(relatorio);
        ASSERT_EQ(escritas.size(), c.inicios.size()) << c.segundos;
        for (std::size_t i = 0; i < escritas.size(); ++i) {
            // Only the start and end are compared, because the memory and handle figures come from
            // the running process.
            EXPECT_TRUE(escritas[i].starts_with(c.inicios[i])) << escritas[i];
            EXPECT_TRUE(escritas[i].ends_with(" ms; estado")) << escritas[i];
        }
    }
    // Without --relatorio even the end of the time makes nothing due.
    EXPECT_FALSE(tela::Automacao(linhaCom({}), 0.0).relatorioDevido(1000.0, true));
}

// The limit is inclusive: 10 + 5 is already over at 15.0. A negative or absent limit never
// expires.
TEST(Automacao, TempoEsgotado) {
    const tela::Automacao a(linhaCom({"--segundos", "5"}), 10.0);
    EXPECT_FALSE(a.tempoEsgotado(14.99));
    EXPECT_TRUE(a.tempoEsgotado(15.0));
    EXPECT_FALSE(tela::Automacao(linhaCom({"--segundos", "-1"}), 10.0).tempoEsgotado(1e9));
    EXPECT_FALSE(tela::Automacao(linhaCom({}), 10.0).tempoEsgotado(1e9));
}

TEST(Automacao, ImagemFinalNaoGravadaSaiComErroEAnota) {
    const PastaTemporaria t;
    const fs::path relatorio = t.raiz / "r.txt";
    struct Caso {
        std::vector<std::string> argumentos;
        bool gravada;
        int codigo;
        std::vector<std::string> linhas;
    };
    const std::vector<Caso> casos = {
        {{"--captura", "a.png", "--relatorio", relatorio.string()}, true, 0, {}},
        {{"--captura", "a.png", "--relatorio", relatorio.string()}, false, tela::kSaidaSemImagemFinal,
         {"falha ao gravar a imagem"}},
        {{"--captura", "a.png"}, false, tela::kSaidaSemImagemFinal, {}},
        {{"--relatorio", relatorio.string()}, false, 0, {}},  // nenhuma imagem pedida
    };
    for (const Caso& c : casos) {
        // The cases share one path, so the previous report has to go first. A report that was
        // never written is expected to read back as no lines.
        fs::remove(relatorio);
        tela::Automacao a(linhaCom(c.argumentos), 0.0);
        EXPECT_EQ(a.imagemFinal(), c.argumentos[0] == "--captura" ? fs::path("a.png") : fs::path());
        // The failure changes the exit code only if an image was requested; the last case reports
        // false with none requested and still ends with 0.
        a.resultadoDaImagemFinal(c.gravada);
        EXPECT_EQ(a.codigoDeSaida(), c.codigo) << testing::PrintToString(c.argumentos);
        EXPECT_EQ(linhas(relatorio), c.linhas) << testing::PrintToString(c.argumentos);
    }
    EXPECT_NE(tela::kSaidaSemImagemFinal, 0);
    EXPECT_NE(tela::kSaidaSemImagemFinal, 1);  // 1 é o programa que não conseguiu começar
}

TEST(Automacao, PassosDoRoteiroNaOrdemDoArquivo) {
    const PastaTemporaria t;
    gravarTexto(t.raiz / "roteiro.txt", "2.5 mouse 400 300\n2.6 aperta\n2.7 solta\n1 tecla Enter\n");
    const fs::path relatorio = t.raiz / "r.txt";
    tela::Automacao a(linhaCom({"--roteiro", (t.raiz / "roteiro.txt").string(), "--relatorio", relatorio.string()}),
                      50.0);
    // Takes the steps due at one instant until none is left and logs each one, as a frame of the
    // program would.
    auto devidos = [&](double agora) {
        std::vector<std::string> acoes;
        while (const PassoRoteiro* p = a.proximoPasso(agora)) {
            acoes.push_back(p->acao);
            a.registrarPasso(*p, "estado");
        }
        return acoes;
    };
    // Step times count from the start at 50, so the first is due at 52.5. The 1 s step has been
    // due since 51, but it waits behind the earlier lines of the file.
    EXPECT_TRUE(devidos(52.49).empty());
    EXPECT_EQ(devidos(52.55), std::vector<std::string>{"mouse"});
    EXPECT_EQ(devidos(52.65), std::vector<std::string>{"aperta"});
    // Quadros lentos: o resto sai junto, na ordem do arquivo, e o passo de 1 s vem depois do de 2,7 s.
    EXPECT_EQ(devidos(53.0), (std::vector<std::string>{"solta", "tecla"}));
    // Once the script is finished, nothing is repeated.
    EXPECT_TRUE(devidos(1e9).empty());
    EXPECT_EQ(linhas(relatorio), (std::vector<std::string>{"2.5 mouse : estado", "2.6 aperta : estado",
                                                           "2.7 solta : estado", "1 tecla Enter: estado"}));
}

TEST(Automacao, QuadrosSoSaoMedidosDepoisDosSessentaPrimeiros) {
    tela::Automacao a(linhaCom({}), 0.0);
    double agora = 0.0;
    // These frames are far above the 25 ms limit, yet they only enter the total; the slow count
    // and the worst time stay at zero.
    for (int i = 0; i < 60; ++i) a.quadroApresentado(agora += 0.5);  // lentos, mas não medidos
    EXPECT_EQ(a.quadros().quadros, 60u);
    EXPECT_EQ(a.quadros().lentos, 0u);
    EXPECT_EQ(a.quadros().pior, 0.0);

    a.quadroApresentado(agora += 0.016);
    a.quadroApresentado(agora += 0.030);
    // Skipping moves the time reference without counting a frame, so the next one measures 20 ms
    // and not 5.02 s. Three frames were presented after the first sixty, which gives 63, and only
    // the 30 ms one is slow.
    a.quadroPulado(agora += 5.0);  // passada minimizada: não conta como quadro lento
    a.quadroApresentado(agora += 0.020);
    EXPECT_EQ(a.quadros().quadros, 63u);
    EXPECT_EQ(a.quadros().lentos, 1u);
    EXPECT_NEAR(a.quadros().pior, 0.030, 1e-9);
}

}  // namespace
