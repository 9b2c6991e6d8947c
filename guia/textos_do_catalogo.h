/*
 * Holds the shared wording of the guide catalog as compile-time constants: channel indices, safety
 * checklist items, wiring tips and probe locations. There is no logic here; editing one constant
 * changes the text in every entry that uses it. Checklist items and probe locations are written
 * without a final period, while tips are full sentences that end with one.
 */
#pragma once

// Textos do catálogo que mais de uma entrada usa, cada um escrito uma vez. Só as partes
// da montagem do catálogo incluem este arquivo.
namespace nucleo::textosDoCatalogo {

// Os canais do catálogo: CH1..CH4.
inline constexpr int ch1 = 0, ch2 = 1, ch3 = 2, ch4 = 3;

// Itens da lista de segurança.
inline constexpr const char* ventilado = "Local ventilado e sem cheiro de gasolina. O motor pode pegar";
// Singular form, for a test on one cylinder; the next constant is the plural. A catalog entry must
// choose the one that fits its test.
inline constexpr const char* velaInstalada = "Vela instalada, fechando o cilindro";
inline constexpr const char* velasInstaladas = "Velas instaladas, fechando os cilindros";
// Covers both motorcycles and cars. The next constant is for cars only, where the gearbox may also
// be in P.
inline constexpr const char* pontoMorto =
    "Veículo em ponto morto e firme: moto no cavalete, carro com freio de mão e calços";
inline constexpr const char* pontoMortoCarro = "Câmbio em ponto morto ou P, freio de mão puxado e rodas calçadas";
inline constexpr const char* notebook = "Notebook fora da tomada e carregador do veículo desligado";
inline constexpr const char* umaGarra =
    "Uma garra só, no polo negativo da bateria. As outras pontas ficam sem garra";
inline constexpr const char* pontasX10 = "Chave das pontas em x10";
// Adjacent literals are joined with nothing between them, so the space before the closing quote is
// needed to keep the words apart.
inline constexpr const char* tanqueLonge =
    "Tanque longe do veículo, mangueira tampada, local ventilado e sem cheiro de gasolina. Se o tanque não "
    "sai, NÃO faça este teste";
inline constexpr const char* bicoSolto = "Bico DESCONECTADO";
// The unplugged coil goes together with resistorDaBobina below, which puts a resistor on the
// harness in the coil's place.
inline constexpr const char* bobinaSolta =
    "Bobina DESCONECTADA. Com ela ligada, o pico pode passar de 300 V e queimar o aparelho";
inline constexpr const char* chicoteConferido =
    "Chicote conferido com multímetro: fios de 12 V e de comando sem curto com o terra";
// Types A and B differ in the internal module. The tip tipoDaBobina tells how to find out which
// one is on the bench, and its wording must agree with these two items.
inline constexpr const char* bobinaTipoA =
    "Bobina conferida como tipo A (sem módulo interno), com os fios de 12 V, terra e comando identificados";
inline constexpr const char* bobinaTipoB =
    "Bobina conferida como tipo B (com módulo interno), com os fios de 12 V, terra e comando identificados";
inline constexpr const char* bateriaCarregada =
    "Bateria carregada, com 12,4 V ou mais parada. Fraca, a rotação cai e o teste fica menos claro";
inline constexpr const char* longeDasCorreias =
    "Mãos, roupas e fios longe das correias e da ventoinha, que pode ligar sozinha";
inline constexpr const char* carroComum = "Carro comum, NÃO híbrido nem elétrico";
inline constexpr const char* arLivreMotorLigado =
    "Ao ar livre: o motor vai funcionar, e o gás do escapamento mata em local fechado";
inline constexpr const char* motorAquecido = "Motor já aquecido e agora DESLIGADO";
inline constexpr const char* bateriaPresa =
    "A bateria não será solta com o motor ligado: isso pode queimar a central";
inline constexpr const char* arLivreCombustivel =
    "Ao ar livre ou em local ventilado, sem vazamento nem cheiro de combustível";
// Removing the fuse or relay leaves fuel in the line, which is why the text asks for one cranking
// before the test.
inline constexpr const char* semPoderPegar =
    "Motor SEM PODER PEGAR: fusível ou relé da bomba de combustível retirado. Dê uma partida antes, até ele "
    "parar de tentar pegar";
inline constexpr const char* diesel =
    "Diesel: só com o jeito de cortar a injeção que o manual do motor manda. Na dúvida, não faça";

// Dicas de ligação.
inline constexpr const char* ligarDesligado = "Com a chave desligada, faça todas as ligações.";
inline constexpr const char* resistorDoBico =
    "Bico: resistor de 47 ohms, 5 W, entre os dois pinos do conector, no chicote.";
inline constexpr const char* pinoDoBico = "No bico, o pino com 12 V é a alimentação. O outro é o comando.";
// Current flows through the resistor only while the command wire is pulled low, so heat with the
// engine stopped means the command is being held on.
inline constexpr const char* isolarTudo =
    "Isole tudo, sem encostar em metal. Se o resistor esquentar com o motor parado, desligue a chave.";
inline constexpr const char* resistorDaBobina =
    "Bobina: resistor de 47 ohms, 5 W, entre 12 V e comando, no chicote. Nunca no pino de terra.";
inline constexpr const char* tipoDaBobina =
    "Como saber o tipo, com multímetro na bobina solta: só um par de pinos com cerca de 0,3 a 4 ohms indica "
    "tipo A. Nenhum par baixo indica tipo B ou primário aberto. Na dúvida, não ligue.";
// Applies to entries that put the second probe on CH4.
inline constexpr const char* segundaPonta =
    "Sem a segunda ponta, aperte a tecla 4 na próxima etapa para desligar o CH4.";
inline constexpr const char* esperar30s = "Deixe a chave desligada por 30 s antes de começar.";

// Pontos, garra e perfis.
inline constexpr const char* sinalDoVirabrequim =
    "Fio de sinal do sensor de virabrequim, com o sensor ligado. Confirma que o motor girou";
inline constexpr const char* comandoDoBico = "Pino de comando do bico, no chicote";
inline constexpr const char* comandoDaBobina = "Pino de comando da bobina, no chicote";
inline constexpr const char* poloPositivo = "Polo positivo da bateria";
inline constexpr const char* terraDoMotor = "Metal do motor, limpo e sem tinta. Mostra a perda no cabo de terra";
// A fragment, not a sentence: the wiring screen places the clamp location after "no " and adds the
// period itself, so it starts in lower case.
inline constexpr const char* garraNoNegativo = "polo negativo da bateria";

}  // namespace nucleo::textosDoCatalogo
