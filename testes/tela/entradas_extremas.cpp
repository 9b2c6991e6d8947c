// Valores extremos e nomes que não são UTF-8 na tela: cada linha da tabela é uma entrada
// que já derrubou o programa, estourou uma conversão ou trocou um arquivo do usuário.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "nucleo/captura.h"
#include "nucleo/historico.h"
#include "tela/app_configuracao.h"
#include "tela/gravacao/indice_gravacao.h"
#include "tela/nome_e_data.h"
#include "tela/osciloscopio/decimacao.h"
#include "testes/tela/app_sinal_teste.h"
#include "testes/tela/app_teste.h"
#include "testes/tela/historico_sintetico.h"
#include "veiculos/imagens_do_perfil.h"
#include "veiculos/veiculo.h"

namespace {

namespace fs = std::filesystem;
using tela::App;

constexpr double kInfinito = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Caso {
    const char* entrada;
    // Returns void so that ASSERT_ can be used inside; a failed one leaves this case and the table
    // goes on to the next.
    std::function<void()> confere;
};

// A App temporizada do teste, com persistência para ler e gravar a pasta de dados.
struct AppQueGuarda {
    // Must come before opcoes: members are initialised in this order and the lambda below calls
    // pasta.opcoes().
    PastaDoApp pasta;
    tela::OpcoesDeInicio opcoes = [this] {
        tela::OpcoesDeInicio o = pasta.opcoes();
        o.persistir = true;
        return o;
    }();
    fs::path painel() const { return opcoes.pastaDeDados / "painel.txt"; }
};

// Um painel.txt que existe e não se lê: a mensagem diz qual e por quê, e a gravação não o troca.
void painelIlegivelFicaComoEsta(const std::function<void(const fs::path&)>& preparar, const char* motivo) {
    AppQueGuarda t;
    fs::create_directories(t.opcoes.pastaDeDados);
    preparar(t.painel());
    // Looks at the entry without opening it, which works for a FIFO and for a file with no
    // permission alike.
    const fs::file_status antes = fs::symlink_status(t.painel());
    {
        // Opening a FIFO for reading normally blocks until someone opens it for writing, so a
        // constructor that simply opened painel.txt would hang here.
        App app(t.opcoes, {nullptr, nullptr});
        EXPECT_TRUE(app.painelIlegivel);
        EXPECT_TRUE(app.mensagemDeErro);
        EXPECT_EQ(app.textoMensagem, "As configurações não puderam ser lidas: " + t.painel().string() + ": " + motivo);
        app.salvarConfiguracao();
    }  // o destrutor grava de novo
    // A save that wrote a new file over this one would leave a regular file in place of the FIFO
    // or folder, and other permissions in place of none.
    EXPECT_EQ(fs::symlink_status(t.painel()).type(), antes.type());
    EXPECT_EQ(fs::symlink_status(t.painel()).permissions(), antes.permissions());
    EXPECT_TRUE(fs::exists(t.opcoes.pastaDeDados / "atual.txt"));  // os outros arquivos seguem gravados
}

// Uma captura pequena e válida em CH1.
void salvarCaptura(const fs::path& caminho, const nucleo::Perfil& perfil) {
    nucleo::Captura c;
    c.perfil = perfil;
    c.taxa = 1000.0;
    c.amostras = 100;
    c.dados[0].assign(100, 60);
    std::string erro;
    ASSERT_TRUE(nucleo::salvarCaptura(c, caminho, erro)) << erro;
}

TEST(EntradasExtremas, Tabela) {
    const std::vector<Caso> casos = {
        {"decimação com 2^64, 1e30, infinitas e NaN amostras por pixel",
         [] {
             nucleo::Historico h(12);
             sintetico::trecho(h, 1000.0, 3000, 10);
             // Of these, 2^63 alone fits an unsigned 64-bit integer, and it is one past the signed
             // maximum. Converting a value that does not fit is undefined in C++, so the limit has
             // to be applied while it is still a double.
             for (const double k : {0x1p64, 1e30, kInfinito, kNaN, 0x1p63}) {
                 std::vector<double> xs, ys;
                 tela::decimarOnda(h, 0, 100, 3000, k, tela::MapaLinear{}, tela::MapaLinear{}, xs, ys);
                 EXPECT_EQ(xs.size(), 2u) << k;  // um balde só, com o mínimo e o máximo
                 // NaN goes to the upper limit together with the infinite and the huge: one bucket
                 // with all 3000 samples.
                 EXPECT_EQ(tela::amostrasPorBalde(k, 3000), 3000u) << k;
             }
             // A bucket has at least one sample: 0.3 goes up to 1 and minus infinity stops there
             // too.
             EXPECT_EQ(tela::amostrasPorBalde(0.3, 3000), 1u);
             EXPECT_EQ(tela::amostrasPorBalde(-kInfinito, 3000), 1u);
         }},
        {"painel.txt que é um FIFO",
         [] { painelIlegivelFicaComoEsta([](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
                                         "não é um arquivo comum"); }},
        {"painel.txt que é uma pasta",
         [] { painelIlegivelFicaComoEsta([](const fs::path& p) { fs::create_directories(p / "dentro"); },
                                         "não é um arquivo comum"); }},
        {"painel.txt sem permissão de leitura",
         [] {
             if (::geteuid() == 0) return;  // o root lê mesmo assim: o FIFO e a pasta valem por ele
             painelIlegivelFicaComoEsta(
                 [](const fs::path& p) {
                     PastaDoApp::gravar(p, "menu_telas=1\n");
                     fs::permissions(p, fs::perms::none);
                 },
                 "sem permissão");
         }},
        {"painel.txt com guia_cilindros=8 e partida_carro_cilindros=6 sem as ordens",
         [] {
             AppQueGuarda t;
             PastaDoApp::gravar(t.painel(), "guia_cilindros=8\npartida_carro_cilindros=6\n");
             { App app(t.opcoes, {nullptr, nullptr}); }
             // Read after the first App is destroyed, since its destructor saves. The second App
             // loads that file and saves it again, and the text must come out the same.
             const std::string primeira = PastaDoApp::ler(t.painel());
             { App app(t.opcoes, {nullptr, nullptr}); }
             EXPECT_EQ(PastaDoApp::ler(t.painel()), primeira);
             // The line break in the search proves the value is empty: no order for another number
             // of cylinders is kept beside the 8 or the 6.
             EXPECT_NE(primeira.find("guia_ordem=\n"), std::string::npos) << primeira;
             EXPECT_NE(primeira.find("partida_carro_ordem=\n"), std::string::npos) << primeira;
         }},
        {"parte de gravação com instante=1e300 (e os outros extremos)",
         [] {
             for (const double instante : {1e300, -1e300, kInfinito, kNaN})
                 EXPECT_EQ(tela::formatarDataHora(instante, "%Y"), "") << instante;
             EXPECT_EQ(tela::formatarDataHora(0.0, "%%"), "%");
         }},
        {"trecho do bloco compartilhado com taxa de 2.5e200",
         [] {
             sintetico::AppSintetico t(0);
             sintetico::trecho(t.h(), 2.5e200, 5000, 100);
             t.app.seguirAquisicao();
             EXPECT_TRUE(t.app.vistaPosicionada);
             t.app.perfil.disparo_modo = 1;
             t.app.editandoDisparo = true;
             // No check of its own: with the trigger being edited, the step just has to run to its
             // end at this rate.
             t.app.passo();
             // 1 s at this rate is 2.5e200 samples, far over the 1.8e19 of UINT64_MAX, so the
             // result stops at the maximum. NaN and negative times give 0.
             EXPECT_EQ(nucleo::amostrasEmSegundos(1.0, 2.5e200), UINT64_MAX);
             EXPECT_EQ(nucleo::amostrasEmSegundos(kNaN, 1000.0), 0u);
             EXPECT_EQ(nucleo::amostrasEmSegundos(-1.0, 1000.0), 0u);
             EXPECT_EQ(nucleo::amostrasEmSegundos(0.5, 1000.0), 500u);
         }},
        {"trecho do bloco compartilhado com instante=1e300: a captura salva tem data no nome e abre",
         [] {
             sintetico::AppSintetico t(0);
             sintetico::trecho(t.h(), 1000.0, 5000, 100, 1, 1e300);
             t.app.rodando = false;
             t.app.seguirAquisicao();
             t.app.salvarJanela(false, false);
             // The save has to end before the folder is listed, or the list could come out empty
             // or with a half-written file.
             sinal::esperarSalvamentos(t.app);
             std::vector<fs::path> salvas;
             for (const auto& e : fs::directory_iterator(t.app.pastaParaSalvar())) salvas.push_back(e.path());
             ASSERT_EQ(salvas.size(), 1u) << t.app.textoMensagem;
             const std::string nome = salvas[0].filename().string();
             // formatarDataHora gives an empty text for 1e300, so the date in the name cannot come
             // from that instant; it must still have four year digits, month, day and time.
             EXPECT_TRUE(std::regex_match(nome, std::regex(R"(\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d_.+\.vtl)"))) << nome;
             t.app.abrirCaptura(salvas[0]);
             EXPECT_TRUE(t.app.historicoDoArquivo) << t.app.textoMensagem;
         }},
        {"captura aberta com nome que não é UTF-8",
         [] {
             PastaDoApp pasta;
             App app(pasta.opcoes(), {nullptr, nullptr});
             // \xE9 is é in Latin-1. In UTF-8 that byte opens a sequence of three, and the dot
             // after it cannot continue one, so the name is not valid.
             const fs::path arquivo = pasta.raiz / "Fusca_\xE9.vtl";
             salvarCaptura(arquivo, app.perfil);
             app.abrirCaptura(arquivo);
             EXPECT_FALSE(app.historicoDoArquivo);
             // The bad byte is shown as U+FFFD, so the message itself is valid UTF-8.
             EXPECT_EQ(app.textoMensagem, "Não abriu: nome de arquivo fora do UTF-8: Fusca_\uFFFD.vtl");
             // O mesmo arquivo com nome em UTF-8 abre, lido direto no histórico.
             fs::rename(arquivo, pasta.raiz / "Fusca_é.vtl");
             app.abrirCaptura(pasta.raiz / "Fusca_é.vtl");
             ASSERT_TRUE(app.historicoDoArquivo);
             EXPECT_EQ(app.nomeDoArquivo, "Fusca_é.vtl");
             EXPECT_EQ(app.historicoDoArquivo->fim(), 100u);
         }},
        {"captura de 68 bytes com taxa=1e30",
         [] {
             PastaDoApp pasta;
             App app(pasta.opcoes(), {nullptr, nullptr});
             const fs::path boa = pasta.raiz / "boa.vtl";
             salvarCaptura(boa, app.perfil);
             app.abrirCaptura(boa);
             ASSERT_TRUE(app.historicoDoArquivo);
             const std::string cabecalho = "amostras=2\nch1_ligado=1\ndisparo=0\ninstante=0\ntaxa=1e30\n";
             // The length is counted from the header, so the two agree: 8 bytes of mark, 3 for
             // "55" and its line break, 55 of header and 2 samples make 68.
             PastaDoApp::gravar(pasta.raiz / "taxa.vtl",
                                "VOLTRA1\n" + std::to_string(cabecalho.size()) + "\n" + cabecalho + "\x80\x81");
             app.abrirCaptura(pasta.raiz / "taxa.vtl");
             EXPECT_EQ(app.textoMensagem, "Não abriu: cabeçalho inválido");
             ASSERT_TRUE(app.historicoDoArquivo);  // a captura aberta antes continua
             EXPECT_EQ(app.nomeDoArquivo, "boa.vtl");
             EXPECT_EQ(app.historicoDoArquivo->fim(), 100u);
         }},
        {"imagem da tela pedida com nome que não é UTF-8",
         [] {
             PastaDoApp pasta;
             App app(pasta.opcoes(), {nullptr, nullptr});
             app.capturaDeTelaPedida = pasta.raiz / "tela_\xE9.png";
             // No image is written here; the call takes true as the result of the save and the
             // message is what gets checked.
             app.capturaDeTelaSalva(true);
             EXPECT_EQ(app.textoMensagem, "Salvo: tela_\uFFFD.png");
         }},
        {"parte de gravação com nome que não é UTF-8",
         [] {
             PastaDoApp pasta;
             App app(pasta.opcoes(), {nullptr, nullptr});
             salvarCaptura(pasta.raiz / "g" / "parte_00001.vtl", app.perfil);
             salvarCaptura(pasta.raiz / "g" / "parte_\xE9.vtl", app.perfil);
             EXPECT_EQ(nucleo::listarPartes(pasta.raiz / "g"),
                       std::vector<fs::path>{pasta.raiz / "g" / "parte_00001.vtl"});
         }},
        {"pasta de veículo com nome que não é UTF-8, em uso e na linha de estado",
         [] {
             PastaDoApp pasta;
             // Created before the App, whose constructor already reads the vehicle folders and
             // leaves the message checked below.
             fs::create_directories(nucleo::pastaDosVeiculos(pasta.raiz / "Capturas") / "Fusca_\xE9");
             App app(pasta.opcoes(), {nullptr, nullptr});
             EXPECT_TRUE(app.veiculos.empty());
             EXPECT_EQ(app.textoMensagem, "Pasta de veículo com nome fora do UTF-8, deixada de fora: Fusca_\uFFFD");
             app.veiculoEmUso = nucleo::pastaDosVeiculos(pasta.raiz / "Capturas") / "Fusca_\xE9";
             EXPECT_NE(app.linhaDeEstado().find("em uso Fusca_\uFFFD"), std::string::npos);
             // The value to be saved is empty, not a path with the bad byte.
             EXPECT_EQ(tela::chavesDoPainel(app).at("moto"), "");
         }},
        {"perfil com nome que não é UTF-8: arquivo salvo e imagens",
         [] {
             PastaDoApp pasta;
             App app(pasta.opcoes(), {nullptr, nullptr});
             app.perfil.nome = "Bico \xE9";
             // In file names the space becomes _ and the bad byte becomes -, so "Bico \xE9" gives
             // "Bico_-"; the images folder below follows the same rule.
             EXPECT_NE(app.nomeDeArquivoNovo(".vtl", 0.0).filename().string().find("_Bico_-.vtl"), std::string::npos);
             EXPECT_EQ(nucleo::pastaImagensDoPerfil(pasta.raiz, app.perfil.nome).filename(), "Bico_-");
             // The way back, for display: folder and extension go, _ turns into a space and the
             // bad byte into U+FFFD.
             EXPECT_EQ(tela::nomeSemExtensao("/a/Bico_\xE9.vtl"), "Bico \uFFFD");
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.entrada);
        c.confere();
    }
}

}  // namespace
