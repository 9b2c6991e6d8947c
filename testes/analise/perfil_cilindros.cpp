// Compressão relativa e pulsos por cilindro.
#include <gtest/gtest.h>

#include <map>

#include "nucleo/tipo_analise.h"
#include "testes/analise/perfil_sinais.h"

using namespace perfil_teste;
using nucleo::ResultadoAnalise;

namespace {

// Motor girando na partida (ou funcionando): uma corcova por explosão, a faísca do
// cilindro 1 num segundo canal.
struct Motor {
    int cilindros = 4;
    std::vector<int> ordem = {1, 3, 4, 2};
    std::vector<double> angulos;  // vazia: espaçados por igual
    double rpm = 250.0;
    std::map<int, double> forca;  // cilindro -> fração da corcova (1 quando não está aqui)
    double base = 100.0;          // corrente (ou tensão) sem corcova
    double corcova = 50.0;        // altura da corcova; negativa para quedas
    double taxa = 10e3;
    double antes = 0.0, girando = 3.0, depois = 0.0;  // segundos parado, girando e parado de novo
    double parado = 0.0;                              // valor com o motor parado
    int corcovasPorFaisca = 0;                        // 0: uma faísca por ciclo (cada "cilindros" corcovas)
    double largura = 1.0;                             // parte do intervalo que a corcova ocupa

    double intervalo() const { return 120.0 / (rpm * cilindros); }

    std::vector<double> sinal() const {
        const double t = intervalo();
        return amostrar(antes + girando + depois, taxa, [&](double s) {
            if (s < antes || s >= antes + girando) return parado;
            const double x = (s - antes) / t;  // em explosões; a corcova j tem o pico em x = j + 0,5
            const long j = static_cast<long>(std::floor(x));
            const double fase = x - static_cast<double>(j) - 0.5;
            const int cilindro = ordem[static_cast<std::size_t>(j % cilindros)];
            const auto f = forca.find(cilindro);
            const double escala = f == forca.end() ? 1.0 : f->second;
            if (std::abs(fase) >= 0.5 * largura) return base;
            return base + corcova * escala * (0.5 + 0.5 * std::cos(2.0 * std::numbers::pi * fase / largura));
        });
    }

    // Um pulso curto no pico de cada corcova do cilindro 1 (ou a cada corcovasPorFaisca).
    std::vector<double> faiscas() const {
        std::vector<double> v(static_cast<std::size_t>(std::llround((antes + girando + depois) * taxa)), 0.0);
        const int cada = corcovasPorFaisca > 0 ? corcovasPorFaisca : cilindros;
        for (long j = 0;; j += cada) {
            const double s = antes + (static_cast<double>(j) + 0.5) * intervalo();
            if (s >= antes + girando) break;
            v[static_cast<std::size_t>(s * taxa)] = 20.0;
        }
        return v;
    }

    nucleo::AnalisePerfil perfil(int tipo, bool comFaisca) const {
        nucleo::AnalisePerfil p;
        p.tipo = tipo;
        p.a = 2;
        p.motor.cilindros = cilindros;
        p.motor.ordem = ordem;
        p.motor.angulos = angulos;
        p.sinc = comFaisca ? 3 : -1;
        return p;
    }

