// O teste do sistema de carga (tipo 8) sobre trechos montados à mão: o CH3 a 1.000 amostras por
// segundo em patamares (repouso, marcha lenta, acelerado, marcha lenta de novo) e os três tempos
// (partida, começo e fim da aceleração).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "guia/avaliar_guia.h"
#include "guia/catalogo_guias.h"
#include "testes/guia/resultado_impresso.h"

namespace {

using nucleo::LinhaResultado;
using nucleo::ResultadoGuia;
using Linhas = std::vector<LinhaResultado>;
using Lista = std::vector<std::string>;

constexpr double taxa = 1000.0;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinito = std::numeric_limits<double>::infinity();
const nucleo::Escala escalaLarga{0.1, 0.0};    // até 25,5 V: o topo é 25,35 V
const nucleo::Escala escalaFina{0.01, 12.0};   // de 12 a 14,55 V, de 0,01 em 0,01 V
const nucleo::Escala escalaCurta{0.06, 0.0};   // até 15,3 V: o topo é 15,15 V
const nucleo::Escala escalaDoCh4{0.01, -1.28};  // em AC: o código 128 lê 0 V

const char* const explicacaoAlta =
    "Tensão alta ferve a bateria e pode queimar lâmpadas e módulos. Desligue o motor e não rode assim.";
const Lista altaMoto = {"Confirme com um multímetro nos polos da bateria", "Terra e conector do regulador de tensão",
                        "Regulador de tensão"};
const Lista altaCarro = {"Confirme com um multímetro nos polos da bateria",
                         "Regulador de tensão, que costuma ficar no alternador"};
const Lista baixaMoto = {"Conectores do estator e do regulador: procure fio derretido ou escurecido",
                         "Fusível e fio entre o regulador e a bateria, e o terra do regulador",
                         "Estator, com multímetro: as três fases iguais entre si e nenhuma em contato com o metal",
                         "Regulador/retificador"};
const Lista baixaCarro = {"Correia do alternador: no lugar, esticada e sem patinar",
                          "Luz da bateria no painel: acende com a chave e apaga com o motor",
                          "Conector e cabo do alternador até a bateria, e o fusível principal",
                          "Alternador, em uma oficina elétrica"};

Lista juntar(Lista primeiros, const Lista& depois) {
    primeiros.insert(primeiros.end(), depois.begin(), depois.end());
    return primeiros;
}

// Repouso até a partida, marcha lenta até acelerar, acelerado até soltar, marcha lenta até o fim.
struct Carga {
    double repouso = 12.6, marcha = 14.0, acelerado = 14.2;
    double partida = 2.0, acelera = 6.0, solta = 10.0, fim = 12.0;
    std::vector<double> tempos = {2.0, 6.0, 10.0};
    nucleo::Escala escala = escalaLarga;
    std::vector<std::uint8_t> ondulacao;  // os códigos do CH4, repetidos; vazio: CH4 desligado
    bool carro = false;
    bool interrompida = false;

    double volts(double s) const {
        if (s < partida) return repouso;
        if (s >= acelera && s < solta) return acelerado;
        return marcha;
    }

    nucleo::EntradaGuia entrada() const {
        nucleo::EntradaGuia e;
        const auto n = static_cast<std::size_t>(std::lround(fim * taxa));
        for (std::size_t i = 0; i < n; ++i) {
            const double codigo = std::round(escala.codigo(volts(static_cast<double>(i) / taxa)));
            e.canais[2].push_back(static_cast<std::uint8_t>(std::clamp(codigo, 0.0, 255.0)));
            if (!ondulacao.empty()) e.canais[3].push_back(ondulacao[i % ondulacao.size()]);
        }
        e.escalas[2] = escala;
        e.escalas[3] = escalaDoCh4;
        e.taxa = taxa;
        e.tempos = tempos;
        e.carro = carro;
        e.interrompida = interrompida;
        return e;
    }

