/*
 * Appends profiles for battery and wiring checks, general use, the 12 V side of hybrids and
 * motorcycle ignition and charging. Each block fills one new default profile, choosing the slots,
 * the scales and the trigger that suit the signal. Two profiles first copy one channel to all four
 * slots and then turn on slot 1, an order that must be kept. Where a warning speaks of CH1 to CH3,
 * the slots are filled from 0 upwards so that the text and the channels agree.
 */
#include "nucleo/perfis_prontos_modelos.h"
#include "nucleo/tipo_analise.h"

namespace nucleo::prontos {

void escreverEletrica(std::vector<Perfil>& lista) {
    {
        Perfil& p = novoPronto(lista, "Bateria na partida");
        p.analise.tipo = analiseCompressao;
        p.analise.a = 2;
        p.analise.motor.cilindros = 1;
        p.janela_s = 5;
        p.pre_disparo = 0.2;
        p.disparo_canal = 2;
        // A resting battery is above 11 V and the starter pulls it below, so the falling edge
        // marks the start of cranking. With 5 s and 0.2 before the trigger, about 1 s of rest
        // stays visible.
        p.disparo_nivel_v = 11;
        p.disparo_subida = false;
        // semTolerancia keeps the band exactly at 5 to 14.9 V. canalTensao alone would add its 10
        // % to limits that are already wide.
        p.canais[2] = semTolerancia(canalTensao("Bateria", 6, 16, 0, 10, 5, 14.9));
        p.canais[3] = canalTensao("Terra do motor", 4, 32, 0, 10, 0, 0);
    }
    {
        Perfil& p = novoPronto(lista, "Perda em fio ou conector");
        p.janela_s = 5;
        p.disparo_modo = 0;
        p.disparo_canal = 3;
        p.disparo_nivel_v = 6;
        // The difference between the two sides is the voltage lost on the way: 12.4 V at the
        // battery and 12.1 V at the part give 0.3 V. Both channels use the same scale and zero, so
        // the gap between the traces is that same loss.
        p.diferenca.ligado = true;
        p.diferenca.filtro_hz = 1000;
        p.canais[2] = canalTensao("Lado da bateria", 6, 10, 0, 10, 0, 0);
        p.canais[3] = canalTensao("Lado da peça", 6, 10, 0, 10, 0, 0);
    }
    {
        Perfil& p = novoPronto(lista, "Sistema de carga");
        p.analise.tipo = analiseOndulacao;
        p.analise.a = 3;
        p.janela_s = 5;
        p.pre_disparo = 0.2;
        p.disparo_canal = 2;
        // 13 V is above a resting battery and below a normal charge, so the trace starts when the
        // alternator begins to charge.
        p.disparo_nivel_v = 13;
        p.canais[2] = semTolerancia(canalTensao("Carga da bateria", 6, 10, 0, 10, 5, 15));
        // The ripple has its own channel with a finer scale step than the charge voltage, since a
        // small wave would look flat beside 14 V.
        p.canais[3] = canalTensao("Ondulação", 4, 127, 1, 10, 0, 0);
    }
    {
        Perfil& p = novoPronto(lista, "Saída de calibração (ponta x1)");
        p.janela_s = 0.005;
        p.pre_disparo = 0.5;
        CanalPerfil calibracao = semTolerancia(canalTensao("Calibração", 7, 64, 0, 1, -0.3, 2.3));
        // Turned off before the copy, so that the four slots receive the same settings but none is
        // shown yet.
        calibracao.ligado = false;
        canaisIguais(p, calibracao);
        // This must come after canaisIguais, which overwrites every slot and would turn slot 1 off
        // again.
        p.canais[1].ligado = true;
    }
    {
        Perfil& p = novoPronto(lista, "Uso geral");
        p.categoria = "Geral";
        p.janela_s = 0.01;
        p.disparo_nivel_v = 2;
        CanalPerfil canal;
        canal.volt_div = 6;
        canal.zero = 32;
        // The other three slots get the same scale and zero, so a channel turned on later starts
        // out comparable with slot 1.
        canaisIguais(p, canal);
        p.canais[1].ligado = true;
    }
    {
        Perfil& p = novoPronto(lista, "Conversor DC-DC (12 V)");
        // The spaces belong to the neighbours: the first piece ends with one and the last begins
        // with one, because kAltaTensao has neither.
        p.aviso = juntar({"Veículo em READY, nos polos da bateria de 12 V. ", kAltaTensao,
                          " A tensão fica perto de 14 V com ondulação pequena."});
        p.categoria = "Híbrido e elétrico (12 V)";
        p.analise.tipo = analiseOndulacao;
        p.analise.a = 3;
        p.janela_s = 0.005;
        p.disparo_modo = 0;
        // Here the 10 % tolerance of canalTensao is kept, unlike the cranking and charging
        // profiles, which remove it.
        p.canais[2] = canalTensao("Bateria 12 V", 6, 10, 0, 10, 12.4, 15);
        p.canais[3] = canalTensao("Ondulação", 3, 127, 1, 10, 0, 0);
    }
    {
        Perfil& p = novoPronto(lista, "Resolver do motor elétrico");
        p.aviso = juntar({"Só nos fios do resolver, no conector de sinal. ", kAltaTensao,
                          " CH1 = excitação, CH2 = seno, CH3 = cosseno. Gire a roda devagar "
                          "(veículo desligado e suspenso)."});
        p.categoria = "Híbrido e elétrico (12 V)";
        p.analise.tipo = analiseResolver;
        p.analise.a = 0;
        p.analise.b = 1;
        p.analise.c = 2;
        p.janela_s = 0.002;
        p.disparo_canal = 0;
        // The excitation swings to both sides of zero, so a 0 V level is crossed in every cycle
        // whatever its amplitude. Zero sits at 127 in all three channels to leave room below the
        // line.
        p.disparo_nivel_v = 0;
        p.canais[0] = canalTensao("Excitação", 6, 127, 0, 10, 0, 0);
        p.canais[1] = canalTensao("Seno", 6, 127, 0, 10, 0, 0);
        p.canais[2] = canalTensao("Cosseno", 6, 127, 0, 10, 0, 0);
    }
    {
        Perfil& p = novoPronto(lista, "Bobina de pulso (CDI)");
        p.aviso = "Bobina de pulso desconectada do CDI, nos dois fios dela. Na partida, deve dar "
                  "um pulso por volta, que cresce com a rotação.";
        p.categoria = "Moto";
        p.analise.tipo = analiseFrequencia;
        p.time_div = 18;
        // With one pulse per turn, 0.2 s holds two turns at 600 rpm, enough to measure the
        // interval between pulses while cranking.
        p.janela_s = 0.2;
        p.disparo_nivel_v = 0.5;
        p.canais[1] = canalTensao("Bobina de pulso", 6, 127, 1, 10, 0, 0);
    }
    {
        Perfil& p = novoPronto(lista, "Estator (gerador de 3 fases)");
        p.aviso = "Regulador desconectado e uma garra só. Com 3 canais: fases em CH1, CH2 e CH3 "
                  "e a garra no metal do motor (mostra também uma fase encostada no metal). Com "
                  "2 canais: garra na fase 3, CH1 na fase 1, CH2 na fase 2 e o CH3 desligado. "
                  "Motor a uns 3.000 rpm: os três pares devem ter a mesma tensão. Acima de 40 V, "
                  "use atenuador.";
        p.categoria = "Moto";
        p.analise.tipo = analiseFasesDoGerador;
        p.analise.a = 0;
        p.analise.b = 1;
        p.analise.c = 2;
        p.disparo_canal = 0;
        p.disparo_nivel_v = 0;
        // The three phases must keep equal scale, zero and factor. With different settings, a
        // healthy generator would look unbalanced on screen.
        p.canais[0] = canalTensao("Fase 1", 8, 127, 0, 10, 0, 0);
        p.canais[1] = canalTensao("Fase 2", 8, 127, 0, 10, 0, 0);
        p.canais[2] = canalTensao("Fase 3", 8, 127, 0, 10, 0, 0);
    }
    {
        Perfil& p = novoPronto(lista, "Primário da bobina CDI (atenuador x200)");
        p.aviso = "PERIGO: a saída do CDI passa de 200 V. Atenuador 20:1 com ponta em x10 (x200), "
                  "garra presa antes da partida. Não toque nos fios.";
        p.categoria = "Moto";
        p.analise.tipo = analisePicos;
        p.time_div = 18;
        p.janela_s = 0.2;
        // 50 V ignores the battery level and is still well below the 200 V that the discharge
        // exceeds.
        p.disparo_nivel_v = 50;
        p.canais[1] = canalTensao("Saída do CDI", 7, 64, 0, 200, -50, 450);
    }
}

}  // namespace nucleo::prontos
