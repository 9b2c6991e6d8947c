// A escala de graus da tela sem a App: o trecho analisado, a tarefa sobre a cópia do
// virabrequim, o ciclo mostrado, os ângulos das réguas e as marcas.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "analise/roda/graus_da_tela.h"
#include "testes/analise/roda_sintetica.h"

namespace {

using nucleo::CacheGraus;
using nucleo::Historico;

TEST(IntervaloDosGraus, MargensLimitesEJanelaLonga) {
    // 100 kS/s, janela de 0,1 s na amostra 500000: 1 s antes e 0,4 s depois.
    nucleo::IntervaloDosGraus t = nucleo::intervaloDosGraus(0, 2000000, 100000.0, -0.05, 0.05, 500000);
    ASSERT_TRUE(t.valido);
    EXPECT_EQ(t.primeira, 395000u);
    EXPECT_EQ(t.ultima, 545000u);
    // Presos ao trecho, sem passar de hi nem ficar antes de lo.
    t = nucleo::intervaloDosGraus(450000, 520000, 100000.0, -0.05, 0.05, 500000);
    EXPECT_EQ(t.primeira, 450000u);
    EXPECT_EQ(t.ultima, 520000u);
    // 1 MS/s: a janela de 1,3 s passa de 0,75 x 1,6 s.
    t = nucleo::intervaloDosGraus(0, 10000000, 1e6, 0.0, 1.3, 0);
    EXPECT_FALSE(t.valido);
    EXPECT_EQ(t.erro, "diminua o tempo na tela para ver os graus");
}

TEST(IntervaloDosGraus, MargensPelaTaxa) {
    struct Caso {
        double taxa, inicio, fim;
        bool valido;
        double antes, depois;  // segundos antes e depois da janela
    };
    // 1 MS/s e 0,5 s: sobram 1,1 s, 0,77 antes e 0,33 depois. 10 MS/s: no máximo 0,12 s.
    const Caso casos[] = {{1e6, -0.25, 0.25, true, 0.77, 0.33},
                          {1e7, -0.06, 0.06, true, 0.028, 0.012},
                          {1e7, -0.1, 0.1, false, 0.0, 0.0}};
    for (const Caso& c : casos) {
        const std::uint64_t vista = 50000000;
        const nucleo::IntervaloDosGraus t = nucleo::intervaloDosGraus(0, 100000000, c.taxa, c.inicio, c.fim, vista);
        ASSERT_EQ(t.valido, c.valido) << c.taxa;
        if (!c.valido) {
            EXPECT_EQ(t.erro, "diminua o tempo na tela para ver os graus");
            continue;
        }
        EXPECT_NEAR(static_cast<double>(t.primeira), static_cast<double>(vista) + (c.inicio - c.antes) * c.taxa, 1.0);
        EXPECT_NEAR(static_cast<double>(t.ultima), static_cast<double>(vista) + (c.fim + c.depois) * c.taxa, 1.0);
        EXPECT_LE(t.ultima - t.primeira, 1600000u);
    }
}

struct GrausDaTela {
    Historico h{22};
    nucleo::GrausEmCurso emCurso;
    CacheGraus cache;