    ResultadoAnalise analisar(bool comFaisca, std::string unidade = "A", int tipo = nucleo::analiseCompressao,
                              bool vale = false) const {
        Canais c;
        c.series[2] = sinal();
        if (comFaisca) c.series[3] = faiscas();
        c.unidades[2] = std::move(unidade);
        nucleo::AnalisePerfil p = perfil(tipo, comFaisca);
        p.vale = vale;
        return perfil_teste::analisar(p, c, taxa);
    }
};

std::vector<std::string> cilindros(const ResultadoAnalise& r) {
    std::vector<std::string> v;
    for (const nucleo::LinhaResultado& l : r.linhas)
        if (l.item.starts_with("Cilindro ")) v.push_back(l.item + " " + l.medido);
    return v;
}

TEST(AnaliseCompressao, PoucoTempoNaTela) {
    Motor m;
    m.girando = 0.3;
    const ResultadoAnalise r = m.analisar(false);
    EXPECT_EQ(r.titulo, "Pouco tempo na tela");
    EXPECT_EQ(r.dica, "Deixe 2 a 3 s da partida na tela (motor sem pegar: bomba ou bicos desligados).");
    EXPECT_TRUE(r.linhas.empty());
}

TEST(AnaliseCompressao, PelaFaiscaCadaCilindroNoSeu) {
    Motor m;
    m.forca[3] = 0.75;
    const ResultadoAnalise r = m.analisar(true);
    EXPECT_EQ(r.titulo, "Cilindro 3 com compressão baixa (75% do maior)");
    EXPECT_EQ(cilindros(r),
              (std::vector<std::string>{"Cilindro 1 100%", "Cilindro 2 100%", "Cilindro 3 75%", "Cilindro 4 100%"}));
    EXPECT_EQ(linha(r, "Cilindro 3")->nota, 3);
    EXPECT_EQ(linha(r, "Cilindro 3")->esperado, "acima de 80% do maior");
    EXPECT_EQ(linha(r, "Rotação de partida")->medido, "250 rpm");
    EXPECT_EQ(linha(r, "Rotação de partida")->nota, 1);
    EXPECT_EQ(linha(r, "Rotação de partida")->esperado, "150 a 300 rpm");
    ASSERT_NE(linha(r, "Ciclos medidos (pela faísca do cilindro 1)"), nullptr);
    EXPECT_EQ(linha(r, "Pinça"), nullptr);
    EXPECT_EQ(r.nota, 3);
    EXPECT_EQ(r.dica,
              "Compare com o mesmo motor em bom estado: a análise mostra se um cilindro é mais fraco que os "
              "outros, não a pressão. Confirme o cilindro fraco com o manômetro.");

    m.forca[3] = 0.85;
    const ResultadoAnalise parecido = m.analisar(true);
    EXPECT_EQ(parecido.titulo, "Compressões parecidas em todos os cilindros");
    EXPECT_EQ(linha(parecido, "Cilindro 3")->nota, 2);
    EXPECT_EQ(linha(parecido, "Cilindro 3")->medido, "85%");

    m.forca = {{2, 0.6}, {4, 0.7}};
    EXPECT_EQ(m.analisar(true).titulo, "2 cilindros com compressão baixa");
}

TEST(AnaliseCompressao, CentelhaPerdidaDizOsDoisCilindros) {
    Motor m;
    m.corcovasPorFaisca = 2;  // uma faísca a cada volta
    const ResultadoAnalise r = m.analisar(true);
    EXPECT_EQ(cilindros(r), (std::vector<std::string>{"Cilindro 1 ou 4 100%", "Cilindro 2 ou 3 100%",
                                                      "Cilindro 3 ou 2 100%", "Cilindro 4 ou 1 100%"}));
    EXPECT_EQ(r.titulo, "Compressões parecidas em todos os cilindros");
    EXPECT_EQ(linha(r, "Rotação de partida")->medido, "250 rpm");
    EXPECT_EQ(r.dica,
              "A faísca vem a cada volta (centelha perdida): cada linha diz os dois cilindros que podem ser. "
              "Para separar, ponha a sonda em uma bobina individual ou meça a compressão do par com o "
              "manômetro.");
}

TEST(AnaliseCompressao, FaiscaEmTodaCompressaoCaiNaListaSemNumeros) {
    Motor m;
    m.corcovasPorFaisca = 1;
    const ResultadoAnalise r = m.analisar(true);
    const nucleo::LinhaResultado* sinc = linha(r, "Sincronismo do cilindro 1");
    ASSERT_NE(sinc, nullptr);
    EXPECT_EQ(sinc->nota, 2);
    EXPECT_EQ(sinc->medido, "uma faísca a cada 1,0 compressões");
    EXPECT_EQ(sinc->esperado, "uma a cada 4");
    EXPECT_NE(linha(r, "Cada compressão, na ordem"), nullptr);
    EXPECT_TRUE(cilindros(r).empty());
    EXPECT_EQ(r.dica,
              "Confira o número de cilindros e se a sonda está só no cilindro 1. Sem o sincronismo, a "
              "comparação segue abaixo, sem os números dos cilindros.");

    // três corcovas por faísca em quatro cilindros ainda passam (|3 - 4| não passa de 1)
    m.corcovasPorFaisca = 3;
    const ResultadoAnalise tres = m.analisar(true);
    EXPECT_EQ(linha(tres, "Sincronismo do cilindro 1"), nullptr);
    EXPECT_EQ(cilindros(tres).size(), 4u);

    // faísca sem pulsos: avisa e segue sem ela
    Canais c;
    c.series[2] = m.sinal();
    c.series[3].assign(c.series[2].size(), 0.0);
    c.unidades[2] = "A";
    const ResultadoAnalise sem = perfil_teste::analisar(m.perfil(nucleo::analiseCompressao, true), c, m.taxa);
    EXPECT_EQ(linha(sem, "Sincronismo do cilindro 1")->medido, "sem faíscas");
    EXPECT_NE(linha(sem, "Cada compressão, na ordem"), nullptr);
}

TEST(AnaliseCompressao, SemFaiscaNaOrdemDeIgnicao) {
    Motor m;
    m.forca[4] = 0.7;
    const ResultadoAnalise r = m.analisar(false);
    const nucleo::LinhaResultado* lista = linha(r, "Cada compressão, na ordem");
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->nota, 3);
    EXPECT_NE(lista->medido.find("  70%"), std::string::npos) << lista->medido;
    EXPECT_EQ(std::count(lista->medido.begin(), lista->medido.end(), '%'), 4);
    EXPECT_EQ(r.titulo, "1 cilindro com compressão baixa");
    EXPECT_EQ(linha(r, "Intervalo entre compressões")->medido, "120 ms");
    EXPECT_NEAR(numero(linha(r, "Maior pico")->medido), 50.0, 0.1);  // em blocos de 1 ms o pico cai um pouco
    EXPECT_EQ(r.dica,
              "Sem o sincronismo, a lista começa na primeira compressão da tela, de um cilindro qualquer, e "
              "segue a ordem de ignição. Para saber qual é o cilindro, ligue a sonda na bobina ou no cabo de "
              "vela do cilindro 1.");
}

