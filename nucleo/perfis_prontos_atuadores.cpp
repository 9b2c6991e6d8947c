/*
 * Appends the ready-made actuator and diesel profiles to a list owned by the caller. Both
 * functions work in the same way: each block asks novoPronto for a new default profile and then
 * overwrites just the fields that its measurement needs. Signals go into fixed slots 0 to 3, and
 * the trigger names its source by the same slot number, so a signal and its disparo_canal must
 * move together. Warnings carry the conditions that the settings assume, above all the probe
 * attenuation, which has to agree with the factor given to the channel.
 */
#include "nucleo/perfis_prontos_modelos.h"
#include "nucleo/tipo_analise.h"

namespace nucleo::prontos {

// Every profile has its own braces because p refers to an element inside the vector. The next
// novoPronto can make the vector grow and move its elements, which would leave an older reference
// dangling. Keep each p inside its block and finish writing it before the next profile is added.
void escreverAtuadores(std::vector<Perfil>& lista) {
    {
        Perfil& p = novoPronto(lista, "Aquecedor da sonda lambda");
        p.aviso = "Motor ligado, no fio de comando do aquecedor (o que vai para a central). Com "
                  "o motor frio, fica mais tempo ligado.";
        p.categoria = "Atuadores";
        p.analise.tipo = analisePwm;
        janelaLenta(p, 1);
        p.canais[1] = canalComando("Comando do aquecedor");
    }
    {
        Perfil& p = novoPronto(lista, "Bico + bobina (tipo A)");
        // juntar receives complete pieces, and the second one starts with its own space, so the
        // sentences do not run together. A new piece needs the same care with spaces.
        p.aviso = juntar({kBobinaDesconectada, kComResistor});
        p.disparo_canal = 2;
        // The command rests near 12 V and is pulled down to 0 V, so a falling edge at 6 V sits
        // halfway and leaves the same margin on both sides.
        p.disparo_nivel_v = 6;
        p.disparo_subida = false;
        p.pulso_minimo_s = 0.000045;
        // 720 degrees are two turns of the crankshaft, one full four-stroke cycle. Split into 8
        // parts, each part covers 720 / 8 = 90 degrees. The phase comes from slot 2, the injector,
        // so that slot must stay filled.
        p.graus.ciclo = 720;
        p.graus.partes = 8;
        p.graus.canal_fase = 2;
        p.canais[1] = sensorVirabrequim();
        p.canais[2] = comandoBico();
        p.canais[3] = comandoBobinaA();
    }
    {
        Perfil& p = novoPronto(lista, "Bico em funcionamento (atenuador)");
        p.aviso = "Bico conectado e motor funcionando. Atenuador 20:1 com ponta em x1 (x20). Ao "
                  "fechar, o pico passa de 50 V.";
        p.categoria = "Atuadores";
        p.analise.tipo = analisePicos;
        p.analise.a = 2;
        // At 3,000 rpm one turn takes 20 ms, so this window shows about one turn of the crankshaft
        // signal beside the injector pulse.
        p.janela_s = 0.02;
        p.disparo_canal = 2;
        p.disparo_nivel_v = 6;
        p.disparo_subida = false;
        p.pulso_minimo_s = 0.000045;
        p.canais[1] = sensorVirabrequim();
        // The factor 20 matches the 20:1 attenuator with the probe at x1. The upper limit of 90 V
        // leaves room for the closing peak, which the warning places above 50 V.
        p.canais[2] = canalTensao("Bico, comando", 7, 32, 0, 20, -2, 90);
    }
    {
        Perfil& p = novoPronto(lista, "Bico injetor");
        p.aviso = "Bico desconectado, com resistor de 47 ohms no chicote.";
        p.disparo_canal = 2;
        p.disparo_nivel_v = 6;
        p.disparo_subida = false;
        p.pulso_minimo_s = 0.000045;
        p.canais[1] = sensorVirabrequim();
        p.canais[2] = comandoBico();
    }
    {
        Perfil& p = novoPronto(lista, "Bico: fechamento da agulha (atenuador)");
        p.aviso = "Bico conectado, bomba pressurizando, bobina desligada. Atenuador 20:1 com "
                  "ponta em x1 (x20) no fio de comando. 4 V/div com o 0 V embaixo: o calombo "
                  "pode ficar perto de 16 V. Dê partidas curtas: a análise junta todos os pulsos "
                  "da tela e procura o calombo do fechamento.";
        p.categoria = "Atuadores";
        p.analise.tipo = analiseAgulha;
        // One second gathers many pulses from a short cranking, which the analysis needs because
        // it works on all the pulses on screen and not on a single one.
        p.janela_s = 1;
        p.pre_disparo = 0.1;
        // 14 V lies above the resting level of a 12 V supply during cranking, so the trigger waits
        // for the peak at switch-off and not for the line at rest.
        p.disparo_nivel_v = 14;
        // Scale step 6 with factor 20 is the 4 V/div quoted in the warning. A bump near 16 V then
        // stands four divisions above zero, and the low zero position leaves the height of the
        // screen free for it.
        p.canais[1] = canalTensao("Bico, comando", 6, 10, 0, 20, 0, 0);
    }
    {
        Perfil& p = novoPronto(lista, "Bobina tipo A (12 V para 0 V)");
        p.aviso = juntar({kBobinaDesconectada, kComResistor});
        p.disparo_canal = 3;
        p.disparo_nivel_v = 6;
        p.disparo_subida = false;
        p.pulso_minimo_s = 0.000045;
        p.canais[1] = sensorVirabrequim();
        p.canais[3] = comandoBobinaA();
    }
    {
        Perfil& p = novoPronto(lista, "Bobina tipo B (0 V para 5 V)");
        p.aviso = juntar({kBobinaDesconectada, kSemResistor});
        p.disparo_canal = 3;
        // This coil is commanded from 0 V up to 5 V, so the level is 2 V and not the 6 V of the
        // type A coil, which a 5 V command would never reach. The edge is left at the profile
        // default, while type A asks for the falling one.
        p.disparo_nivel_v = 2;
        p.pulso_minimo_s = 0.000045;
        p.canais[1] = sensorVirabrequim();
        p.canais[3] = comandoBobinaB();
    }
    {
        Perfil& p = novoPronto(lista, "Bomba de combustível");
        p.aviso = "Tanque fora do veículo, sem cheiro de gasolina. Medir no chicote, com "
                  "resistor.";
        p.time_div = 19;
        p.janela_s = 5;
        p.pre_disparo = 0.1;
        p.disparo_canal = 2;
        p.disparo_nivel_v = 6;
        p.canais[2] = comandoBico();
        // The injector channel is reused for its settings. The rename has to follow the
        // assignment, because assigning comandoBico() replaces the whole channel, name included.
        p.canais[2].nome = "Bomba";
    }
    {
        Perfil& p = novoPronto(lista, "Bomba, no fusível (carro)");
        p.aviso = "Nada é aberto nem desconectado: medir no alto do fusível, sem resistor. Não "
                  "fazer em híbrido ou elétrico.";
        p.time_div = 19;
        p.janela_s = 5;
        p.pre_disparo = 0.1;
        p.disparo_canal = 2;
        p.disparo_nivel_v = 6;
        p.canais[2] = comandoBico();
        p.canais[2].nome = "Bomba, no fusível";
    }
    {
        Perfil& p = novoPronto(lista, "Primário da bobina (atenuador x200)");
        p.aviso = "PERIGO: com a bobina ligada, o comando passa de 300 V. Atenuador 20:1 com "
                  "ponta em x10 (x200), garra presa antes da partida; não toque nos fios. Comece "
                  "em 100 V/div; para ver melhor a linha de queima, 40 V/div.";
        p.categoria = "Atuadores";
        p.analise.tipo = analiseIgnicao;
        p.analise.a = 3;
        p.analise.c = 3;
        p.janela_s = 0.01;
        p.pre_disparo = 0.3;
        p.disparo_canal = 3;
        p.disparo_nivel_v = 100;
        // The factor 200 is 20:1 times the x10 probe. Step 7 gives the 100 V/div of the warning;
        // one step down, 6, gives its 40 V/div. If the probe is left at x1, the readings come out
        // ten times too small.
        p.canais[3] = canalTensao("Primário da bobina", 7, 10, 0, 200, -20, 500);
    }
    {
        Perfil& p = novoPronto(lista, "Válvula PWM (cânister, EGR, variador)");
        // The first piece ends with a space because kAltaTensao does not begin with one.
        p.aviso = juntar({"Motor ligado e válvula conectada. A central liga a válvula para o "
                          "terra: o tempo em baixo é o tempo ligado. ",
                          kAltaTensao});
        p.categoria = "Atuadores";
        p.analise.tipo = analisePwm;
        p.time_div = 19;
        p.disparo_nivel_v = 6;
        // The control unit switches the valve to ground, so the falling edge is the moment it
        // turns on, and the trace starts with the on time.
        p.disparo_subida = false;
        p.canais[1] = canalComando("Comando da válvula");
    }
}

// The injector profiles look for a boost voltage well above the battery, while the rail and turbo
// profiles show a 0 to 5 V sensor, alone or beside the command that moves it.
void escreverDiesel(std::vector<Perfil>& lista) {
    {
        Perfil& p = novoPronto(lista, "Bico diesel piezo (atenuador x200)");
        p.aviso = "PERIGO: o bico piezo recebe até 200 V. Atenuador 20:1 com ponta em x10 "
                  "(x200), garra presa antes de ligar o motor. Não toque nos fios com o motor "
                  "ligado.";
        p.categoria = "Diesel";
        p.analise.tipo = analisePicos;
        p.analise.a = 2;
        p.janela_s = 0.005;
        p.pre_disparo = 0.2;
        p.disparo_canal = 2;
        // 60 V is far above battery level, so only the boost of the piezo injector can start the
        // trace. With 200 V expected, the level is crossed early in the rise.
        p.disparo_nivel_v = 60;
        p.canais[2] = canalTensao("Bico piezo", 6, 64, 0, 200, -10, 220);
    }
    {
        Perfil& p = novoPronto(lista, "Bico diesel solenoide (atenuador)");
        p.aviso = "PERIGO: a central aplica de 50 a 90 V no bico. Atenuador 20:1 com ponta em x1 "
                  "(x20), garra presa antes de ligar o motor.";
        p.categoria = "Diesel";
        p.analise.tipo = analisePicos;
        p.analise.a = 2;
        p.janela_s = 0.005;
        p.pre_disparo = 0.2;
        p.disparo_canal = 2;
        // 30 V falls between a 12 V battery and the 50 V at which the boost starts, so neither the
        // supply nor a weak boost is mistaken for the other.
        p.disparo_nivel_v = 30;
        p.canais[2] = canalTensao("Bico diesel", 8, 32, 0, 20, -5, 120);
    }
    {
        Perfil& p = novoPronto(lista, "Pressão do rail (diesel)");
        p.aviso = "Motor ligado: cerca de 1 V em marcha lenta, subindo ao acelerar. Ao desligar, "
                  "deve baixar devagar: cair de uma vez para 0,5 V indica vazamento (bico, "
                  "válvula ou bomba).";
        p.categoria = "Diesel";
        p.analise.tipo = analiseLinear;
        janelaLenta(p, 10);
        p.canais[1] = canalSensor5V("Pressão do rail");
    }
    {
        Perfil& p = novoPronto(lista, "Turbo: pressão e atuador");
        p.aviso = "Motor ligado. Acelere: o comando da válvula do turbo muda e a pressão deve "
                  "acompanhar, sem atraso grande.";
        p.categoria = "Diesel";
        p.analise.tipo = analisePwm;
        p.analise.a = 2;
        p.time_div = 19;
        // The trigger follows the command in slot 2 because it has sharp edges. The pressure in
        // slot 1 changes slowly and would not hold the picture still.
        p.disparo_canal = 2;
        p.disparo_nivel_v = 6;
        p.disparo_subida = false;
        p.canais[1] = canalSensor5V("Pressão do turbo");
        p.canais[2] = canalComando("Comando do atuador");
    }
    {
        Perfil& p = novoPronto(lista, "Válvula reguladora do rail (diesel)");
        p.aviso = "Motor ligado. Compare o comando da válvula com a pressão: ao acelerar, a "
                  "pressão deve seguir a mudança do comando.";
        p.categoria = "Diesel";
        p.analise.tipo = analisePwm;
        p.analise.a = 2;
        p.time_div = 19;
        // As in the turbo profile, the picture is locked to the command, so a change in its on
        // time can be compared directly with the pressure.
        p.disparo_canal = 2;
        p.disparo_nivel_v = 6;
        p.disparo_subida = false;
        p.canais[1] = canalSensor5V("Pressão do rail");
        p.canais[2] = canalComando("Comando da válvula");
    }
}

}  // namespace nucleo::prontos
