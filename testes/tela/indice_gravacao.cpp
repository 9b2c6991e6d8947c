// Pastas de gravação longa lidas de volta: a ordem das partes, o índice dos cabeçalhos, a
// lista das gravações, a carga de um trecho e os mapas de tempo.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tela/gravacao/indice_gravacao.h"
#include "tela/gravacao/textos_gravacao.h"
#include "testes/tela/app_teste.h"
#include "testes/tela/partes_de_gravacao.h"

namespace {

using partes::gravarPartes;
using partes::nomeDaParte;

// The name matters: later tests look for it in the recordings list and in the profile of a loaded
// window.
nucleo::Perfil perfil() {
    nucleo::Perfil p;
    p.nome = "Uso geral";
    return p;
}

// Reduces paths to file names, so the expected lists do not depend on where the temporary folder
// is.
std::vector<std::string> nomes(const std::vector<std::filesystem::path>& caminhos) {
    std::vector<std::string> n;
    for (const auto& c : caminhos) n.push_back(c.filename().string());
    return n;
}

// Text order would put parte_100000 before parte_10001, so the numbers must be compared as
// numbers. A name with the right prefix and extension but no number is still listed, after the
// numbered ones.
TEST(IndiceGravacao, PartesEmOrdemDoNumeroDoNome) {
    PastaDoApp pasta;
    const std::filesystem::path g = pasta.raiz / "g";
    gravarPartes(perfil(), g, {10001, 99999, 100000, 100001, 9999, 10000});
    PastaDoApp::gravar(g / "parte_extra.vtl", "x");
    PastaDoApp::gravar(g / "outra.vtl", "x");
    PastaDoApp::gravar(g / "parte_00003.txt", "x");
    PastaDoApp::gravar(g / "parte_\xff\xfe.vtl", "x");  // nome que não é UTF-8: fica de fora
    EXPECT_EQ(nomes(nucleo::listarPartes(g)),
              (std::vector<std::string>{"parte_09999.vtl", "parte_10000.vtl", "parte_10001.vtl", "parte_99999.vtl",
                                        "parte_100000.vtl", "parte_100001.vtl", "parte_extra.vtl"}));

    // Da parte 99 999 à 100 001 a gravação abre em ordem, contínua.
    const std::filesystem::path h = pasta.raiz / "h";
    // Numbers cross from five to six digits while t0 runs 0, 1, 2 s. With 1 s parts this leaves no
    // gap, so zero interruptions also proves that the parts were joined in the right order.
    for (long long n : {99999LL, 100000LL, 100001LL}) {
        nucleo::Captura c = partes::parte(perfil(), n);
        c.parte.t0 = static_cast<double>(n - 99999);
        partes::salvar(c, h / nomeDaParte(n));
    }
    tela::IndiceGravacao indice;
    std::string erro;
    ASSERT_TRUE(indice.abrir(h, erro)) << erro;
    ASSERT_EQ(indice.partes.size(), 3u);
    EXPECT_EQ(indice.partes[2].cabecalho.parte.numero, 100001);
    EXPECT_EQ(indice.interrupcoes, 0);
    EXPECT_EQ(indice.deFora, 0);
}

TEST(IndiceGravacao, RegrasDasPartes) {
    struct Caso {
        const char* nome;
        // Builds the folder contents for one case. It receives a path that does not exist yet,
        // which is how the last case tests an absent folder by doing nothing.
        std::function<void(const std::filesystem::path&)> montar;
        std::size_t partes;
        std::int32_t interrupcoes, deFora;
        const char* erro;  // quando não abre
    };
    const nucleo::Perfil p = perfil();
    // Saves one part with its t0, continuation flag and rate set by hand, so a case can make the
    // header disagree with what the neighbouring part implies.
    const auto comT0 = [&](const std::filesystem::path& g, long long n, double t0, bool continua, double taxa) {
        nucleo::Captura c = partes::parte(p, n);
        c.parte.t0 = t0;
        c.parte.continua = continua;
        c.taxa = taxa;
        partes::salvar(c, g / nomeDaParte(n));
    };
    const Caso casos[] = {
        {"parte do meio apagada", [&](auto& g) { gravarPartes(p, g, {1, 3}); }, 2, 1, 0, nullptr},
        {"cabeçalho corrompido",
         [&](auto& g) {
             gravarPartes(p, g, {1, 2});
             PastaDoApp::gravar(g / nomeDaParte(3), "corrompida");
         },
         2, 0, 1, nullptr},
        {"sobreposta por menos de 1 ms", [&](auto& g) {
             comT0(g, 1, 0, false, 1000);
             // Part 1 covers 0 to 1 s, so this start overlaps it by 0.5 ms. That is within the
             // tolerance, and the part is kept as a continuation.
             comT0(g, 2, 0.9995, true, 1000);
         },
         2, 0, 0, nullptr},
        {"sobreposta por mais de 1 ms", [&](auto& g) {
             comT0(g, 1, 0, false, 1000);
             // Here the overlap is 2 ms, beyond the tolerance, so the part is left out and counted
             // in deFora rather than as an interruption.
             comT0(g, 2, 0.998, true, 1000);
         },
         1, 0, 1, nullptr},
        {"taxa diferente não continua", [&](auto& g) {
             comT0(g, 1, 0, false, 1000);
             // The flag says it continues and the times meet at 1 s, but the rate went from 1000
             // to 2000. The index must override the flag and count an interruption.
             comT0(g, 2, 1, true, 2000);
         }, 2,
         1, 0, nullptr},
        {"a parte diz que não continua", [&](auto& g) {
             comT0(g, 1, 0, false, 1000);
             comT0(g, 2, 5, false, 1000);
         },
         2, 1, 0, nullptr},
        {"parte com parte_t0_s de 1e12 s", [&](auto& g) {
             comT0(g, 1, 0, false, 1000);
             // A start this far away is treated as an invalid header: the part is left out, not
             // accepted after a huge gap.
             comT0(g, 2, 1e12, true, 1000);
         },
         1, 0, 1, nullptr},
        {"só arquivos que não são partes", [&](auto& g) { PastaDoApp::gravar(g / "outra.vtl", "x"); }, 0, 0, 0,
         "a pasta não tem uma gravação"},
        {"a única parte corrompida", [&](auto& g) { PastaDoApp::gravar(g / nomeDaParte(1), "x"); }, 0, 0, 1,
         "nenhuma parte pôde ser lida"},
        {"pasta ausente", [](auto&) {}, 0, 0, 0, "a pasta não tem uma gravação"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        PastaDoApp pasta;
        const std::filesystem::path g = pasta.raiz / "g";
        c.montar(g);
        tela::IndiceGravacao indice;
        std::string erro;
        // Opening succeeds exactly when the case expects no error text. The counts are compared
        // after a failure too, so a folder whose single part is corrupt must still report one left
        // out.
        EXPECT_EQ(indice.abrir(g, erro), c.erro == nullptr);
        if (c.erro) {
            EXPECT_EQ(erro, c.erro);
        }
        EXPECT_EQ(indice.partes.size(), c.partes);
        EXPECT_EQ(indice.interrupcoes, c.interrupcoes);
        EXPECT_EQ(indice.deFora, c.deFora);
        // The first part kept has nothing before it to continue from.
        if (!indice.partes.empty()) {
            EXPECT_FALSE(indice.partes.front().cabecalho.parte.continua);
        }
    }
    PastaDoApp pasta;
    gravarPartes(p, pasta.raiz / "g", {1, 2});
    tela::IndiceGravacao indice;
    std::string erro;
    ASSERT_TRUE(indice.abrir(pasta.raiz / "g", erro));
    // Two parts of 1000 samples at one byte each; the file headers are not included.
    EXPECT_EQ(indice.bytesDeAmostras, 2000u);
}

// Three folders must be listed: velha, nova and igual. An empty folder, one with no readable part
// and a loose file beside the folders are skipped.
TEST(IndiceGravacao, ListaDasGravacoesAMaisNovaPrimeiro) {
    PastaDoApp pasta;
    const std::filesystem::path raiz = pasta.raiz / "Gravacoes";
    nucleo::Perfil p = perfil();
    gravarPartes(p, raiz / "velha", {1, 2, 3});
    PastaDoApp::gravar(raiz / "velha" / nomeDaParte(4), "corrompida");  // conta nos bytes, não na duração
    nucleo::Captura absurda = partes::parte(p, 5);
    absurda.parte.t0 = 1e12;  // não é parte: também fica fora da duração
    partes::salvar(absurda, raiz / "velha" / nomeDaParte(5));
    nucleo::Captura nova = partes::parte(p, 1);
    nova.instante += 3600.0;
    nova.simulado = true;
    nova.parte.veiculo = "Bros";
    partes::salvar(nova, raiz / "nova" / nomeDaParte(1));
    partes::salvar(nova, raiz / "igual" / nomeDaParte(1));  // mesmo instante: as duas aparecem
    gravarPartes(p, raiz / "vazia", {});
    std::filesystem::create_directories(raiz / "vazia");
    PastaDoApp::gravar(raiz / "ruim" / nomeDaParte(1), "x");
    PastaDoApp::gravar(raiz / "solto.vtl", "x");

    const std::vector<tela::ItemGravacao> lista = nucleo::listarGravacoes(raiz);
    // nova and igual share an instant 3600 s later than velha, so they take the first two places
    // in either order. The checks on lista[0] use values common to both, and only velha has a
    // fixed position.
    ASSERT_EQ(lista.size(), 3u);
    EXPECT_EQ(lista[2].pasta, raiz / "velha");
    EXPECT_EQ(lista[2].perfil, "Uso geral");
    EXPECT_DOUBLE_EQ(lista[2].instante, partes::kInstante);
    EXPECT_DOUBLE_EQ(lista[2].duracao, 3.0);
    std::uint64_t bytes = 10;  // "corrompida"
    // The size adds up every part file in the folder, including 4 and 5, while the duration above
    // counts just the three valid seconds.
    for (int n : {1, 2, 3, 5}) bytes += std::filesystem::file_size(raiz / "velha" / nomeDaParte(n));
    EXPECT_EQ(lista[2].bytes, bytes);
    EXPECT_FALSE(lista[2].simulado);
    EXPECT_TRUE(lista[0].simulado);
    EXPECT_EQ(lista[0].veiculo, "Bros");
    EXPECT_DOUBLE_EQ(lista[0].instante, partes::kInstante + 3600.0);
    EXPECT_TRUE(nucleo::listarGravacoes(pasta.raiz / "nao_existe").empty());
}

// Opens an index that is expected to succeed. On failure it records the error and still returns
// the index, so the calling test goes on.
tela::IndiceGravacao indiceDe(const std::filesystem::path& pasta) {
    tela::IndiceGravacao indice;
    std::string erro;
    EXPECT_TRUE(indice.abrir(pasta, erro)) << erro;
    return indice;
}

TEST(CargaDePartes, DentroDoOrcamentoEmVoltaDoTempo) {
    PastaDoApp pasta;
    gravarPartes(perfil(), pasta.raiz / "g", {1, 2, 3, 4, 6});  // a 5 falta: vão de 4 s a 5 s
    const tela::IndiceGravacao indice = indiceDe(pasta.raiz / "g");
    struct Caso {
        double tempo;
        std::uint64_t orcamento;
        std::vector<double> t0s;  // das partes carregadas
    };
    const Caso casos[] = {
        {2.5, 10, {2.0}},                     // menos que uma parte: só a escolhida
        {2.0, 10, {2.0}},                     // tempo igual a um t0 escolhe essa parte
        {-3.0, 10, {0.0}},                    // antes de tudo: a primeira
        {2.5, 2000, {2.0, 3.0}},              // depois da escolhida primeiro
        {2.5, 3000, {1.0, 2.0, 3.0}},         // uma depois, uma antes
        {5.5, 3000, {2.0, 3.0, 5.0}},         // perto do fim cresce para trás
        {0.5, 1'000'000, {0.0, 1.0, 2.0, 3.0, 5.0}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tempo);
        SCOPED_TRACE(c.orcamento);
        const tela::JanelaGravacao j = nucleo::carregarPartes(indice, c.tempo, c.orcamento);
        ASSERT_TRUE(j.historico) << j.erro;
        std::vector<double> t0s;
        for (const tela::SegmentoDeTempo& s : j.segmentos) t0s.push_back(s.t0);
        EXPECT_EQ(t0s, c.t0s);
        // Parts are laid end to end at 1000 samples each, so gaps in time take no room. Capacity
        // must leave at least 512 samples beyond the data and never be under 4096.
        EXPECT_EQ(j.historico->fim(), 1000u * c.t0s.size());
        EXPECT_GE(j.historico->capacidade(), j.historico->fim() + 512);
        EXPECT_GE(j.historico->capacidade(), 4096u);
    }
    // Um trecho por parte que não continua; a primeira com motivo 5; os códigos de cada parte.
    const tela::JanelaGravacao j = nucleo::carregarPartes(indice, 3.0, 1'000'000);
    // Parts 1 to 4 follow on and share one stretch; part 6 comes after the gap and opens the
    // second at sample 4000. The 5000 samples plus 512 exceed 4096, hence the capacity of 8192.
    ASSERT_EQ(j.historico->trechos().size(), 2u);
    EXPECT_EQ(j.historico->trechos()[0].motivo, 5);
    EXPECT_EQ(j.historico->trechos()[1].primeiro, 4000u);
    EXPECT_EQ(j.historico->capacidade(), 8192u);
    EXPECT_EQ(j.perfil.nome, "Uso geral");
    std::vector<std::uint8_t> codigos;
    j.historico->copiarCanal(0, 0, 5000, codigos);
    // The first sample of a part carries its number: index 3000 opens part 4, and index 4000 opens
    // part 6, directly after part 4.
    EXPECT_EQ(codigos[0], 1);
    EXPECT_EQ(codigos[3000], 4);
    EXPECT_EQ(codigos[4000], 6);
    EXPECT_EQ(codigos[4001], 1);
}

TEST(CargaDePartes, MapasDeTempoComVaos) {
    PastaDoApp pasta;
    gravarPartes(perfil(), pasta.raiz / "g", {1, 3});
    const tela::JanelaGravacao j = nucleo::carregarPartes(indiceDe(pasta.raiz / "g"), 0.0, 1'000'000);
    ASSERT_EQ(j.segmentos.size(), 2u);
    struct Caso {
        double tempo;
        bool dentro;
        std::uint64_t amostra;
    };
    const Caso casos[] = {{0.0, true, 0},    {0.9994, true, 999}, {0.9996, false, 0}, {1.5, false, 0},
                          {2.0, true, 1000}, {2.5, true, 1500},   {3.0, false, 0},    {-0.1, false, 0}};
    // Time is rounded to the nearest sample of its part: 0.9994 s gives 999, but 0.9996 s rounds
    // to 1000, past the end, and counts as outside. For 2.5 s the second part gives 1000 + 500 =
    // 1500. The sample is compared only when the time is inside.
    for (const Caso& c : casos) {
        std::uint64_t a = 0;
        EXPECT_EQ(j.amostraDoTempo(c.tempo, a), c.dentro) << c.tempo;
        if (c.dentro) {
            EXPECT_EQ(a, c.amostra) << c.tempo;
        }
    }
    EXPECT_DOUBLE_EQ(j.tempoDaAmostra(999), 0.999);  // abaixo do t0 da parte seguinte
    EXPECT_DOUBLE_EQ(j.tempoDaAmostra(1000), 2.0);
    // The last part is extrapolated at its own rate: 2.0 + (2500 - 1000) / 1000 = 3.5. With no
    // segments the answer is 0.
    EXPECT_DOUBLE_EQ(j.tempoDaAmostra(2500), 3.5);  // estende depois do fim
    EXPECT_DOUBLE_EQ(tela::JanelaGravacao{}.tempoDaAmostra(10), 0.0);
}

TEST(CargaDePartes, UmaParteIlegivelFalhaACargaInteira) {
    PastaDoApp pasta;
    const std::filesystem::path g = pasta.raiz / "g";
    gravarPartes(perfil(), g, {1, 2, 3});
    const tela::IndiceGravacao indice = indiceDe(g);
    // The index was built while the file existed, so the failure appears only when the load reads
    // the part again. The budget covers all three parts, and the loss of part 2 must discard part
    // 1 as well, although it holds the requested time.
    std::filesystem::remove(g / nomeDaParte(2));
    tela::JanelaGravacao j = nucleo::carregarPartes(indice, 0.0, 1'000'000);
    EXPECT_FALSE(j.historico);
    EXPECT_TRUE(j.segmentos.empty());
    EXPECT_EQ(j.erro, "parte 2: não é uma captura do Ondaris");

    // Trocada depois do índice por outra de tamanho diferente: não entra pela metade.
    partes::salvar(partes::parte(perfil(), 2, 5000), g / nomeDaParte(2));
    // The replacement is a readable part, but its size no longer agrees with the index, so the
    // error differs from the one for a missing file.
    j = nucleo::carregarPartes(indice, 0.0, 1'000'000);
    EXPECT_FALSE(j.historico);
    EXPECT_EQ(j.erro, "parte 2: o arquivo mudou depois de aberto");
    EXPECT_EQ(nucleo::carregarPartes(tela::IndiceGravacao{}, 0.0, 10).erro, "gravação vazia");
}

// Values read from a file may be NaN, infinite or huge, and converting those to an integer is
// undefined in C++. Durations are capped first: 10^15 / 3600 is about 277 777 777 777 hours, hence
// the leading 277. Dates out of range become empty text.
TEST(TextosDaGravacao, NumerosDeArquivoSemConversaoIndefinida) {
    EXPECT_EQ(tela::textoDuracao(std::numeric_limits<double>::quiet_NaN()), "0:00");
    EXPECT_EQ(tela::textoDuracao(1e300).substr(0, 3), "277");  // 10^15 s em horas
    EXPECT_EQ(tela::textoDataHora(1e300), "");
    EXPECT_EQ(tela::textoDataHora(std::numeric_limits<double>::infinity()), "");
    EXPECT_EQ(tela::textoDataHora(partes::kInstante).size(), 16u);
    EXPECT_EQ(tela::pastaDoVeiculoDaGravacao("/v", "Bros"), std::filesystem::path("/v/Bros"));
    // A lone 0xff byte is not valid UTF-8, so no folder can be formed from it and the result is an
    // empty path.
    EXPECT_TRUE(tela::pastaDoVeiculoDaGravacao("/v", "\xff").empty());
    EXPECT_TRUE(tela::pastaDoVeiculoDaGravacao("/v", "").empty());
}

}  // namespace
