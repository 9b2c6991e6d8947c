// As 11 entradas de base do catálogo: as da moto e as que servem a qualquer veículo.
#include <array>

#include "guia/catalogo_partes.h"
#include "guia/textos_do_catalogo.h"

namespace nucleo {

namespace {

using namespace textosDoCatalogo;

// Three texts that several guides share. The members point to string literals, which live for the
// whole run, so the sets below can be constexpr; guiasDeBase() copies them into the strings that
// each Guia owns.
struct Passos {
    const char* passo1;
    const char* passo2;
    const char* durante;
};

// Shared by three of the five step sets. It names no reading, because the values to check at rest
// differ by guide and are in esperadoRepouso.
constexpr const char* ligueAChave = "1. Ligue a chave, sem dar partida, e confira:";
constexpr Passos passosDaPartidaCurta{ligueAChave, "2. Aperte Começar e só então dê partida, por 2 a 5 s.",
                                      "Dê partida por 2 a 5 s e solte. Depois aperte Terminar."};
// The two waits frame the cranking: the battery guide expects a drop that recovers on release, so
// it needs a resting level before and some time after. A full run takes 2 + 3 to 5 + 2 s, that is,
// 7 to 9 s.
constexpr Passos passosDaBateria{ligueAChave, "2. Aperte Começar, espere 2 s e dê partida por 3 a 5 s.",
                                 "Espere 2 s, dê partida por 3 a 5 s e solte. Espere mais 2 s e aperte Terminar."};
// The only set that starts with the key off: the pump guide expects about 0 V at rest and 12 V for
// some 2 s at each switch-on, so a key already on would hide the first rise. Ten cycles in about 6
// minutes make roughly 36 s per cycle.
constexpr Passos passosDaBomba{"1. Com a chave DESLIGADA, confira:",
                               "2. Aperte Começar e siga a tela: ela manda ligar e desligar a chave 10 vezes, com "
                               "som. Não dê partida. Leva cerca de 6 minutos.",
                               "Siga a tela, sem dar partida."};
// The engine has to be off at the start because the resting voltage is read first; once it runs,
// charging raises the voltage and that reference is lost.
constexpr Passos passosDaCarga{"1. Com o motor DESLIGADO e a chave ligada, confira:",
                               "2. Aperte Começar e siga a tela: ela diz quando dar partida, acelerar e soltar. Leva "
                               "cerca de 35 s.",
                               "Siga a tela."};
// Serves the two guides that read starter current with a clamp, compression and starter motor. The
// 1 s wait leaves a stretch without cranking current before the jump. The engine must not catch,
// because it would then turn without the starter and the current waves would vanish.
constexpr Passos passosDaPartidaLonga{
    ligueAChave, "2. Aperte Começar, espere 1 s e dê partida por 4 a 6 s, sem deixar o motor pegar.",
    "Dê partida por 4 a 6 s e solte. Depois aperte Terminar."};

// Os passos de cada tipo; as variantes de carro ficam com os da sua entrada de base.
constexpr std::array<Passos, tiposDeGuia> passosDoTipo{
    passosDaPartidaCurta, passosDaPartidaCurta, passosDaPartidaCurta, passosDaPartidaCurta,
    passosDaPartidaCurta, passosDaPartidaCurta, passosDaBateria,      passosDaBomba,
    passosDaCarga,        passosDaPartidaLonga, passosDaPartidaLonga,
};

// Both 0 V and 5 V are accepted at rest because a Hall output holds one of its two levels while
// the wheel stands still, depending on where the wheel stopped. A steady level therefore says
// little about the sensor; the pulses and the repeated gap are what count.
Guia sensorHall() {
    // Designated initialisers must follow the order in which Guia declares its fields, and a field
    // left out keeps its default. passo1, passo2, durante and garra are left out here and in the
    // functions below because guiasDeBase() sets them for the whole list; a value written here
    // would be overwritten.
    return {
        .tipo = guiaSensorHall,
        .nome = "Sensor de virabrequim",
        .pergunta = "Três fios (Hall): há pulsos regulares e a falha da roda aparece?",
        .perfil = "Virabrequim",
        .checklist = {ventilado, velaInstalada, pontoMorto, notebook, umaGarra, pontasX10},
        .pontos = {{ch2, "Fio de sinal do sensor, com o sensor ligado no chicote"}},
        .dicas = {ligarDesligado, "Toque no terminal por trás do conector, sem furar o fio.",
                  "Confira se a ponta não encosta no pino vizinho."},
        .esperadoRepouso = "CH2 em cerca de 0 V ou 5 V, conforme o sensor e a posição da roda",
        .esperadoTeste = "pulsos entre cerca de 0 V e 5 V, com uma falha que se repete a cada volta",
        .limite = "Vale para sensor Hall de três fios. Para o indutivo, use o teste de dois fios. Falha que "
                  "aparece só às vezes pode não ocorrer durante o teste.",
    };
}

// An inductive sensor gives voltage only while the wheel moves, and more as it turns faster, so
// rest is near 0 V and no minimum is stated. The signal is the difference between the wires: +1 V
// on CH2 and -1 V on CH3 make 2 V. Clipping ground to a sensor wire would spoil that, hence the
// longer clip warning in place of umaGarra. The true on CH3 goes, as in the other guides, with a
// channel that the user can do without.
Guia sensorIndutivo() {
    return {
        .tipo = guiaSensorIndutivo,
        .nome = "Sensor de virabrequim, dois fios",
        .pergunta = "Indutivo: há onda e a falha da roda aparece?",
        .perfil = "Sensor de rotação, dois fios",
        .checklist = {ventilado, "Sensor confirmado como indutivo, pelo manual ou diagrama do veículo",
                      velasInstaladas, pontoMorto,
                      "Mãos, roupas e fios das pontas longe de correias, ventoinha e roda fônica", notebook,
                      "Uma garra só, no polo negativo da bateria. As outras pontas ficam sem garra. Nunca em um fio "
                      "do sensor",
                      pontasX10},
        .pontos = {{ch2, "Um dos dois fios de sinal, com o sensor ligado no chicote"},
                   {ch3, "O outro fio de sinal. O programa mede a diferença entre os dois", true}},
        .dicas = {ligarDesligado,
                  "Toque nos terminais por trás do conector, sem furar os fios nem encostar um no outro.",
                  "Conector de três pinos também pode ser indutivo: o terceiro é a malha. Não ligue a ponta nela.",
                  "Não meça a resistência sem saber o tipo: o multímetro pode queimar um sensor Hall.",
                  "Com uma ponta só, aperte a tecla 3 na próxima etapa para desligar o CH3. O resultado fica menos "
                  "seguro."},
        .esperadoRepouso = "CH2 e CH3 quase parados, perto de 0 V",
        .esperadoTeste = "uma onda que sobe e desce a cada dente, com uma falha que se repete a cada volta",
        .limite = "A força da onda muda com a rotação, a distância do sensor e o veículo: não há um mínimo que "
                  "sirva para todos. O programa não sabe qual sentido da onda a central espera.",
    };
}

// Shares a channel plan with the coil guides: crankshaft on CH2, injector on CH3, coil on CH4.
// bicoEBobina() joins the three without moving a probe, so a channel changed here has to change
// there too, both in the points and in the expected texts that name it.
Guia comandoBico() {
    return {
        .tipo = guiaComandoBico,
        .nome = "Comando do bico injetor",
        .pergunta = "A central manda o bico abrir durante a partida?",
        .perfil = "Bico injetor",
        .checklist = {tanqueLonge, bicoSolto, bobinaSolta, velaInstalada, pontoMorto, notebook, umaGarra, pontasX10,
                      chicoteConferido},
        .pontos = {{ch2, sinalDoVirabrequim}, {ch3, comandoDoBico}},
        .dicas = {ligarDesligado, resistorDoBico, pinoDoBico, isolarTudo},
        .esperadoRepouso = "CH3 em cerca de 12 V. Pode aparecer só nos primeiros segundos ou na partida",
        .esperadoTeste = "pulsos de 12 V para perto de 0 V, repetidos",
        .limite = "Mostra o comando, não a peça: não prova que o bico abre nem que há pressão de combustível.",
    };
}

// Common to both coil types: whatever the polarity, the probe sees the command wire and not the
// spark.
constexpr const char* limiteDaBobina =
    "Mostra o comando, não a peça: não prova que a bobina ou a vela produzem faísca.";

// In type A the line rests near 12 V and each command pulls it towards 0 V. The 12 V reaches the
// line through the load, which is why the resistor tip belongs here and not in type B.
Guia bobinaA() {
    return {
        .tipo = guiaBobinaTipoA,
        .nome = "Comando da bobina, tipo A",
        .pergunta = "Sem módulo interno: 12 V puxados para 0 V",
        .perfil = "Bobina tipo A (12 V para 0 V)",
        .checklist = {tanqueLonge, bobinaSolta, bicoSolto, bobinaTipoA, velaInstalada, pontoMorto, notebook,
                      umaGarra, pontasX10, chicoteConferido},
        .pontos = {{ch2, sinalDoVirabrequim}, {ch4, comandoDaBobina}},
        .dicas = {ligarDesligado, resistorDaBobina, isolarTudo, tipoDaBobina},
        .esperadoRepouso = "CH4 em cerca de 12 V. Pode aparecer só nos primeiros segundos ou na partida",
        .esperadoTeste = "pulsos de 12 V para perto de 0 V, repetidos",
        .limite = limiteDaBobina,
    };
}

// The reverse of type A: rest near 0 V and pulses up to about 5 V, a logic level that needs no
// load, so the resistor and isolation tips are left out. Picking the wrong type makes the expected
// rest level wrong as well, so the type appears both in the checklist and in the tips.
Guia bobinaB() {
    return {
        .tipo = guiaBobinaTipoB,
        .nome = "Comando da bobina, tipo B",
        .pergunta = "Com módulo interno: pulso de 0 V para cerca de 5 V",
        .perfil = "Bobina tipo B (0 V para 5 V)",
        .checklist = {tanqueLonge, bobinaSolta, bicoSolto, bobinaTipoB, velaInstalada, pontoMorto, notebook,
                      umaGarra, pontasX10, chicoteConferido},
        .pontos = {{ch2, sinalDoVirabrequim}, {ch4, comandoDaBobina}},
        .dicas = {ligarDesligado, "Não use resistor neste tipo.", tipoDaBobina},
        .esperadoRepouso = "CH4 em cerca de 0 V",
        .esperadoTeste = "pulsos de 0 V para cerca de 5 V, repetidos",
        .limite = limiteDaBobina,
    };
}

// Covers type A only: both lines rest near 12 V and pulse towards 0 V, so a single expected text
// serves CH3 and CH4. A type B coil would rest near 0 V and contradict it. Having both commands in
// the same recording lets one be compared with the other.
Guia bicoEBobina() {
    return {
        .tipo = guiaBicoEBobina,
        .nome = "Bico e bobina tipo A juntos",
        .pergunta = "Compara os dois comandos para achar onde procurar",
        .perfil = "Bico + bobina (tipo A)",
        .checklist = {tanqueLonge, bicoSolto, bobinaSolta, bobinaTipoA, velaInstalada, pontoMorto, notebook,
                      umaGarra, pontasX10, chicoteConferido},
        .pontos = {{ch2, sinalDoVirabrequim}, {ch3, comandoDoBico}, {ch4, comandoDaBobina}},
        .dicas = {ligarDesligado, "São dois resistores, um para cada peça.", resistorDoBico, pinoDoBico,
                  resistorDaBobina, isolarTudo, tipoDaBobina},
        .esperadoRepouso = "CH3 e CH4 em cerca de 12 V. Pode aparecer só nos primeiros segundos ou na partida",
        .esperadoTeste = "pulsos de 12 V para perto de 0 V nos dois canais",
        .limite = "Mostra os comandos, não as peças: não prova que o bico abre, que há pressão nem que há faísca.",
    };
}

// Used by the battery and the charging guides, both with CH3 on the positive pole, so an edit here
// shows in both.
constexpr const char* bateriaEmRepouso = "CH3 entre cerca de 12,4 e 12,9 V, e CH4 em cerca de 0 V";

// Probe and clip go on the poles because a poor cable terminal loses voltage under starter current
// and would pass for a weak battery. For example, 10 milliohms at 100 A take 1 V, turning 10.2 V
// at the pole into 9.2 V, below the 9.6 V of the expected text. CH4, on the engine ground, shows
// the loss on the ground side in the same way.
Guia bateria() {
    return {
        .tipo = guiaBateria,
        .nome = "Bateria na partida",
        .pergunta = "A bateria e o terra do motor aguentam a partida?",
        .perfil = "Bateria na partida",
        .checklist = {ventilado, velaInstalada, pontoMorto, notebook, umaGarra, pontasX10,
                      "Nenhuma ferramenta ou peça de metal solta perto dos polos da bateria"},
        .pontos = {{ch3, poloPositivo}, {ch4, terraDoMotor, true}},
        .dicas = {ligarDesligado,
                  "Encoste a ponta e a garra nos próprios polos, não nos terminais dos cabos. Assim a medida é da "
                  "bateria.",
                  "Afaste os fios das partes que giram e do escapamento.", segundaPonta},
        .esperadoRepouso = bateriaEmRepouso,
        .esperadoTeste = "a tensão cai, fica acima de cerca de 9,6 V e volta ao soltar",
        .limite = "Faixas comuns de bateria de chumbo de 12 V, perto de 25 °C. Uma partida boa não mede a "
                  "capacidade: só um teste de carga confirma a bateria.",
    };
}

// The resistor takes the place of the disconnected pump as the load. At 12 V, 47 ohms draw about
// 0.26 A and give off about 3.1 W: under the 5 W rating, but hot, hence the warning. With so
// little current, a bad contact of 1 ohm drops only about 0.25 V, which is why the limit says that
// a small one may not show. Another resistor value means redoing both sums.
Guia bombaDeCombustivel() {
    return {
        .tipo = guiaBombaDeCombustivel,
        .nome = "Comando da bomba de combustível",
        .pergunta = "A bomba recebe 12 V toda vez que a chave é ligada?",
        .perfil = "Bomba de combustível",
        .checklist = {tanqueLonge, "Bomba DESCONECTADA: o teste é só no chicote",
                      "Pinos do motor da bomba identificados, sem confundir com os da boia",
                      "Chicote conferido com multímetro: pino positivo da bomba sem curto com o terra", pontoMorto,
                      notebook, umaGarra, pontasX10},
        .pontos = {{ch3, "Pino positivo do motor da bomba, no chicote"}},
        .dicas = {ligarDesligado, "Resistor de 47 ohms, 5 W, entre os dois pinos do motor da bomba, no chicote.",
                  "Isole tudo, sem encostar no quadro. O resistor esquenta: não o deixe sobre plástico nem toque "
                  "nele.",
                  esperar30s},
        .esperadoRepouso = "CH3 em cerca de 0 V, com a chave desligada",
        .esperadoTeste = "cerca de 12 V por uns 2 s, toda vez que a chave é ligada",
        .limite = "Mostra se a bomba recebe energia. Não prova que ela gira nem que há pressão: isso só o "
                  "manômetro confirma. Com resistor, um mau contato pequeno pode não aparecer.",
    };
}

// The expected 13.5 to 15.0 V starts 0.6 V above the top of the resting range, 12.9 V, so a
// battery that is merely full does not pass for one being charged. CH4 repeats the positive pole
// to show the ripple, which has no limit of its own and serves only for comparison.
Guia carga() {
    return {
        .tipo = guiaCarga,
        .nome = "Sistema de carga",
        .pergunta = "O estator e o regulador carregam a bateria?",
        .perfil = "Sistema de carga",
        .checklist = {arLivreMotorLigado, "Veículo montado, sem vazamento nem cheiro de gasolina",
                      "Veículo em ponto morto e firme: moto no cavalete, carro com freio de mão e calços. Na moto, "
                      "roda traseira livre",
                      motorAquecido, notebook, umaGarra, pontasX10,
                      "Fios das pontas presos, longe da corrente, da ventoinha e do escapamento", bateriaPresa},
        .pontos = {{ch3, poloPositivo}, {ch4, "Também no polo positivo. Mostra a ondulação da carga", true}},
        .dicas = {ligarDesligado, "Prenda bem as pontas e a garra nos polos: o veículo vai vibrar.", segundaPonta,
                  "Deixe o som do notebook ligado: a tela avisa a hora de ligar, acelerar e soltar."},
        .esperadoRepouso = bateriaEmRepouso,
        .esperadoTeste = "de 13,5 a 15,0 V com o motor acelerado",
        .limite = "Faixa comum em veículos com bateria de 12 V, não valor do fabricante. Em carros com carga "
                  "controlada pela central, pode sair dela sem defeito. Confirme com um multímetro antes de trocar "
                  "peças. A ondulação ainda não tem limite definido: serve para comparar. Não mede a corrente de "
                  "carga.",
    };
}

// Each compression loads the starter and raises its current, so the waves can be compared with
// each other. The probe on cylinder 1 says which wave is whose: in a four-stroke engine with four
// cylinders a wave comes every 180° and that spark every 720°, so four waves between marks are
// numbered by the firing order. With wasted spark the mark comes every 360°, two waves apart, and
// only a pair such as 1 or 4 can be named.
Guia compressao() {
    // The clamp is zeroed before it goes round the cable because zeroing it there would take the
    // current already flowing as 0 A: with 5 A of idle consumption, every later reading would be 5
    // A off.
    return {
        .tipo = guiaCompressao,
        .nome = "Compressão relativa",
        .pergunta = "Algum cilindro comprime menos que os outros? Pela corrente do motor de partida",
        .perfil = "Compressão relativa (pinça)",
        .checklist = {arLivreCombustivel, semPoderPegar, diesel, "Velas no lugar e bobinas ligadas, como o motor funciona",
                      bateriaCarregada, pontoMorto,
                      "Mãos, roupas, pinça e fios longe de correias, ventoinha e partes que giram", notebook,
                      "Pinça de corrente (CC-650) na faixa de 650 A, ligada e zerada ANTES de abraçar o cabo",
                      "A sonda do cilindro 1, se usada, fica só encostada na bobina ou presa no cabo de vela: nunca "
                      "em um pino ou terminal",
                      pontasX10},
        .pontos = {{ch3, "Pinça de corrente abraçando o cabo positivo da bateria, com todos os fios que saem do polo"},
                   {ch4,
                    "Sonda encostada na bobina do cilindro 1 (COP), ou a sonda HT25 no cabo de vela do cilindro 1. Dá "
                    "o número de cada cilindro",
                    true}},
        .dicas = {ligarDesligado,
                  "Abrace com a pinça o cabo positivo da bateria inteiro. Se o polo tem mais de um fio, abrace "
                  "todos juntos. A seta para fora da bateria; ao contrário, o programa inverte.",
                  "Afaste a pinça e os fios do motor de partida, do escapamento e das partes que giram.",
                  "Sonda do cilindro 1: encoste-a na bobina do cilindro 1 e prenda com fita, ou prenda a HT25 no "
                  "cabo de vela do 1. O cilindro 1 está no manual; em geral, o da ponta da correia.",
                  "Sem a sonda, aperte a tecla 4 na próxima etapa para desligar o CH4. O teste mostra se um "
                  "cilindro é mais fraco, mas não diz qual.",
                  "Com centelha perdida (uma bobina para dois cilindros, com dois cabos), a faísca vem a cada "
                  "volta: o resultado aponta o par, por exemplo, \"1 ou 4\".",
                  "Confira abaixo o motor e a ordem de ignição. Com a ordem errada, o cilindro apontado sai "
                  "errado."},
        .esperadoRepouso = "CH3 perto de 0 A (a bomba e a ventoinha podem puxar alguns ampères)",
        .esperadoTeste =
            "a corrente sobe para dezenas ou centenas de ampères e ondula: uma onda para cada compressão",
        .limite = "Compara os cilindros entre si: não mede a pressão. Confirme o cilindro apontado com o manômetro "
                  "de compressão. Em motor de um cilindro, só mostra se a compressão muda de uma volta para outra.",
    };
}

// The one guide here with the crankshaft sensor on CH1; the clamp takes CH2. CH3 and CH4, battery
// and ground, are the channels that can be switched off, while CH1 must stay because it gives
// speed and angle. On the clamp's 10 mV/A scale, 40 A arrives as 400 mV.
Guia motorDePartida() {
    // A four-stroke cycle takes two turns, 720°, and the wheel looks the same in both, so the
    // teeth give the angle but not the turn; the current peak tells which one holds the
    // compression. Cut into quarters, the cycle gives 180° per phase. With more cylinders the
    // phases overlap, so only the compressions are marked.
    return {
        .tipo = guiaMotorDePartida,
        .nome = "Motor de partida",
        .pergunta = "Corrente, compressões, fases do ciclo e lâminas do induzido, pela pinça e pelo sensor de "
                    "virabrequim",
        .perfil = "Motor de partida (pinça)",
        .checklist = {"Ao ar livre ou em local ventilado, sem vazamento nem cheiro de gasolina",
                      "Motor SEM PODER PEGAR: bomba de combustível desligada (fusível ou conector). Dê uma partida "
                      "antes, até ele parar de tentar pegar",
                      velaInstalada, pontoMorto, bateriaCarregada,
                      "Mãos, roupas, pinça e fios longe da corrente, da roda e das partes que giram", notebook,
                      "Pinça de corrente (CC-650) na faixa de 60 A (10 mV/A), ligada e zerada ANTES de abraçar o cabo",
                      umaGarra, pontasX10},
        .pontos = {{ch1,
                    "Fio de sinal do sensor de virabrequim (CKP), com o sensor ligado. Dá a rotação e o ângulo de "
                    "cada compressão"},
                   {ch2,
                    "Pinça abraçando o cabo do relé de partida ao motor de partida. Se não der, o positivo da "
                    "bateria, com todos os fios do polo"},
                   {ch3, "Polo positivo da bateria. Mostra a queda da bateria", true},
                   {ch4, terraDoMotor, true}},
        .dicas = {ligarDesligado,
                  "Abrace com a pinça só o cabo que vai ao motor de partida: assim a central e a bomba não entram "
                  "na conta. A seta para fora da bateria; ao contrário, o programa inverte.",
                  "Sensor de virabrequim: ponta do CH1 no fio de sinal, por trás do conector, sem furar o fio e "
                  "com o sensor ligado. Este canal é obrigatório.",
                  "Encoste a ponta do CH3 no próprio polo positivo, não no terminal do cabo.",
                  "Sem a ponta da bateria ou a do terra, aperte a tecla 3 ou 4 na próxima etapa para desligar o "
                  "canal.",
                  "Afaste a pinça e os fios do escapamento e das partes que giram.",
                  "Confira abaixo o número de cilindros. Com um cilindro, a tela marca compressão, expansão, escape "
                  "e admissão; com mais, só as compressões."},
        .esperadoRepouso = "CH1 parado em cerca de 0 V ou 5 V, CH2 perto de 0 A e CH3 entre cerca de 12,4 e 12,9 V",
        .esperadoTeste = "o CH1 dá pulsos com a falha da roda; a corrente salta no primeiro instante, cai e ondula "
                         "a cada compressão; de perto, cada onda é feita de ondinhas, uma por lâmina do induzido",
        .limite = "Faixas comuns, não valores do fabricante. As fases saem da corrente: o PMS fica perto do pico de "
                  "cada compressão, com alguns graus de diferença, e o ciclo é dividido em quartos, sem os tempos "
                  "das válvulas. O CKP dá o ângulo pelos dentes, mas, sem o sensor de fase, não diz qual das duas "
                  "voltas é a da compressão: quem diz é a corrente. A comparação acha uma lâmina diferente das "
                  "outras; não vê o desgaste por igual das escovas, das buchas nem do bendix. As lâminas contadas "
                  "são as ondinhas por volta: em motor de quatro escovas, podem ser a metade das lâminas da peça.",
    };
}

}  // namespace

// Builds the guides, then fills in what depends only on their type. The list is returned by value
// and built anew on each call, so a caller can change its copy without affecting others.
std::vector<Guia> guiasDeBase() {
    // The order matters: the compression entry is later reached with its type number as the
    // position, so each guide should stand at the place its type number gives. A new guide in the
    // middle shifts those after it.
    std::vector<Guia> base{sensorHall(), sensorIndutivo(), comandoBico(), bobinaA(), bobinaB(), bicoEBobina(),
                           bateria(),    bombaDeCombustivel(), carga(), compressao(), motorDePartida()};
    for (Guia& g : base) {
        // The type number is the index into the step table, so the table must keep the order of
        // the types. Hall, type 0, gets the short cranking steps. A row missing at the end would
        // still compile and leave null pointers, which a std::string cannot be assigned from.
        const Passos& p = passosDoTipo[static_cast<std::size_t>(g.tipo)];
        g.passo1 = p.passo1;
        g.passo2 = p.passo2;
        g.durante = p.durante;
        // Set for the whole list first; the one exception is written after the loop and would be
        // lost if it came before.
        g.garra = garraNoNegativo;
        // These four types keep the default variant because they suit any vehicle; the others are
        // marked as motorcycle entries. A new type falls into the motorcycle group unless it is
        // added here.
        const bool qualquerVeiculo = g.tipo == guiaSensorHall || g.tipo == guiaSensorIndutivo ||
                                     g.tipo == guiaBateria || g.tipo == guiaCompressao;
        if (!qualquerVeiculo) g.variante = varianteMoto;
    }
    // The current clamp needs no ground clip of its own, so the only clip in the compression test
    // is that of the optional cylinder 1 probe. This is also why that checklist leaves out
    // umaGarra.
    base[guiaCompressao].garra = "polo negativo da bateria (só a da sonda do cilindro 1, se usada)";
    return base;
}

}  // namespace nucleo
