#include "analise/medidas/vigia.h"

#include <gtest/gtest.h>

#include <vector>

using nucleo::Falha;
using tela::Vigia;

namespace {

nucleo::FeitoDaBusca feito(std::uint64_t trecho, double intervaloTipico) {
    nucleo::FeitoDaBusca f;
    f.pronto = true;
    f.trecho = trecho;
    f.resultado.intervaloTipico = intervaloTipico;
    return f;
}

TEST(VigiaTrechos, UmPendentePorVezDepoisDoFimDoAnterior) {
    Vigia v;
    // Três falhas no mesmo segundo: um trecho só, o da primeira.
    const std::vector<Falha> tres = {{.tipo = 2, .tempo = 5.0}, {.tipo = 2, .tempo = 5.3}, {.tipo = 0, .tempo = 5.9}};
    tela::escolherTrechoASalvar(v, feito(100, 0.02), tres, true);
    EXPECT_TRUE(v.salvamentoPendente);
    EXPECT_EQ(v.falhaASalvar.tempo, 5.0);
    EXPECT_EQ(v.trechoDoSalvamento, 100u);
    EXPECT_DOUBLE_EQ(v.inicioDoTrecho, 4.0);  // 2 x 20 ms sobe a 1 s
    EXPECT_DOUBLE_EQ(v.fimDoTrecho, 6.0);

    // Entregue: a próxima só vale depois do fim do anterior.
    v.salvamentoPendente = false;
    tela::escolherTrechoASalvar(v, feito(100, 0.02), {{.tempo = 5.95}}, true);
    EXPECT_FALSE(v.salvamentoPendente);
    tela::escolherTrechoASalvar(v, feito(100, 0.02), {{.tempo = 6.5}}, true);
    EXPECT_TRUE(v.salvamentoPendente);

    // Outro trecho recomeça o fim; sem "Salvar trecho" nada fica pendente.
    v.salvamentoPendente = false;
    tela::escolherTrechoASalvar(v, feito(200, 0.02), {{.tempo = 1.0}}, false);
    EXPECT_FALSE(v.salvamentoPendente);
    EXPECT_EQ(v.fimDoTrecho, -1.0);
}

TEST(VigiaTrechos, MargensFalhaLongaELimite) {
    EXPECT_DOUBLE_EQ(tela::margemDoTrecho(0.02), 1.0);
    EXPECT_DOUBLE_EQ(tela::margemDoTrecho(3.0), 6.0);
    EXPECT_DOUBLE_EQ(tela::margemDoTrecho(10.0), 15.0);

    Vigia v;
    v.perfil.janela_s = 0.05;
    tela::escolherTrechoASalvar(v, feito(0, 0.02), {{.tipo = 1, .tempo = 3.0, .valor = 12.0}}, true);
    EXPECT_DOUBLE_EQ(v.fimDoTrecho, 3.0 + 10.0 + 1.0);  // 10 s da falha mais a margem
    const nucleo::Perfil p = tela::perfilDoTrechoDoVigia(v);
    EXPECT_DOUBLE_EQ(p.janela_s, 15.0);
    EXPECT_DOUBLE_EQ(p.pre_disparo, 1.0 / 6.0);

    // O vigésimo primeiro trecho não é escolhido.
    Vigia cheio;
    cheio.trechosEntregues = Vigia::kMaximoDeTrechos;
    cheio.trechosSalvos = Vigia::kMaximoDeTrechos;
    tela::escolherTrechoASalvar(cheio, feito(0, 0.02), {{.tempo = 1.0}}, true);
    EXPECT_FALSE(cheio.salvamentoPendente);
    cheio.falhas = 25;
    EXPECT_EQ(tela::textoDasFalhasDoVigia(cheio), "25 falhas, 20 trechos salvos (limite)");
    cheio.falhas = 1;
    cheio.trechosSalvos = 1;
    cheio.trechosEntregues = 3;
    EXPECT_EQ(tela::textoDasFalhasDoVigia(cheio), "1 falha, 1 trecho salvo");
}

TEST(VigiaTrechos, AmostrasPresasAoQueAindaEhGuardado) {
    Vigia v;
    v.inicioDoTrecho = -1.0;
    v.fimDoTrecho = 3.0;
    v.falhaASalvar.tempo = 1.0;
    nucleo::TrechoHist t;
    t.primeiro = 1000;
    t.fim = 3500;
    t.taxa = 1000.0;
    tela::AmostrasDoTrecho a;
    ASSERT_TRUE(tela::amostrasDoTrecho(v, t, 0, a));
    EXPECT_EQ(a.inicio, 1000u);
    EXPECT_EQ(a.fim, 3500u);  // o trecho ainda não chegou ao fim pedido
    EXPECT_EQ(a.disparo, 2000u);
    ASSERT_TRUE(tela::amostrasDoTrecho(v, t, 2500, a));
    EXPECT_EQ(a.inicio, 2500u);
    EXPECT_EQ(a.disparo, 2500u);
    // O começo sobrescrito engoliu o trecho: nada a salvar.
    v.fimDoTrecho = 1.2;
    EXPECT_FALSE(tela::amostrasDoTrecho(v, t, 2500, a));
}

TEST(VigiaEstado, RodaEsperadaSemPulsosETextos) {
    EXPECT_TRUE(tela::ehSensorDeVirabrequim("CH1 Virabrequim"));
    EXPECT_TRUE(tela::ehSensorDeVirabrequim("CH2 Sensor, fio branco"));
    EXPECT_FALSE(tela::ehSensorDeVirabrequim("CH1 Injetor"));

    Vigia v;
    v.rotulo = "CH1 Virabrequim";
    nucleo::TrechoHist t;
    t.primeiro = 0;
    t.fim = 6000;
    t.taxa = 1000.0;
    nucleo::FeitoDaBusca f = feito(0, 0.0);
    EXPECT_TRUE(tela::avaliarResultadoDoVigia(v, f, t));  // liga agora: a mensagem vem uma vez
    EXPECT_TRUE(v.semPulsos);
    EXPECT_TRUE(v.esperandoRoda);
    EXPECT_FALSE(tela::avaliarResultadoDoVigia(v, f, t));
    f.resultado.pulsos = 10;
    f.resultado.dentesDaRoda = 60;
    EXPECT_FALSE(tela::avaliarResultadoDoVigia(v, f, t));
    EXPECT_FALSE(v.semPulsos);
    EXPECT_FALSE(v.esperandoRoda);
    // Por limites com tensão, a falta de pulsos não é aviso; nem num trecho de 5 s.
    f.resultado.pulsos = 0;
    v.busca.manual = true;
    v.busca.tensao_max_v = 12.0;
    EXPECT_FALSE(tela::avaliarResultadoDoVigia(v, f, t));
    v.busca = {};
    t.fim = 5000;
    EXPECT_FALSE(tela::avaliarResultadoDoVigia(v, f, t));

    v.inicio = 100.0;
    EXPECT_EQ(tela::textoVigiando(v, 219.9), "Vigiando CH1 Virabrequim, há 119 s");
    v.busca.manual = true;
    EXPECT_EQ(tela::textoVigiando(v, 100.0 + 185.0), "Vigiando CH1 Virabrequim, por limites, há 3 min");

    v.canal = 0;
    nucleo::BuscaPerfil painel = v.busca;
    EXPECT_FALSE(tela::vigiaDiferenteDoPainel(v, 0, painel));
    EXPECT_TRUE(tela::vigiaDiferenteDoPainel(v, 1, painel));
    painel.pulso_max_s = 0.01;
    EXPECT_TRUE(tela::vigiaDiferenteDoPainel(v, 0, painel));
}

}  // namespace
