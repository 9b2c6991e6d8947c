// As variantes de carro: cópias das entradas de base com edições fixas.
#include <algorithm>
#include <iterator>

#include "guia/catalogo_partes.h"
#include "guia/textos_do_catalogo.h"

namespace nucleo {

namespace {

using namespace textosDoCatalogo;

// Bico, bobina A, bobina B e os dois juntos, com os bicos e bobinas de todos os cilindros soltos.
Guia comandoNoCarro(Guia g) {
    // Assigning the list drops every safety item copied from the base entry, so an item that must
    // also hold for the car has to be listed here. The order counts: the insert further down
    // relies on index 4 being the slot right after the item about disconnected coils.
    g.checklist = {
        "Motor a gasolina, álcool ou flex, com os bicos no coletor de admissão. NÃO faça em diesel, injeção "
        "direta, híbrido ou elétrico",
        "Combustível FECHADO: nenhuma mangueira solta, sem vazamento e sem cheiro de gasolina, em local "
        "ventilado. Com GNV, registro do cilindro fechado",
        "TODOS os bicos DESCONECTADOS na parte elétrica. Assim não entra combustível",
        "TODAS as bobinas DESCONECTADAS. Com uma ligada, o pico pode passar de 300 V e queimar o aparelho",
        "Conectores marcados com o número do cilindro, para cada um voltar ao seu lugar",
        velasInstaladas,
        pontoMortoCarro,
        longeDasCorreias,
        notebook,
        umaGarra,
        pontasX10,
        chicoteConferido,
    };
    // Of the four types passed in, only the injector entry has no coil. Type B gets its own item,
    // while type A and the combined entry both get the type A one, since the combined test uses a
    // type A coil.
    const bool bobina = g.tipo != guiaComandoBico;
    if (bobina) g.checklist.insert(g.checklist.begin() + 4, g.tipo == guiaBobinaTipoB ? bobinaTipoB : bobinaTipoA);

    // Needs at least one point in the base entry. Only the text changes; the channel and the
    // optional flag stay as copied.
    g.pontos.front().onde = "Fio de sinal do sensor de rotação, com o sensor ligado. Confirma que o motor girou";

    // Goes in as the second tip, so the base entry must already have at least one.
    g.dicas.insert(g.dicas.begin() + 1, "Teste um conector por vez. Os outros ficam soltos, sem encostar em metal.");
    // The match is on the whole string: a tip is swapped only if it equals tipoDaBobina exactly. A
    // list without that tip passes through unchanged, which is why no test on the type is needed
    // here.
    std::replace(g.dicas.begin(), g.dicas.end(), std::string(tipoDaBobina),
                 std::string("Como saber o tipo, com multímetro na bobina solta: cerca de 0,3 a 4 ohms entre o "
                             "pino de 12 V e o de comando indica tipo A. Bobina de vários cilindros pode ter mais "
                             "de um comando: meça cada um. Nenhum par baixo indica tipo B ou primário aberto. Na "
                             "dúvida, não ligue."));
    g.dicas.push_back(
        "A central vai registrar falhas pelos conectores soltos. Depois de ligar tudo de novo, apague com um "
        "scanner.");

    // Appended to the base text, hence the leading space. Coil entries end up with both extra
    // sentences.
    g.limite += " Vale só para o cilindro testado.";
    if (bobina) g.limite += " Centrais que dão várias faíscas seguidas podem aparecer com intervalos longos.";
    return g;
}

// The type stays as copied, so the variant is still evaluated as a fuel pump test; only the
// wording and the profile name change.
Guia bombaNoCarro(Guia g) {
    g.pergunta = "O fusível da bomba recebe 12 V toda vez?";
    g.perfil = "Bomba, no fusível (carro)";
    g.checklist = {
        carroComum,
        "Fusível da bomba localizado pelo manual do carro ou pela tampa da caixa, inteiro e no lugar",
        "Tanque, mangueiras e bomba ficam como estão: nada será aberto. Sem cheiro de gasolina",
        "Nenhum conector amarelo será tocado: é do airbag",
        pontoMortoCarro,
        notebook,
        "Uma garra só, no negativo da bateria ou em um terra limpo da carroceria. As outras pontas ficam sem "
        "garra",
        pontasX10,
    };
    // The point is found by channel, not by position, so reordering the points does no harm. The
    // other points keep their base text.
    for (PontoGuia& p : g.pontos)
        if (p.canal == ch3) p.onde = "Ponto de metal no alto do fusível da bomba, com o fusível no lugar";
    // Must name the same places as the clip item in the checklist above.
    g.garra = "negativo da bateria ou terra limpo da carroceria";
    g.dicas = {
        ligarDesligado,
        "Não use resistor: a bomba continua ligada e vai funcionar.",
        "Encoste só em um ponto do fusível, sem tocar no vizinho. A ponta precisa ficar firme por 6 minutos.",
        "Se houver 12 V o tempo todo, o fusível fica antes do relé. Meça na saída do relé, em geral o pino 87.",
        "Com botão de partida, ligar a chave é apertar o botão sem pisar no freio nem na embreagem.",
        "Feche as portas: em alguns carros, abrir a porta já liga a bomba.",
        esperar30s,
    };
    g.esperadoTeste = "cerca de 12 V por alguns segundos, toda vez que a chave é ligada";
    g.limite =
        "Mostra se a energia chega ao fusível. Não prova que ela chega à bomba, que a bomba gira nem que há "
        "pressão. Não vale para bomba controlada por módulo, com tensão pulsada. Alguns carros não ligam a bomba "
        "toda vez: compare com um igual e bom.";
    return g;
}

// Profile, points, expected values and limit are inherited from the base entry.
Guia cargaNoCarro(Guia g) {
    g.pergunta = "O alternador carrega a bateria?";
    g.checklist = {
        arLivreMotorLigado,
        "Carro comum, NÃO híbrido nem elétrico, sem vazamento nem cheiro de gasolina",
        pontoMortoCarro,
        motorAquecido,
        notebook,
        umaGarra,
        pontasX10,
        longeDasCorreias,
        bateriaPresa,
    };
    // Overwrites by index: the base entry needs two tips or more, and reordering them there would
    // make this replace a different one.
    g.dicas[1] = "Prenda bem as pontas e a garra nos polos: o motor vai vibrar.";
    return g;
}

Guia partidaNoCarro(Guia g) {
    g.perfil = "Motor de partida, carro (pinça)";
    g.checklist = {
        arLivreCombustivel,
        semPoderPegar,
        diesel,
        carroComum,
        velasInstaladas,
        pontoMortoCarro,
        bateriaCarregada,
        longeDasCorreias,
        notebook,
        "Pinça de corrente (CC-650) na faixa de 650 A (1 mV/A), ligada e zerada ANTES de abraçar o cabo",
        umaGarra,
        pontasX10,
    };
    // Replaces the last tip instead of adding one, so the base list must not be empty and its
    // final tip is lost.
    g.dicas.back() =
        "Confira abaixo o número de cilindros e a ordem de ignição: com mais de um cilindro, a tela marca as "
        "compressões.";
    for (PontoGuia& p : g.pontos)
        if (p.canal == ch1)
            p.onde = "Fio de sinal do sensor de rotação (CKP), com o sensor ligado. Dá a rotação e o ângulo de cada "
                     "compressão";
    return g;
}

}  // namespace

// The catalogue must already hold the base entries at the position equal to their type, because
// they are read by that index. Variants go to the end, so those positions stay valid throughout:
// with 11 base entries, the injector variant lands at 11, the coils at 12 and 13, the combined one
// at 14, then pump 15, charge 16 and starter 17.
void acrescentarVariantesDeCarro(std::vector<Guia>& catalogo) {
    // Each entry is copied into the by-value parameter before the catalogue grows, so a
    // reallocation in push_back cannot leave the edit reading a stale element.
    for (const int tipo : {guiaComandoBico, guiaBobinaTipoA, guiaBobinaTipoB, guiaBicoEBobina})
        adicionarVarianteCarro(catalogo, comandoNoCarro(catalogo[static_cast<std::size_t>(tipo)]));
    adicionarVarianteCarro(catalogo, bombaNoCarro(catalogo[guiaBombaDeCombustivel]));
    adicionarVarianteCarro(catalogo, cargaNoCarro(catalogo[guiaCarga]));
    adicionarVarianteCarro(catalogo, partidaNoCarro(catalogo[guiaMotorDePartida]));
}

}  // namespace nucleo
