// O teste guiado do motor de partida (tipo 10) pelo despachante: a partida sintética do carro, as
// suas variantes, um veredito de cada posição da ordem, as linhas nas bordas, os canais desligados e
// a partida da demonstração.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "aquisicao/demo_veiculo.h"
#include "guia/avaliar_guia.h"
#include "guia/catalogo_guias.h"
#include "guia/corrente_partida.h"
#include "nucleo/opcoes_demo.h"
#include "testes/guia/partida_sintetica.h"

namespace {

using nucleo::LinhaResultado;
using Linhas = std::vector<LinhaResultado>;
using Textos = std::vector<std::string>;

// Fixes the guide type, so the tests enter through the general evaluator and also cover its choice
// of analysis.
nucleo::ResultadoGuia avaliar(const nucleo::EntradaGuia& e) {
    return nucleo::avaliarGuia(nucleo::guiaMotorDePartida, e);
}

nucleo::ResultadoGuia avaliar(const teste::Partida& p) { return avaliar(teste::partidaSintetica(p)); }

// The default Partida carries one bad bar, and that verdict comes first in the order. A factor of
// 1.0 makes the bar equal to the others, so that later verdicts can show.
teste::Partida semLaminaRuim() {
    teste::Partida p;
    p.laminaRuim = 1.0;
    return p;
}

// Closes the explanation whenever CH3 and CH4 are both off, as in the default synthetic capture.
// CH1 is not named because that capture has it.
const std::string semBateriaNemTerra =
    "A análise não avaliou a bateria (CH3) e o terra do motor (CH4), porque os canais estavam desligados.";

// Rows of the default capture, each starting with its grade. The numbers agree with one another:
// 200 rpm is 3.33 turns per second, and four cylinders compress twice per turn, hence 6.7 per
// second. The steady phase lasts 4.00 - 0.3 - 0.05 = 3.65 s, which holds 24 of them.
const Linhas linhasDaCorrente{
    {0, "Tempo de partida", "4,00 s", "4 a 6 s"},
    {0, "Pico ao ligar", "322 A", "rotor ainda parado: a maior corrente"},
    {0, "Corrente média", "126 A", "100 a 250 A é comum"},
    {0, "Compressões", "6,7 por segundo (24 medidas)", "uma onda por compressão"},
    {1, "Rotação de partida", "200 rpm pelo CKP", "150 rpm ou mais"},
    {0, "Corrente na compressão (picos)", "169 A", "o motor de partida faz força"},
    {0, "Corrente entre compressões (vales)", "110 A", "a expansão empurra o pistão de volta"},
    {1, "Diferença entre os cilindros", "0,4%", "até 10%"},
    {0, "Fases no gráfico", "subida de cada compressão, pelos dentes do CKP", "com um cilindro, as quatro fases"},
    {1, "Roda fônica", "60-2, 0 fora do padrão", "nenhum dente fora do padrão"},
    {1, "Compressões por volta", "2,00: 4 cilindros", "confere com o motor escolhido"},
    {0, "Pico da compressão", "43° depois da falha da roda (±1°)", "perto do PMS; o mesmo lugar em toda compressão"},
};

// Grade 0 keeps these two absent channels neutral; the matching row for CH1 is graded 2 in the
// CanaisDesligados test.
const Linhas canaisDesligados{
    {0, "Bateria (CH3)", "não avaliado", "canal desligado"},
    {0, "Terra do motor (CH4)", "não avaliado", "canal desligado"},
};

// Keeps the order of the parts, which matters because the result is compared as a whole vector,
// where a swapped row is a failure.
Linhas juntar(std::initializer_list<Linhas> partes) {
    Linhas r;
    for (const Linhas& p : partes) r.insert(r.end(), p.begin(), p.end());
    return r;
}

// Returns the first row with that item, or null if there is none. The pointer looks into r, so
// callers keep the result in a named variable for as long as they use the row.
const LinhaResultado* linha(const nucleo::ResultadoGuia& r, const std::string& item) {
    const auto i =
        std::find_if(r.linhas.begin(), r.linhas.end(), [&](const LinhaResultado& l) { return l.item == item; });
    return i == r.linhas.end() ? nullptr : &*i;
}

TEST(MotorDePartida, UmaLaminaRuimNaPartidaDoCarro) {
    // The default parameters already include the bad bar, so nothing needs changing here.
    const nucleo::ResultadoGuia r = avaliar(teste::Partida{});
    EXPECT_EQ(r.nota, 3);
    EXPECT_TRUE(r.conclusivo);
    EXPECT_EQ(r.resultado, "Uma lâmina do induzido difere das outras");
    EXPECT_EQ(r.explicacao,
              "A ondinha de uma das 12 posições da volta é 75% diferente das outras, volta após volta. Indica "
              "lâmina queimada ou suja, bobina do induzido aberta ou em curto, ou escova com mau contato. " +
                  semBateriaNemTerra);
    EXPECT_EQ(r.procurar,
              (Textos{"Escovas e molas das escovas", "Coletor (as lâminas): queimadas, sujas ou com isolação alta",
                      "Induzido: teste de curto em uma oficina de motores de partida"}));
    // The rows can be checked against each other: 1038 ripples per second over 12 bars is about
    // 86.5 turns per second, near 5190 rpm, and 5195 over the crankshaft's 200 rpm gives 26:1. The
    // 3795 ripples over 12 make the 316 whole turns of the height comparison.
    const Linhas comutador{
        {0, "Ondinhas do comutador", "1038 por segundo, 12 A de pico a pico",
         "uma a cada lâmina que passa nas escovas"},
        {1, "Ondinhas fora do ritmo", "0,0% de 3795", "até 2%"},
        {0, "Lâminas (ondinhas por volta)", "12", "o desenho se repete a cada volta (0,99)"},
        {0, "Rotação do induzido", "5195 rpm", "de 5048 rpm a 5450 rpm no ciclo"},
        {0, "Relação induzido : virabrequim", "cerca de 26:1 (pelo CKP)", "a mesma em toda partida do mesmo veículo"},
        {3, "Diferença entre lâminas (altura)", "75% em 316 voltas", "até 20%"},
        {1, "Diferença entre lâminas (largura)", "4,8%", "até 10%"},
    };
    // Comparing the full list also catches an extra, missing or reordered row. The rows of
    // channels that are off come last.
    EXPECT_EQ(r.linhas, juntar({linhasDaCorrente, comutador, canaisDesligados}));

    // O instante fica 0,1 s antes da primeira compressão; as fases são a subida de cada uma das 24,
    // do vale até o pico, dentro da fase firme (de 0,3 s depois do início a 0,05 s antes do fim).
    EXPECT_NEAR(r.instante, 1.2745, 1e-9);
    // Stops the test on a wrong count, because front() further down needs at least one phase.
    ASSERT_EQ(r.fases.size(), 24u);
    for (std::size_t k = 0; k < r.fases.size(); ++k) {
        const nucleo::FaseMotor& f = r.fases[k];
        EXPECT_EQ(f.tipo, nucleo::faseCompressao) << k;
        // The rise is only part of a compression cycle, which lasts 0.15 s at this speed, so it
        // has to be shorter than that.
        EXPECT_GT(f.fim - f.inicio, 0.05) << k;
        EXPECT_LT(f.fim - f.inicio, 0.15) << k;
        // Cranking runs from 1.0 s to 5.0 s, so the two margins leave 1.3 s to 4.95 s.
        EXPECT_GE(f.inicio, 1.3) << k;
        EXPECT_LE(f.fim, 4.95) << k;
        // The first phase has no earlier peak to measure from.
        if (k > 0) {
            // At 200 rpm a turn takes 0.3 s and holds two compressions, so peaks come 0.15 s
            // apart, here within 2 ms.
            EXPECT_NEAR(f.fim - r.fases[k - 1].fim, 0.15, 0.002) << k;
        }
    }
    // Ties the two outputs together: the first phase ends at its peak, at 1.3745 s.
    EXPECT_NEAR(r.fases.front().fim, r.instante + 0.1, 1e-9);
}

TEST(MotorDePartida, VariantesDaPartidaDoCarro) {
    // Kept for the reversed clamp below, which has to match it row by row.
    const nucleo::ResultadoGuia base = avaliar(teste::Partida{});

    const nucleo::ResultadoGuia boa = avaliar(semLaminaRuim());
    EXPECT_EQ(boa.nota, 1);
    EXPECT_TRUE(boa.conclusivo);
    EXPECT_EQ(boa.resultado, "Motor de partida sem sinal de defeito nesta partida");
    EXPECT_EQ(boa.explicacao,
              "A corrente, as compressões e as lâminas do induzido estão dentro do esperado. " + semBateriaNemTerra);
    EXPECT_EQ(boa.procurar,
              (Textos{"Se a partida ainda falha: relé de partida e o fio do botão", "Bendix e coroa do volante"}));
    // The same 316 turns as with the bad bar, but the difference falls from 75% to 2.9%, under the
    // limit of 20%, so the grade goes from 3 to 1.
    EXPECT_EQ(*linha(boa, "Diferença entre lâminas (altura)"),
              (LinhaResultado{1, "Diferença entre lâminas (altura)", "2,9% em 316 voltas", "até 20%"}));

    // A pinça ao contrário: a mesma partida, com a linha da pinça na frente.
    teste::Partida invertida;
    invertida.invertida = true;
    const nucleo::ResultadoGuia r = avaliar(invertida);
    // Built from the measured base and not typed again: once the sign is corrected, the only
    // difference allowed is the extra row at the front.
    Linhas esperadas = base.linhas;
    esperadas.insert(esperadas.begin(), {0, "Pinça", "ao contrário", "o programa inverteu o sinal"});
    EXPECT_EQ(r.linhas, esperadas);
    EXPECT_EQ(r.resultado, base.resultado);
    EXPECT_EQ(r.explicacao, base.explicacao);

    // Abaixo de 30.000 amostras por segundo as lâminas não se medem.
    teste::Partida lenta = semLaminaRuim();
    // One sample per second below the limit. The good bars are used so that the verdict stays the
    // same and only the bar rows change.
    lenta.taxa = 29'999;
    const nucleo::ResultadoGuia baixa = avaliar(lenta);
    // One graded row stands in for the whole commutator block, so the user learns why those
    // numbers are absent.
    EXPECT_EQ(*linha(baixa, "Lâminas do induzido"), (LinhaResultado{2, "Lâminas do induzido", "não medidas",
                                                                    "a amostragem é baixa: use os ajustes do teste"}));
    EXPECT_EQ(linha(baixa, "Ondinhas do comutador"), nullptr);
    // The bars leave the sentence too, since the explanation names only what was measured.
    EXPECT_EQ(baixa.explicacao, "A corrente, as compressões estão dentro do esperado. " + semBateriaNemTerra);
    // The limit itself is accepted. At this rate a ripple still gets about 29 samples (30,000 /
    // 1038).
    lenta.taxa = 30'000;
    const nucleo::ResultadoGuia trinta = avaliar(lenta);
    EXPECT_EQ(linha(trinta, "Lâminas do induzido"), nullptr);
    // The repetition figure is only 0.37 here, yet the 12 bars are still found.
    EXPECT_EQ(*linha(trinta, "Lâminas (ondinhas por volta)"),
              (LinhaResultado{0, "Lâminas (ondinhas por volta)", "12", "o desenho se repete a cada volta (0,37)"}));
}

// The input is a function and not a ready value, so each capture is synthesised only when its case
// runs.
struct CasoDeVeredito {
    const char* nome;
    std::function<nucleo::EntradaGuia()> entrada;
    int nota;
    bool conclusivo;
    std::string resultado, explicacao;
    Textos procurar;
};

// Changes can enter at two moments. mudar edits the parameters before synthesis, so the signal
// follows them; depois edits the finished input, for what the case sets there directly, such as
// the interrupted flag, the vehicle type or a flattened channel.
nucleo::EntradaGuia com(const std::function<void(teste::Partida&)>& mudar,
                        const std::function<void(nucleo::EntradaGuia&)>& depois = {}) {
    teste::Partida p = semLaminaRuim();
    mudar(p);
    nucleo::EntradaGuia e = teste::partidaSintetica(p);
    // Calling an empty std::function throws, and most cases pass only the first change.
    if (depois) depois(e);
    return e;
}

// The number in each case name is the position of its verdict in the order. A case has to avoid
// the causes of earlier positions, or one of those would answer first, which is why they start
// from the capture without the bad bar.
TEST(MotorDePartida, UmVereditoDeCadaPosicao) {
    const Textos procurarLamina{"Escovas e molas das escovas",
                                "Coletor (as lâminas): queimadas, sujas ou com isolação alta",
                                "Induzido: teste de curto em uma oficina de motores de partida"};
    const Textos procurarBateria{"Carga da bateria e teste de carga em uma loja", "Terminais e cabos da bateria",
                                 "Motor de partida pesado ou travando"};
    const Textos procurarBoa{"Se a partida ainda falha: relé de partida e o fio do botão", "Bendix e coroa do volante"};
    // For the battery cases, where CH3 is on and CH4 is the only channel left out, so the sentence
    // turns singular.
    const std::string semTerra = "A análise não avaliou o terra do motor (CH4), porque o canal estava desligado.";
    // The first case meets two conditions at once: the bar is bad and the capture was interrupted.
    // The bar verdict wins over the inconclusive one of position 9, but the result is still marked
    // as not conclusive.
    const CasoDeVeredito casos[] = {
        {"1 lâmina, captura interrompida",
         [] { return com([](auto& p) { p.laminaRuim = 2.2; }, [](auto& e) { e.interrompida = true; }); }, 3, false,
         "Uma lâmina do induzido difere das outras",
         "A ondinha de uma das 12 posições da volta é 75% diferente das outras, volta após volta. Indica lâmina "
         "queimada ou suja, bobina do induzido aberta ou em curto, ou escova com mau contato. " +
             semBateriaNemTerra,
         procurarLamina},
        {"2 terra do motor",
         [] {
             // A setting of 0.8 V is reported as 0.7 V, because the title carries the loss
             // measured in the signal and not the parameter.
             return com([](auto& p) {
                 p.terra = true;
                 p.perdaNoTerra = 0.8;
             });
         },
         3,
         true,
         "O terra do motor perde 0,7 V na partida",
         "Há resistência entre o polo negativo e o motor. Isso deixa a partida lenta, mesmo com a bateria e o motor "
         "de partida bons. A análise não avaliou a bateria (CH3), porque o canal estava desligado.",
         {"Contato da ponta do CH4 no metal; repita", "Terminal negativo na bateria",
          "Cabo de terra no quadro e no motor: limpar e apertar", "O cabo de terra"}},
        {"3 bateria sem carga: 12,3 V antes e 9,5 V na partida",
         [] {
             // The battery reads 12.30 V at rest, under 12.4 V, and 9.45 V while cranking, under
             // 9.6 V. The low rest voltage puts the blame on the charge, so the grade is 2 and not
             // 3.
             return com([](auto& p) {
                 p.bateria = true;
                 p.bateriaParada = 12.3;
                 p.bateriaGirando = 9.5;
             });
         },
         2, true, "A bateria cai demais na partida",
         "A bateria estava sem carga completa: carregue e repita antes de condenar o motor de partida. " + semTerra,
         procurarBateria},
        {"3 bateria fraca abaixo de 9 V",
         [] {
             // Here the rest voltage is good (12.61 V) and cranking falls to 8.75 V, so lack of
             // charge cannot explain it: same title as the case before, but grade 3 and another
             // explanation.
             return com([](auto& p) {
                 p.bateria = true;
                 p.bateriaGirando = 8.8;
             });
         },
         3, true, "A bateria cai demais na partida",
         "A bateria está fraca ou o motor de partida puxa corrente demais. " + semTerra, procurarBateria},
        {"4 partida lenta",
         [] { return com([](auto& p) { p.rpm = 90; }); },
         3,
         true,
         "Partida lenta: 90 rpm",
         "O motor gira devagar. Confira o número de cilindros: com o número errado, a rotação sai errada. " +
             semBateriaNemTerra,
         {"Bateria e cabos", "Relé de partida", "Motor de partida: escovas, buchas e bendix",
          "Motor pesado: óleo grosso ou peça travando"}},
        {"5 CKP sem pulsos",
         [] { return com([](auto&) {}, [](auto& e) { std::fill(e.canais[0].begin(), e.canais[0].end(), 200); }); },
         3,
         true,
         "O sensor de virabrequim não deu pulsos na partida",
         "O motor girou (a corrente mostra as compressões), mas o CKP ficou sem pulsos: a central não vê a rotação e "
         "não comanda bico nem faísca. " +
             semBateriaNemTerra,
         {"Ponta do CH1 no fio de sinal certo; repita", "Alimentação e terra do sensor",
          "Sensor e folga até a roda fônica", "Teste guiado Sensor de virabrequim"}},
        {"6 ondinhas fora do ritmo",
         [] { return com([](auto& p) { p.ruido = 20; }); },
         2,
         true,
         "Ondinhas do comutador fora do ritmo",
         "Muitas ondinhas vêm fora de hora: as escovas podem estar pulando ou gastas, ou há ruído no fio da pinça. " +
             semBateriaNemTerra,
         {"Pinça firme e longe das partes que giram; repita", "Escovas e molas das escovas", "Coletor do induzido"}},
        {"7 um cilindro fraco",
         [] { return com([](auto& p) { p.cilindroFraco = 0.5; }); },
         2,
         true,
         "Um cilindro comprime diferente dos outros",
         "O motor de partida não explica isso: a diferença vem do motor. " + semBateriaNemTerra,
         {"Teste guiado de compressão relativa", "Manômetro de compressão", "Folga de válvulas e vela"}},
        {"8 corrente alta no carro",
         [] {
             // The clamp scale rises together with the base current, because at the default scale
             // readings stop at 375 A and clipped peaks would change the rows.
             return com([](auto& p) {
                 p.base = 285;
                 p.escalaDaPinca = 3.0;
             });
         },
         2,
         true,
         "Corrente alta na partida",
         "O motor de partida puxa mais que o comum. " + semBateriaNemTerra,
         {"Motor pesado: óleo grosso ou peça travando", "Buchas do motor de partida", "Induzido raspando no estator"}},
        {"9 captura interrompida",
         [] { return com([](auto&) {}, [](auto& e) { e.interrompida = true; }); },
         2,
         false,
         "Inconclusivo: poucas compressões",
         "Repita com uma partida de 4 a 6 s. " + semBateriaNemTerra,
         {}},
        {"9 só duas compressões",
         [] {
             // At 60 rpm four cylinders give two compressions per second. Of the 1.5 s, the steady
             // phase keeps 1.15 s, room for about two. The speed is then not measured, so the
             // slow-cranking verdict of position 4 does not take over.
             return com([](auto& p) {
                 p.rpm = 60;
                 p.girando = 1.5;
             });
         },
         2,
         false,
         "Inconclusivo: poucas compressões",
         "Repita com uma partida de 4 a 6 s. " + semBateriaNemTerra,
         {}},
        {"10 nada de errado", [] { return com([](auto&) {}); }, 1, true,
         "Motor de partida sem sinal de defeito nesta partida",
         "A corrente, as compressões e as lâminas do induzido estão dentro do esperado. " + semBateriaNemTerra,
         procurarBoa},
        {"10 com os picos cortados", [] { return com([](auto& p) { p.compressao = 300; }); }, 1, true,
         "Motor de partida sem sinal de defeito nesta partida",
         "A corrente, as compressões e as lâminas do induzido estão dentro do esperado. Os picos passaram da escala: "
         "desça o zero do CH2 para ver o valor deles. " +
             semBateriaNemTerra,
         procurarBoa},
    };
    // These checks do not stop the loop, so one run reports each failing case by its name.
    for (const CasoDeVeredito& c : casos) {
        const nucleo::ResultadoGuia r = avaliar(c.entrada());
        EXPECT_EQ(r.nota, c.nota) << c.nome;
        EXPECT_EQ(r.conclusivo, c.conclusivo) << c.nome;
        EXPECT_EQ(r.resultado, c.resultado) << c.nome;
        EXPECT_EQ(r.explicacao, c.explicacao) << c.nome;
        EXPECT_EQ(r.procurar, c.procurar) << c.nome;
    }
}

// Unlike the full-list comparison, a case here fixes only the rows that its parameter moves. Those
// in presentes must match in each field, and those in ausentes are looked up by item alone.
struct CasoDeLinhas {
    const char* nome;
    std::function<nucleo::EntradaGuia()> entrada;
    Linhas presentes;
    Textos ausentes;  // itens
};

TEST(MotorDePartida, LinhasNasBordas) {
    // Neighbouring values show on which side of a limit the grade changes: 1.9 s of cranking gets
    // 2, while 2.0 s gets 0. The motorcycle case switches the usual range from 100-250 A to 40-120
    // A, and its 156 A gets grade 2.
    const CasoDeLinhas casos[] = {
        {"partida de 1,9 s",
         [] { return com([](auto& p) { p.girando = 1.9; }); },
         {{2, "Tempo de partida", "1,90 s", "4 a 6 s"}},
         {}},
        {"partida de 2,0 s",
         [] { return com([](auto& p) { p.girando = 2.0; }); },
         {{0, "Tempo de partida", "2,00 s", "4 a 6 s"}},
         {}},
        {"moto acima de 150 A",
         [] { return com([](auto& p) { p.base = 140; }, [](auto& e) { e.carro = false; }); },
         {{2, "Corrente média", "156 A", "40 a 120 A é comum"}},
         {}},
        {"152 rpm pelas compressões",
         [] {
             // Without CKP pulses the speed comes from the compressions: 152 rpm with four
             // cylinders is 5.07 per second, and 5.07 × 60 / 2 gives 152 back. The text names the
             // cylinder count because the result depends on it.
             return com([](auto& p) {
                 p.rpm = 152;
                 p.ckp = false;
             });
         },
         {{1, "Rotação de partida", "152 rpm com 4 cilindros", "150 rpm ou mais"}},
         {}},
        {"140 rpm",
         [] {
             // Below the 150 rpm asked for, but not low enough for the worst grade.
             return com([](auto& p) {
                 p.rpm = 140;
                 p.ckp = false;
             });
         },
         {{2, "Rotação de partida", "140 rpm com 4 cilindros", "150 rpm ou mais"}},
         {}},
        {"99 rpm",
         [] {
             // Low enough for grade 3, the level that the 90 rpm verdict case also reaches.
             return com([](auto& p) {
                 p.rpm = 99;
                 p.ckp = false;
             });
         },
         {{3, "Rotação de partida", "99 rpm com 4 cilindros", "150 rpm ou mais"}},
         {}},
        {"190 rpm pelo CKP",
         [] { return com([](auto& p) { p.rpm = 190; }); },
         {{1, "Rotação de partida", "190 rpm pelo CKP", "150 rpm ou mais"}},
         {}},
        {"uma compressão por volta com 4 cilindros escolhidos",
         [] { return com([](auto& p) { p.cilindros = 2; }, [](auto& e) { e.motor.cilindros = 4; }); },
         {{2, "Compressões por volta", "1,00: 2 cilindros", "o motor escolhido tem 4: confira"}},
         {}},
        {"um cilindro",
         [] { return com([](auto& p) { p.cilindros = 1; }); },
         {{1, "Diferença entre as compressões", "0,2%", "até 10%"},
          {0, "Fases no gráfico", "compressão, expansão, escape e admissão, pelos dentes do CKP",
           "o PMS fica perto de cada pico"},
          {1, "Compressões por volta", "0,50: 1 cilindro", "confere com o motor escolhido"}},
         {}},
        {"sem CKP, a relação pelas lâminas",
         [] { return com([](auto& p) { p.ckp = false; }); },
         {{1, "Rotação de partida", "200 rpm com 4 cilindros", "150 rpm ou mais"},
          {0, "Fases no gráfico", "subida de cada compressão, pelas ondinhas", "com um cilindro, as quatro fases"},
          {0, "Relação induzido : virabrequim", "cerca de 26:1", "a mesma em toda partida do mesmo veículo"}},
         {"Roda fônica", "CKP na partida"}},
        {"só duas compressões",
         [] {
             // One and a half turns of a 60-2 wheel, with 58 teeth each, make about 87 pulses,
             // close to the 88 counted. With too few compressions, the rows that depend on them
             // are left out and not filled with zeros.
             return com([](auto& p) {
                 p.rpm = 60;
                 p.girando = 1.5;
             });
         },
         {{2, "Compressões", "não achadas", "uma onda por compressão, por 2 s ou mais"},
          {2, "CKP na partida", "88 pulsos, sem a falha da roda", "pulsos com a falha da roda"}},
         {"Rotação de partida", "Corrente na compressão (picos)", "Corrente entre compressões (vales)",
          "Diferença entre os cilindros", "Fases no gráfico"}},
        {"picos cortados",
         [] { return com([](auto& p) { p.compressao = 300; }); },
         {{0, "Pico ao ligar", "acima de 375 A", "rotor ainda parado: a maior corrente"},
          {0, "Corrente média", "mais de 186 A", "100 a 250 A é comum"},
          {2, "Fora da escala", "10% do tempo acima de 375 A", "desça o zero do CH2 ou aumente o A/div"},
          {2, "Corrente na compressão (picos)", "acima de 375 A", "picos cortados na escala"},
          {2, "Diferença entre os cilindros", "não medida", "os picos passaram da escala"}},
         {}},
        {"bateria de 12,3 V e 9,5 V",
         [] {
             // The lowest voltage, 7.25 V, keeps grade 0 although it is far below the 9.45 V
             // average, because a deep dip at the start is normal.
             return com([](auto& p) {
                 p.bateria = true;
                 p.bateriaParada = 12.3;
                 p.bateriaGirando = 9.5;
             });
         },
         {{2, "Bateria antes da partida", "12,30 V", "12,4 V ou mais"},
          {2, "Bateria na partida", "9,45 V", "9,6 V ou mais"},
          {0, "Menor tensão", "7,25 V", "é normal cair mais no início"},
          {0, "Resistência da bateria e dos polos", "12 mΩ", "compare com a mesma bateria: sobe com o desgaste"}},
         {}},
        {"bateria abaixo de 9 V",
         [] {
             // The lowest voltage now gets grade 2 at 6.55 V, where 7.25 V in the case before got
             // 0.
             return com([](auto& p) {
                 p.bateria = true;
                 p.bateriaGirando = 8.8;
             });
         },
         {{1, "Bateria antes da partida", "12,61 V", "12,4 V ou mais"},
          {3, "Bateria na partida", "8,75 V", "9,6 V ou mais"},
          {2, "Menor tensão", "6,55 V", "a central pode reiniciar"}},
         {}},
        {"terra a 0,8 V antes da partida",
         [] {
             // Before cranking there is no starter current to cause a drop in the cable, so 0.8 V
             // at that moment points to the probe contact and the loss is left unconfirmed.
             return com([](auto& p) {
                 p.terra = true;
                 p.terraParado = 0.8;
             });
         },
         {{2, "Perda no terra do motor", "não confirmada", "confira o contato do CH4"}},
         {}},
        {"perda no terra de 0,15 V",
         [] { return com([](auto& p) { p.terra = true; }); },
         {{1, "Perda no terra do motor", "0,13 V", "até ~0,3 V"}},
         {}},
        {"terra sem perda",
         [] {
             // Zero loss is graded as good, but the reference text warns that a loose probe would
             // give the same reading.
             return com([](auto& p) {
                 p.terra = true;
                 p.perdaNoTerra = 0.0;
             });
         },
         {{1, "Perda no terra do motor", "0,00 V", "quase nada; a ponta solta também daria 0 V"}},
         {}},
    };
    for (const CasoDeLinhas& c : casos) {
        const nucleo::ResultadoGuia r = avaliar(c.entrada());
        for (const LinhaResultado& esperada : c.presentes) {
            const LinhaResultado* l = linha(r, esperada.item);
            // Stops before the dereference below. It ends the whole test, so the cases after a
            // missing row do not run.
            ASSERT_NE(l, nullptr) << c.nome << ": " << esperada.item;
            EXPECT_EQ(*l, esperada) << c.nome;
        }
        // Absence matters as much as presence: a row for something that was not measured would
        // mislead the user.
        for (const std::string& item : c.ausentes) EXPECT_EQ(linha(r, item), nullptr) << c.nome << ": " << item;
    }
}

TEST(MotorDePartida, CanaisDesligados) {
    // Sem o CH2 só o veredito, sem linhas nem frase dos canais, com os outros ligados ou não.
    teste::Partida todos;
    todos.bateria = todos.terra = true;
    nucleo::EntradaGuia semPinca = teste::partidaSintetica(todos);
    // An empty sample vector is how a channel counts as off; index 1 is CH2.
    semPinca.canais[1].clear();
    // The second input has no samples in any channel, so the answer must be the same with the
    // other three on or off.
    for (const nucleo::EntradaGuia& e : {semPinca, nucleo::EntradaGuia{}}) {
        // The fields not set here keep their defaults, so the comparison also proves that there
        // are no rows, phases or things to look for.
        nucleo::ResultadoGuia esperado;
        esperado.resultado = "CH2 desligado";
        esperado.explicacao = "Ligue o CH2 com a pinça de corrente e repita.";
        EXPECT_EQ(avaliar(e), esperado);
    }

    struct Caso {
        const char* nome;
        std::function<void(nucleo::EntradaGuia&)> desligar;
        Linhas linhas;
        std::string frase;
    };
    // Rows follow channel order, and only CH1 costs a grade 2. The sentence adapts to the count:
    // singular for one channel, "e" between two, and a comma before the final "e" pair for three.
    const Caso casos[] = {
        {"CH1 e CH4",
         [](auto& e) { e.canais[0].clear(), e.canais[3].clear(); },
         {{2, "Sensor de virabrequim (CH1)", "não avaliado", "canal desligado"},
          {0, "Terra do motor (CH4)", "não avaliado", "canal desligado"}},
         "A análise não avaliou o sensor de virabrequim (CH1) e o terra do motor (CH4), porque os canais estavam "
         "desligados."},
        {"só o CH3",
         [](auto& e) { e.canais[2].clear(); },
         {{0, "Bateria (CH3)", "não avaliado", "canal desligado"}},
         "A análise não avaliou a bateria (CH3), porque o canal estava desligado."},
        {"os três",
         [](auto& e) { e.canais[0].clear(), e.canais[2].clear(), e.canais[3].clear(); },
         {{2, "Sensor de virabrequim (CH1)", "não avaliado", "canal desligado"},
          {0, "Bateria (CH3)", "não avaliado", "canal desligado"},
          {0, "Terra do motor (CH4)", "não avaliado", "canal desligado"}},
         "A análise não avaliou o sensor de virabrequim (CH1), a bateria (CH3) e o terra do motor (CH4), porque os "
         "canais estavam desligados."},
    };
    teste::Partida p = semLaminaRuim();
    p.bateria = p.terra = true;
    // Synthesised once and copied for each case, so the cases differ only in the channels they
    // clear.
    const nucleo::EntradaGuia ligados = teste::partidaSintetica(p);
    const std::string boa = "A corrente, as compressões e as lâminas do induzido estão dentro do esperado.";
    // With the four channels on, the explanation has no closing sentence about missing ones.
    EXPECT_EQ(avaliar(ligados).explicacao, boa);
    for (const Caso& c : casos) {
        nucleo::EntradaGuia e = ligados;
        c.desligar(e);
        const nucleo::ResultadoGuia r = avaliar(e);
        // Needed before stepping back from end(): with fewer rows than expected, the iterator
        // would pass the beginning.
        ASSERT_GE(r.linhas.size(), c.linhas.size()) << c.nome;
        EXPECT_EQ(Linhas(r.linhas.end() - static_cast<std::ptrdiff_t>(c.linhas.size()), r.linhas.end()), c.linhas)
            << c.nome;
        // Clearing CH1 does not lead to the "no pulses" verdict. That one needs a channel that is
        // on but flat, as in position 5, where the samples are filled with 200.
        EXPECT_EQ(r.explicacao, boa + " " + c.frase) << c.nome;
    }

    // Sem corrente, o veredito sem linhas da partida; as dos canais desligados vêm depois.
    teste::Partida parada;
    // With each part of the current at zero the trace is flat, although CH2 itself is on. That
    // separates "no start found" from "CH2 desligado".
    parada.base = parada.compressao = parada.pico = parada.ondinha = 0.0;
    const nucleo::ResultadoGuia r = avaliar(parada);
    EXPECT_EQ(r.resultado, "A corrente não subiu");
    EXPECT_FALSE(r.conclusivo);
    EXPECT_EQ(r.explicacao,
              "Não há partida na gravação: a corrente ficou parada. Se você deu partida, a pinça não viu a corrente. " +
                  semBateriaNemTerra);
    EXPECT_EQ(r.procurar, (Textos{"Confirme que a partida foi acionada durante a gravação",
                                  "Pinça ligada, na faixa certa e abraçando o cabo inteiro",
                                  "Relé de partida e o fio do botão", "Motor de partida"}));
    EXPECT_EQ(r.linhas, canaisDesligados);
    // With no start found there is no moment to show, so the instant stays at zero and no phase is
    // marked.
    EXPECT_EQ(r.instante, 0.0);
    EXPECT_TRUE(r.fases.empty());
}

// A partida da demonstração para o perfil "Motor de partida (pinça)" (motocicleta, um cilindro), os
// quatro canais como a medição os grava: a saída em volts, ponta x10, cortada nos códigos do canal.
nucleo::EntradaGuia partidaDaDemonstracao(int defeito) {
    const nucleo::Perfil* perfil = nullptr;
    // Static because perfil points into this vector: the profiles are built on the first call and
    // outlive each later one.
    static const std::vector<nucleo::Perfil> prontos = nucleo::perfisProntos();
    // The profile is found by its exact name, which must exist among the ready ones because the
    // code below reads its channels directly.
    for (const nucleo::Perfil& p : prontos)
        if (p.nome == "Motor de partida (pinça)") perfil = &p;
    nucleo::OpcoesDemo o;
    o.defeito = defeito;
    o.cenario = aquisicao::cenarioBateriaEPartida;
    o.variante = true;
    // Has to come before definirOpcoes, so that the generator receives the CH2 probe setting along
    // with the other options.
    nucleo::codigoDaPontaDemo(perfil->canais[1].ponta, o.pontaA);
    aquisicao::GeradorDemo g;
    g.definirOpcoes(o);
    constexpr double taxa = 50'000.0;
    // Seven seconds at 50,000 samples per second make 350,000 instants of four channels, with
    // quiet stretches before and after the cranking.
    std::vector<std::array<double, 4>> saidas(static_cast<std::size_t>(7.0 * taxa));  // partida de 2,5 a 5,5 s
    g.avancar(1.0 / taxa, saidas);
    nucleo::EntradaGuia e;
    e.taxa = taxa;
    // Must match the simulated motorcycle: one cylinder compresses once every two turns, and
    // another count would give a wrong speed and cylinder check.
    e.motor.cilindros = 1;
    for (std::size_t k = 0; k < 4; ++k) {
        const nucleo::CanalPerfil& canal = perfil->canais[k];
        // The analysis gets codes, so it needs the profile's scale to turn them back into amperes
        // or volts.
        e.escalas[k] = canal.escala();
        // Eight divisions span 255 codes, and the probe multiplies by ten: at 1 V per division a
        // code is worth 8 / 255 × 10 = 0.314 V.
        const double voltsPorCodigo = nucleo::voltsPorDivisao(canal.volt_div) * 8.0 / 255.0 * 10.0;
        // The zero position is added before rounding: at 0.314 V per code and zero at 128, 12 V
        // becomes 38.25 + 128, stored as 166. The clamp must come before the cast, because
        // converting a double outside 0 to 255 to a byte is undefined; it also flattens peaks at
        // the ends of the scale.
        for (const auto& s : saidas)
            e.canais[k].push_back(
                static_cast<std::uint8_t>(std::clamp(std::round(s[k] / voltsPorCodigo + canal.zero), 0.0, 255.0)));
    }
    return e;
}

TEST(MotorDePartida, PartidaDaDemonstracao) {
    const nucleo::ResultadoGuia boa = avaliar(partidaDaDemonstracao(aquisicao::semDefeito));
    EXPECT_EQ(boa.nota, 1);
    EXPECT_EQ(boa.resultado, "Motor de partida sem sinal de defeito nesta partida");
    // The repetition figure is lower than in the synthetic car (0.69 against 0.99), but the same
    // 12 bars are found.
    EXPECT_EQ(*linha(boa, "Lâminas (ondinhas por volta)"),
              (LinhaResultado{0, "Lâminas (ondinhas por volta)", "12", "o desenho se repete a cada volta (0,69)"}));
    EXPECT_EQ(*linha(boa, "Relação induzido : virabrequim"),
              (LinhaResultado{0, "Relação induzido : virabrequim", "cerca de 26:1 (pelo CKP)",
                              "a mesma em toda partida do mesmo veículo"}));
    // Only the defect changes, so the new verdict comes from the bar. The 501 armature turns
    // compared are about 19 crankshaft turns at 26:1.
    const nucleo::ResultadoGuia ruim = avaliar(partidaDaDemonstracao(aquisicao::defeitoLaminaRuim));
    EXPECT_EQ(ruim.nota, 3);
    EXPECT_EQ(ruim.resultado, "Uma lâmina do induzido difere das outras");
    EXPECT_EQ(*linha(ruim, "Diferença entre lâminas (altura)"),
              (LinhaResultado{3, "Diferença entre lâminas (altura)", "75% em 501 voltas", "até 20%"}));
}

}  // namespace
