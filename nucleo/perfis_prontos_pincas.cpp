/*
 * Appends the profiles that measure current with a clamp. The clamp turns amperes into millivolts,
 * and canalPinca receives that sensitivity, so the value in each call must match the range
 * selected on the clamp and named in the warning. Some profiles add a voltage beside the current,
 * such as the battery or the injector command, to relate cause and effect. Slow events use
 * janelaLenta or long windows, and switching events use short ones with a trigger.
 */
#include "nucleo/perfis_prontos_modelos.h"
#include "nucleo/tipo_analise.h"

namespace nucleo::prontos {

// The sensitivity scales the whole reading. A clamp set to 10 mV/A but declared as 1 mV/A shows
// 600 A where 60 A flow, so change the warning and the canalPinca argument together.
void escreverPincas(std::vector<Perfil>& lista) {
    {
        Perfil& p = novoPronto(lista, "Compressão relativa (pinça)");
        p.aviso = "Pinça CC-650 em 650 A (1 mV/A) no cabo da bateria. Impeça o motor de pegar "
                  "(bomba desligada) e dê partida por 4 s. Confira o motor e a ordem de ignição "
                  "no painel. Com a sonda na bobina ou no cabo de vela do cilindro 1 no outro "
                  "canal, cada compressão ganha o número do cilindro.";
        p.categoria = "Pinça de corrente";
        p.analise.tipo = analiseCompressao;
        p.analise.a = 2;
        // The firing order turns a position in the sequence into a cylinder number. With cylinder
        // 1 as the start, the third compression after it counts as cylinder 4 and the one after
        // that as cylinder 2.
        p.analise.motor.ordem = {1, 3, 4, 2};
        // Points to slot 3, the cylinder 1 spark filled in below. Without a signal there, the
        // compressions can be compared with one another but not tied to a cylinder.
        p.analise.sinc = 3;
        // Four seconds match the cranking time that the warning asks for, so the whole attempt
        // fits on one screen.
        janelaLenta(p, 4);
        // At 1 mV/A even 400 A give just 0.4 V at the input.
        p.canais[2] = canalPinca("Corrente de partida", 5, 16, 1);
        p.canais[3] = canalTensao("Faísca do cilindro 1", 6, 127, 0, 10, 0, 0);
    }
    {
        Perfil& p = novoPronto(lista, "Corrente da bobina (pinça)");
        p.aviso = "Bobina conectada: só a pinça no fio de 12 V ou de comando. Não ligue a ponta "
                  "de prova no comando com a bobina ligada (passa de 300 V). CC-65 em 20 A "
                  "(100 mV/A).";
        p.categoria = "Pinça de corrente";
        p.analise.tipo = analisePicos;
        p.analise.a = 3;
        p.analise.c = 3;
        p.disparo_canal = 3;
        p.disparo_nivel_v = 2;
        p.canais[1] = sensorVirabrequim();
        // 100 mV/A makes a few amperes easy to see: 5 A give 0.5 V. The coil can stay connected
        // because the clamp does not touch the circuit.
        p.canais[3] = canalPinca("Corrente da bobina", 6, 16, 100);
    }
    {
        Perfil& p = novoPronto(lista, "Corrente da bomba (pinça)");
        p.aviso = "Pinça CC-65 em 20 A (100 mV/A) no fio da bomba. Cada ondinha é um segmento do "
                  "motor: todas devem ser parecidas. Uma falhando a cada volta indica escova ou "
                  "coletor gasto.";
        p.categoria = "Pinça de corrente";
        p.analise.tipo = analiseFrequencia;
        p.analise.a = 2;
        p.time_div = 18;
        // The trigger is moved to slot 2 because this profile fills no other slot.
        p.disparo_canal = 2;
        p.disparo_nivel_v = 2;
        p.canais[2] = canalPinca("Corrente da bomba", 6, 16, 100);
    }
    {
        Perfil& p = novoPronto(lista, "Corrente do alternador (pinça)");
        p.aviso = "Pinça CC-650 em 60 A (10 mV/A) no cabo de saída do alternador, com faróis e "
                  "ventilação ligados. A ondulação deve ser regular.";
        p.categoria = "Pinça de corrente";
        p.analise.tipo = analiseOndulacao;
        p.analise.a = 3;
        p.time_div = 18;
        p.janela_s = 0.02;
        p.disparo_modo = 0;
        // The battery voltage gives the context for the current: a high current with the voltage
        // inside the band is normal charging with the loads on.
        p.canais[2] = canalTensao("Tensão da bateria", 6, 16, 0, 10, 12.4, 14.9);
        p.canais[3] = canalPinca("Corrente de carga", 6, 64, 10);
    }
    {
        Perfil& p = novoPronto(lista, "Corrente do bico (pinça)");
        p.aviso = "Pinça CC-65 na faixa de 20 A (100 mV/A), zerada antes de abraçar o fio. A "
                  "corrente sobe em rampa; um pequeno degrau na subida é a agulha abrindo.";
        p.categoria = "Pinça de corrente";
        p.analise.tipo = analisePicos;
        p.analise.a = 3;
        p.janela_s = 0.01;
        // With a 10 ms window, 0.2 leaves 2 ms before the trigger, so the foot of the ramp is on
        // screen and not only the part above the trigger level.
        p.pre_disparo = 0.2;
        p.disparo_canal = 3;
        p.disparo_nivel_v = 0.5;
        p.canais[2] = canalTensao("Bico, comando", 7, 32, 0, 20, 0, 0);
        // A finer scale step than in the coil profile, since the small notch made by the needle
        // has to stand out on the ramp.
        p.canais[3] = canalPinca("Corrente do bico", 3, 32, 100);
    }
    {
        Perfil& p = novoPronto(lista, "Motor de partida (pinça)");
        p.aviso = "Pinça CC-650 em 60 A (10 mV/A) no cabo do motor de partida. Impeça o motor de "
                  "pegar (bomba desligada) e dê partida por 4 a 6 s. Cada onda é uma compressão; "
                  "de perto, cada ondinha é uma lâmina do induzido. Use o teste guiado Motor de "
                  "partida para medir.";
        p.categoria = "Pinça de corrente";
        p.time_div = 17;
        p.janela_s = 1;
        p.pre_disparo = 0.5;
        p.disparo_modo = 0;
        p.canais[0] = sensorVirabrequim();
        // At 10 mV/A the top of the 60 A range gives 0.6 V. The car profile below changes to 1
        // mV/A, where 650 A give 0.65 V: a similar voltage for about ten times the current.
        p.canais[1] = canalPinca("Corrente de partida", 6, 16, 10);
        p.canais[2] = semTolerancia(canalTensao("Bateria", 6, 16, 0, 10, 5, 14.9));
        p.canais[3] = canalTensao("Terra do motor", 4, 32, 0, 10, 0, 0);
    }
    {
        Perfil& p = novoPronto(lista, "Motor de partida, carro (pinça)");
        p.aviso = "Pinça CC-650 em 650 A (1 mV/A) no cabo do motor de partida. Impeça o motor de "
                  "pegar (fusível ou relé da bomba) e dê partida por 4 a 6 s. Cada onda é uma "
                  "compressão; de perto, cada ondinha é uma lâmina do induzido. Use o teste "
                  "guiado Motor de partida (carro) para medir.";
        p.categoria = "Pinça de corrente";
        p.time_div = 17;
        p.janela_s = 1;
        p.pre_disparo = 0.5;
        p.disparo_modo = 0;
        p.canais[0] = sensorVirabrequim();
        // The scale step is finer than in the 60 A profile because each ampere gives a tenth of
        // the voltage. The other three channels are the same in both profiles.
        p.canais[1] = canalPinca("Corrente de partida", 4, 16, 1);
        p.canais[2] = semTolerancia(canalTensao("Bateria", 6, 16, 0, 10, 5, 14.9));
        p.canais[3] = canalTensao("Terra do motor", 4, 32, 0, 10, 0, 0);
    }
    {
        Perfil& p = novoPronto(lista, "Velas aquecedoras (pinça)");
        p.aviso = "Diesel. Pinça CC-650 em 60 A (10 mV/A), uma vela de cada vez. A corrente "
                  "começa alta e cai conforme a vela aquece; compare as velas entre si.";
        p.categoria = "Pinça de corrente";
        // The current falls slowly as the plug heats, so 20 s are needed to see both the high
        // start and the settled value.
        janelaLenta(p, 20);
        p.canais[2] = canalPinca("Corrente da vela", 6, 16, 10);
    }
}

}  // namespace nucleo::prontos
