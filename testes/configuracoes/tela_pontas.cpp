// As abas das atenuações e dos transdutores num ImGui sem janela, pelos identificadores
// dos campos: nomes em branco, números recusados, a troca de tipo, as entradas novas e o
// pedido de remoção.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "configuracoes/tela_pontas.h"
#include "tela/seletor_ponta.h"
#include "testes/configuracoes/aba_sem_janela.h"

namespace {

namespace ip = item_por_id;

// The last removal request the tab made. An index of -1 means that none has been made yet.
struct Pedido {
    std::string pergunta;
    std::string detalhe;
    int indice = -1;
};

// Uma aba sobre listas e formulários do teste; cada quadro guarda o que a aba devolveu.
class AbasDasPontas : public testing::Test {
protected:
    // Draws one frame of the attenuations tab and returns what the tab reported for that frame
    // alone, since the flag starts false on each call.
    bool atenuacoes() {
        bool mudou = false;
        aba.quadro(
            [&] { mudou = tela::desenharTelaAtenuacoes(listaA, novaA, acoes, nullptr, ImVec2(1500.0f, 3800.0f)); });
        return mudou;
    }
    bool transdutores() {
        bool mudou = false;
        aba.quadro(
            [&] { mudou = tela::desenharTelaTransdutores(listaT, novoT, acoes, nullptr, ImVec2(1500.0f, 3800.0f)); });
        return mudou;
    }
    // Ativa o campo, digita o texto e o solta; verdadeiro quando algum desses quadros mudou a lista.
    template <class Quadro>
    bool digitarEm(ImGuiID campo, const char* texto, Quadro quadro) {
        bool mudou = false;
        // The frame has to stand on the left of the "or": the other way round, once a change was
        // seen the remaining frames would not be drawn and the typing would stop halfway.
        ip::digitarEm(campo, texto, [&] { mudou = quadro() || mudou; });
        return mudou;
    }
    // Returns the report of the one frame in which the click takes effect.
    template <class Quadro>
    bool clicar(ImGuiID item, Quadro quadro) {
        ip::ativar(item);
        return quadro();
    }
    template <class Quadro>
    bool escolher(ImGuiID combo, const char* item, Quadro quadro) {
        // Two steps with a frame between them: the first opens the combo, and its items can be
        // reached only once that frame has drawn the list. The result is that of the second frame,
        // where the choice is made.
        ip::ativar(combo);
        quadro();
        ip::ativar(ip::itemDoCombo(item));
        return quadro();
    }

    // The identifier depends on the window, the table's scope and the row index, so the same label
    // in two rows gives two different fields.
    static ImGuiID linhaA(int i, const char* rotulo) { return ip::id("atenuacoes", {"pontas", i}, rotulo); }
    static ImGuiID linhaT(int i, const char* rotulo) { return ip::id("transdutores", {"listaTransd", i}, rotulo); }

