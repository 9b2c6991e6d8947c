// A barra de cima e os cartões dos canais no programa de verdade, clicados por roteiros
// sob o Xvfb da suíte, e a escala de graus ao vivo; o estado de cada passo sai no relatório.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "plataforma/processo.h"
#include "testes/tela/app_teste.h"
#include "testes/caminhos_dos_testes.h"

namespace {

const std::filesystem::path kOndaris = std::filesystem::path(ONDARIS_BIN) / "Ondaris";

bool comTela() { return std::getenv("DISPLAY") != nullptr; }

// Linha do relatório de um passo do roteiro: "tempo acao argumento: estado".
struct Passo {
    std::string acao;
    std::string estado;
};

// Roda o programa com o roteiro e devolve as linhas dos passos, na ordem.
std::vector<Passo> rodarRoteiro(const PastaDoApp& pasta, const std::string& roteiro, std::vector<std::string> extra,
                                double segundos) {
    PastaDoApp::gravar(pasta.raiz / "roteiro.txt", roteiro);
    std::vector<std::string> argumentos = {"--demo",     "--segundos", std::to_string(segundos),
                                           "--roteiro",  (pasta.raiz / "roteiro.txt").string(),
                                           "--relatorio", (pasta.raiz / "relatorio.txt").string()};
    argumentos.insert(argumentos.end(), extra.begin(), extra.end());
    plataforma::Processo p;
    plataforma::OpcoesDeExecucao o;
    o.pasta = pasta.raiz;
    const char* asan = std::getenv("ASAN_OPTIONS");
    o.variaveis = {std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "detect_leaks=0"};
    std::string erro;
    EXPECT_TRUE(p.iniciar(kOndaris, argumentos, o, erro)) << erro;
    EXPECT_TRUE(p.esperar(120'000));
    std::vector<Passo> passos;
    const std::string texto = PastaDoApp::ler(pasta.raiz / "relatorio.txt");
    std::size_t inicio = 0;
    while (inicio < texto.size()) {
        std::size_t fim = texto.find('\n', inicio);
        if (fim == std::string::npos) fim = texto.size();
        const std::string linha = texto.substr(inicio, fim - inicio);
        inicio = fim + 1;
        const std::size_t doisPontos = linha.find(": estado");
        if (doisPontos == std::string::npos) continue;
        passos.push_back({linha.substr(0, doisPontos), linha.substr(doisPontos + 2)});
    }
    return passos;
}

// O número depois de "chave " no estado; -1 quando não há.
long long numero(const std::string& estado, const std::string& chave) {
    const std::size_t p = estado.find("; " + chave + " ");
    if (p == std::string::npos) return -1;
    return std::atoll(estado.c_str() + p + chave.size() + 3);
}

// O estado do passo cuja ação começa com `acao`.
const std::string& estadoDe(const std::vector<Passo>& passos, const std::string& acao) {
    static const std::string nada;
    for (const Passo& p : passos) {
        if (p.acao.rfind(acao, 0) == 0) return p.estado;
    }
    ADD_FAILURE() << "sem o passo " << acao;
    return nada;
}

// Clique do botão esquerdo em (x, y) começando no instante t.
std::string clique(double t, int x, int y) {
    return std::to_string(t) + " mouse " + std::to_string(x) + " " + std::to_string(y) + "\n" +
           std::to_string(t + 0.3) + " aperta\n" + std::to_string(t + 0.45) + " solta\n";
}

// Ao vivo, com o disparo no bico: em 25 passos a 0,4 s um do outro a escala de graus
// mostra sempre o ciclo inteiro, nunca cortado nem vazio.
TEST(AppProgramaBarra, GrausAoVivoSempreComOCicloInteiro) {
    if (!comTela()) GTEST_SKIP() << "sem DISPLAY";
    PastaDoApp pasta;
    std::string roteiro;
    for (int i = 0; i < 25; ++i) roteiro += std::to_string(4.0 + 0.4 * i) + " mouse 700 400\n";
    const std::vector<Passo> passos =
        rodarRoteiro(pasta, roteiro, {"--perfil", "Bico + bobina (tipo A)", "--graus", "--janela", "0.4"}, 14.5);
    ASSERT_EQ(passos.size(), 25u);
    for (const Passo& p : passos) {
        EXPECT_NE(p.estado.find("; graus ok ciclo inteiro"), std::string::npos) << p.acao << ": " << p.estado;
    }
}

TEST(AppProgramaBarra, PararNovaAquisicaoEAConfirmacao) {
    if (!comTela()) GTEST_SKIP() << "sem DISPLAY";
    PastaDoApp pasta;
    const std::string roteiro = clique(2.0, 320, 27) +          // Parar
                                clique(3.5, 423, 27) +          // Nova aquisição
                                "5.0 tecla Enter\n5.6 tecla Escape\n6.2 png enter_esc.png\n" +
                                clique(6.8, 423, 27) +          // Nova aquisição de novo
                                clique(8.3, 885, 514) +         // "Apagar e começar de novo"
                                "10.5 png fim.png\n";
    const std::vector<Passo> passos = rodarRoteiro(pasta, roteiro, {}, 11.0);
    const std::string& parado = estadoDe(passos, "3.5");
    EXPECT_EQ(numero(parado, "rodando"), 0) << parado;
    EXPECT_GT(numero(parado, "disparos"), 0);
    // Enter e Escape não apagam nada: o histórico parado fica como estava.
    const std::string& depois = estadoDe(passos, "6.2");
    EXPECT_EQ(numero(depois, "rodando"), 0) << depois;
    EXPECT_EQ(numero(depois, "amostras"), numero(parado, "amostras"));
    EXPECT_EQ(numero(depois, "disparos"), numero(parado, "disparos"));
    // "Apagar e começar de novo": roda de novo sobre um histórico recomeçado.
    const std::string& fim = estadoDe(passos, "10.5");
    EXPECT_EQ(numero(fim, "rodando"), 1) << fim;
    EXPECT_NE(fim.find("aviso Aquisição nova: o histórico de antes foi apagado"), std::string::npos) << fim;
}

TEST(AppProgramaBarra, TempoNaTelaETrocaDaFonte) {
    if (!comTela()) GTEST_SKIP() << "sem DISPLAY";
    PastaDoApp pasta;
    const std::string roteiro = clique(2.0, 865, 27) +  // "+"
                                "3.0 png mais.png\n" + clique(3.3, 712, 27) +  // "-"
                                "4.3 png menos.png\n" + clique(4.6, 1570, 27) +  // indicador da fonte
                                clique(5.6, 1331, 57) +                          // "Aparelho Hantek"
                                clique(6.6, 926, 499) +                          // "Apagar e trocar"
                                "8.0 png aparelho.png\n" + clique(8.3, 1570, 27) +
                                clique(9.3, 1450, 79) +  // "Demonstração (sinais simulados)": na hora
                                "11.5 png volta.png\n";
    const std::vector<Passo> passos = rodarRoteiro(pasta, roteiro, {"--janela", "0.03"}, 12.0);
    EXPECT_NE(estadoDe(passos, "2 mouse").find("janela 0.03 "), std::string::npos);
    EXPECT_NE(estadoDe(passos, "3 png").find("janela 0.05 "), std::string::npos);
    EXPECT_NE(estadoDe(passos, "4.3 png").find("janela 0.02 "), std::string::npos);
    const std::string& aparelho = estadoDe(passos, "8 png");
    EXPECT_EQ(aparelho.rfind("estado 2 ", 0), std::string::npos) << aparelho;  // não é mais a demonstração
    EXPECT_EQ(numero(aparelho, "trechos"), 0);
    const std::string& volta = estadoDe(passos, "11.5 png");
    EXPECT_EQ(volta.rfind("estado 2 ", 0), 0u) << volta;
    EXPECT_GT(numero(volta, "amostras"), 0);
}

TEST(AppProgramaBarra, CliquesNosMiniCartoes) {
    if (!comTela()) GTEST_SKIP() << "sem DISPLAY";
    PastaDoApp pasta;
    PastaDoApp::gravar(pasta.raiz / "dados" / "painel.txt", "pref_canais_defeito=4\n");
    // Sem imagem antes do clique no CH3: o "Salvo: ..." dela chegaria depois, sob carga, no
    // lugar do aviso do defeito.
    const std::string roteiro = clique(2.0, 66, 188) +  // CH2: liga depois de 0,3 s
                                "3.3 mouse 66 188\n" + clique(3.6, 66, 260) +  // CH3 com defeito
                                "4.6 png defeito.png\n" +
                                "5.0 mouse 66 116\n5.3 aperta\n5.4 solta\n5.5 aperta\n5.6 solta\n"  // CH1, duplo
                                "6.5 png cartao.png\n";
    const std::vector<Passo> passos =
        rodarRoteiro(pasta, roteiro, {"--dados", (pasta.raiz / "dados").string()}, 7.0);
    EXPECT_EQ(estadoDe(passos, "2 mouse").find("filtro CH2"), std::string::npos);
    EXPECT_NE(estadoDe(passos, "3.3 mouse").find("filtro CH2"), std::string::npos);
    const std::string& defeito = estadoDe(passos, "4.6 png");
    EXPECT_EQ(defeito.find("filtro CH3"), std::string::npos);
    EXPECT_NE(defeito.find("CH3 está marcado com defeito em Configurações > Preferências. Dois cliques abrem o card"),
              std::string::npos)
        << defeito;
    EXPECT_NE(estadoDe(passos, "6.5 png").find("filtro CH1"), std::string::npos);  // o duplo clique não desliga
}

// As teclas pelo teclado da janela (o campo da marca nova tem o teclado até o Enter) e o arrasto
// na linha do tempo até o começo do histórico.
TEST(AppProgramaBarra, TeclasELinhaDoTempo) {
    if (!comTela()) GTEST_SKIP() << "sem DISPLAY";
    PastaDoApp pasta;
    const std::string roteiro =
        "2.0 tecla Space\n2.5 tecla N\n2.8 tecla Enter\n3.1 tecla DownArrow\n3.5 png teclas.png\n"
        "4.0 mouse 700 825\n4.3 aperta\n4.6 mouse 5 825\n5.0 solta\n5.4 png arrasto.png\n"
        "6.0 tecla Home\n6.5 png agora.png\n";
    const std::vector<Passo> passos = rodarRoteiro(pasta, roteiro, {"--janela", "0.01"}, 7.0);
    const std::string& teclas = estadoDe(passos, "3.5");
    EXPECT_EQ(numero(teclas, "rodando"), 0) << teclas;
    EXPECT_EQ(numero(teclas, "marcas"), 1) << teclas;
    EXPECT_NE(teclas.find("janela 0.02 "), std::string::npos) << teclas;
    const std::string& arrasto = estadoDe(passos, "5.4");
    EXPECT_NE(arrasto.find("seguindo 0 "), std::string::npos) << arrasto;
    EXPECT_NE(arrasto.find(" ref 0 "), std::string::npos) << arrasto;  // a amostra mais antiga
    EXPECT_EQ(estadoDe(passos, "6.5").find("seguindo 0 "), std::string::npos);
}

}  // namespace
