// A referência e os textos dela e do teste com máscara: tamanho do histórico, canais,
// transformações, medida, disparos, falhas, fatores de ponta, descarte e avisos.
#include <gtest/gtest.h>

#include <string>

#include "nucleo/captura.h"
#include "tela/gravacao/ajustes_da_referencia.h"
#include "tela/gravacao/referencia.h"
#include "tela/gravacao/textos_referencia.h"
#include "tela/osciloscopio/avisos_do_painel.h"

namespace {

using tela::Referencia;

// Onda quadrada 100/160 de período 100 (sobe em 50, 150, ...) nos canais pedidos, a
// 1000 amostras/s, disparo na amostra dada.
nucleo::Captura captura(std::uint64_t n, std::array<bool, 4> canais, std::uint64_t disparo = 0) {
    nucleo::Captura c;
    c.taxa = 1000.0;
    c.amostras = n;
    c.disparo = disparo;
    for (std::size_t k = 0; k < 4; ++k) {
        c.perfil.canais[k].ligado = true;  // o perfil guardado pode dizer ligado sem dados
        // A channel that was not requested keeps an empty vector, and that, not the profile, is
        // what tells the reference there is no data.
        if (!canais[k]) continue;
        c.dados[k].resize(n);
        for (std::uint64_t i = 0; i < n; ++i) c.dados[k][i] = i % 100 < 50 ? 100 : 160;
    }
    return c;
}

TEST(Referencia, HistoricoDoTamanhoDaCapturaECanaisComDados) {
    struct Caso {
        std::uint64_t amostras, capacidade;
    };
    // These sizes show a history filled to at most 7/8: 3584 is 7/8 of 4096, so one more sample
    // doubles the capacity. Ten samples still get the minimum of 4096.
    for (const Caso c : {Caso{3584, 4096}, Caso{3585, 8192}, Caso{10, 4096}}) {
        EXPECT_EQ(Referencia(captura(c.amostras, {true, false, false, false}), "").historico->capacidade(),
                  c.capacidade)
            << c.amostras;
    }
    const Referencia r(captura(1000, {true, true, false, true}), "Boa");
    EXPECT_TRUE(r.perfil.canais[1].ligado);
    EXPECT_FALSE(r.perfil.canais[2].ligado);
    // An origin of -1 means that the position shows no channel; the others start out pointing to
    // themselves.
    EXPECT_EQ(r.ajustes[2].origem, -1);
    EXPECT_EQ(r.ajustes[3].origem, 3);
    nucleo::MedidasCanal m;
    EXPECT_FALSE(r.medir(2, 0.0, 0.5, m));
    EXPECT_TRUE(r.medir(3, 0.0, 0.5, m));
}

TEST(Referencia, MedirEmQualquerOrdemPresoAoHistoricoEAteOMaximo) {
    const Referencia r(captura(1000, {true, false, false, false}, 500), "");
    nucleo::MedidasCanal a;
    nucleo::MedidasCanal b;
    ASSERT_TRUE(r.medir(0, -0.2, 0.3, a));
    ASSERT_TRUE(r.medir(0, 0.3, -0.2, b));
    EXPECT_EQ(a.amostras, b.amostras);
    // The trigger is at 500, so -0.2 s to 0.3 s is samples 300 to 800, whichever limit is given
    // first.
    EXPECT_EQ(a.amostras, 500u);
    EXPECT_DOUBLE_EQ(a.frequencia, b.frequencia);
    // Todo antes da primeira amostra: preso a [0, 0].
    nucleo::MedidasCanal intocada;
    intocada.maximo = 7.0;
    // The marker value 7.0 shows that a refused measurement leaves the caller's result as it was,
    // so the return value must be checked before using it.
    EXPECT_FALSE(r.medir(0, -5.0, -1.0, intocada));
    EXPECT_EQ(intocada.maximo, 7.0);
    // Remapeada para "nada", a posição não mede.
    Referencia outra(captura(1000, {true, false, false, false}), "");
    outra.ajustes[0].origem = -1;
    EXPECT_FALSE(outra.medir(0, 0.0, 0.5, a));

    // Ten samples beyond four million, so that the refusal below comes from the measuring limit
    // and not from the end of the history.
    const Referencia longa(captura(4'000'010, {true, false, false, false}), "");
    std::uint64_t de = 0;
    std::uint64_t ate = 0;
    EXPECT_TRUE(longa.trechoParaMedir(0, 0.0, 4000.0, de, ate));
    EXPECT_EQ(ate - de, 4'000'000u);
    // One millisecond more is one more sample. The request is refused as a whole instead of being
    // shortened, which would give a measurement of a different interval.
    EXPECT_FALSE(longa.trechoParaMedir(0, 0.0, 4000.001, de, ate));
}

TEST(Referencia, TransformacoesDeTempoEEscalaDaPosicao) {
    Referencia r(captura(1000, {true, true, false, false}, 100), "");
    // Time is (sample - trigger) / rate * factor + shift. The factor acts around the trigger, so
    // for sample 101 it gives 0.001 * 2 + 0.001 = 0.003 s.
    r.fatorTempo = 2.0;
    r.deslocamentoTempo = 0.001;
    EXPECT_DOUBLE_EQ(r.tempoDaAmostra(100.0), 0.001);    // o disparo fica no deslocamento
    EXPECT_DOUBLE_EQ(r.tempoDaAmostra(101.0), 0.003);    // 1 ms depois dele vai a 2 ms depois
    EXPECT_DOUBLE_EQ(r.amostraNoTempo(0.003), 101.0);
    // Position 1 now shows channel 0, with its volts doubled and then raised by 0.5. The
    // adjustment comes after the channel's own scale, so that scale's offset is doubled too.
    r.ajustes[1] = {0, 2.0, 0.5};
    const nucleo::Escala e = r.escalaDaPosicao(1);
    EXPECT_DOUBLE_EQ(e.ganho, r.escalas[0].ganho * 2.0);
    EXPECT_DOUBLE_EQ(e.deslocamento, r.escalas[0].deslocamento * 2.0 + 0.5);
    r.reiniciarTransformacoes();
    EXPECT_EQ(r.fatorTempo, 1.0);
    EXPECT_EQ(r.ajustes[1].origem, 1);
}

TEST(Referencia, DisparoAnteriorESeguinteComOsAjustesDela) {
    nucleo::Captura c = captura(1000, {true, false, false, false}, 0);
    c.perfil.disparo_canal = 0;
    c.perfil.disparo_subida = true;
    // The level sits at code 130, halfway between 100 and 160, so each rise of the square wave
    // crosses it. It is converted with the channel's scale because the profile stores volts.
    c.perfil.disparo_nivel_v = c.perfil.canais[0].escala().valor(130.0);
    Referencia r(c, "");
    EXPECT_FALSE(r.irParaDisparo(-1));
    ASSERT_TRUE(r.irParaDisparo(1));
    EXPECT_EQ(r.disparo, 50u);
    ASSERT_TRUE(r.irParaDisparo(1));
    EXPECT_EQ(r.disparo, 150u);
    ASSERT_TRUE(r.irParaDisparo(-1));
    EXPECT_EQ(r.disparo, 50u);
    r.disparo = 950;
    // The rise at 950 is the last one in 1000 samples. A failed search returns false and leaves
    // the trigger where it was.
    EXPECT_FALSE(r.irParaDisparo(1));
    EXPECT_EQ(r.disparo, 950u);
    // An invalid position and a channel without data both give zero, which the rotation matching
    // further below treats as unknown.
    EXPECT_EQ(r.rotacao(-1), 0.0);
    EXPECT_EQ(r.rotacao(2), 0.0);
}

TEST(TextosDaMascara, FalhaComPrefixoEAntesOuDepois) {
    struct Caso {
        int canal;
        double tempo;
        const char* texto;
    };
    const Caso casos[] = {
        {1, 1.25e-3, "CH2, 1,25 ms depois do disparo"},
        {0, 0.0, "CH1, 0,00 s depois do disparo"},
        {2, -2e-6, "CH3, 2,00 µs antes do disparo"},
        {3, 0.5, "CH4, 500 ms depois do disparo"},
        {0, 12.5, "CH1, 12,5 s depois do disparo"},
        {0, 9.9999e-4, "CH1, 1,00 ms depois do disparo"},
    };
    // Three significant digits are kept and the prefix is chosen after rounding, so 0.99999 ms
    // reads "1,00 ms" and not "1000 µs". Time zero counts as after the trigger.
    for (const Caso& c : casos) EXPECT_EQ(tela::textoDaFalha({0, c.canal, c.tempo, 0.0}), c.texto);
    EXPECT_EQ(tela::nomeDaReferenciaProvisoria("14:05:09"), "Tela das 14:05:09 (provisória)");
}

TEST(TextosDaMascara, DescarteParadaResumoESalvas) {
    EXPECT_EQ(tela::textoDoDescarte(false, false, false), "");
    EXPECT_EQ(tela::textoDoDescarte(true, false, false),
              "A referência provisória, que veio da tela e não foi salva, será descartada.");
    EXPECT_EQ(tela::textoDoDescarte(false, true, false), "A contagem das ondas fora da máscara será apagada.");
    // With accepted waves as well, the second sentence joins both losses and its verb becomes
    // plural, so the text is not a plain sum of the separate ones.
    EXPECT_EQ(tela::textoDoDescarte(true, true, true),
              "A referência provisória, que veio da tela e não foi salva, será descartada. A contagem das ondas "
              "fora da máscara e as ondas aceitas nela serão apagadas.");
    EXPECT_EQ(tela::textoDaParadaDaMascara(false),
              "A máscara e a contagem das ondas fora dela serão apagadas. A referência continua.");
    EXPECT_EQ(tela::textoDaParadaDaMascara(true),
              "A máscara e a contagem das ondas fora dela serão apagadas, junto com as ondas aceitas nela. A "
              "referência continua.");

    EXPECT_EQ(tela::resumoDaMascara(false, 5, 1).texto, "máscara parada");
    EXPECT_EQ(tela::resumoDaMascara(true, 5, 2).texto, "2 de 5 fora");
    // The summary takes the checked waves and then those outside; zero outside changes the
    // wording, and one wave is written in the singular.
    EXPECT_EQ(tela::resumoDaMascara(true, 1, 0).texto, "1 onda dentro");
    EXPECT_EQ(tela::resumoDaMascara(true, 7, 0).tom, tela::TomDoTexto::bom);
    EXPECT_EQ(tela::situacaoDaMascara(0, 0).texto, "Esperando ondas");
    EXPECT_EQ(tela::situacaoDaMascara(1, 0).texto, "1 onda, dentro");
    EXPECT_EQ(tela::situacaoDaMascara(4, 0).texto, "4 ondas, todas dentro");
    // Three of 12 is 25 % and raises the alert, while three of 15 is 20 % and does not. Nine waves
    // are too few to judge even when all of them fail.
    EXPECT_TRUE(tela::muitasOndasFora(12, 3));
    EXPECT_FALSE(tela::muitasOndasFora(15, 3));
    EXPECT_FALSE(tela::muitasOndasFora(9, 9));
    EXPECT_EQ(tela::textoDasOndasSalvas(1), "1 salva");
    EXPECT_EQ(tela::textoDasOndasSalvas(3), "3 salvas");
    // Twenty is the most that can be saved, and the text says so when it is reached.
    EXPECT_EQ(tela::textoDasOndasSalvas(20), "20 salvas (limite)");
}

TEST(AjustesDaReferencia, PontasERotacao) {
    EXPECT_EQ(tela::textoDoFator(10.0), "x10");
    // Whole factors have no decimals; the others show three significant digits with a decimal
    // comma.
    EXPECT_EQ(tela::textoDoFator(0.5), "x0,500");
    EXPECT_EQ(tela::textoDoFator(1.0), "x1");
    nucleo::Perfil ref;
    nucleo::Perfil meu;
    for (std::size_t c = 0; c < 4; ++c) ref.canais[c].ligado = c != 3;
    ref.canais[1].ponta = 10.0;
    meu.canais[1].ponta = 1.0;
    ref.canais[2].ponta = 0.5;
    meu.canais[2].ponta = 1.0;
    ref.canais[3].ponta = 20.0;  // desligado: não conta
    // CH1 has the same default factor on both sides, so it is not mentioned; only differences in
    // channels that the reference has on matter.
    EXPECT_EQ(tela::avisoDasPontas(ref, meu), "CH2 em x10, CH3 em x0,500");
    EXPECT_EQ(tela::avisoDasPontas(meu, meu), "");

    struct Caso {
        double atual, daReferencia, fator;
        tela::FalhaDaRotacao falha;
    };
    const Caso casos[] = {
        {1000, 3000, 3.0, tela::FalhaDaRotacao::nenhuma},
        {1000, 12000, 10.0, tela::FalhaDaRotacao::nenhuma},
        {5000, 100, 0.1, tela::FalhaDaRotacao::nenhuma},
        {0, 3000, 1.5, tela::FalhaDaRotacao::atual},
        {1000, 0, 1.5, tela::FalhaDaRotacao::daReferencia},
    };
    for (const Caso& c : casos) {
        double fator = 1.5;
        // The factor is the reference speed over the current one, held between 0.1 and 10: 12000 /
        // 1000 becomes 10, and 100 / 5000 = 0.02 becomes 0.1. With a zero speed the factor keeps
        // its earlier 1.5.
        EXPECT_EQ(tela::fatorParaIgualar(c.atual, c.daReferencia, fator), c.falha);
        EXPECT_DOUBLE_EQ(fator, c.fator);
    }
    EXPECT_EQ(tela::textoDaRotacaoIgualada(3000, 1000), "Referência: 3000 rpm, esticada para 1000 rpm");
}

TEST(AvisosDoPainel, VistasDescemComOsContadoresDaLigacao) {
    // The seen count follows the counter down but not up, and does not go below zero. Left at 5
    // after a new connection, it would hide the first five new events.
    EXPECT_EQ(tela::vistasQueAcompanham(5, 7), 5u);
    EXPECT_EQ(tela::vistasQueAcompanham(5, 0), 0u);  // ligação nova
    EXPECT_EQ(tela::vistasQueAcompanham(5, -1), 0u);
}

}  // namespace