    explicit GrausDaTela(bool ch1Ligado = true) {
        nucleo::AjustesAquisicao a;
        a.canais[0].ligado = ch1Ligado;
        h.novoTrecho(100000.0, 0.0, 0, a);
        const std::vector<std::uint8_t> v = teste::rodaSintetica(100000.0, 1.0, [](double) { return 900.0; });
        h.acrescentar({v.data(), nullptr, nullptr, nullptr}, v.size());
    }
    // Motor de quatro tempos: virabrequim no CH1, fase no CH2 (a 90° da primeira volta).
    enum class Fase { ligada, desligada };
    explicit GrausDaTela(Fase fase) {
        const bool faseLigada = fase == Fase::ligada;
        nucleo::AjustesAquisicao a;
        a.canais[0].ligado = true;
        a.canais[1].ligado = faseLigada;
        h.novoTrecho(100000.0, 0.0, 0, a);
        const teste::MotorSintetico m =
            teste::motorSintetico(100000.0, 1.0, [](double) { return 900.0; }, [](long long) { return false; });
        h.acrescentar({m.virabrequim.data(), m.fase.data(), nullptr, nullptr}, m.virabrequim.size());
    }
    nucleo::PedidoDosGraus pedidoDe720() const {
        nucleo::PedidoDosGraus p = pedido();
        p.ajustes.ciclo = 720;
        p.ajustes.canal_fase = 1;
        p.ligados = {true, true, false, false};
        return p;
    }
    nucleo::PedidoDosGraus pedido() const {
        nucleo::PedidoDosGraus p;
        p.historico = &h;
        p.ajustes.ligado = true;
        p.vistaPosicionada = true;
        p.amostraDaVista = 50000;
        p.inicioDaJanela = -0.1;
        p.fimDaJanela = 0.1;
        p.escala = {0.05, -6.35};
        return p;
    }
    // Quadros até a escala pedida entrar.
    void ate(const nucleo::PedidoDosGraus& p) {
        for (int i = 0; i < 2000; ++i) {
            nucleo::passoDosGraus(p, emCurso, cache);
            if (!emCurso.copia.ativa && !emCurso.tarefa.pendente() && nucleo::mesmasChaves(cache, p)) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

TEST(GrausDaTela, PelaRodaEmSegundoPlanoComOrigemNaVista) {
    GrausDaTela t;
    nucleo::PedidoDosGraus p = t.pedido();
    nucleo::passoDosGraus(p, t.emCurso, t.cache);
    EXPECT_TRUE(t.emCurso.tarefa.pendente());  // a análise não roda no quadro
    t.ate(p);
    ASSERT_FALSE(t.cache.escala.trechos.empty()) << t.cache.escala.erro;
    EXPECT_EQ(t.cache.amostraDeOrigem, 0u);
    EXPECT_DOUBLE_EQ(t.cache.origemNaVista, -0.5);
    // 900 rpm: 15 voltas por segundo; entre -0,02 e +0,02 s da vista, 0,6 volta.
    double a = 0.0;
    double b = 0.0;
    ASSERT_TRUE(nucleo::anguloDaRegua(t.cache, -0.02, false, a));
    ASSERT_TRUE(nucleo::anguloDaRegua(t.cache, 0.02, false, b));
    EXPECT_NEAR(b - a, 216.0, 2.0);
    ASSERT_TRUE(nucleo::anguloDaRegua(t.cache, 0.02, true, b));
    EXPECT_GE(b, 0.0);
    EXPECT_LT(b, 360.0);
    // A vista anda: a mesma escala, a origem segue, até a nova chegar.
    p.amostraDaVista = 60000;
    nucleo::passoDosGraus(p, t.emCurso, t.cache);
    EXPECT_FALSE(t.cache.escala.trechos.empty());
    EXPECT_DOUBLE_EQ(t.cache.origemNaVista, -0.6);
}

TEST(GrausDaTela, ErrosDesligadoEMarcasManuais) {
    GrausDaTela desligado(false);
    nucleo::PedidoDosGraus p = desligado.pedido();
    nucleo::passoDosGraus(p, desligado.emCurso, desligado.cache);
    EXPECT_EQ(desligado.cache.escala.erro, "o canal do virabrequim está desligado");

    GrausDaTela t;
    p = t.pedido();
    p.vistaPosicionada = false;
    nucleo::passoDosGraus(p, t.emCurso, t.cache);
    EXPECT_EQ(t.cache.escala.erro, "sem sinal");

    p = t.pedido();
    p.ajustes.manual = true;
    p.marcaInicio = 0.05;
    p.marcaFim = -0.05;
    nucleo::passoDosGraus(p, t.emCurso, t.cache);
    ASSERT_FALSE(t.cache.escala.trechos.empty());
    EXPECT_DOUBLE_EQ(t.cache.origemNaVista, 0.0);
    double a = 0.0;
    ASSERT_TRUE(nucleo::anguloDaRegua(t.cache, 0.0, true, a));
    EXPECT_NEAR(a, 180.0, 1e-6);
    // Ciclo entre as marcas; o fim dele lê 360 no rótulo, não 0.
    nucleo::cicloDaTela(t.cache, false, true, -0.1, 0.1, p.marcaInicio, p.marcaFim,
                        std::numeric_limits<double>::infinity());
    ASSERT_TRUE(t.cache.cicloValido);
    EXPECT_DOUBLE_EQ(t.cache.inicioDoCiclo, -0.05);
    ASSERT_TRUE(nucleo::anguloDoRotulo(t.cache, 0.05, a));
    EXPECT_DOUBLE_EQ(a, 360.0);
    // 12 partes: marcas a cada 30° de -0,05 a 0,05 s, 13 delas.
    const std::vector<nucleo::MarcaDeGrau> marcas = nucleo::marcasDeGraus(t.cache, -0.05, 0.05);
    ASSERT_EQ(marcas.size(), 13u);
    EXPECT_NEAR(marcas[1].angulo, 30.0, 1e-9);
    EXPECT_NEAR(marcas.back().angulo, 0.0, 1e-9);

    // Graus desligados: o cache volta ao vazio e nenhuma régua tem ângulo.
    p.ajustes.ligado = false;
    nucleo::passoDosGraus(p, t.emCurso, t.cache);
    EXPECT_TRUE(t.cache.escala.trechos.empty());
    EXPECT_FALSE(nucleo::anguloDaRegua(t.cache, 0.0, true, a));
}

TEST(GrausDaTela, ChavesComparadasExatamente) {
    GrausDaTela t;
    nucleo::PedidoDosGraus p = t.pedido();
    t.ate(p);
    ASSERT_FALSE(t.cache.escala.trechos.empty());
    // A vista parada não pede nada de novo.
    nucleo::passoDosGraus(p, t.emCurso, t.cache);
    EXPECT_FALSE(t.emCurso.tarefa.pendente());
    EXPECT_FALSE(t.emCurso.copia.ativa);
    // Um fio na janela já é outra chave.
    p.inicioDaJanela = std::nextafter(p.inicioDaJanela, 0.0);
    nucleo::passoDosGraus(p, t.emCurso, t.cache);
    EXPECT_TRUE(t.emCurso.tarefa.pendente());
}

TEST(GrausDaTela, FaseEListasDosPulsos) {
    GrausDaTela t(GrausDaTela::Fase::ligada);
    nucleo::PedidoDosGraus p = t.pedidoDe720();
    t.ate(p);
    ASSERT_FALSE(t.cache.escala.trechos.empty()) << t.cache.escala.erro;
    EXPECT_TRUE(t.cache.escala.faseIdentificada);
    // O virabrequim não é examinado pela roda; a fase sim, a 90° e 20° de largura.
    ASSERT_EQ(t.cache.pulsosEmGraus.size(), 1u);
    const nucleo::PulsosEmGraus& fase = t.cache.pulsosEmGraus[0];
    EXPECT_EQ(fase.canal, 1);
    EXPECT_NEAR(fase.inicio, 90.0, 2.0);
    EXPECT_NEAR(fase.largura, 20.0, 2.0);
    EXPECT_GE(fase.pulsos, 3);
    // As bordas na vista: o ângulo no início de cada pulso listado é o da fase.
    const std::vector<nucleo::PulsoNaVista>& lista = t.cache.pulsosDosCanais[1];
    ASSERT_FALSE(lista.empty());
    EXPECT_TRUE(t.cache.pulsosDosCanais[0].empty());
    for (const nucleo::PulsoNaVista& pulso : lista) {
        double a = 0.0;
        if (!nucleo::anguloDaRegua(t.cache, pulso.inicio + 1e-7, true, a)) continue;
        EXPECT_NEAR(a, 90.0, 2.0);
    }
}

TEST(GrausDaTela, ListasAoVivoNoMaximoACadaQuartoDeSegundo) {
    GrausDaTela t(GrausDaTela::Fase::ligada);
    nucleo::PedidoDosGraus p = t.pedidoDe720();
    p.aoVivo = true;
    p.agora = 10.0;
    t.ate(p);
    ASSERT_EQ(t.cache.instanteDosPulsos, 10.0);
    const double primeiroPulso = t.cache.pulsosDosCanais[1].front().inicio;
    // A vista anda 0,01 s: a escala é refeita, as listas ficam, na vista nova.
    p.amostraDaVista += 1000;
    p.agora = 10.1;
    t.ate(p);
    EXPECT_EQ(t.cache.instanteDosPulsos, 10.0);
    EXPECT_NEAR(t.cache.pulsosDosCanais[1].front().inicio, primeiroPulso - 0.01, 1e-9);
    ASSERT_EQ(t.cache.pulsosEmGraus.size(), 1u);
    // Passado o intervalo, listas novas; fora do ao vivo, sempre novas.
    p.amostraDaVista += 1000;
    p.agora = 10.3;
    t.ate(p);
    EXPECT_EQ(t.cache.instanteDosPulsos, 10.3);
    p.aoVivo = false;
    p.amostraDaVista += 1000;
    p.agora = 10.31;
    t.ate(p);
    EXPECT_EQ(t.cache.instanteDosPulsos, 10.31);
}

// Ao vivo: 0,6 s de motor a 900 rpm (ciclo de 720° em 13333,3 amostras) já chegaram, a
// escala é de uma vista em 0,4 s; chega mais sinal e a vista pula para o disparo seguinte
// antes de a escala nova ficar pronta.
struct GrausAoVivo {
    Historico h{22};
    teste::MotorSintetico m;
    nucleo::GrausEmCurso emCurso;
    CacheGraus cache;
    nucleo::PedidoDosGraus p;
    static constexpr std::uint64_t kChegou = 60000;
    static constexpr std::uint64_t kCiclo = 13333;

    explicit GrausAoVivo(double aceleracao = 0.0)  // rpm por segundo
        : m(teste::motorSintetico(
              100000.0, 1.0, [aceleracao](double t) { return 900.0 + aceleracao * t; },
              [](long long) { return false; })) {
        nucleo::AjustesAquisicao a;
        a.canais[0].ligado = true;
        a.canais[1].ligado = true;
        h.novoTrecho(100000.0, 0.0, 0, a);
        acrescentar(0, kChegou);
        p.historico = &h;
        p.ajustes.ligado = true;
        p.ajustes.ciclo = 720;
        p.ajustes.canal_fase = 1;
        p.ligados = {true, true, false, false};
        p.vistaPosicionada = true;
        p.amostraDaVista = 40000;
        p.inicioDaJanela = -0.05;
        p.fimDaJanela = 0.08;
        p.escala = {0.05, -6.35};
        p.aoVivo = true;
        p.comDisparo = true;
    }
    void acrescentar(std::uint64_t de, std::uint64_t ate) {
        h.acrescentar({m.virabrequim.data() + de, m.fase.data() + de, nullptr, nullptr}, ate - de);
    }
    void ate() {
        for (int i = 0; i < 2000; ++i) {
            nucleo::passoDosGraus(p, emCurso, cache);
            if (!emCurso.copia.ativa && !emCurso.tarefa.pendente() && nucleo::mesmasChaves(cache, p)) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        FAIL() << "a escala não chegou";
    }
    double fimDaAnalise() const { return nucleo::fimDaAnaliseNaVista(emCurso, cache, h, p.amostraDaVista); }
    void ciclo() {
        nucleo::cicloDaTela(cache, false, p.comDisparo, p.inicioDaJanela, p.fimDaJanela, 0.0, 0.0, fimDaAnalise());
    }
};

TEST(GrausDaTela, AoVivoAEscalaAndaComAVistaAteANovaChegar) {
    GrausAoVivo t;
    t.ate();
    ASSERT_FALSE(t.cache.escala.trechos.empty()) << t.cache.escala.erro;
    EXPECT_TRUE(std::isinf(t.fimDaAnalise()));  // a análise foi até o fim dos dados
    t.ciclo();
    ASSERT_TRUE(t.cache.cicloValido && t.cache.cicloInteiro);
    const double inicio = t.cache.inicioDoCiclo, fim = t.cache.fimDoCiclo;

    // O disparo seguinte, no mesmo ângulo: na escala velha o ciclo dele acabaria cortado
    // no fim da análise; até a nova chegar, a velha é desenhada onde estava na tela.
    t.acrescentar(GrausAoVivo::kChegou, 100000);
    t.p.amostraDaVista += GrausAoVivo::kCiclo;
    nucleo::passoDosGraus(t.p, t.emCurso, t.cache);
    ASSERT_TRUE(t.emCurso.copia.ativa || t.emCurso.tarefa.pendente());
    t.ciclo();
    EXPECT_TRUE(t.cache.cicloValido && t.cache.cicloInteiro);
    EXPECT_NEAR(t.cache.inicioDoCiclo, inicio, 1e-9);
    EXPECT_NEAR(t.cache.fimDoCiclo, fim, 1e-9);
    double angulo = 0.0;
    ASSERT_TRUE(nucleo::anguloDaRegua(t.cache, 0.0, true, angulo));

    // A nova, da vista de agora, cai no mesmo lugar (a 900 rpm constantes).
    t.ate();
    t.ciclo();
    EXPECT_TRUE(t.cache.cicloValido && t.cache.cicloInteiro);
    EXPECT_NEAR(t.cache.inicioDoCiclo, inicio, 2e-5);
    double agora = 0.0;
    ASSERT_TRUE(nucleo::anguloDaRegua(t.cache, 0.0, true, agora));
    EXPECT_NEAR(agora, angulo, 0.5);
}

TEST(GrausDaTela, AoVivoAEscalaQueAndaEsticaPelaRotacaoDeAgora) {
    // O motor acelera 1500 rpm/s: o disparo seguinte vem mais cedo que um ciclo velho. A
    // escala que anda estica pelo intervalo entre os disparos e fica mais perto da nova.
    GrausAoVivo t(1500.0);
    t.ate();
    t.ciclo();
    ASSERT_TRUE(t.cache.cicloValido && t.cache.cicloInteiro);
    const double fimVelho = t.cache.fimDoCiclo;
    double anguloNoDisparo = 0.0;
    ASSERT_TRUE(nucleo::anguloDaRegua(t.cache, 0.0, true, anguloNoDisparo));
    // O próximo disparo no mesmo ângulo, pela escala que já existe.
    double proximo = 0.0;
    ASSERT_TRUE(t.cache.escala.tempoDoAngulo(anguloNoDisparo, -t.cache.origemNaVista + 0.12, proximo));
    t.acrescentar(GrausAoVivo::kChegou, 100000);
    t.p.amostraDaVista = static_cast<std::uint64_t>(std::llround((proximo + t.cache.origemNaVista) * 100000.0)) + 40000;
    nucleo::passoDosGraus(t.p, t.emCurso, t.cache);
    ASSERT_TRUE(t.emCurso.esticada);
    t.ciclo();
    ASSERT_TRUE(t.cache.cicloValido && t.cache.cicloInteiro);
    const double fimEsticado = t.cache.fimDoCiclo;
    t.ate();
    t.ciclo();
    ASSERT_TRUE(t.cache.cicloValido && t.cache.cicloInteiro);
    EXPECT_FALSE(t.emCurso.esticada);
    // Só andar erraria o fim por 7,8 ms; esticada pela rotação entre os disparos, 4,8 ms.
    EXPECT_LT(std::abs(fimEsticado - t.cache.fimDoCiclo), 0.7 * std::abs(fimVelho - t.cache.fimDoCiclo));
}

TEST(GrausDaTela, EscalaVelhaNaoCortaOCicloMaisNovo) {
    // Sem disparo a vista anda sem repetir o ângulo: a escala fica nas amostras; o ciclo do
    // meio da tela passa do fim da análise, e a tela mostra o inteiro de antes dele.
    GrausAoVivo t;
    t.p.comDisparo = false;
    t.ate();
    t.acrescentar(GrausAoVivo::kChegou, 100000);
    t.p.amostraDaVista = 57000;  // o meio da janela em 0,585 s
    nucleo::passoDosGraus(t.p, t.emCurso, t.cache);
    ASSERT_TRUE(t.emCurso.copia.ativa || t.emCurso.tarefa.pendente());
    const double fimDaAnalise = t.fimDaAnalise();
    ASSERT_NEAR(fimDaAnalise, 0.03, 1e-9);  // 60000 na vista de 57000
    t.ciclo();
    ASSERT_TRUE(t.cache.cicloValido);
    EXPECT_TRUE(t.cache.cicloInteiro);
    EXPECT_LE(t.cache.fimDoCiclo, fimDaAnalise);
    // Com a análise até o fim dos dados, o mesmo corte é do sinal: fica cortado.
    nucleo::cicloDaTela(t.cache, false, false, t.p.inicioDaJanela, t.p.fimDaJanela, 0.0, 0.0,
                        std::numeric_limits<double>::infinity());
    ASSERT_TRUE(t.cache.cicloValido);
    EXPECT_FALSE(t.cache.cicloInteiro);
}

TEST(GrausDaTela, VoltaDoCicloPassaDeUmaEscalaParaAOutra) {
    // Sem os pulsos de fase no trecho, a volta só vem da escala anterior.
    GrausDaTela t(GrausDaTela::Fase::desligada);
    nucleo::PedidoDosGraus p = t.pedidoDe720();
    t.ate(p);
    ASSERT_FALSE(t.cache.escala.trechos.empty()) << t.cache.escala.erro;
    EXPECT_FALSE(t.cache.escala.faseIdentificada);
    // A escala mostrada estava na segunda volta.
    for (nucleo::TrechoGraus& trecho : t.cache.escala.trechos) trecho.deslocamento = 360.0;
    double antes = 0.0;
    ASSERT_TRUE(nucleo::anguloDaRegua(t.cache, 0.0, true, antes));
    // A vista anda 0,02 s: o mesmo instante lê o mesmo ângulo na escala nova.
    p.amostraDaVista += 2000;
    t.ate(p);
    double depois = 0.0;
    ASSERT_TRUE(nucleo::anguloDaRegua(t.cache, -0.02, true, depois));
    EXPECT_NEAR(depois, antes, 0.5);
}

TEST(GrausDaTela, OutroHistoricoComOsMesmosIndicesLimpa) {
    GrausDaTela t;
    nucleo::PedidoDosGraus p = t.pedido();
    t.ate(p);
    ASSERT_FALSE(t.cache.escala.trechos.empty());
    // Outra captura, do mesmo tamanho, com o virabrequim desligado.
    GrausDaTela outra(false);
    p.historico = &outra.h;
    nucleo::limparGraus(t.emCurso, t.cache);
    t.ate(p);
    EXPECT_TRUE(t.cache.escala.trechos.empty());
    EXPECT_EQ(t.cache.escala.erro, "o canal do virabrequim está desligado");
}

TEST(GrausDaTela, MarcasManuaisListamOVirabrequimEntreElas) {
    GrausDaTela t;
    nucleo::PedidoDosGraus p = t.pedido();
    p.ajustes.manual = true;
    p.marcaInicio = -0.05;
    p.marcaFim = 0.05;
    p.ligados = {true, false, false, false};
    // Trocadas com a análise pela roda a caminho: cada quadro termina com a escala manual.
    nucleo::passoDosGraus(t.pedido(), t.emCurso, t.cache);
    ASSERT_TRUE(t.emCurso.tarefa.pendente());
    for (int i = 0; i < 50; ++i) {
        nucleo::passoDosGraus(p, t.emCurso, t.cache);
        ASSERT_TRUE(t.cache.escala.manual) << i;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    t.ate(p);
    ASSERT_EQ(t.cache.pulsosEmGraus.size(), 1u);
    EXPECT_EQ(t.cache.pulsosEmGraus[0].canal, 0);
    // A janela toda na lista das bordas; só os pulsos entre as marcas na estatística.
    const std::vector<nucleo::PulsoNaVista>& lista = t.cache.pulsosDosCanais[0];
    ASSERT_FALSE(lista.empty());
    EXPECT_GE(lista.front().inicio, -0.1);
    EXPECT_LE(lista.back().fim, 0.1);
    const std::int32_t entreAsMarcas = t.cache.pulsosEmGraus[0].pulsos;
    EXPECT_GT(entreAsMarcas, 60);
    EXPECT_LT(static_cast<std::size_t>(entreAsMarcas), lista.size() * 6 / 10);
}

TEST(MarcasDeGraus, PassosDeDozeEDezesseisPartes) {
    struct Caso {
        int partes;
        std::size_t marcas;
        double segunda;
    };
    for (const Caso& c : {Caso{12, 13, 30.0}, Caso{16, 17, 22.5}}) {
        CacheGraus cache;
        cache.ajustes.ligado = true;
        cache.ajustes.partes = c.partes;
        cache.escala = teste::escalaLinear(360, 0.1, 3.0);
        cache.origemNaVista = -0.1;  // a escala começa 0,1 s antes da vista
        const std::vector<nucleo::MarcaDeGrau> marcas = nucleo::marcasDeGraus(cache, 0.0, 0.1);
        ASSERT_EQ(marcas.size(), c.marcas) << c.partes;
        EXPECT_NEAR(marcas[0].tempo, 0.0, 1e-12);
        EXPECT_NEAR(marcas[1].angulo, c.segunda, 1e-9);
        EXPECT_NEAR(marcas.back().tempo, 0.1, 1e-12);
        EXPECT_NEAR(marcas.back().angulo, 0.0, 1e-9);
    }
}

TEST(MarcasDeGraus, CilindrosNoTempoExatoDoAngulo) {
    nucleo::MotorPerfil motor;
    motor.ordem = {1, 3, 4, 2};
    struct Caso {
        int ciclo;
        double segundosPorCiclo;
        std::vector<std::string> rotulos;
    };
    // De 180 a 540 graus: em 360 os pares se juntam, em 720 cada um tem a sua.
    const Caso casos[] = {{360, 0.1, {"3/2", "1/4", "3/2"}}, {720, 0.2, {"3", "4", "2"}}};
    for (const Caso& c : casos) {
        CacheGraus cache;
        cache.ajustes.ligado = true;
        cache.escala = teste::escalaLinear(c.ciclo, c.segundosPorCiclo, 3.0);
        const double porGrau = c.segundosPorCiclo / c.ciclo;
        const std::vector<nucleo::MarcaDeCilindro> marcas = nucleo::marcasDeCilindros(
            cache, nucleo::marcasDosCilindros(motor, c.ciclo), 180.0 * porGrau, 540.0 * porGrau);
        ASSERT_EQ(marcas.size(), c.rotulos.size()) << c.ciclo;
        for (std::size_t i = 0; i < marcas.size(); ++i) {
            EXPECT_EQ(marcas[i].rotulo, c.rotulos[i]);
            EXPECT_NEAR(marcas[i].tempo, (180.0 + 180.0 * static_cast<double>(i)) * porGrau, 1e-12);
        }
    }
}

}  // namespace