    AbaSemJanela aba;
    // Row 0 belongs to the program and row 1 to the user, which decides whether a row can be
    // edited. Row 1 starts as a voltage attenuation with factor 100.
    std::vector<tela::Atenuacao> listaA{{10.0, false, "x10: do programa", false}, {100.0, false, "minha", true}};
    std::vector<tela::Transdutor> listaT{{"MAP", "kPa", 0.045, 0.2, 1.0}};
    tela::NovaAtenuacao novaA;
    tela::NovoTransdutor novoT;
    std::vector<std::string> mensagens;
    Pedido pedido;
    // Errors are stored with a "!" in front, so comparing against a plain message also proves that
    // it was not reported as an error.
    tela::AcoesDasPontas acoes{[this](std::string texto, bool erro) { mensagens.push_back((erro ? "!" : "") + texto); },
                               [this](std::string pergunta, std::string detalhe, int indice) {
                                   // The request is just noted down and no row is erased, which is
                                   // why the list keeps its size after the button is pressed.
                                   pedido = {pergunta, detalhe, indice};
                               }};
};

TEST_F(AbasDasPontas, NomeEmBrancoVoltaEONomeNovoFica) {
    const auto quadro = [this] { return atenuacoes(); };
    // A first frame before any input, so that the window and its fields exist when they are
    // activated.
    atenuacoes();
    // Two spaces count as blank: the old name comes back and the tab reports no change.
    EXPECT_FALSE(digitarEm(linhaA(1, "##nome"), "  ", quadro));
    EXPECT_EQ(listaA[1].rotulo, "minha");
    EXPECT_TRUE(digitarEm(linhaA(1, "##nome"), "HT da oficina", quadro));
    EXPECT_EQ(listaA[1].rotulo, "HT da oficina");
    // As linhas do programa não têm campos.
    ip::ativar(linhaA(0, "##nome"));
    atenuacoes();
    EXPECT_FALSE(ip::ativo(linhaA(0, "##nome")));
    EXPECT_EQ(listaA[0].rotulo, "x10: do programa");
}

TEST_F(AbasDasPontas, TrocaDeTipoEValoresDaLinha) {
    const auto quadro = [this] { return atenuacoes(); };
    atenuacoes();
    EXPECT_TRUE(escolher(linhaA(1, "##tipo"), "Corrente (mV/A)", quadro));
    EXPECT_TRUE(listaA[1].corrente);
    // For current, the factor is 1000 divided by the mV/A value, so 100 mV/A is stored as 1000 /
    // 100 = 10.
    EXPECT_DOUBLE_EQ(listaA[1].fator, 10.0);  // 100 continua 100, agora em mV/A

    struct Caso {
        const char* digitado;
        bool mudou;
        double fator;
    };
    // The rows run in order on the same line of the list, so the refused ones expect the 10 left
    // by the change of type. Zero, negative, too large, infinite, non-numeric and empty entries
    // are all refused. Then 250 mV/A gives 1000 / 250 = 4, and "0,5", with a decimal comma, gives
    // 1000 / 0.5 = 2000.
    const Caso casos[] = {
        {"0", false, 10.0},   {"-5", false, 10.0}, {"20000000", false, 10.0}, {"1e999", false, 10.0},
        {"abc", false, 10.0}, {"", false, 10.0},   {"250", true, 4.0},        {"0,5", true, 2000.0},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(digitarEm(linhaA(1, "##valor"), c.digitado, quadro), c.mudou) << c.digitado;
        EXPECT_DOUBLE_EQ(listaA[1].fator, c.fator) << c.digitado;
    }
}

TEST_F(AbasDasPontas, AcrescentarGuardaONomeComoFoiDigitado) {
    const auto quadro = [this] { return atenuacoes(); };
    atenuacoes();
    novaA.nome = " HT ";
    escolher(ip::id("atenuacoes", {}, "##novoTipo"), "Corrente (mV/A)", quadro);
    // The result speaks of the list, not of the form: an entry typed for a new attenuation does
    // not count as a change to the list.
    EXPECT_FALSE(digitarEm(ip::id("atenuacoes", {}, "##novoValor"), "1e999", quadro));
    EXPECT_DOUBLE_EQ(novaA.valor, 10'000.0);
    digitarEm(ip::id("atenuacoes", {}, "##novoValor"), "100", quadro);
    EXPECT_TRUE(clicar(ip::id("atenuacoes", {}, "Acrescentar"), quadro));
    ASSERT_EQ(listaA.size(), 3u);
    // The spaces around the name are kept, which also explains the double space in the message
    // below.
    EXPECT_EQ(listaA[2].rotulo, " HT ");
    EXPECT_TRUE(listaA[2].corrente && listaA[2].doUsuario);
    // The form holds 100 mV/A, stored in the list as 1000 / 100 = 10, while novaA.valor stays at
    // 100.
    EXPECT_DOUBLE_EQ(listaA[2].fator, 10.0);
    EXPECT_EQ(
        mensagens,
        (std::vector<std::string>{"Atenuação acrescentada:  HT . Ela já aparece no seletor da ponta dos canais"}));
    EXPECT_EQ(novaA.nome, "");  // o tipo e o valor ficam
    EXPECT_TRUE(novaA.corrente);
    EXPECT_DOUBLE_EQ(novaA.valor, 100.0);
}

TEST_F(AbasDasPontas, RemoverPedeAConfirmacaoComONome) {
    atenuacoes();
    // Pressing the button is not yet a change to the list, so the tab returns false.
    EXPECT_FALSE(clicar(linhaA(1, "Remover"), [this] { return atenuacoes(); }));
    EXPECT_EQ(pedido.pergunta, "Remover a atenuação");
    EXPECT_EQ(pedido.detalhe, "\"minha\" sai da lista de atenuações.");
    EXPECT_EQ(pedido.indice, 1);
    EXPECT_EQ(listaA.size(), 2u);  // só a ação confirmada remove

    // The other tab needs a frame of its own before its button can be pressed. Its request then
    // overwrites the one kept in pedido.
    transdutores();
    clicar(linhaT(0, "Remover"), [this] { return transdutores(); });
    EXPECT_EQ(pedido.pergunta, "Remover o transdutor");
    EXPECT_EQ(pedido.detalhe, "\"MAP\" sai da lista de transdutores.");
    EXPECT_EQ(pedido.indice, 0);
}

TEST_F(AbasDasPontas, CamposDoTransdutorRecusamBrancoZeroEInfinito) {
    const auto quadro = [this] { return transdutores(); };
    transdutores();
    EXPECT_FALSE(digitarEm(linhaT(0, "##nome"), " ", quadro));
    EXPECT_EQ(listaT[0].nome, "MAP");
    // Zero volts per unit is refused because a voltage could not be turned back into a quantity
    // with it.
    EXPECT_FALSE(digitarEm(linhaT(0, "##vpu"), "0", quadro));
    EXPECT_FALSE(digitarEm(linhaT(0, "##vpu"), "1e999", quadro));
    EXPECT_DOUBLE_EQ(listaT[0].voltsPorUnidade, 0.045);
    EXPECT_FALSE(digitarEm(linhaT(0, "##v0"), "1e999", quadro));
    EXPECT_DOUBLE_EQ(listaT[0].voltsNoZero, 0.2);
    // Unlike the volts per unit, the voltage at zero may be negative.
    EXPECT_TRUE(digitarEm(linhaT(0, "##v0"), "-0,25", quadro));
    EXPECT_DOUBLE_EQ(listaT[0].voltsNoZero, -0.25);
    EXPECT_TRUE(escolher(linhaT(0, "##un"), "psi", quadro));
    EXPECT_EQ(listaT[0].unidade, "psi");
    EXPECT_TRUE(escolher(linhaT(0, "##cabo"), "x10", quadro));
    EXPECT_DOUBLE_EQ(listaT[0].ponta, 10.0);
}

TEST_F(AbasDasPontas, TransdutorNovoComACalibracaoDosDoisPontos) {
    const auto quadro = [this] { return transdutores(); };
    transdutores();
    novoT.transdutor.nome = "Combustível";
    novoT.unidadesB = 0.0;  // unidades iguais: sem calibração, o registro fica como estava
    // A marker value that the calibration would not produce: finding 0.7 after the frame shows
    // that the calculation was skipped.
    novoT.transdutor.voltsPorUnidade = 0.7;
    transdutores();
    EXPECT_DOUBLE_EQ(novoT.transdutor.voltsPorUnidade, 0.7);
    EXPECT_FALSE(digitarEm(ip::id("transdutores", {}, "V =##c"), "1e999", quadro));
    EXPECT_DOUBLE_EQ(novoT.voltsB, 4.5);
    escolher(ip::id("transdutores", {"novo"}, "##un"), "psi", quadro);
    // The unit is part of the label, and ImGui takes the whole label into the identifier. The
    // field answers to "psi##d" only after psi has been chosen, so the choice has to come first.
    digitarEm(ip::id("transdutores", {}, "psi##d"), "145", quadro);
    EXPECT_TRUE(clicar(ip::id("transdutores", {}, "Acrescentar transdutor"), quadro));
    ASSERT_EQ(listaT.size(), 2u);
    const tela::Transdutor& t = listaT[1];
    EXPECT_EQ(t.nome, "Combustível");
    EXPECT_EQ(t.unidade, "psi");
    // The two points are 0.5 V at 0 and 4.5 V at 145 psi: (4.5 - 0.5) / (145 - 0) = 4 / 145 volts
    // per psi, with 0.5 V at zero.
    EXPECT_DOUBLE_EQ(t.voltsPorUnidade, 4.0 / 145.0);
    EXPECT_DOUBLE_EQ(t.voltsNoZero, 0.5);
    EXPECT_EQ(novoT.transdutor.nome, "");
    EXPECT_EQ(mensagens.back(), "Transdutor acrescentado: Combustível. Ele já aparece no seletor da ponta dos canais");
}

// O campo de número dos transdutores e das atenuações (também o da janela do transdutor):
// vírgula ou ponto decimal; vazio, texto sem número e infinito deixam o valor de antes.
TEST(CampoFinito, VirgulaDecimalENumerosFinitos) {
    AbaSemJanela aba;
    double valor = 2.5;
    bool editado = false;
    const auto quadro = [&] {
        // The field is called on the left of the "or", so it is drawn in every frame even after an
        // edit has been seen.
        aba.quadro([&] { editado = tela::entradaFinita("##campo", &valor, "%.4g") || editado; });
    };
    quadro();
    const ImGuiID campo = ip::id("teste", {}, "##campo");
    struct Caso {
        const char* digitado;
        double valor;
    };
    // The value carries over from case to case: the 1.25 expected by the four refused entries is
    // the one typed just before them. An exponent is accepted, and "7 bar" gives 7 because the
    // text after the number is ignored.
    const Caso casos[] = {{"0,5", 0.5},    {"1.25", 1.25}, {"", 1.25},         {"abc", 1.25},
                          {"1e999", 1.25}, {"nan", 1.25},  {"-3,5e2", -350.0}, {"7 bar", 7.0}};
    for (const Caso& c : casos) {
        ip::ativar(campo);
        quadro();
        // O texto todo fica marcado ao entrar: o digitado o troca, e o vazio é apagá-lo.
        ImGuiIO& io = ImGui::GetIO();
        if (*c.digitado) io.AddInputCharactersUTF8(c.digitado);
        else io.KeysDown[ImGuiKey_Backspace] = true;
        quadro();
        // The key is let go before the next frame, or it would still be held down and a later case
        // would not count as a new press.
        io.KeysDown[ImGuiKey_Backspace] = false;
        ip::soltar();
        quadro();
        // Compared after the field has been released and one more frame drawn, when the edit is
        // over.
        EXPECT_DOUBLE_EQ(valor, c.valor) << c.digitado;
    }
    EXPECT_TRUE(editado);
}

}  // namespace
