// A faixa de avisos: a lista montada do sinal em vista, a ordem, os ocultos, a espera
// de 2,5 s e o texto encurtado.
#include "tela/osciloscopio/avisos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nucleo/historico.h"
#include "tela/medicao.h"
#include "tela/telas_do_programa.h"
#include "tela/vista_do_sinal.h"
#include "testes/tela/historico_sintetico.h"

namespace {

// CH1 ligado a 1 V/div com ponta x1, um trecho em vista e a medição do CH1.
struct Cena {
    nucleo::Historico h{12};
    nucleo::Perfil perfil;
    tela::ResultadoMedicao resultado;
    tela::VistaDoSinal vista;
    // vista and entrada hold pointers to other members of the same Cena, so each test builds its
    // own in place: a copy would still point into the first one.
    tela::EntradaDosAvisos entrada;

    Cena() {
        sintetico::disparoNoCh1(perfil, 0);
        // A profile text becomes a notice of its own, with the key "perfil", and would add one to
        // the counts the tests expect.
        perfil.aviso.clear();
        sintetico::trecho(h, 500000.0, 1000, 100);
        vista.historico = &h;
        vista.historicoAoVivo = &h;
        vista.perfil = &perfil;
        vista.perfilAoVivo = &perfil;
        vista.trecho = &h.trechos().back();
        vista.vistaPosicionada = true;
        vista.fimDaJanela = 0.001;
        vista.demonstracao = true;
        resultado.medido[0] = true;
        resultado.canais[0].minimo = 0.5;
        resultado.canais[0].maximo = 3.0;
        entrada.vista = &vista;
        entrada.resultado = &resultado;
    }
    std::vector<tela::Aviso> avisos(const std::set<std::string>& ocultos = {}) const {
        return tela::montarAvisos(entrada, ocultos);
    }
};

std::vector<std::string> textos(const std::vector<tela::Aviso>& lista) {
    std::vector<std::string> v;
    for (const tela::Aviso& a : lista) v.push_back(a.texto);
    return v;
}

TEST(Avisos, FaixaEsperadaComTolerancia) {
    Cena c;
    c.perfil.canais[0].esperado_min_v = 2.0;
    c.perfil.canais[0].esperado_max_v = 4.0;
    c.perfil.canais[0].tolerancia_pct = 10.0;
    c.resultado.canais[0].minimo = 1.8;  // 2,0 - 10 % de 2 V ainda aceita
    // The margin is the same 0.2 V at the top: 4.0 + 0.2 = 4.2 is still accepted. With 10 % of 4 V
    // the limit would be 4.4 and the 4.21 below would pass.
    c.resultado.canais[0].maximo = 4.2;
    EXPECT_TRUE(c.avisos().empty());
    c.resultado.canais[0].maximo = 4.21;
    const std::vector<tela::Aviso> l = c.avisos();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_TRUE(l[0].erro);
    EXPECT_EQ(l[0].chave, "esperadoCH1");
    EXPECT_EQ(l[0].texto, "CH1: 1,80 V a 4,21 V, fora do esperado. Confira x1/x10 e a ligação");
    c.resultado.canais[0].maximo = 3.0;
    c.resultado.canais[0].minimo = 1.79;
    EXPECT_EQ(c.avisos().size(), 1u);
    EXPECT_TRUE(c.avisos({"esperadoCH1"}).empty());
}

TEST(Avisos, OndaCortadaConformeOQueSePodeFazer) {
    struct Caso {
        const char* nome;
        bool podeCorrigir, arquivo, doisCanais;
        std::string fim;
        int canal;
    };
    const Caso casos[] = {
        {"parado ao vivo", false, false, false, "Aumente o V/div ou mude a posição", -1},
        {"rodando, dois canais", true, false, true,
         "Corrija ou aumente o V/div. Os outros canais podem mostrar sinal falso", 0},
        {"arquivo aberto", false, true, false, "Nesta captura, o corte já está gravado", -1},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        Cena c;
        c.resultado.canais[0].saturado = true;
        c.entrada.podeCorrigir = k.podeCorrigir;
        c.vista.arquivo = k.arquivo;
        c.perfil.canais[2].ligado = k.doisCanais;
        const std::vector<tela::Aviso> l = c.avisos();
        ASSERT_EQ(l.size(), 1u);
        EXPECT_EQ(l[0].texto, "CH1: a onda passa da tela e o que fica de fora se perde. " + k.fim);
        EXPECT_EQ(l[0].canalParaCorrigir, k.canal);
        // No key here, unlike esperadoCH1 above, so the set of hidden keys has no name for this
        // notice.
        EXPECT_TRUE(l[0].chave.empty());
    }
    Cena c;
    c.resultado.canais[0].saturado = true;
    // saturado stays true: the progress text takes the place of the clipping notice and does not
    // join it.
    c.entrada.corrigindo[0] = true;
    EXPECT_EQ(textos(c.avisos()), std::vector<std::string>{"CH1: corrigindo a escala..."});
}

TEST(Avisos, VermelhosPrimeiroNaOrdemEmQueForamFeitos) {
    Cena c;
    c.perfil.aviso = "Dica do perfil";
    c.perfil.disparo_modo = 1;
    c.perfil.disparo_nivel_v = 5.0;  // acima do máximo medido
    c.perfil.canais[1].ligado = true;
    // The mask counts from bit 0 for CH1, so 0b10 has bit 1 set: the CH2 switched on in the line
    // above.
    c.entrada.canaisComDefeito = 0b10;  // CH2
    c.resultado.canais[0].saturado = true;
    const std::vector<tela::Aviso> l = c.avisos();
    ASSERT_EQ(l.size(), 4u);
    EXPECT_TRUE(l[0].texto.starts_with("CH1: a onda passa da tela"));
    EXPECT_EQ(l[1].texto, "CH2 está ligado, mas marcado com defeito em Preferências: a medida dele pode estar errada");
    EXPECT_EQ(l[2].texto, "Dica do perfil");
    EXPECT_EQ(l[2].chave, "perfil");
    EXPECT_EQ(l[3].texto, "Nível de disparo (5,00 V) fora da faixa do sinal de CH1");
    EXPECT_EQ(l[3].chave, "nivel");
    // The two errors come first although the profile text and the level were set before them;
    // inside each group the order is the one montarAvisos made them in.
    EXPECT_TRUE(l[0].erro && l[1].erro && !l[2].erro && !l[3].erro);
    // The argument counts the notice already in view: 4 in all leave 3 others, and 2 leave 1, in
    // the singular.
    EXPECT_EQ(tela::textoDosOutrosAvisos(l.size()), "+3 avisos");
    EXPECT_EQ(tela::textoDosOutrosAvisos(2), "+1 aviso");

    // Na tela dos testes guiados o nível não avisa; com um arquivo o defeito não avisa.
    c.entrada.telaAtual = tela::kTelaGuia;
    c.vista.arquivo = true;
    // Of the four, the level and the defect drop out and the profile text is hidden by its key;
    // the clipping notice is left.
    EXPECT_EQ(c.avisos({"perfil"}).size(), 1u);
}

TEST(Avisos, AmostragemFiltroECanalDoDisparo) {
    Cena c;
    c.perfil.pulso_minimo_s = 10e-6;  // 5 amostras a 500 kSa/s
    // Of the two widths the shorter one counts: the filter text below names 20.0 µs, not 40.
    c.resultado.canais[0].pulsoAlto = 40e-6;
    c.resultado.canais[0].pulsoBaixo = 20e-6;
    c.perfil.canais[0].filtro_hz = 5000.0;
    c.perfil.disparo_modo = 2;
    c.perfil.disparo_canal = 3;
    EXPECT_EQ(textos(c.avisos()),
              (std::vector<std::string>{"Amostragem de 500 kSa/s BAIXA para pulsos de 10 µs. Aumente em Mais",
                                        "CH1: o filtro deforma pulsos de 20,0 µs. Use um mais leve",
                                        "O canal do disparo está desligado"}));
}

TEST(Avisos, RiscosDeTerraSoComOAparelhoAoVivo) {
    Cena c;
    c.entrada.notebookNaTomada = true;
    c.entrada.portasSerie = {"ttyACM1", "ttyUSB0"};
    EXPECT_TRUE(c.avisos().empty());  // demonstração
    // The laptop and the serial ports were already set for the empty check above; this flag alone
    // brings both notices.
    c.vista.demonstracao = false;
    const std::vector<tela::Aviso> l = c.avisos();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].chave, "tomada");
    EXPECT_TRUE(l[0].texto.starts_with("Notebook na tomada: o carregador liga o terra do veículo"));
    EXPECT_EQ(l[1].chave, "usbserial");
    EXPECT_TRUE(l[1].texto.starts_with("Adaptador USB serial ligado (ttyACM1, ttyUSB0): se ele estiver"));
    c.vista.arquivo = true;
    EXPECT_TRUE(c.avisos().empty());
}