struct CasoRotacao {
    int cilindros;
    double rpm;
    int nota;
};

TEST(AnaliseCompressao, NotaDaRotacaoDePartida) {
    const CasoRotacao casos[] = {{4, 100, 2}, {4, 250, 1}, {4, 450, 2}, {2, 450, 1}};
    for (const CasoRotacao& c : casos) {
        Motor m;
        m.cilindros = c.cilindros;
        m.ordem = c.cilindros == 2 ? std::vector<int>{1, 2} : std::vector<int>{1, 3, 4, 2};
        m.rpm = c.rpm;
        const ResultadoAnalise r = m.analisar(false);
        const std::string item = "Rotação de partida (para " + std::to_string(c.cilindros) + " cilindros)";
        const nucleo::LinhaResultado* rotacao = linha(r, item);
        ASSERT_NE(rotacao, nullptr) << c.rpm << " " << r.titulo;
        EXPECT_NEAR(numero(rotacao->medido), c.rpm, c.rpm * 0.02);  // o período sai em blocos inteiros
        EXPECT_EQ(rotacao->nota, c.nota) << c.cilindros << " " << c.rpm;
        EXPECT_EQ(rotacao->esperado, c.cilindros == 2 ? "150 a 500 rpm" : "150 a 300 rpm");
    }
}

TEST(AnaliseCompressao, PincaAoContrarioSoNaCorrente) {
    // corcovas de 50 a 200 A lidas ao contrário
    Motor m;
    m.base = -50.0;
    m.corcova = -150.0;
    const ResultadoAnalise r = m.analisar(false);
    ASSERT_NE(linha(r, "Pinça"), nullptr);
    EXPECT_EQ(linha(r, "Pinça")->medido, "ao contrário");
    EXPECT_EQ(r.titulo, "Compressões parecidas em todos os cilindros");

    // bateria na partida: a tensão cai a cada compressão e é sempre negada, sem a linha da pinça
    Motor bateria;
    bateria.base = 10.5;
    bateria.corcova = -0.8;
    bateria.forca[3] = 0.7;
    const ResultadoAnalise v = bateria.analisar(false, "V");
    EXPECT_EQ(linha(v, "Pinça"), nullptr);
    EXPECT_EQ(linha(v, "Maior queda de tensão")->medido, "0,80 V");
    EXPECT_EQ(v.titulo, "1 cilindro com compressão baixa");
    // unidade vazia vale volts
    EXPECT_EQ(linha(bateria.analisar(false, ""), "Maior queda de tensão")->medido, "0,80 V");
}

