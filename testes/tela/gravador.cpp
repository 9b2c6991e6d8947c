// O gravador de gravações longas sobre históricos sintéticos, com o espaço livre e o
// escritor controlados pelo teste.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <thread>

#include "nucleo/captura.h"
#include "tela/gravacao/gravador.h"
#include "tela/gravacao/resumos_da_parte.h"
#include "testes/tela/historico_sintetico.h"

#include <sys/resource.h>

namespace {

using tela::ConfigGravacao;
using tela::EstadoGravacao;
using tela::Gravador;

constexpr double kTaxa = 1000.0;
constexpr double kInicio = 1'700'000'000.0;

ConfigGravacao config(double segundos) {
    ConfigGravacao c;
    c.segundosPorParte = segundos;
    c.veiculo = "Bros";
    return c;
}

EstadoGravacao esperarFim(const Gravador& g) {
    for (int i = 0; i < 2000; ++i) {
        const EstadoGravacao e = g.estado();
        if (e.terminou) return e;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ADD_FAILURE() << "o escritor não terminou";
    return g.estado();
}

// As partes escritas, em ordem, lidas inteiras do disco.
std::vector<nucleo::Captura> partesNaPasta(const std::filesystem::path& pasta, int quantas) {
    std::vector<nucleo::Captura> partes;
    for (int n = 1; n <= quantas; ++n) {
        char nome[32];
        std::snprintf(nome, sizeof nome, "parte_%05d.vtl", n);
        nucleo::Captura c;
        std::string erro;
        EXPECT_TRUE(nucleo::lerCaptura(pasta / nome, c, erro)) << nome << ": " << erro;
        partes.push_back(std::move(c));
    }
    return partes;
}

// Um histórico ao vivo com o gravador por cima: cada chamada de `chegar` acrescenta amostras
// (a onda quadrada do CH1) e alimenta.
struct Bancada {
    PastaDoApp pasta;
    nucleo::Historico h{16};
    nucleo::Perfil perfil;
    std::unique_ptr<Gravador> g;

    explicit Bancada(double segundos, tela::ConsultaDeEspaco espaco = [](const std::filesystem::path&) {
        return std::optional<std::uint64_t>(std::numeric_limits<std::uint64_t>::max());
    }) {
        sintetico::disparoNoCh1(perfil, 1);
        h.novoTrecho(kTaxa, kInicio, 0, sintetico::ajustesCh1());
        sintetico::acrescentar(h, 100, 10);  // antes da gravação: não entra
        g = std::make_unique<Gravador>(pasta.raiz / "g", config(segundos), std::move(espaco));
        g->alimentar(h, perfil);
    }
    void chegar(std::uint64_t n) {
        sintetico::acrescentar(h, n, 10);
        g->alimentar(h, perfil);
    }
    void trecho(double instante, int motivo, std::uint64_t n) {
        h.novoTrecho(kTaxa, instante, motivo, sintetico::ajustesCh1());
        chegar(n);
    }
};

TEST(Gravador, PartesCortadasNoComprimentoContinuamUmaAOutra) {
    Bancada b(0.5);
    b.chegar(300);
    b.chegar(900);
    b.g->parar();
    b.g->parar();  // idempotente
    const EstadoGravacao e = esperarFim(*b.g);
    EXPECT_TRUE(e.erro.empty()) << e.erro;
    ASSERT_EQ(e.partes, 3);
    EXPECT_EQ(e.bytes, 1200u);  // só o CH1 está ligado
    EXPECT_EQ(e.interrupcoes, 0);
    EXPECT_DOUBLE_EQ(e.segundos, 1.2);

    const std::vector<nucleo::Captura> partes = partesNaPasta(b.pasta.raiz / "g", 3);
    struct Esperado {
        std::uint64_t amostras;
        double t0;
        bool continua;
    };
    const Esperado esperado[] = {{500, 0.0, false}, {500, 0.5, true}, {200, 1.0, true}};
    for (std::size_t k = 0; k < 3; ++k) {
        const nucleo::Captura& p = partes[k];
        SCOPED_TRACE(k);
        EXPECT_EQ(p.parte.numero, static_cast<int>(k + 1));
        EXPECT_EQ(p.amostras, esperado[k].amostras);
        EXPECT_DOUBLE_EQ(p.parte.t0, esperado[k].t0);
        EXPECT_EQ(p.parte.continua, esperado[k].continua);
        EXPECT_EQ(p.parte.motivo, 0);
        EXPECT_EQ(p.parte.veiculo, "Bros");
        EXPECT_EQ(p.taxa, kTaxa);
        EXPECT_DOUBLE_EQ(p.instante, kInicio + (100.0 + 500.0 * static_cast<double>(k)) / kTaxa);
        EXPECT_EQ(p.disparo, 0u);
        EXPECT_EQ(p.parte.resumo[0].size(), 60u);
        EXPECT_TRUE(p.parte.resumo[1].empty());
        EXPECT_TRUE(p.dados[1].empty());
    }
    // Nenhuma amostra perdida nem repetida: as partes juntas são o histórico desde o começo.
    std::vector<std::uint8_t> juntas;
    for (const nucleo::Captura& p : partes) juntas.insert(juntas.end(), p.dados[0].begin(), p.dados[0].end());
    std::vector<std::uint8_t> vivo;
    b.h.copiarCanal(0, 100, b.h.fim(), vivo);
    EXPECT_EQ(juntas, vivo);
    // O cabeçalho guarda o resumo em 240 caracteres hexadecimais minúsculos.
    const std::string cabecalho = PastaDoApp::ler(b.pasta.raiz / "g" / "parte_00001.vtl");
    const auto i = cabecalho.find("parte_resumo_ch1=");
    ASSERT_NE(i, std::string::npos);
    const std::string resumo = cabecalho.substr(i + 17, cabecalho.find('\n', i) - i - 17);
    EXPECT_EQ(resumo.size(), 240u);
    EXPECT_EQ(resumo.substr(0, 8), "32c832c8");  // fatias de 8 amostras: baixa (0x32) e alta (0xc8)
    EXPECT_EQ(cabecalho.find("parte_resumo_ch2"), std::string::npos);
}

TEST(Gravador, TrechoNovoCortaAParteEUmaPausaSaltaOTempo) {
    Bancada b(1.0);
    b.chegar(300);
    b.trecho(kInicio + 10.0, 1, 200);  // ajustes mudaram dez segundos depois
    b.trecho(kInicio + 10.05, 6, 100);  // um bloco disparado logo a seguir, sem pausa
    b.g->parar();
    const EstadoGravacao e = esperarFim(*b.g);
    ASSERT_EQ(e.partes, 3);
    EXPECT_EQ(e.interrupcoes, 2);
    const std::vector<nucleo::Captura> p = partesNaPasta(b.pasta.raiz / "g", 3);
    EXPECT_EQ(p[0].amostras, 300u);
    EXPECT_FALSE(p[1].parte.continua);
    EXPECT_EQ(p[1].parte.motivo, 1);
    EXPECT_NEAR(p[1].parte.t0, 10.0 - 0.1, 1e-6);  // a pausa aparece como salto de t0
    // O trecho seguinte começou antes do fim da parte anterior: t0 nunca volta.
    EXPECT_EQ(p[2].parte.motivo, 6);
    EXPECT_NEAR(p[2].parte.t0, p[1].parte.t0 + 0.2, 1e-9);

    double t = 0.0;
    EXPECT_FALSE(b.g->tempoDaAmostra(50, t));  // antes da gravação
    ASSERT_TRUE(b.g->tempoDaAmostra(100 + 300 + 10, t));
    EXPECT_NEAR(t, 9.9 + 0.01, 1e-6);
    EXPECT_FALSE(b.g->tempoDaAmostra(b.h.fim(), t));  // ainda não tomada
}

TEST(Gravador, AnelQuePassouPorCimaInterrompeEOVaoNaoTemTempo) {
    PastaDoApp pasta;
    nucleo::Historico h(12);
    nucleo::Perfil perfil;
    sintetico::disparoNoCh1(perfil, 1);
    h.novoTrecho(kTaxa, kInicio, 0, sintetico::ajustesCh1());
    Gravador g(pasta.raiz / "g", config(100.0));
    g.alimentar(h, perfil);
    sintetico::acrescentar(h, 1000, 10);
    g.alimentar(h, perfil);
    sintetico::acrescentar(h, 10000, 10);  // o anel de 4096 perdeu as primeiras destas
    const std::uint64_t guardada = h.primeiro();
    ASSERT_GT(guardada, 1000u);
    g.alimentar(h, perfil);
    g.parar();
    const EstadoGravacao e = esperarFim(g);
    ASSERT_EQ(e.partes, 2);
    EXPECT_EQ(e.interrupcoes, 1);
    EXPECT_EQ(e.bytes, 1000u + (h.fim() - guardada));
    const std::vector<nucleo::Captura> p = partesNaPasta(pasta.raiz / "g", 2);
    EXPECT_FALSE(p[1].parte.continua);
    EXPECT_NEAR(p[1].parte.t0, static_cast<double>(guardada) / kTaxa, 1e-6);
    double t = 0.0;
    EXPECT_FALSE(g.tempoDaAmostra(2000, t));  // perdida entre as duas partes
    EXPECT_TRUE(g.tempoDaAmostra(999, t));
}

TEST(Gravador, ComprimentoDaParte) {
    struct Caso {
        double segundos, taxa;
        std::uint64_t amostras;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Caso casos[] = {
        {30.0, 1000.0, 30000}, {0.0005, 1000.0, 1}, {0.0, 1000.0, 1},  {-5.0, 1000.0, 1},
        {nan, 1000.0, 1},      {inf, 1000.0, 1},    {1e300, 1e6, nucleo::kMaxAmostrasCaptura},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(tela::amostrasPorParte(c.segundos, c.taxa), c.amostras) << c.segundos;
    }
}

TEST(Gravador, PartesDeUmaAmostraEResumoDeDez) {
    Bancada b(-1.0);  // "--parte" negativo: uma amostra por parte
    b.chegar(8);      // oito partes de uma vez ainda cabem na fila
    b.g->parar();
    const EstadoGravacao e = esperarFim(*b.g);
    ASSERT_EQ(e.partes, 8) << e.erro;
    EXPECT_EQ(e.interrupcoes, 0);
    const std::vector<nucleo::Captura> p = partesNaPasta(b.pasta.raiz / "g", 8);
    EXPECT_EQ(p[7].amostras, 1u);
    EXPECT_DOUBLE_EQ(p[7].parte.t0, 0.007);
    EXPECT_TRUE(p[7].parte.continua);

    nucleo::Captura dez;
    for (std::uint8_t i = 0; i < 10; ++i) dez.dados[2].push_back(static_cast<std::uint8_t>(i * 10));
    tela::calcularResumos(dez);
    ASSERT_EQ(dez.parte.resumo[2].size(), 60u);  // as fatias repetem amostras
    EXPECT_EQ(dez.parte.resumo[2][0], 0u);
    EXPECT_EQ(dez.parte.resumo[2][59], 90u + 256u * 90u);
    EXPECT_TRUE(dez.parte.resumo[0].empty());
}

// Uma consulta de espaço que segura o escritor até o teste soltar.
struct Porta {
    std::mutex m;
    std::condition_variable cv;
    bool aberta = false;
    int esperando = 0;

    tela::ConsultaDeEspaco consulta() {
        return [this](const std::filesystem::path&) {
            std::unique_lock l(m);
            ++esperando;
            cv.notify_all();
            cv.wait(l, [this] { return aberta; });
            return std::optional<std::uint64_t>();
        };
    }
    void esperarEscritor() {
        std::unique_lock l(m);
        cv.wait(l, [this] { return esperando > 0; });
    }
    void abrir() {
        std::lock_guard l(m);
        aberta = true;
        cv.notify_all();
    }
};

TEST(Gravador, FilaCheiaParaComODiscoNaoAcompanha) {
    Porta porta;
    Bancada b(0.1, porta.consulta());
    b.chegar(100);  // a parte 1 vai ao escritor, que fica preso
    porta.esperarEscritor();
    b.chegar(800);  // as partes 2 a 9 enchem a fila
    EXPECT_TRUE(b.g->estado().erro.empty());
    b.chegar(100);  // a décima não cabe
    EXPECT_EQ(b.g->estado().erro, "o disco não acompanha o sinal");
    b.chegar(300);  // depois do erro nada mais entra
    porta.abrir();
    b.g->parar();
    const EstadoGravacao e = esperarFim(*b.g);
    EXPECT_EQ(e.erro, "o disco não acompanha o sinal");
    EXPECT_EQ(e.partes, 1);  // a consulta falhou: a parte 1 foi gravada assim mesmo
    EXPECT_TRUE(std::filesystem::exists(b.pasta.raiz / "g" / "parte_00001.vtl"));
    EXPECT_FALSE(std::filesystem::exists(b.pasta.raiz / "g" / "parte_00002.vtl"));
}

TEST(Gravador, OPrimeiroErroFicaENadaMaisEGravado) {
    std::atomic<int> consultas = 0;
    // Espaço para a primeira parte e a reserva; depois, pouco.
    Bancada b(0.1, [&](const std::filesystem::path&) {
        return std::optional<std::uint64_t>(consultas++ == 0 ? 100u + tela::ConfigGravacao{}.reservaEmDisco
                                                              : 99u + tela::ConfigGravacao{}.reservaEmDisco);
    });
    b.chegar(300);
    b.g->parar();
    const EstadoGravacao e = esperarFim(*b.g);
    EXPECT_EQ(e.erro, "o disco está quase cheio");
    EXPECT_EQ(e.partes, 1);
    EXPECT_EQ(e.bytes, 100u);
    EXPECT_FALSE(std::filesystem::exists(b.pasta.raiz / "g" / "parte_00002.vtl"));

    // A pasta não pôde ser criada: o erro vem de saída e nada é gravado.
    PastaDoApp pasta;
    PastaDoApp::gravar(pasta.raiz / "arquivo", "x");
    Gravador g(pasta.raiz / "arquivo" / "g", config(0.1));
    EXPECT_EQ(g.estado().erro, "não foi possível criar a pasta da gravação");
}

TEST(Gravador, PararSemAmostraNovaNaoGravaNada) {
    Bancada b(30.0);
    b.g->parar();
    const EstadoGravacao e = esperarFim(*b.g);
    EXPECT_EQ(e.partes, 0);
    EXPECT_TRUE(e.erro.empty());
    EXPECT_DOUBLE_EQ(e.segundos, 0.0);
    EXPECT_TRUE(std::filesystem::is_empty(b.pasta.raiz / "g"));
    b.chegar(100);  // parado: alimentar não faz nada
    EXPECT_DOUBLE_EQ(b.g->estado().segundos, 0.0);
}

#if !defined(__SANITIZE_ADDRESS__)
// No processo filho: a parte de 2^30 amostras não cabe no limite de memória posto aqui.
int gravarSemMemoria() {
    Bancada b(1e9);
    const rlimit limite{768u << 20, 768u << 20};
    setrlimit(RLIMIT_AS, &limite);
    b.chegar(100);
    const bool certo = b.g->estado().erro == "memória insuficiente para a parte da gravação";
    b.g->parar();
    return certo && esperarFim(*b.g).partes == 0 ? 0 : 1;
}

TEST(GravadorMorte, SemMemoriaParaAParteOErroParaAGravacao) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(gravarSemMemoria()), testing::ExitedWithCode(0), "");
}
#endif

}  // namespace
