// O que a tela dos ciclos decide sem a App: o canal mostrado, o trecho e a decisão de
// analisar, a tarefa com a cópia em pedaços, a ida aos ciclos diferentes e os textos.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "analise/roda/regras_dos_ciclos.h"
#include "analise/roda/tarefa_ciclos.h"
#include "analise/roda/textos_dos_ciclos.h"
#include "nucleo/perfil.h"
#include "testes/analise/roda_sintetica.h"

namespace {

using nucleo::DecisaoDosCiclos;
using nucleo::Historico;
using nucleo::ResultadoCiclos;
using nucleo::TipoCiclo;

TEST(CanalDosCiclos, EscolhidoDisparoPrimeiroQueNaoEOVirabrequimOuOProprio) {
    struct Caso {
        std::array<bool, 4> ligados;
        int disparo, escolhido, virabrequim, esperado;
    };
    const Caso casos[] = {
        {{true, true, true, false}, 1, 2, 0, 2},    // o escolhido, ligado
        {{true, true, false, false}, 1, 2, 0, 1},   // escolhido desligado: o do disparo
        {{true, true, true, false}, 0, -1, 0, 1},   // o disparo é o virabrequim: o primeiro outro
        {{true, false, false, true}, 2, -1, 0, 3},  // o disparo desligado
        {{false, true, false, false}, 1, -1, 1, 1}, // só o virabrequim
        {{true, true, false, false}, 0, 0, 0, 0},   // escolher o próprio virabrequim vale
    };
    for (const Caso& c : casos) {
        nucleo::Perfil p;
        for (std::size_t i = 0; i < 4; ++i) p.canais[i].ligado = c.ligados[i];
        p.disparo_canal = c.disparo;
        EXPECT_EQ(nucleo::canalDosCiclos(p, c.escolhido, c.virabrequim), c.esperado)
            << "disparo " << c.disparo << " escolhido " << c.escolhido;
    }
}

// Um histórico de 60 s a 1000 amostras por segundo, num trecho que começa na amostra
// 5000 (o primeiro trecho, de 5 s, ficou para trás), com CH1, CH2 e CH4 ligados.
struct HistoricoDosCiclos {
    Historico h{17};

    HistoricoDosCiclos() {
        nucleo::AjustesAquisicao a;
        a.canais[0].ligado = a.canais[1].ligado = a.canais[3].ligado = 1;
        const std::vector<std::uint8_t> v(60000, 40);
        h.novoTrecho(1000.0, 0.0, 0, a);
        h.acrescentar({v.data(), v.data(), v.data(), v.data()}, 5000);
        h.novoTrecho(1000.0, 5.0, 0, a);
        h.acrescentar({v.data(), v.data(), v.data(), v.data()}, 60000);
    }
    const nucleo::TrechoHist& g() const { return h.trechos().back(); }