TEST(AnaliseCompressao, CortaNoTrechoDaPartida) {
    Motor m;
    m.antes = 1.0;
    m.girando = 2.0;
    m.depois = 1.0;
    m.forca[2] = 0.7;
    const ResultadoAnalise r = m.analisar(true);
    const nucleo::LinhaResultado* trecho = linha(r, "Trecho da partida");
    ASSERT_NE(trecho, nullptr);
    // 2 s girando, mais o que a média corrida de 0,2 s atrasa as duas pontas
    EXPECT_NEAR(numero(trecho->medido), 2.15, 0.05);
    EXPECT_EQ(r.titulo, "Cilindro 2 com compressão baixa (70% do maior)");

    // um tranco de 50 ms no começo da tela: com a média corrida o trecho dá uns 0,23 s, sem corte
    Motor curto = m;
    curto.antes = 0.0;
    curto.girando = 0.05;
    curto.depois = 2.0;
    EXPECT_EQ(linha(curto.analisar(false), "Trecho da partida"), nullptr);
    // só partida na tela: analisa tudo, sem a linha
    EXPECT_EQ(linha(Motor{}.analisar(true), "Trecho da partida"), nullptr);
    // bateria: a tensão sempre passa pelo corte
    Motor bateria = m;
    bateria.parado = 12.6;
    bateria.base = 10.5;
    bateria.corcova = -0.8;
    EXPECT_NE(linha(bateria.analisar(true, "V"), "Trecho da partida"), nullptr);
}

