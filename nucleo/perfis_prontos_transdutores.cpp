/*
 * Adds eight ready-made measuring profiles to the caller's list: two for ignition probes and six
 * for pressure, vacuum and sound transducers. Each block asks novoPronto for a new entry, then
 * fills in the operator's notice, the category, the kind of analysis, the time window and one
 * channel, canais[1]. What a block does not set stays as the helpers left it. Blocks share no
 * state besides the list, so one profile can be changed without touching the others.
 */
#include "nucleo/perfis_prontos_modelos.h"
#include "nucleo/tipo_analise.h"

namespace nucleo::prontos {

void escreverTransdutores(std::vector<Perfil>& lista) {
    {
        // A std::vector that grows may move its elements, so this reference is used only inside
        // its own block, before the next novoPronto call on the same list.
        Perfil& p = novoPronto(lista, "Ignição COP (sonda na bobina)");
        p.aviso = "Sonda encostada na bobina (COP), sem desligar nada. Mostra a forma da "
                  "ignição: disparo, queima e oscilações. Os valores são relativos: compare as "
                  "bobinas.";
        p.categoria = "Transdutores";
        p.analise.tipo = analiseIgnicao;
        p.janela_s = 0.005;
        p.pre_disparo = 0.1;
        p.disparo_nivel_v = 4;
        p.canais[1] = canalTensao("Sonda COP", 6, 64, 0, 10, 0, 0);
    }
    {
        Perfil& p = novoPronto(lista, "Pressão de combustível (transdutor)");
        // kSensibilidadeProvisoria is joined to the notice in the four profiles whose channel has
        // a unit (bar, psi, kPa); the exhaust and sound channels have an empty unit and go without
        // it.
        p.aviso = juntar({"Transdutor na linha ou no rail, com adaptador. Ligue a chave, dê "
                          "partida e acelere: a pressão deve ficar firme e voltar ao normal.",
                          kSensibilidadeProvisoria});
        p.categoria = "Transdutores";
        p.analise.tipo = analiseLinear;
        janelaLenta(p, 10);
        p.canais[1] = canalTransdutor("Pressão de combustível", 7, 16, 0, "bar", 0.4, 0.5);
    }
    {
        Perfil& p = novoPronto(lista, "Pressão no cilindro, motor ligado");
        p.aviso = juntar({"Transdutor no lugar da vela de um cilindro, motor em marcha lenta com "
                          "os outros cilindros. Guarde a onda como referência para comparar.",
                          kSensibilidadeProvisoria});
        p.categoria = "Transdutores";
        p.analise.tipo = analisePicos;
        janelaLenta(p, 1);
        p.canais[1] = canalTransdutor("Pressão no cilindro", 7, 16, 0, "psi", 0.01, 0);
    }
    {
        Perfil& p = novoPronto(lista, "Pressão no cilindro, partida");
        p.aviso = juntar({"Transdutor no lugar da vela, motor sem pegar (bicos ou bomba "
                          "desligados). Dê partida por 3 s.",
                          kSensibilidadeProvisoria});
        p.categoria = "Transdutores";
        p.analise.tipo = analiseCompressao;
        // The transducer replaces the plug of a single cylinder, so the analysis is set to one,
        // however many the engine has.
        p.analise.motor.cilindros = 1;
        janelaLenta(p, 4);
        // Same numbers as in the running-engine profile, so both cylinder recordings share one
        // scale; change them together.
        p.canais[1] = canalTransdutor("Pressão no cilindro", 7, 16, 0, "psi", 0.01, 0);
    }
    {
        Perfil& p = novoPronto(lista, "Pulso do escapamento");
        p.aviso = "Transdutor na ponta do escapamento, motor em marcha lenta. Cada cilindro dá um "
                  "pulso; um pulso menor ou faltando é falha de queima. Ajuste os cilindros no "
                  "painel.";
        p.categoria = "Transdutores";
        p.analise.tipo = analisePulsosPorCilindro;
        p.time_div = 18;
        // At 800 rpm a four-stroke cycle lasts 0.15 s (two turns), so half a second holds three
        // full cycles and each cylinder's pulse repeats.
        p.janela_s = 0.5;
        p.disparo_modo = 0;
        p.disparo_nivel_v = 0.05;
        p.canais[1] = canalTransdutor("Pulso do escapamento", 5, 127, 1, "", 1, 0);
    }
    {
        Perfil& p = novoPronto(lista, "Ressonância (som do motor)");
        p.aviso = "Transdutor de ressonância encostado no ponto a investigar, motor ligado. "
                  "Mostra as frequências mais fortes e se a batida se repete.";
        p.categoria = "Transdutores";
        p.analise.tipo = analiseSom;
        p.time_div = 18;
        p.janela_s = 0.5;
        p.disparo_modo = 0;
        p.disparo_nivel_v = 0.05;
        p.canais[1] = canalTransdutor("Som", 5, 127, 1, "", 1, 0);
    }
    {
        Perfil& p = novoPronto(lista, "Secundário da ignição (sonda HT25)");
        p.aviso = "Sonda HT25 presa no cabo de vela, longe da bobina e do escapamento; BNC direto "
                  "no aparelho (x10.000). Mostra a tensão de disparo em kV, a linha de queima e "
                  "as oscilações. Os kV são aproximados: compare os cilindros.";
        p.categoria = "Transdutores";
        p.analise.tipo = analiseIgnicao;
        p.janela_s = 0.005;
        p.pre_disparo = 0.1;
        // At x10.000, 3000 V on the plug lead is 0.3 V at the connector.
        p.disparo_nivel_v = 3000;
        p.canais[1] = canalTensao("Secundário (HT25)", 6, 25, 0, 10000, 0, 0);
    }
    {
        Perfil& p = novoPronto(lista, "Vácuo na admissão (TVA)");
        p.aviso = juntar({"TVA na mangueira de vácuo do coletor, motor em marcha lenta. Cada "
                          "cilindro dá uma queda; uma queda diferente aponta válvula ou junta.",
                          kSensibilidadeProvisoria});
        p.categoria = "Transdutores";
        p.analise.tipo = analisePulsosPorCilindro;
        // Same analysis as the exhaust pulses, but here each cylinder shows as a drop, so valleys
        // are what counts.
        p.analise.vale = true;
        p.time_div = 18;
        p.janela_s = 0.5;
        p.disparo_modo = 0;
        p.canais[1] = canalTransdutor("Vácuo na admissão", 7, 16, 0, "kPa", 0.04, 0.5);
    }
}

}  // namespace nucleo::prontos