TEST(Avisos, ListaSeguraPorDoisSegundosEMeio) {
    // mostrados and ate are the memory between calls: the list being held and the time it is held
    // until. The caller keeps them and passes the same pair each time.
    std::vector<tela::Aviso> mostrados;
    double ate = 0.0;
    const std::vector<tela::Aviso> um = {{tela::corAviso, "a", "nivel", -1, false}, {tela::corAviso, "b", "", -1, false}};
    EXPECT_EQ(tela::segurarAvisos(um, 10.0, {}, mostrados, ate).size(), 2u);
    EXPECT_DOUBLE_EQ(ate, 12.5);
    // The empty list does not renew the hold: ate stays at 12.5, or the check at 12.5 below would
    // still find notices.
    EXPECT_EQ(tela::segurarAvisos({}, 12.4, {}, mostrados, ate).size(), 2u);  // a condição acabou: fica
    // Ocultado pelo usuário enquanto seguro: sai já.
    EXPECT_EQ(textos(tela::segurarAvisos({}, 12.45, {"nivel"}, mostrados, ate)), std::vector<std::string>{"b"});
    // The hold ends at the limit itself, not after it.
    EXPECT_TRUE(tela::segurarAvisos({}, 12.5, {}, mostrados, ate).empty());
    EXPECT_TRUE(mostrados.empty());
}

TEST(Avisos, TextoEncurtadoEmCaracteresInteiros) {
    // Stands in for the font measure: one byte is one unit wide, so the widths below can be
    // counted by hand.
    const auto bytes = [](const std::string& t) { return static_cast<float>(t.size()); };
    EXPECT_EQ(tela::encurtarTexto("curto", 5.0f, bytes), "curto");
    EXPECT_EQ(tela::encurtarTexto("abcdef", 5.0f, bytes), "ab...");
    // "é" tem dois bytes: não é partido ao meio.
    EXPECT_EQ(tela::encurtarTexto("Nível alto", 7.0f, bytes), "Nív...");
    EXPECT_EQ(tela::encurtarTexto("Nível alto", 6.0f, bytes), "Ní...");
    // 5 less the 3 of the dots leaves 2, which is N and half of í, so the cut goes back to N and
    // the result is 4 wide.
    EXPECT_EQ(tela::encurtarTexto("Nível alto", 5.0f, bytes), "N...");
    // The dots are given even when they are wider than the space, 3 against 1.
    EXPECT_EQ(tela::encurtarTexto("abc", 1.0f, bytes), "...");
}

}  // namespace

