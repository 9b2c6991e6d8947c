// O programa de verdade guardando configurações e capturas, sob o Xvfb da suíte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "nucleo/captura.h"
#include "nucleo/chaves.h"
#include "nucleo/perfil_texto.h"
#include "nucleo/perfis_prontos.h"
#include "plataforma/processo.h"
#include "testes/tela/app_teste.h"
#include "testes/caminhos_dos_testes.h"

namespace {

const std::filesystem::path kOndaris = std::filesystem::path(ONDARIS_BIN) / "Ondaris";

// Termina a rodada; devolve a saída do programa quando ele não saiu com 0.
std::string rodar(const PastaDoApp& pasta, std::vector<std::string> argumentos) {
    // The program path goes in front as argv[0], so callers pass only the real arguments.
    argumentos.insert(argumentos.begin(), kOndaris.string());
    plataforma::Processo p;
    plataforma::OpcoesDeExecucao o;
    o.pasta = pasta.raiz;
    const char* asan = std::getenv("ASAN_OPTIONS");
    // Options already set by the caller are kept and the leak setting goes last, where it
    // overrides an earlier one: "a=1" becomes "ASAN_OPTIONS=a=1:detect_leaks=0".
    o.variaveis = {std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "detect_leaks=0"};
    o.saida = pasta.raiz / "saida.txt";
    std::string erro;
    // Each failure comes back as text, so a caller comparing the result with "" prints the reason
    // when the run goes wrong.
    if (!p.iniciar(kOndaris, argumentos, o, erro)) return erro;
    if (!p.esperar(60'000)) return "não terminou";
    if (p.fim().porSinal || p.fim().valor != 0) return "saiu com " + std::to_string(p.fim().valor) + ": " + PastaDoApp::ler(o.saida);
    return {};
}

// GTEST_SKIP returns from the function it stands in, so this has to be used directly in the test
// body, before anything is started.
#define PRECISA_DE_TELA() \
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "sem DISPLAY (rode sob xvfb-run)"

// Goes through the same writer as the saved profile, which lets the tests compare whole files
// instead of single fields.
std::string textoDoPerfil(const nucleo::Perfil& p) {
    nucleo::Chaves c;
    nucleo::escreverPerfil(p, c);
    return nucleo::escreverChaves(c);
}

// Gives the built-in profile after the channel map has been applied, because that is the form
// expected in atual.txt; the raw entry from the list is not what the tests compare with.
nucleo::Perfil pronto(const std::string& nome) {
    for (const nucleo::Perfil& p : nucleo::perfisProntos()) {
        if (p.nome == nome) return nucleo::perfilRemapeado(p, nucleo::mapaSemDefeito(p, 0));
    }
    // A function that returns a value cannot use the ASSERT macros, so an unknown name records a
    // failure and an empty profile goes back to the caller.
    ADD_FAILURE() << nome;
    return {};
}

TEST(ProgramaConfiguracao, PrimeiraRodadaGravaUsoGeralEOPainel) {
    PRECISA_DE_TELA();
    PastaDoApp pasta;
    const auto dados = pasta.raiz / "D";
    ASSERT_EQ(rodar(pasta, {"--demo", "--dados", dados.string(), "--segundos", "3"}), "");
    EXPECT_EQ(PastaDoApp::ler(dados / "atual.txt"), textoDoPerfil(pronto("Uso geral")));
    const std::string painel = PastaDoApp::ler(dados / "painel.txt");
    EXPECT_EQ(painel, nucleo::escreverChaves(nucleo::lerChaves(painel)));
    const nucleo::Chaves c = nucleo::lerChaves(painel);
    // The exact count makes this fail when a saved key is added or removed, so it has to change
    // together with the panel's keys.
    EXPECT_EQ(c.size(), 66u);
    EXPECT_EQ(c.at("pref_espessura"), "1.500000");
    EXPECT_EQ(c.at("partida_carro_ordem"), "1-3-4-2");
    // at() throws for a missing key, so this proves that an unset colour is still written, with an
    // empty value.
    EXPECT_EQ(c.at("pref_cor_regua_marcas_graus"), "");
    // After a first run there is no earlier profile to go back to, so no file is written for it.
    EXPECT_FALSE(std::filesystem::exists(dados / "anterior.txt"));

    // Valores editados à mão fora da faixa voltam limitados na rodada seguinte.
    std::string editado = painel;
    // The counts 23, 22 and 19 are the lengths of the texts searched for. If a default changes,
    // find returns npos and replace throws, so the test fails instead of running with an unedited
    // file.
    editado.replace(editado.find("pref_espessura=1.500000"), 23, "pref_espessura=9");
    editado.replace(editado.find("pref_segundos_fotos=10"), 22, "pref_segundos_fotos=-7");
    editado.replace(editado.find("acumulado_ondas=100"), 19, "acumulado_ondas=50");
    PastaDoApp::gravar(dados / "painel.txt", editado);
    ASSERT_EQ(rodar(pasta, {"--demo", "--dados", dados.string(), "--segundos", "2"}), "");
    const nucleo::Chaves depois = nucleo::lerChaves(PastaDoApp::ler(dados / "painel.txt"));
    // 9 comes down to 3, while -7 rises to 1 and 50 rises to 100, which covers both ends of the
    // ranges.
    EXPECT_EQ(depois.at("pref_espessura"), "3.000000");
    EXPECT_EQ(depois.at("pref_segundos_fotos"), "1");
    EXPECT_EQ(depois.at("acumulado_ondas"), "100");
}

TEST(ProgramaConfiguracao, PerfilDaLinhaDeComandoFicaNoAtual) {
    PRECISA_DE_TELA();
    PastaDoApp pasta;
    const std::vector<nucleo::Perfil> prontos = nucleo::perfisProntos();
    const auto dados = pasta.raiz / "D";
    // A number is taken as a zero-based position in the built-in list, so "12" means prontos[12];
    // the next run passes a name instead.
    ASSERT_EQ(rodar(pasta, {"--demo", "--dados", dados.string(), "--segundos", "2", "--perfil", "12"}), "");
    EXPECT_EQ(PastaDoApp::ler(dados / "atual.txt"), textoDoPerfil(pronto(prontos[12].nome)));
    ASSERT_EQ(rodar(pasta, {"--demo", "--dados", dados.string(), "--segundos", "2", "--perfil", prontos[30].nome}), "");
    EXPECT_EQ(PastaDoApp::ler(dados / "atual.txt"), textoDoPerfil(pronto(prontos[30].nome)));
    // Sem "--perfil" a rodada seguinte começa com o último.
    ASSERT_EQ(rodar(pasta, {"--demo", "--dados", dados.string(), "--segundos", "2"}), "");
    EXPECT_EQ(PastaDoApp::ler(dados / "atual.txt"), textoDoPerfil(pronto(prontos[30].nome)));
}

std::vector<std::filesystem::path> capturasEm(const std::filesystem::path& pasta) {
    std::vector<std::filesystem::path> lista;
    std::error_code ec;
    // With the error code, a folder that doesn't exist gives an empty list instead of an
    // exception. The search goes into subfolders, so a capture saved in the wrong place is still
    // counted.
    for (const auto& e : std::filesystem::recursive_directory_iterator(pasta, ec)) {
        if (e.is_regular_file()) lista.push_back(e.path());
    }
    return lista;
}

std::string ultimaLinhaDoMonitor(const std::filesystem::path& pasta) {
    const std::string texto = PastaDoApp::ler(pasta / "monitor.txt");
    // Skips trailing line ends, then cuts after the previous newline. For "a\nb\r\n", fim is 2 and
    // inicio is 1, so the result is "b"; with a single line inicio is npos and the cut starts at
    // 0. A blank or empty text gives an empty string.
    const auto fim = texto.find_last_not_of("\r\n");
    if (fim == std::string::npos) return {};
    const auto inicio = texto.find_last_of('\n', fim);
    return texto.substr(inicio == std::string::npos ? 0 : inicio + 1, fim + 1 - (inicio == std::string::npos ? 0 : inicio + 1));
}

TEST(ProgramaCaptura, SingleSalvaUmaCapturaQueAbreNoLugarDoAoVivo) {
    PRECISA_DE_TELA();
    PastaDoApp pasta;
    const auto capturas = pasta.raiz / "P";
    ASSERT_EQ(rodar(pasta, {"--demo", "--single", "--segundos", "5", "--pasta", capturas.string()}), "");
    const std::vector<std::filesystem::path> salvos = capturasEm(capturas);
    ASSERT_EQ(salvos.size(), 1u);
    const std::filesystem::path arquivo = salvos[0];
    const std::string nome = arquivo.filename().string();
    EXPECT_EQ(arquivo.parent_path(), capturas);
    // SIMULACAO_AAAA-MM-DD_HH-MM-SS_Uso_geral.vtl
    ASSERT_EQ(nome.size(), std::string("SIMULACAO_2026-01-01_00-00-00_Uso_geral.vtl").size()) << nome;
    EXPECT_EQ(nome.rfind("SIMULACAO_", 0), 0u);
    // The prefix takes positions 0 to 9, the date 10 to 19, an underscore 20 and the time 21 to
    // 28, so the profile name starts at 29. The clock part varies, so only its separators are
    // checked.
    EXPECT_EQ(nome.substr(29), "_Uso_geral.vtl");
    EXPECT_EQ(nome[14], '-');
    EXPECT_EQ(nome[20], '_');

    nucleo::Captura c;
    std::string erro;
    ASSERT_TRUE(nucleo::lerCaptura(arquivo, c, erro)) << erro;
    EXPECT_TRUE(c.simulado);
    EXPECT_GT(c.taxa, 0.0);
    // The trigger has to fall inside the capture, with samples on both sides of it.
    EXPECT_LT(c.disparo, c.amostras);
    EXPECT_GT(c.disparo, 0u);
    const std::string bytes = PastaDoApp::ler(arquivo);
    // The header length is written in decimal from byte 8 up to a newline. With "412" there, the
    // newline is at 11, cabecalho is 12 and the digits are substr(8, 3). After the header comes
    // one byte per sample for each channel that is on.
    const std::size_t cabecalho = bytes.find('\n', 8) + 1;
    const std::size_t tamanho = std::stoul(bytes.substr(8, cabecalho - 9));
    EXPECT_EQ(bytes.size(), cabecalho + tamanho + static_cast<std::size_t>(c.perfil.canaisLigados()) * c.amostras);

    const auto monitor = pasta.raiz / "M";
    std::filesystem::create_directories(monitor);
    ASSERT_EQ(rodar(pasta, {"--demo", "--segundos", "3", "--monitor", monitor.string(), arquivo.string()}), "");
    const std::string linha = ultimaLinhaDoMonitor(monitor);
    EXPECT_NE(linha.find(" aberto " + nome), std::string::npos) << linha;
    // An opened capture takes the place of the live signal, so acquisition is reported as stopped
    // even though the run was started with "--demo".
    EXPECT_NE(linha.find("; rodando 0 "), std::string::npos) << linha;
}

TEST(ProgramaCaptura, ArquivoRuimNaoAbre) {
    PRECISA_DE_TELA();
    PastaDoApp pasta;
    nucleo::Captura c;
    c.perfil.nome = "Teste";
    c.perfil.canais[0].ligado = true;
    c.taxa = 1000;
    c.amostras = 100;
    // The number of bytes has to agree with amostras, since the file size is derived from it.
    c.dados[0].assign(100, 128);
    std::string erro;
    ASSERT_TRUE(nucleo::salvarCaptura(c, pasta.raiz / "bom.vtl", erro));
    std::string curto = PastaDoApp::ler(pasta.raiz / "bom.vtl");
    // Losing just the last data byte leaves the header readable, so the file must be refused for
    // its size and not for its format.
    curto.pop_back();
    PastaDoApp::gravar(pasta.raiz / "curto.vtl", curto);
    PastaDoApp::gravar(pasta.raiz / "texto.vtl", "só um texto\n");
    const std::pair<std::string, std::string> casos[] = {
        {"texto.vtl", "Não abriu: não é uma captura do Ondaris"},
        {"curto.vtl", "Não abriu: arquivo incompleto"},
    };
    for (const auto& [arquivo, texto] : casos) {
        // A folder for each case keeps the last monitor line from being one left by the previous
        // run.
        const auto monitor = pasta.raiz / ("M_" + arquivo);
        std::filesystem::create_directories(monitor);
        ASSERT_EQ(rodar(pasta, {"--demo", "--segundos", "3", "--monitor", monitor.string(),
                                (pasta.raiz / arquivo).string()}),
                  "");
        const std::string linha = ultimaLinhaDoMonitor(monitor);
        EXPECT_NE(linha.find(" aviso " + texto), std::string::npos) << linha;
        // A refused file leaves the live signal running and the name of the open file empty, the
        // reverse of what a good capture gives.
        EXPECT_NE(linha.find("; rodando 1 "), std::string::npos) << linha;
        EXPECT_NE(linha.find(" aberto ;"), std::string::npos) << linha;
    }
}

}  // namespace
