/*
 * Appends the profiles for serial lines, the CAN bus and wheel speed sensors. On the single-wire
 * lines the idle level is near battery voltage and data pulls it down, so the trigger takes the
 * falling edge. CAN uses two wires that move apart, and its profile also turns on the difference
 * between them. Window lengths follow the speed of each signal, from 0.2 ms for CAN to 0.2 s for
 * the K line.
 */
#include "nucleo/perfis_prontos_modelos.h"
#include "nucleo/tipo_analise.h"

namespace nucleo::prontos {

void escreverRedes(std::vector<Perfil>& lista) {
    {
        Perfil& p = novoPronto(lista, "Linha K (ISO 9141 / KWP2000)");
        p.aviso = "Ponta no fio K (pino 7 do conector OBD), garra no negativo da bateria, chave "
                  "ligada e o scanner conversando. Parado, o fio fica perto da tensão da bateria; "
                  "cada byte puxa para perto de 0 V. A central só fala quando o scanner "
                  "pergunta.";
        p.categoria = "Rede e ABS";
        p.analise.tipo = analiseLinhaK;
        p.time_div = 17;
        p.janela_s = 0.2;
        p.pre_disparo = 0.1;
        // 6 V is half of a 12 V idle level. The falling edge catches the first low bit after
        // silence, and so the start of a message.
        p.disparo_nivel_v = 6;
        p.disparo_subida = false;
        p.canais[1] = canalTensao("Linha K", 6, 16, 0, 10, -0.5, 15);
    }
    {
        Perfil& p = novoPronto(lista, "Mitsubishi MUT-II");
        p.aviso = "Ponta no fio K (pino 7 do conector), garra no negativo da bateria, chave "
                  "ligada. A central só responde com o pino 1 do conector aterrado e depois do "
                  "init de 5 baud do scanner (2 s em baixo). Depois, um byte de pedido e um de "
                  "resposta, a 15625 baud.";
        p.categoria = "Rede e ABS";
        p.analise.tipo = analiseMut;
        p.time_div = 17;
        // The 2 s init does not fit here; the window is for the exchange that follows. At 15625
        // baud one bit lasts 64 µs, so a byte with start and stop bits takes 640 µs and 0.1 s has
        // room for many request and reply pairs.
        p.janela_s = 0.1;
        p.pre_disparo = 0.1;
        p.disparo_nivel_v = 6;
        p.disparo_subida = false;
        p.canais[1] = canalTensao("Linha K (MUT)", 6, 16, 0, 10, -0.5, 15);
    }
    {
        Perfil& p = novoPronto(lista, "Rede CAN");
        p.aviso = "Chave ligada. Parados, os dois fios ficam em 2,5 V; com mensagem, CAN-H sobe "
                  "para 3,5 V e CAN-L desce para 1,5 V.";
        p.categoria = "Rede e ABS";
        p.analise.tipo = analiseCan;
        p.time_div = 15;
        // 200 µs look short but hold many bits: at 500 kbit/s each bit lasts 2 µs, so 100 fit.
        p.janela_s = 0.0002;
        // The value is a share of the window and not seconds: 0.1 of 200 µs puts 20 µs before the
        // trigger.
        p.pre_disparo = 0.1;
        // Halfway between the 2.5 V of the idle bus and the 3.5 V that CAN-H reaches with a
        // message.
        p.disparo_nivel_v = 3;
        // The difference is 0 V at rest and 3.5 - 1.5 = 2 V during a dominant bit. Noise that hits
        // both wires equally cancels out, so it is easier to read than either wire alone.
        p.diferenca.ligado = true;
        p.diferenca.a = 1;
        p.diferenca.b = 2;
        p.canais[1] = canalTensao("CAN-H", 5, 32, 0, 10, 1, 4.5);
        p.canais[2] = canalTensao("CAN-L", 5, 32, 0, 10, 0.5, 4);
    }
    {
        Perfil& p = novoPronto(lista, "Rede LIN");
        p.aviso = "Chave ligada. Parado, o fio fica perto da tensão da bateria; cada mensagem "
                  "puxa para perto de 0 V.";
        p.categoria = "Rede e ABS";
        p.analise.tipo = analiseLin;
        p.janela_s = 0.01;
        p.pre_disparo = 0.1;
        // The same falling 6 V as on the K line, since this wire also rests near the battery and
        // is pulled down by each message.
        p.disparo_nivel_v = 6;
        p.disparo_subida = false;
        p.canais[1] = canalTensao("LIN", 6, 16, 0, 10, -0.5, 15);
    }
    {
        Perfil& p = novoPronto(lista, "Sensor de roda ABS ativo");
        p.aviso = "Chave ligada, roda suspensa: gire com a mão. No fio de sinal, a tensão alterna "
                  "entre dois níveis (corrente de 7 e 14 mA). Não meça a resistência deste "
                  "sensor.";
        p.categoria = "Rede e ABS";
        p.analise.tipo = analiseRodaAbs;
        p.time_div = 18;
        p.janela_s = 0.1;
        p.canais[1] = canalTensao("ABS, sinal", 4, 32, 0, 10, 0, 0);
    }
    {
        Perfil& p = novoPronto(lista, "Sensor de roda ABS passivo");
        p.aviso = "Sensor desconectado do módulo do ABS: ponta num fio e a garra no outro (com o "
                  "sensor ligado, a garra aterraria um fio). Roda suspensa: gire com a mão. A "
                  "onda cresce com a velocidade; um dente com defeito aparece como uma onda "
                  "menor ou torta.";
        p.categoria = "Rede e ABS";
        p.analise.tipo = analiseRodaAbs;
        p.time_div = 18;
        p.janela_s = 0.1;
        // The wave of this sensor grows with speed, and a wheel turned by hand gives little
        // voltage. A level much above 0.1 V could miss it.
        p.disparo_nivel_v = 0.1;
        p.canais[1] = canalTensao("ABS, dois fios", 4, 127, 1, 10, 0, 0);
    }
}

}  // namespace nucleo::prontos