    nucleo::PedidoDosCiclos pedido(bool parada = false, std::uint64_t vista = 0) const {
        nucleo::PedidoDosCiclos p;
        p.historico = &h;
        p.trecho = &g();
        p.virabrequim = 0;
        p.canal = 1;
        p.periodo = 10.0;
        p.vistaParada = parada;
        p.amostraDaVista = vista;
        p.geracao = 3;
        p.agora = 100.0;
        return p;
    }
};

TEST(PlanoDosCiclos, AoVivoOsUltimosSegundosDoTrechoMaisNovoNoMaximoACadaPeriodoSobreVinte) {
    HistoricoDosCiclos t;
    nucleo::PedidoDosCiclos p = t.pedido();
    nucleo::PlanoDosCiclos plano = nucleo::planejarCiclos(p, ResultadoCiclos{}, 0.0);
    EXPECT_EQ(plano.decisao, DecisaoDosCiclos::lancar);
    EXPECT_EQ(plano.trecho.inicio, 55000u);
    EXPECT_EQ(plano.trecho.fim, 65000u);
    EXPECT_EQ(plano.graus.ciclo, 720);
    EXPECT_FALSE(plano.graus.manual);
    EXPECT_EQ(plano.canalFase, 1);  // sem canal de fase no perfil: o do sinal

    // Um período maior que o trecho: só o trecho, nunca o trecho anterior.
    p.periodo = 120.0;
    plano = nucleo::planejarCiclos(p, ResultadoCiclos{}, 0.0);
    EXPECT_EQ(plano.trecho.inicio, 5000u);
    EXPECT_EQ(plano.trecho.fim, 65000u);

    // O mesmo sinal que andou: espera período / 20 (0,5 s para 10 s) e leva a escala anterior.
    p.periodo = 10.0;
    ResultadoCiclos ultimo = nucleo::resultadoDoPlano(p, nucleo::planejarCiclos(p, ResultadoCiclos{}, 0.0));
    ultimo.primeiraAmostra -= 200;
    ultimo.amostraFinal -= 200;
    EXPECT_EQ(nucleo::planejarCiclos(p, ultimo, 99.6).decisao, DecisaoDosCiclos::aoVivoCedo);
    EXPECT_EQ(nucleo::planejarCiclos(p, ultimo, 99.5).decisao, DecisaoDosCiclos::continuar);
    // Outra geração, outros graus ou outro trecho do histórico: sem a escala anterior.
    ResultadoCiclos outro = ultimo;
    outro.geracao = 2;
    EXPECT_EQ(nucleo::planejarCiclos(p, outro, 90.0).decisao, DecisaoDosCiclos::lancar);
    outro = ultimo;
    outro.graus.pms = 90.0;
    EXPECT_EQ(nucleo::planejarCiclos(p, outro, 90.0).decisao, DecisaoDosCiclos::lancar);
    outro = ultimo;
    outro.inicioDoTrecho = 0;
    EXPECT_EQ(nucleo::planejarCiclos(p, outro, 90.0).decisao, DecisaoDosCiclos::lancar);
    p.ciclo = 360;  // a "Linha" mudou
    EXPECT_EQ(nucleo::planejarCiclos(p, ultimo, 90.0).decisao, DecisaoDosCiclos::lancar);
}

TEST(PlanoDosCiclos, VistaParadaDentroDoTrechoNaoLancaForaDeleRecentra) {
    HistoricoDosCiclos t;
    nucleo::PedidoDosCiclos p = t.pedido(true, 30000);
    const nucleo::PlanoDosCiclos primeiro = nucleo::planejarCiclos(p, ResultadoCiclos{}, 0.0);
    EXPECT_EQ(primeiro.trecho.inicio, 25000u);  // meio período antes e depois da vista
    EXPECT_EQ(primeiro.trecho.fim, 35000u);
    const ResultadoCiclos ultimo = nucleo::resultadoDoPlano(p, primeiro);

    struct Caso {
        std::uint64_t vista;
        DecisaoDosCiclos decisao;
        std::uint64_t inicio, fim;
    };
    const Caso casos[] = {
        {26000, DecisaoDosCiclos::nadaMudou, 25000, 35000},  // a vista anda dentro: o trecho fica
        {25000, DecisaoDosCiclos::nadaMudou, 25000, 35000},
        {34999, DecisaoDosCiclos::nadaMudou, 25000, 35000},
        {35000, DecisaoDosCiclos::continuar, 30000, 40000},  // saiu: recentra na vista
        {6000, DecisaoDosCiclos::continuar, 5000, 15000},    // perto do começo do trecho
        {64000, DecisaoDosCiclos::continuar, 55000, 65000},  // perto do fim
    };
    for (const Caso& c : casos) {
        p.amostraDaVista = c.vista;
        const nucleo::PlanoDosCiclos plano = nucleo::planejarCiclos(p, ultimo, 99.9);
        EXPECT_EQ(plano.decisao, c.decisao) << c.vista;
        EXPECT_EQ(plano.trecho.inicio, c.inicio) << c.vista;
        EXPECT_EQ(plano.trecho.fim, c.fim) << c.vista;
    }
    // Outro período, outro canal ou outro virabrequim: o mesmo lugar não basta.
    p.amostraDaVista = 26000;
    p.periodo = 4.0;
    EXPECT_EQ(nucleo::planejarCiclos(p, ultimo, 99.9).trecho.inicio, 24000u);
    p.periodo = 10.0;
    p.canal = 3;
    EXPECT_EQ(nucleo::planejarCiclos(p, ultimo, 99.9).decisao, DecisaoDosCiclos::continuar);
    p.canal = 1;
    p.inverterVirabrequim = true;
    EXPECT_EQ(nucleo::planejarCiclos(p, ultimo, 99.9).decisao, DecisaoDosCiclos::continuar);
}

TEST(PlanoDosCiclos, SemSinalECanalDeFase) {
    HistoricoDosCiclos t;
    nucleo::PedidoDosCiclos p = t.pedido();
    struct Caso {
        int virabrequim, canal, fasePerfil, fase;
    };
    const Caso casos[] = {
        {0, 1, 3, 3},   // a fase do perfil, ligada no trecho
        {0, 1, 2, 1},   // desligada no trecho: o sinal
        {0, 1, 0, 1},   // a fase no próprio virabrequim: o sinal
        {0, 0, -1, 0},  // o sinal é o virabrequim e não há fase: o virabrequim
    };
    for (const Caso& c : casos) {
        p.virabrequim = c.virabrequim;
        p.canal = c.canal;
        p.graus.canal_fase = c.fasePerfil;
        EXPECT_EQ(nucleo::planejarCiclos(p, ResultadoCiclos{}, 0.0).canalFase, c.fase) << c.fasePerfil;
    }
    p.canal = 2;  // desligado no trecho
    EXPECT_EQ(nucleo::planejarCiclos(p, ResultadoCiclos{}, 0.0).decisao, DecisaoDosCiclos::semSinal);
    p.canal = 1;
    p.trecho = nullptr;
    EXPECT_EQ(nucleo::planejarCiclos(p, ResultadoCiclos{}, 0.0).decisao, DecisaoDosCiclos::semSinal);
}

// A tarefa sobre um motor sintético: virabrequim no CH1, fase no CH2, bico no CH3, a
// 200 kS/s; um ciclo em cinco sem bico.
struct TarefaDosCiclos {
    static constexpr double taxa = 200000.0;
    Historico h{23};
    nucleo::Tarefa<ResultadoCiclos> tarefa;
    double inicio = 0.0;
    nucleo::CopiaDosCiclos copia;
    ResultadoCiclos resultado;