    ResultadoGuia avaliar() const { return nucleo::avaliarGuia(nucleo::guiaCarga, entrada()); }
};

TEST(AvaliarCarga, CargaBoaEmTrezeEMeio) {
    Carga c;
    c.marcha = 13.2;
    c.acelerado = 13.5;
    ResultadoGuia esperado;
    esperado.nota = 1;
    esperado.conclusivo = true;
    esperado.resultado = "O sistema de carga funciona";
    esperado.explicacao = "A tensão subiu de 12,6 V para 13,5 V com o motor acelerado.";
    esperado.procurar = {"Se a bateria ainda descarrega: consumo com a chave desligada",
                         "Teste de carga da bateria em uma loja"};
    esperado.linhas = {{1, "Motor desligado", "12,60 V", "12,4 V ou mais"},
                       {0, "Marcha lenta", "13,20 V", "pode ser menor que acelerado"},
                       {1, "Acelerado", "13,50 V", "13,5 a 15,0 V"},
                       {0, "Maior tensão mantida", "13,50 V", "até 15,0 V"}};
    esperado.instante = 7.6;  // 40 % da aceleração depois do começo dela
    const ResultadoGuia r = c.avaliar();
    EXPECT_NEAR(r.instante, esperado.instante, 1e-9);
    esperado.instante = r.instante;
    EXPECT_EQ(r, esperado);
}

TEST(AvaliarCarga, CarregaPoucoOuNaoSobe) {
    Carga pouco;
    pouco.escala = escalaFina;
    pouco.repouso = 12.5;
    pouco.marcha = 13.2;
    pouco.acelerado = 13.49;
    ResultadoGuia esperado;
    esperado.nota = 2;
    esperado.conclusivo = true;
    esperado.resultado = "Carrega pouco: 13,5 V";
    esperado.explicacao = "A tensão subiu, mas não chegou a 13,5 V com o motor acelerado.";
    esperado.procurar = juntar({"Carregue a bateria e repita: descarregada, ela segura a tensão baixa"}, baixaMoto);
    esperado.linhas = {{1, "Motor desligado", "12,50 V", "12,4 V ou mais"},
                       {0, "Marcha lenta", "13,20 V", "pode ser menor que acelerado"},
                       {2, "Acelerado", "13,49 V", "13,5 a 15,0 V"},
                       {0, "Maior tensão mantida", "13,49 V", "até 15,0 V"}};
    ResultadoGuia r = pouco.avaliar();
    esperado.instante = r.instante;
    EXPECT_EQ(r, esperado);

    // O carro que só chega a 13 V: a frase do carro e a lista do alternador.
    Carga carro;
    carro.carro = true;
    carro.marcha = 12.9;
    carro.acelerado = 13.0;
    r = carro.avaliar();
    EXPECT_EQ(r.nota, 2);
    EXPECT_TRUE(r.conclusivo);
    EXPECT_EQ(r.resultado, "Carrega pouco: 13,0 V");
    EXPECT_EQ(r.explicacao,
              "A tensão subiu, mas não chegou a 13,5 V com o motor acelerado. Em carro com carga controlada pela "
              "central, pode ser normal: confirme antes de trocar peças.");
    EXPECT_EQ(r.procurar, juntar({"Carregue a bateria e repita: descarregada, ela segura a tensão baixa"}, baixaCarro));

    // Até 0,2 V acima do repouso a tensão não subiu.
    for (bool ehCarro : {false, true}) {
        Carga parada;
        parada.carro = ehCarro;
        parada.marcha = 12.6;
        parada.acelerado = 12.7;
        r = parada.avaliar();
        SCOPED_TRACE(ehCarro);
        EXPECT_EQ(r.nota, 3);
        EXPECT_FALSE(r.conclusivo);
        EXPECT_EQ(r.resultado, "A tensão não subiu com o motor");
        EXPECT_EQ(r.explicacao,
                  std::string("Se o motor estava acelerado, a bateria não está sendo carregada.") +
                      (ehCarro ? " Em carro com carga controlada pela central, pode ser normal: confirme antes de "
                                 "trocar peças."
                               : ""));
        EXPECT_EQ(r.procurar, juntar({"Confirme que o motor estava funcionando e acelerado quando a tela pediu"},
                                     ehCarro ? baixaCarro : baixaMoto));
        EXPECT_EQ(r.linhas[2], (LinhaResultado{3, "Acelerado", "12,70 V", "13,5 a 15,0 V"}));
    }
}

TEST(AvaliarCarga, RepousoAltoRecusadoAntes) {
    Carga c;
    c.escala = escalaFina;
    c.repouso = 13.3;
    c.marcha = 13.2;
    c.acelerado = 13.49;
    const ResultadoGuia r = c.avaliar();
    EXPECT_EQ(r.nota, 2);
    EXPECT_FALSE(r.conclusivo);
    EXPECT_EQ(r.resultado, "Inconclusivo: o começo não era com o motor desligado");
    EXPECT_EQ(r.explicacao,
              "A tensão já estava em 13,3 V. Desligue o motor e o carregador, espere alguns minutos e repita.");
    EXPECT_TRUE(r.procurar.empty());
    EXPECT_EQ(r.linhas.front(), (LinhaResultado{2, "Motor desligado", "13,30 V", "o motor já estava ligado?"}));
    ASSERT_EQ(r.linhas.size(), 4u);
}

TEST(AvaliarCarga, CargaAltaDemais) {
    Carga alta;
    alta.acelerado = 16.0;
    ResultadoGuia r = alta.avaliar();
    EXPECT_EQ(r.nota, 3);
    EXPECT_TRUE(r.conclusivo);
    EXPECT_EQ(r.resultado, "Carga alta demais: 16,00 V");
    EXPECT_EQ(r.explicacao, explicacaoAlta);
    EXPECT_EQ(r.procurar, altaMoto);
    EXPECT_EQ(r.linhas, (Linhas{{1, "Motor desligado", "12,60 V", "12,4 V ou mais"},
                                {0, "Marcha lenta", "14,00 V", "pode ser menor que acelerado"},
                                {3, "Acelerado", "16,00 V", "13,5 a 15,0 V"},
                                {3, "Maior tensão mantida", "16,00 V", "até 15,0 V"}}));

    // No topo do CH3 os valores leem "acima de" e a ondulação do CH4 não vale.
    Carga topo = alta;
    topo.escala = escalaCurta;
    topo.carro = true;
    topo.ondulacao = {103, 153};
    r = topo.avaliar();
    EXPECT_EQ(r.resultado, "Carga alta demais: acima de 15,15 V");
    EXPECT_EQ(r.procurar, altaCarro);
    EXPECT_EQ(r.linhas, (Linhas{{1, "Motor desligado", "12,60 V", "12,4 V ou mais"},
                                {0, "Marcha lenta", "13,98 V", "pode ser menor que acelerado"},
                                {3, "Acelerado", "acima de 15,15 V", "13,5 a 15,0 V"},
                                {3, "Maior tensão mantida", "acima de 15,15 V", "até 15,0 V"},
                                {0, "Ondulação, acelerado", "não confiável", "o CH3 passou da escala"}}));

    // Só a maior tensão mantida acima de 15 V já basta: um pico de 0,5 s no fim.
    Carga pico;
    pico.acelerado = 14.2;
    pico.marcha = 14.0;
    pico.fim = 12.5;
    pico.tempos = {2.0, 6.0, 10.0};
    nucleo::EntradaGuia e = pico.entrada();
    std::fill(e.canais[2].end() - 500, e.canais[2].end(), 160);
    r = nucleo::avaliarGuia(nucleo::guiaCarga, e);
    EXPECT_EQ(r.resultado, "Carga alta demais: 16,00 V");
    EXPECT_EQ(r.linhas[2], (LinhaResultado{1, "Acelerado", "14,20 V", "13,5 a 15,0 V"}));
}

TEST(AvaliarCarga, AceleracaoCurta) {
    struct Caso {
        double segundos;
        double acelerado;
        int nota;
        const char* titulo;
    };
    const Caso casos[] = {
        {2.9, 14.2, 2, "Inconclusivo: faltou acelerar"},
        {2.9, 16.0, 3, "Carga alta demais: 16,00 V"},
        {3.0, 14.2, 1, "O sistema de carga funciona"},
    };
    for (const Caso& c : casos) {
        Carga carga;
        carga.solta = carga.acelera + c.segundos;
        carga.tempos = {2.0, 6.0, carga.solta};
        carga.acelerado = c.acelerado;
        const ResultadoGuia r = carga.avaliar();
        SCOPED_TRACE(c.titulo);
        EXPECT_EQ(r.nota, c.nota);
        EXPECT_EQ(r.conclusivo, c.nota != 2);
        EXPECT_EQ(r.resultado, c.titulo);
        if (c.nota == 1) continue;
        EXPECT_EQ(r.explicacao,
                  c.nota == 2 ? "O teste terminou antes de 3 s com o motor acelerado. Repita até o fim." : explicacaoAlta);
        EXPECT_EQ(r.procurar, c.nota == 2 ? Lista{} : altaMoto);
        EXPECT_EQ(r.linhas, (Linhas{{1, "Motor desligado", "12,60 V", "12,4 V ou mais"}}));
        EXPECT_EQ(r.instante, 2.0);  // a partida
    }
}

// A gravação curta, a interrompida e a tensão que não é de bateria param antes dos tempos.
TEST(AvaliarCarga, VereditosAntesDosTempos) {
    struct Caso {
        const char* nome;
        double fim;
        double volts;
        bool interrompida;
        bool desligado;
        const char* titulo;
        const char* explicacao;
        Lista procurar;
    };
    const Lista semBateria = {"Contato da ponta no polo positivo", "Garra no polo negativo", "Chave x10 da ponta"};
    const Caso casos[] = {
        {"CH3 desligado", 12.0, 12.6, false, true, "CH3 desligado", "Use os ajustes do teste e repita.", {}},
        {"199 pontos", 0.995, 12.6, false, false, "Inconclusivo: gravação curta", "Repita com a gravação completa.", {}},
        {"200 pontos", 1.0, 12.6, false, false, "Maior tensão vista: 12,60 V",
         "Esta captura não guarda quando o motor foi ligado e acelerado. Só dá para ver a tensão.", {}},
        {"interrompida", 12.0, 5.9, true, false, "Inconclusivo: captura interrompida",
         "A captura foi interrompida durante o teste. Repita.", {}},
        {"5,9 V", 12.0, 5.9, false, false, "Tensão inesperada: 5,9 V", "Não parece uma bateria de 12 V.", semBateria},
    };
    for (const Caso& c : casos) {
        Carga carga;
        carga.fim = c.fim;
        carga.repouso = carga.marcha = carga.acelerado = c.volts;
        carga.interrompida = c.interrompida;
        if (c.fim < 2.0) carga.tempos.clear();
        nucleo::EntradaGuia e = carga.entrada();
        if (c.desligado) e.canais[2].clear();
        const ResultadoGuia r = nucleo::avaliarGuia(nucleo::guiaCarga, e);
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(r.nota, 2);
        EXPECT_FALSE(r.conclusivo);
        EXPECT_EQ(r.resultado, c.titulo);
        EXPECT_EQ(r.explicacao, c.explicacao);
        EXPECT_EQ(r.procurar, c.procurar);
    }
}

// A maior tensão mantida é a maior mediana de 40 pontos (200 ms) a cada 20: um pico de 7 V
// numa bateria de 5,9 V só conta quando ocupa metade de uma janela (20 pontos, 100 ms).
TEST(AvaliarCarga, PicoCurtoNaoEhTensaoMantida) {
    const std::pair<double, const char*> casos[] = {
        {0.095, "Tensão inesperada: 5,9 V"}, {0.1, "Inconclusivo: faltou acelerar"}};
    for (const auto& [segundos, titulo] : casos) {
        Carga c;
        c.repouso = c.marcha = 5.9;
        c.acelerado = 7.0;
        c.acelera = 3.0;
        c.solta = 3.0 + segundos;
        c.tempos = {2.0};
        EXPECT_EQ(c.avaliar().resultado, titulo) << segundos;
    }
}

TEST(AvaliarCarga, SemTemposSoATensaoMaior) {
    for (double acelerado : {14.2, 16.0}) {
        Carga c;
        c.acelerado = acelerado;
        c.tempos.clear();
        const ResultadoGuia r = c.avaliar();
        const std::string maior = acelerado > 15.0 ? "16,00 V" : "14,20 V";
        ResultadoGuia esperado;
        esperado.resultado = "Maior tensão vista: " + maior;
        esperado.explicacao =
            "Esta captura não guarda quando o motor foi ligado e acelerado. Só dá para ver a tensão.";
        esperado.linhas = {{acelerado > 15.0 ? 3 : 0, "Maior tensão mantida", maior, "13,5 a 15,0 V, acelerado"}};
        // A primeira janela de 40 pontos que chega na mediana: a que tem metade na aceleração.
        EXPECT_NEAR(r.instante, 5.9, 1e-9);
        esperado.instante = r.instante;
        EXPECT_EQ(r, esperado) << acelerado;
    }
}

// Com um tempo só, a aceleração fica vazia; com dois, ela vai até o fim da série.
TEST(AvaliarCarga, TemposQueFaltam) {
    Carga so;
    so.tempos = {2.0};
    ResultadoGuia r = so.avaliar();
    EXPECT_EQ(r.resultado, "Inconclusivo: faltou acelerar");
    EXPECT_EQ(r.instante, 2.0);

    Carga dois;
    dois.solta = dois.fim;
    dois.tempos = {2.0, 6.0};
    r = dois.avaliar();
    EXPECT_EQ(r.resultado, "O sistema de carga funciona");
    EXPECT_NEAR(r.instante, 8.4, 1e-9);  // 6 s + 40 % dos 6 s até o fim
    EXPECT_EQ(r.linhas[2], (LinhaResultado{1, "Acelerado", "14,20 V", "13,5 a 15,0 V"}));
}

// Os tempos vêm da nota de uma captura: "inf" e "nan" ficam de fora; fora de ordem, as janelas
// ficam vazias e dão 0, nunca um índice negativo.
TEST(AvaliarCarga, TemposQueNaoServem) {
    const Carga limpo;
    const ResultadoGuia esperado = limpo.avaliar();
    for (const std::vector<double>& tempos : std::vector<std::vector<double>>{
             {nan, 2.0, 6.0, 10.0}, {2.0, infinito, 6.0, -infinito, 10.0, nan}}) {
        Carga c;
        c.tempos = tempos;
        EXPECT_EQ(c.avaliar(), esperado) << tempos.size();
    }
    Carga semTempos;
    semTempos.tempos.clear();
    Carga soNan;
    soNan.tempos = {nan, infinito};
    EXPECT_EQ(soNan.avaliar(), semTempos.avaliar());

    // A partida depois do começo da aceleração: a janela da marcha lenta fica vazia.
    Carga trocados;
    trocados.tempos = {6.0, 2.0, 10.0};
    ResultadoGuia r = trocados.avaliar();
    EXPECT_EQ(r.resultado, "Inconclusivo: o começo não era com o motor desligado");
    EXPECT_EQ(r.linhas[0], (LinhaResultado{2, "Motor desligado", "14,00 V", "o motor já estava ligado?"}));
    EXPECT_EQ(r.linhas[1], (LinhaResultado{0, "Marcha lenta", "0,00 V", "pode ser menor que acelerado"}));
    EXPECT_NEAR(r.instante, 5.2, 1e-9);

    // Ao contrário: a aceleração acaba antes de começar.
    Carga invertidos;
    invertidos.tempos = {10.0, 6.0, 2.0};
    r = invertidos.avaliar();
    EXPECT_EQ(r.resultado, "Inconclusivo: faltou acelerar");
    EXPECT_EQ(r.instante, 10.0);

    // Acelerar 1 s depois do começo: a marcha lenta vai da partida (0,6 s), não de 1 s - 2 s; o
    // repouso, do começo.
    Carga cedo;
    cedo.partida = 0.6;
    cedo.marcha = 13.0;
    cedo.acelera = 1.0;
    cedo.solta = 5.0;
    cedo.fim = 6.0;
    cedo.tempos = {0.6, 1.0, 5.0};
    r = cedo.avaliar();
    EXPECT_EQ(r.resultado, "O sistema de carga funciona");
    EXPECT_EQ(r.linhas[0], (LinhaResultado{1, "Motor desligado", "12,60 V", "12,4 V ou mais"}));
    EXPECT_EQ(r.linhas[1], (LinhaResultado{0, "Marcha lenta", "13,00 V", "pode ser menor que acelerado"}));

    // A partida no primeiro ponto (ou antes dele): o repouso é esse ponto.
    for (double partida : {0.0, -1.0}) {
        cedo.tempos = {partida, 1.0, 5.0};
        r = cedo.avaliar();
        EXPECT_EQ(r.linhas[0], (LinhaResultado{1, "Motor desligado", "12,60 V", "12,4 V ou mais"})) << partida;
        EXPECT_EQ(r.instante, 2.6) << partida;  // 1 s + 40 % dos 4 s acelerados
    }
}

TEST(AvaliarCarga, OndulacaoDoCh4) {
    struct Caso {
        std::vector<std::uint8_t> codigos;
        LinhaResultado linha;
    };
    const Caso casos[] = {
        {{103, 153}, {0, "Ondulação, acelerado", "0,50 V pico a pico", "compare com um veículo igual e bom"}},
        {{126, 130}, {0, "Ondulação, acelerado", "muito pequena", "ou ponta do CH4 sem contato"}},
        {{126, 131}, {0, "Ondulação, acelerado", "0,05 V pico a pico", "compare com um veículo igual e bom"}},
        {{0, 255}, {2, "Ondulação, acelerado", "passou da escala", "confira o CH4 em AC e x10"}},
    };
    for (const Caso& c : casos) {
        Carga carga;
        carga.ondulacao = c.codigos;
        const ResultadoGuia r = carga.avaliar();
        ASSERT_EQ(r.linhas.size(), 5u);
        EXPECT_EQ(r.linhas[4], c.linha);
        EXPECT_EQ(r.resultado, "O sistema de carga funciona");
    }
    // Só a aceleração conta: a ondulação grande fora dela não entra.
    Carga fora;
    fora.ondulacao = {126, 130};
    nucleo::EntradaGuia e = fora.entrada();
    for (std::size_t i = 0; i < 7600; ++i) e.canais[3][i] = i % 2 ? 0 : 255;
    EXPECT_EQ(nucleo::avaliarGuia(nucleo::guiaCarga, e).linhas[4].medido, "muito pequena");
}

}  // namespace
