/*
 * Appends the engine sensor profiles. Signals that change with a position, a pressure or a
 * temperature use a slow window without trigger, because what matters is the shape over seconds.
 * Signals that carry their value in a frequency or in teeth use short windows and a trigger near
 * the middle of their swing. Sensors that swing around zero get a low trigger level and a centred
 * zero position.
 */
#include "nucleo/perfis_prontos_modelos.h"
#include "nucleo/tipo_analise.h"

namespace nucleo::prontos {

// Fields that a block does not set keep the values given by novoPronto, so a change to that
// default reaches every profile here that does not override it. The crankshaft profiles, for
// example, rely on it for the trigger channel.
void escreverSensores(std::vector<Perfil>& lista) {
    {
        Perfil& p = novoPronto(lista, "Borboleta (TPS)");
        p.aviso = "Chave ligada e motor parado. Abra a borboleta devagar até o fim e volte: o "
                  "sinal deve subir e descer liso, sem quedas.";
        p.categoria = "Sensores";
        p.analise.tipo = analiseLinear;
        // Three seconds give time for one slow opening and closing. No trigger is set because a
        // brief drop can come at any point of the movement.
        janelaLenta(p, 3);
        p.canais[1] = canalSensor5V("TPS, sinal");
    }
    {
        Perfil& p = novoPronto(lista, "Borboleta motorizada (2 trilhas)");
        p.aviso = "Chave ligada e motor parado. Pise no pedal devagar: a borboleta acompanha e "
                  "as duas trilhas devem andar juntas.";
        p.categoria = "Sensores";
        p.analise.tipo = analiseDuasTrilhas;
        janelaLenta(p, 4);
        // Both tracks use the same sensor channel, so they share one scale and can be compared
        // point by point. Tracks that move apart are then a fault of the signal and not of the
        // settings.
        p.canais[1] = canalSensor5V("Borboleta, trilha 1");
        p.canais[2] = canalSensor5V("Borboleta, trilha 2");
    }
    {
        Perfil& p = novoPronto(lista, "MAF analógico");
        p.aviso = "Motor ligado. Cerca de 1 V em marcha lenta e até perto de 4,5 V acelerando "
                  "forte. Ao soltar, deve cair rápido.";
        p.categoria = "Sensores";
        p.analise.tipo = analiseLinear;
        janelaLenta(p, 3);
        p.canais[1] = canalSensor5V("MAF, sinal");
    }
    {
        Perfil& p = novoPronto(lista, "MAF digital (frequência)");
        p.aviso = "Motor ligado. A frequência sobe com o ar: centenas de Hz a alguns kHz, "
                  "conforme o tipo. Acelere e veja se acompanha.";
        p.categoria = "Sensores";
        p.analise.tipo = analiseFrequencia;
        // At 1 kHz, 5 ms show five cycles; at 200 Hz they show just one.
        p.janela_s = 0.005;
        // Half of a 5 V square wave, far from both levels, so noise on the high or low part does
        // not move the trigger point.
        p.disparo_nivel_v = 2.5;
        p.canais[1] = canalTensao("MAF, sinal", 5, 32, 0, 10, -0.5, 5.6);
    }
    {
        Perfil& p = novoPronto(lista, "MAP analógico");
        p.aviso = "Motor ligado. Em marcha lenta, cerca de 1 a 1,5 V; acelerando forte, sobe "
                  "para perto de 4,5 V. Em motor de um cilindro, pulsa a cada admissão.";
        p.categoria = "Sensores";
        p.analise.tipo = analiseLinear;
        janelaLenta(p, 3);
        p.canais[1] = canalSensor5V("MAP, sinal");
    }
    {
        Perfil& p = novoPronto(lista, "MAP digital (frequência)");
        p.aviso = "Chave ligada. A frequência muda com a pressão: compare com o motor parado e "
                  "ligado.";
        p.categoria = "Sensores";
        p.analise.tipo = analiseFrequencia;
        // Four times longer than in the MAF profile, for lower frequencies: 100 Hz still gives two
        // full cycles.
        p.janela_s = 0.02;
        p.disparo_nivel_v = 2.5;
        p.canais[1] = canalTensao("MAP, sinal", 5, 32, 0, 10, -0.5, 5.6);
    }
    {
        Perfil& p = novoPronto(lista, "Pedal do acelerador (2 trilhas)");
        p.aviso = "Chave ligada e motor parado. Pise devagar até o fim e solte: as duas trilhas "
                  "devem andar juntas.";
        p.categoria = "Sensores";
        p.analise.tipo = analiseDuasTrilhas;
        janelaLenta(p, 4);
        p.canais[1] = canalSensor5V("Pedal, trilha 1");
        p.canais[2] = canalSensor5V("Pedal, trilha 2");
    }
    {
        Perfil& p = novoPronto(lista, "Rotação + fase (comando)");
        p.aviso = "Motor ligado ou na partida. A fase pulsa uma vez a cada duas voltas e deve "
                  "cair sempre no mesmo dente depois da falha.";
        p.categoria = "Sensores";
        p.analise.tipo = analiseFrequencia;
        p.analise.a = 2;
        p.time_div = 18;
        // The phase pulses once every two turns. At 800 rpm a turn takes 75 ms, so two take 150 ms
        // and at least one pulse fits in 0.2 s. A shorter window could show the teeth without any
        // phase pulse.
        p.janela_s = 0.2;
        p.disparo_nivel_v = 2.5;
        p.disparo_subida = false;
        p.canais[1] = sensorVirabrequim();
        // The upper limit of 14.9 V accepts sensors that switch at battery level as well as those
        // that switch at 5 V.
        p.canais[2] = canalTensao("Fase (comando)", 6, 16, 0, 10, -0.5, 14.9);
    }
    {
        Perfil& p = novoPronto(lista, "Sensor de detonação");
        p.aviso = "Motor parado: bata de leve no bloco perto do sensor. Cada batida deve dar uma "
                  "onda alternada.";
        p.categoria = "Sensores";
        p.analise.tipo = analiseDetonacao;
        p.janela_s = 0.01;
        // 0.2 of a 10 ms window keeps 2 ms before the knock, which shows how quiet the line was
        // before the hit.
        p.pre_disparo = 0.2;
        p.disparo_modo = 2;
        p.disparo_nivel_v = 0.2;
        p.canais[1] = canalTensao("Detonação", 4, 127, 1, 10, 0, 0);
    }
    {
        Perfil& p = novoPronto(lista, "Sensor de etanol (flex)");
        p.aviso = "Chave ligada. 50 Hz = gasolina pura, 150 Hz = etanol puro. A maioria dos flex "
                  "brasileiros não tem este sensor: calcula pelo sinal da lambda.";
        p.categoria = "Sensores";
        p.analise.tipo = analiseEtanol;
        p.time_div = 19;
        // The trigger at half of 5 V only steadies the picture; the ethanol content is in the
        // frequency. From 50 to 150 Hz the period goes from 20 ms to about 6.7 ms.
        p.disparo_nivel_v = 2.5;
        p.canais[1] = canalTensao("Etanol, sinal", 5, 32, 0, 10, -0.5, 5.6);
    }
    {
        Perfil& p = novoPronto(lista, "Sensor de rotação, dois fios");
        p.analise.tipo = analiseFrequencia;
        p.disparo_nivel_v = 0.3;
        // The two wires carry opposite halves of the same wave, so subtracting them adds the
        // signal and cancels what is common to both: 0.4 V and -0.4 V give 0.8 V.
        p.diferenca.ligado = true;
        p.diferenca.a = 1;
        p.diferenca.b = 2;
        p.canais[1] = canalTensao("Sensor, fio 1", 6, 127, 1, 10, 0, 0);
        p.canais[2] = canalTensao("Sensor, fio 2", 6, 127, 1, 10, 0, 0);
    }
    {
        Perfil& p = novoPronto(lista, "Sonda lambda (zircônia)");
        p.aviso = "Motor quente, a uns 2.000 rpm. O sinal deve trocar entre 0,1 e 0,9 V, várias "
                  "vezes por segundo.";
        p.categoria = "Sensores";
        p.analise.tipo = analiseLambda;
        // With several changes per second, 10 s gather dozens of them, enough to tell a steady
        // sensor from one that is slow only at times.
        janelaLenta(p, 10);
        // The signal stays under 1 V, so this channel uses a much finer scale step than the 5 V
        // sensors and a band of 0 to 1 V.
        p.canais[1] = canalTensao("Lambda, sinal", 3, 32, 0, 10, 0, 1);
    }
    {
        Perfil& p = novoPronto(lista, "Temperatura (água ou ar)");
        p.aviso = "Frio: 3 a 4 V. Quente: 0,5 a 1 V. Deve mudar devagar, sem saltos. Mexa no "
                  "chicote para achar mau contato.";
        p.categoria = "Sensores";
        p.analise.tipo = analiseLinear;
        janelaLenta(p, 10);
        p.canais[1] = canalSensor5V("Temperatura, sinal");
    }
    {
        Perfil& p = novoPronto(lista, "Virabrequim");
        p.disparo_nivel_v = 2.5;
        // The same level and edge as in the rotation and phase profile, so the crankshaft signal
        // is locked in the same way in both. Here a minimum pulse of 45 µs is asked for as well.
        p.disparo_subida = false;
        p.pulso_minimo_s = 0.000045;
        p.canais[1] = sensorVirabrequim();
    }
}

}  // namespace nucleo::prontos