// Um cilindro só na partida, pelo transdutor no lugar da vela: cada compressão é um pico estreito
// e elas ficam mais longe que a média corrida de 0,2 s, que cai a quase nada entre uma e outra. O
// corte tomava uma compressão só e não havia veredito; o trecho da partida são as compressões
// juntas, e a tela inteira de partida é analisada inteira.
TEST(AnaliseCompressao, UmCilindroComCompressoesEstreitas) {
    const struct {
        const char* caso;
        double antes, girando, depois;
        double trecho;  // segundos da linha "Trecho da partida"; 0 sem a linha
    } casos[] = {
        {"só a partida na tela", 0.0, 4.0, 0.0, 0.0},
        // as sete compressões, de 0,24 s depois do começo da partida a 0,24 s antes do fim: 2,88 s,
        // menos o que a média corrida atrasa na primeira e mais o que atrasa depois da última
        {"parado, partida e parado", 1.0, 3.36, 2.0, 3.0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Motor m;
        m.cilindros = 1;
        m.ordem = {1};
        m.base = 0.0;
        m.corcova = 160.0;
        m.largura = 0.12;
        m.antes = c.antes;
        m.girando = c.girando;
        m.depois = c.depois;
        const ResultadoAnalise r = m.analisar(false, "psi");
        EXPECT_EQ(r.titulo, "Partida com 250 rpm");
        EXPECT_EQ(r.nota, 1);
        ASSERT_NE(linha(r, "Compressão mais fraca"), nullptr);
        EXPECT_EQ(linha(r, "Compressão mais fraca")->medido, "100% do maior");
        const nucleo::LinhaResultado* trecho = linha(r, "Trecho da partida");
        if (c.trecho == 0.0) {
            EXPECT_EQ(trecho, nullptr);
        } else {
            ASSERT_NE(trecho, nullptr);
            EXPECT_NEAR(numero(trecho->medido), c.trecho, 0.2);
        }
    }
}

TEST(AnaliseCompressao, SemPeriodoCaiNoSemVereditoComAsLinhas) {
    Motor m;
    m.corcova = 0.0;  // corrente sem corcovas: nenhum período
    Canais c;
    c.series[2] = m.sinal();
    c.series[3].assign(c.series[2].size(), 0.0);
    c.unidades[2] = "A";
    const ResultadoAnalise r = perfil_teste::analisar(m.perfil(nucleo::analiseCompressao, true), c, m.taxa);
    EXPECT_EQ(r.titulo, "Não consegui analisar este trecho");
    EXPECT_EQ(r.dica, "Confira o tempo na tela e se o sinal é o que o perfil espera.");
    EXPECT_EQ(itens(r), (std::vector<std::string>{"Sincronismo do cilindro 1"}));
    EXPECT_EQ(r.nota, 2);
}

TEST(AnaliseCompressao, MotoresDiferentes) {
    Motor vtwin;
    vtwin.cilindros = 2;
    vtwin.ordem = {1, 2};
    vtwin.angulos = {0, 270};
    const ResultadoAnalise desigual = vtwin.analisar(false);
    EXPECT_EQ(desigual.titulo, "Explosões desiguais: falta o sincronismo do cilindro 1");
    EXPECT_EQ(desigual.dica,
              "Neste motor as explosões não são igualmente espaçadas. Ligue a sonda na bobina ou no "
              "cabo de vela do cilindro 1 para separar os cilindros.");

    Motor mono;
    mono.cilindros = 1;
    mono.ordem = {1};
    const ResultadoAnalise pelaFaisca = mono.analisar(true);
    EXPECT_EQ(cilindros(pelaFaisca), (std::vector<std::string>{"Cilindro 1 100%"}));
    EXPECT_EQ(pelaFaisca.titulo, "Partida com 250 rpm");
    const ResultadoAnalise semFaisca = mono.analisar(false);
    EXPECT_EQ(semFaisca.titulo, "Partida com 250 rpm");
    EXPECT_EQ(linha(semFaisca, "Compressão mais fraca")->nota, 1);
    EXPECT_EQ(linha(semFaisca, "Rotação de partida (para 1 cilindro)")->nota, 1);
}

TEST(AnaliseCompressao, AngulosForaDeOrdemSaoRecusados) {
    for (const std::vector<double>& angulos :
         {std::vector<double>{0, 360, 180, 540}, {0, 180, 360, 900}, {0, 180, 180, 540}, {-90, 180, 360, 540}}) {
        Motor m;
        m.angulos = angulos;
        const ResultadoAnalise r = m.analisar(true);
        EXPECT_EQ(r.titulo, "Ângulos de ignição fora de ordem");
        EXPECT_EQ(r.dica,
                  "Confira os dados do motor: um ângulo por cilindro, na ordem de ignição, crescendo de 0 até "
                  "abaixo de 720.");
        EXPECT_EQ(r.nota, 0);
    }
    // ângulos em ordem, mas desiguais: pela faísca cada cilindro tem a sua janela
    Motor vtwin;
    vtwin.cilindros = 2;
    vtwin.ordem = {1, 2};
    vtwin.angulos = {0, 360};
    EXPECT_EQ(cilindros(vtwin.analisar(true)).size(), 2u);
}

TEST(AnalisePulsosPorCilindro, MotorFuncionando) {
    Motor m;
    m.rpm = 1500.0;
    m.taxa = 100e3;
    m.girando = 0.5;
    m.base = 0.0;
    m.corcova = -2.0;  // vales
    const ResultadoAnalise r = m.analisar(false, "V", nucleo::analisePulsosPorCilindro, true);
    EXPECT_EQ(r.titulo, "Pulsos parecidos em todos os cilindros, a 1500 rpm");
    EXPECT_EQ(linha(r, "Rotação (para 4 cilindros)")->nota, 0);
    EXPECT_EQ(linha(r, "Maior queda de tensão")->medido, "2,00 V");
    EXPECT_EQ(linha(r, "Intervalo entre pulsos")->medido, "20,0 ms");

    m.forca[2] = 0.7;
    const ResultadoAnalise fraco = m.analisar(true, "V", nucleo::analisePulsosPorCilindro, true);
    EXPECT_EQ(fraco.titulo, "Cilindro 2 com pulso menor (70% do maior)");
    EXPECT_EQ(linha(fraco, "Rotação")->medido, "1500 rpm");
    EXPECT_EQ(fraco.dica, "Um pulso menor que os outros aponta o cilindro com problema: válvula, junta, vela ou bico.");

    Motor curto = m;
    curto.girando = 0.019;
    EXPECT_EQ(curto.analisar(false, "V", nucleo::analisePulsosPorCilindro, true).dica,
              "Deixe pelo menos 10 pulsos na tela.");
}

}  // namespace