    explicit TarefaDosCiclos(double segundos) {
        const teste::MotorSintetico m =
            teste::motorSintetico(taxa, segundos, [](double) { return 1200.0; }, [](long long c) { return c % 5 == 2; });
        nucleo::AjustesAquisicao a;
        a.canais[0].ligado = a.canais[1].ligado = a.canais[2].ligado = 1;
        h.novoTrecho(taxa, 0.0, 0, a);
        h.acrescentar({m.virabrequim.data(), m.fase.data(), m.bico.data(), nullptr}, m.virabrequim.size());
    }
    nucleo::PedidoDosCiclos pedido(double agora, std::int32_t geracao = 5) const {
        nucleo::PedidoDosCiclos p;
        p.historico = &h;
        p.trecho = &h.trechos().back();
        p.virabrequim = 0;
        p.canal = 2;
        p.escala = {0.05, -6.35};
        p.graus.canal_fase = 1;
        p.periodo = 10.0;
        p.geracao = geracao;
        p.agora = agora;
        return p;
    }
    void passo(const nucleo::PedidoDosCiclos& p) { nucleo::passoDosCiclos(p, tarefa, inicio, copia, resultado); }
};

TEST(TarefaDosCiclos, CopiaTresCanaisEmPedacosEUmaTarefaDeCadaVezACada03s) {
    // 4 s a 200 kS/s: 800 mil amostras por canal, 2,4 milhões nos três, três quadros de cópia.
    TarefaDosCiclos t(4.0);
    t.passo(t.pedido(10.0));
    EXPECT_EQ(t.inicio, 10.0);
    ASSERT_TRUE(t.copia.ativa);
    EXPECT_EQ(t.copia.canais, 3u);
    EXPECT_EQ(t.copia.codigos[0]->size() + t.copia.codigos[1]->size(), nucleo::kAmostrasDaRodaPorQuadro);
    t.passo(t.pedido(10.01));
    EXPECT_TRUE(t.copia.ativa);
    EXPECT_FALSE(t.tarefa.pendente());
    t.passo(t.pedido(10.02));
    EXPECT_FALSE(t.copia.ativa);
    ASSERT_TRUE(t.tarefa.pendente());
    t.tarefa.esperar();
    t.passo(t.pedido(10.03));  // colhe; cedo demais para outra
    EXPECT_FALSE(t.tarefa.pendente());
    EXPECT_FALSE(t.copia.ativa);

    const ResultadoCiclos& r = t.resultado;
    EXPECT_EQ(r.primeiraAmostra, 0u);
    EXPECT_EQ(r.amostraFinal, 800000u);
    EXPECT_EQ(r.geracao, 5);
    EXPECT_EQ(r.canalFase, 1);
    EXPECT_EQ(r.canal, 2);
    EXPECT_EQ(r.taxa, TarefaDosCiclos::taxa);
    const nucleo::AnaliseCiclos& a = r.analise;
    EXPECT_TRUE(a.mensagem.empty()) << a.mensagem;
    EXPECT_TRUE(a.faseIdentificada);
    EXPECT_EQ(a.pulsosNormais, 1);
    ASSERT_GE(a.ciclos.size(), 38u);  // 40 ciclos em 4 s a 1200 rpm, menos os cortados nas pontas
    int semPulso = 0;
    for (const nucleo::CicloMotor& c : a.ciclos) {
        EXPECT_NEAR(c.rpm, 1200.0, 5.0);
        semPulso += c.tipo == TipoCiclo::semPulso;
    }
    EXPECT_EQ(semPulso, a.diferentes);
    EXPECT_GE(semPulso, 7);

    // Nada mudou no histórico parado: nenhuma tarefa nova, nem depois do intervalo.
    t.passo(t.pedido(12.0));
    EXPECT_FALSE(t.copia.ativa);
    EXPECT_FALSE(t.tarefa.pendente());
}

TEST(TarefaDosCiclos, GeracaoVelhaSomeSemSinalEntraNaHora) {
    TarefaDosCiclos t(4.0);
    t.passo(t.pedido(10.0));
    ASSERT_TRUE(t.copia.ativa);
    t.passo(t.pedido(10.01, 6));  // as análises foram limpas no meio da cópia
    EXPECT_FALSE(t.copia.ativa);
    EXPECT_FALSE(t.tarefa.pendente());
    EXPECT_TRUE(t.copia.codigos[0]->empty());

    for (double agora = 10.4; !t.tarefa.pendente() && agora < 11.0; agora += 0.01) t.passo(t.pedido(agora, 6));
    ASSERT_TRUE(t.tarefa.pendente());
    t.tarefa.esperar();
    t.passo(t.pedido(10.5, 7));  // terminou numa geração velha: some
    EXPECT_TRUE(t.resultado.analise.ciclos.empty());
    EXPECT_EQ(t.resultado.geracao, -1);

    nucleo::PedidoDosCiclos p = t.pedido(20.0, 7);
    p.canal = 3;  // desligado no trecho
    const double inicio = t.inicio;
    t.passo(p);
    EXPECT_EQ(t.resultado.analise.mensagem, nucleo::kSemSinalNosCiclos);
    EXPECT_FALSE(t.copia.ativa);
    EXPECT_EQ(t.inicio, inicio);
}

// Ciclos de 0,125 s a partir de 1 s de um trecho que começa na amostra 10.000, a 1000
// amostras por segundo (o ciclo i começa na amostra 11.000 + 125 i); 2, 3 e 6 diferem.
ResultadoCiclos dezCiclos() {
    ResultadoCiclos r;
    r.primeiraAmostra = 10000;
    r.amostraFinal = 13000;
    r.taxa = 1000.0;
    for (int i = 0; i < 10; ++i) {
        nucleo::CicloMotor c;
        c.inicio = 1.0 + 0.125 * i;
        c.fim = c.inicio + 0.125;
        c.tipo = i == 2 || i == 3 || i == 6 ? TipoCiclo::semPulso : TipoCiclo::igual;
        r.analise.ciclos.push_back(c);
    }
    return r;
}

TEST(CicloDiferente, AnteriorESeguinteComOTempoDaVistaComSinal) {
    const ResultadoCiclos r = dezCiclos();
    struct Caso {
        bool parada;
        std::uint64_t vista;
        int direcao, esperado;
    };
    const Caso casos[] = {
        {false, 0, 1, -1},      // seguindo: depois de tudo
        {false, 0, -1, 6},      // e para trás, o último diferente
        {true, 11250, 1, 3},    // no começo do ciclo 2: o seguinte é o 3
        {true, 11250, -1, -1},  // e antes dele nenhum
        {true, 11375, 1, 6},
        {true, 11375, -1, 2},
        {true, 11800, -1, 3},   // no meio do 6: o 3 terminou antes
        {true, 11800, 1, -1},
        {true, 11748, 1, 6},    // um pouco antes do 6
        // Vista antes do trecho analisado: tempo negativo, o primeiro diferente para a
        // frente e nenhum para trás (sem sinal, daria um tempo enorme e o contrário).
        {true, 500, 1, 2},
        {true, 500, -1, -1},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(nucleo::cicloDiferente(r, c.direcao, c.parada, c.vista), c.esperado)
            << c.vista << " " << c.direcao;
    }
    EXPECT_EQ(nucleo::cicloDiferente(ResultadoCiclos{}, 1, true, 5), -1);

    // Ida e volta: cada passo parte do começo do ciclo em que parou.
    std::uint64_t amostra = 0;
    ASSERT_TRUE(nucleo::amostraDoCiclo(r, 3, amostra));
    EXPECT_EQ(amostra, 11375u);
    EXPECT_EQ(nucleo::cicloDiferente(r, -1, true, amostra), 2);
    EXPECT_EQ(nucleo::cicloDiferente(r, 1, true, amostra), 6);
    EXPECT_FALSE(nucleo::amostraDoCiclo(r, 10, amostra));
    EXPECT_FALSE(nucleo::amostraDoCiclo(r, -1, amostra));
    ResultadoCiclos antes = r;
    antes.analise.ciclos[0].inicio = -2.0;  // antes do trecho: com sinal, e nunca antes da amostra 0
    EXPECT_TRUE(nucleo::amostraDoCiclo(antes, 0, amostra));
    EXPECT_EQ(amostra, 8000u);
    antes.primeiraAmostra = 1000;
    EXPECT_FALSE(nucleo::amostraDoCiclo(antes, 0, amostra));
}

TEST(CicloSobAVista, SoComAVistaParadaDentroDeUmCiclo) {
    const ResultadoCiclos r = dezCiclos();
    EXPECT_EQ(nucleo::cicloSobAVista(r, true, 11000), 0);
    EXPECT_EQ(nucleo::cicloSobAVista(r, true, 11124), 1);  // a amostra da vista conta
    EXPECT_EQ(nucleo::cicloSobAVista(r, true, 11560), 4);
    EXPECT_EQ(nucleo::cicloSobAVista(r, true, 12300), -1);
    EXPECT_EQ(nucleo::cicloSobAVista(r, true, 10500), -1);
    EXPECT_EQ(nucleo::cicloSobAVista(r, true, 500), -1);  // antes do trecho
    EXPECT_EQ(nucleo::cicloSobAVista(r, false, 11560), -1);
    EXPECT_DOUBLE_EQ(nucleo::tempoDaVistaNosCiclos(r, true, 9000), -0.999);

    const nucleo::JanelaDoCiclo j = nucleo::janelaDoCiclo(r.analise.ciclos[4]);
    EXPECT_DOUBLE_EQ(j.inicio, -0.00375);
    EXPECT_DOUBLE_EQ(j.fim, 0.12875);
}

TEST(RetratoDosCiclos, FaixaAbertaEColunasLigadas) {
    nucleo::AnaliseCiclos a;
    a.minimo = 40;
    a.maximo = 200;
    EXPECT_EQ(nucleo::faixaDosRetratos(a).baixo, 40.0);
    EXPECT_EQ(nucleo::faixaDosRetratos(a).alto, 200.0);
    a.maximo = 51;  // menos de 12 códigos: 6 de cada lado
    EXPECT_EQ(nucleo::faixaDosRetratos(a).baixo, 34.0);
    EXPECT_EQ(nucleo::faixaDosRetratos(a).alto, 57.0);

    struct Caso {
        nucleo::MinMaxCodigo coluna, anterior;
        bool haAnterior;
        int minimo, maximo;
    };
    const Caso casos[] = {
        {{100, 120}, {40, 50}, true, 50, 120},   // acima da anterior: desce até o máximo dela
        {{40, 50}, {100, 120}, true, 40, 100},   // abaixo: sobe até o mínimo dela
        {{45, 110}, {40, 50}, true, 45, 110},    // se tocam: nada
        {{100, 120}, {40, 50}, false, 100, 120}, // a primeira
    };
    for (const Caso& c : casos) {
        const nucleo::MinMaxCodigo t = nucleo::tracoDaColuna(c.coluna, c.haAnterior ? &c.anterior : nullptr);
        EXPECT_EQ(t.minimo, c.minimo);
        EXPECT_EQ(t.maximo, c.maximo);
    }
}

TEST(TextosDosCiclos, DetalheDeCadaTipo) {
    struct Caso {
        TipoCiclo tipo;
        double valor, largura;
        int pulsos;
        const char* texto;
    };
    const Caso casos[] = {
        {TipoCiclo::semPulso, 1, 0, 0, "sem pulso"},
        {TipoCiclo::pulsosAMenos, 2, 0, 1, "2 a menos"},
        {TipoCiclo::pulsosAMais, 1, 0, 3, "1 a mais"},
        {TipoCiclo::pulsoCurto, 2.5e-3, 2.5e-3, 1, "curto: 2,50 ms"},
        {TipoCiclo::pulsoLongo, 9e-6, 9e-6, 1, "longo: 9,00 µs"},
        {TipoCiclo::adiantado, 16.5, 0, 1, "17° adiantado"},  // metade para longe do zero
        {TipoCiclo::atrasado, 15.49, 0, 1, "15° atrasado"},
        {TipoCiclo::igual, 0, 0, 0, ""},
        {TipoCiclo::igual, 0, 4.2e-3, 1, "4,20 ms"},
        {TipoCiclo::igual, 0, 4.2e-3, 116, "116 pulsos"},
    };
    for (const Caso& c : casos) {
        nucleo::CicloMotor ciclo;
        ciclo.tipo = c.tipo;
        ciclo.valor = c.valor;
        ciclo.largura = c.largura;
        ciclo.pulsos = c.pulsos;
        EXPECT_EQ(tela::detalheDoCiclo(ciclo), c.texto);
    }
}

TEST(TextosDosCiclos, CabecalhoNaOrdemComACor) {
    struct Caso {
        int ciclos;
        bool alternado;
        int normais, diferentes, falhas;
        const char* texto;
        const tela::Cor* cor;
    };
    const Caso casos[] = {
        {6, true, 1, 2, 0, "6 ciclos: pulso volta sim, volta não. Use 2 voltas", &tela::corAviso},
        {3, false, -1, 0, 0, "3 ciclos: poucos para comparar", &tela::corAviso},
        {4, false, -1, 0, 0, "4 ciclos: pulsos sem padrão", &tela::corAviso},
        {9, false, 1, 1, 0, "9 ciclos, 1 diferente", &tela::corRuim},
        {9, false, 1, 3, 2, "9 ciclos, 3 diferentes", &tela::corRuim},
        {1, false, 1, 0, 0, "1 ciclo, todos parecidos", &tela::corBom},
        {9, false, 1, 0, 2, "9 ciclos, todos parecidos", &tela::corTexto},  // o virabrequim falhou
        {9, false, 0, 0, 0, "9 ciclos, nenhum pulso", &tela::corAviso},
    };
    for (const Caso& c : casos) {
        nucleo::AnaliseCiclos a;
        a.ciclos.resize(static_cast<std::size_t>(c.ciclos));
        a.alternado = c.alternado;
        a.pulsosNormais = c.normais;
        a.diferentes = c.diferentes;
        a.falhas = c.falhas;
        const tela::TextoComCor t = tela::cabecalhoDosCiclos(a);
        EXPECT_EQ(t.texto, c.texto);
        EXPECT_EQ(t.cor, c.cor) << c.texto;
    }
    EXPECT_EQ(tela::textoDasFalhas(1), "virabrequim falhou 1 vez");
    EXPECT_EQ(tela::textoDasFalhas(6), "virabrequim falhou 6 vezes");
    EXPECT_EQ(tela::textoDoIntervalo(0.549), "antes: 549 ms sem ciclo completo do virabrequim");
    EXPECT_EQ(tela::textoDaRotacao(-0.4), "0 rpm");
    EXPECT_EQ(tela::textoSemCiclos(""), "Analisando");
    EXPECT_EQ(tela::textoSemCiclos(nucleo::kSemSinalNosCiclos), "Sem ciclos: sem sinal nos canais escolhidos.");

    nucleo::AnaliseCiclos a;
    a.graus = 720;
    EXPECT_EQ(std::string(tela::dicaDosCiclos(a)),
              "Fase não identificada: a linha pode começar em qualquer das duas voltas");
    a.faseIdentificada = true;
    EXPECT_EQ(std::string(tela::dicaDosCiclos(a)), "Clique em uma linha para abrir no osciloscópio");
}

TEST(TextosDosCiclos, RotulosDeGrausComOAnguloDeCorte) {
    std::vector<std::string> textos;
    for (const tela::RotuloDeGraus& r : tela::rotulosDeGraus(360, -90.0)) textos.push_back(r.texto);
    EXPECT_EQ(textos, (std::vector<std::string>{"-90°", "-45°", "0°", "45°", "90°", "135°", "180°", "225°", "270°"}));
    const std::vector<tela::RotuloDeGraus> r = tela::rotulosDeGraus(720, 0.0);
    ASSERT_EQ(r.size(), 9u);
    EXPECT_EQ(r[1].graus, 90.0);
    EXPECT_EQ(r[8].texto, "720°");
    EXPECT_TRUE(tela::rotulosDeGraus(0, 0.0).empty());
}

}  // namespace
