// A aba de preferências num ImGui sem janela, sobre uma tabela de ajustes do teste: o
// controle deslizante só com a onda original, os combos, os canais com defeito, os botões
// "Padrão", as paletas das amostras das réguas e o "Voltar ao padrão".
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "configuracoes/item_regua.h"
#include "configuracoes/tela_preferencias.h"
#include "tela/osciloscopio/tema.h"
#include "testes/configuracoes/aba_sem_janela.h"

namespace {

namespace ip = item_por_id;
using tela::AjusteGuardado;
using F = tela::FormaDoAjuste;

// Builds one row of the settings table. The last argument marks a row that "Voltar ao padrão" must
// leave alone.
AjusteGuardado linha(std::string chave, std::string rotulo, F forma, tela::CampoDoAjuste campo, double padrao,
                     bool mantido = false) {
    AjusteGuardado a;
    a.chave = std::move(chave);
    a.rotulo = std::move(rotulo);
    a.forma = forma;
    a.campo = campo;
    a.padrao = padrao;
    a.mantidoNoPadrao = mantido;
    return a;
}

// One request for a ruler colour. The field claro holds the theme in force at the moment of the
// call, not the one set when the frame began.
struct ChamadaDaCor {
    int item;
    bool etiqueta;
    bool claro;
};

class AbaDePreferencias : public testing::Test {
protected:
    // The rows point straight at this fixture's members, so a control that writes to its setting
    // changes the member the tests read. Most members start away from their defaults, such as 0.35
    // against 0.28, so that keeping a value and resetting it give different results.
    AbaDePreferencias() {
        ajustes = {
            linha("pref_original", "Mostrar a onda original", F::booleano, &original, 1.0),
            linha("pref_intensidade", "Intensidade da onda original", F::real, &intensidade, 0.28),
            linha("pref_espessura", "Espessura da linha", F::real, &espessura, 1.5),
            linha("pref_canais_defeito", "Canais com defeito no aparelho:", F::bits, &defeitos, 0.0, true),
            linha("pref_fotos_s", "Fotos por segundo", F::inteiro, &fotos, 0.0),
            linha("pref_segundos_fotos", "Guardar as fotos de pelo menos", F::inteiro, &segundos, 10.0),
            linha("anot_cor", "Cor padrão dos textos e desenhos", F::corComAlfa, &anotacao, 0xFF4F4DFF),
            linha("vigia_som", "Som do vigia de falhas", F::booleano, &vigiaSom, 1.0, true),
            linha("pref_procurar_atualizacoes", "Procurar atualizações", F::booleano, &procurar, 1.0),
        };
        // The keys count from 1 and the array from 0: canais[0] is pref_cor_ch1.
        for (std::size_t n = 0; n < canais.size(); ++n) {
            ajustes.push_back(linha("pref_cor_ch" + std::to_string(n + 1), "CH", F::cor, &canais[n], -1.0));
        }
        // Here the key comes from the item's own table, so the rows follow the order of the ruler
        // items.
        for (std::size_t i = 0; i < reguas.size(); ++i) {
            ajustes.push_back(linha("pref_cor_regua_" + std::string(tela::itemRegua(static_cast<int>(i)).chave), "",
                                    F::cor, &reguas[i], -1.0));
        }
        aba.quadro([] {});  // as janelas existem a partir do primeiro quadro
        quadro();
    }

    void quadro() {
        const tela::VistaDasPreferencias vista{
            &ajustes,
            [this](int item, bool etiqueta) {
                // The theme is read inside the callback because the tab changes the palette while
                // it draws the samples.
                cores.push_back({item, etiqueta, tela::temaClaro()});
                return tela::Cor{0.5f, 0.5f, 0.5f, 1.0f};
            },
            [this] {
                ++notas;
                return tela::NotaDoModoRapido{"nota", "aviso"};
            },
            nullptr,
        };
        aba.quadro([&] { tela::desenharPreferencias(vista, {[this] { ++procuras; }}, ImVec2(1500.0f, 3800.0f)); });
    }
    void clicar(ImGuiID item) {
        ip::ativar(item);
        quadro();
    }
    // The first click opens the list and draws it; the second can then find the item and choose
    // it.
    void escolher(const char* combo, const char* item) {
        clicar(corpo({}, combo));
        clicar(ip::itemDoCombo(item));
    }
    static ImGuiID corpo(std::initializer_list<ip::Escopo> escopos, const char* rotulo) {
        return ip::id("preferenciasCorpo", escopos, rotulo);
    }

    AbaSemJanela aba;
    bool original = true;
    float intensidade = 0.35f;
    float espessura = 1.7f;
    // One bit per channel, starting from the lowest: CH1, CH2 and CH3 are marked and CH4 is not.
    unsigned defeitos = 0b0111;
    std::int32_t fotos = 7;
    std::int32_t segundos = 90;
    std::uint32_t anotacao = 0x80112233u;
    bool vigiaSom = false;
    bool procurar = true;
    std::array<std::int32_t, 4> canais{-1, 0x123456, -1, -1};
    // Ten values are written out. With a larger kItensRegua the extra entries would start at 0,
    // not at -1.
    std::array<std::int32_t, tela::kItensRegua> reguas{0xFF0000, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::vector<AjusteGuardado> ajustes;
    std::vector<ChamadaDaCor> cores;
    int notas = 0;
    int procuras = 0;
};

TEST_F(AbaDePreferencias, IntensidadeSoComAOndaOriginal) {
    const ImGuiID deslizante = corpo({}, "Intensidade da onda original");
    clicar(deslizante);
    EXPECT_TRUE(ip::ativo(deslizante));
    // Releases the slider, so that its being active later on can come only from the second click.
    ip::soltar();
    clicar(corpo({}, "Mostrar a onda original"));
    EXPECT_FALSE(original);
    clicar(deslizante);
    EXPECT_FALSE(ip::ativo(deslizante));  // escondido
    EXPECT_FLOAT_EQ(intensidade, 0.35f);  // e guardado
}

TEST_F(AbaDePreferencias, CombosGuardamOValorLidoAteOutraEscolha) {
    // Frames without any input: drawing a combo must not replace the stored value with one of its
    // options.
    for (int i = 0; i < 3; ++i) quadro();
    EXPECT_FLOAT_EQ(espessura, 1.7f);
    EXPECT_EQ(fotos, 7);
    EXPECT_EQ(segundos, 90);
    escolher("##espessura", "Grossa");
    EXPECT_FLOAT_EQ(espessura, 2.0f);
    escolher("Fotos por segundo", "25 por segundo");
    EXPECT_EQ(fotos, 25);
    escolher("Guardar as fotos de pelo menos", "5 min");
    // The choice is shown in minutes and stored in seconds: 5 x 60 = 300.
    EXPECT_EQ(segundos, 300);
    EXPECT_GT(notas, 0);  // a nota do plano é pedida a cada quadro
}

TEST_F(AbaDePreferencias, CanaisComDefeitoUmaCaixaPorBit) {
    // A click flips one bit and keeps the others: CH1 clears bit 0, from 0111 to 0110, and CH4
    // then sets bit 3, giving 1110.
    clicar(corpo({}, "CH1"));
    EXPECT_EQ(defeitos, 0b0110u);
    clicar(corpo({}, "CH4"));
    EXPECT_EQ(defeitos, 0b1110u);
}

TEST_F(AbaDePreferencias, BotoesPadraoEProcurarAgora) {
    // The buttons share one label and are told apart by scope: 1 is the index of the second
    // channel, and 100 leads to the first ruler, clear of the channel indices.
    clicar(corpo({1}, "Padrão"));
    EXPECT_EQ(canais[1], -1);
    clicar(corpo({100}, "Padrão"));
    EXPECT_EQ(reguas[0], -1);
    // The part after ## is not shown but enters the identifier, which keeps this button apart from
    // the others with the same text.
    clicar(corpo({}, "Padrão##anot"));
    EXPECT_EQ(anotacao, 0xFF4F4DFFu);
    clicar(corpo({}, "Procurar agora"));
    EXPECT_EQ(procuras, 1);
}

TEST_F(AbaDePreferencias, AmostrasDasReguasNasDuasPaletasEAPaletaVolta) {
    tela::paletaGrafico = &tela::paletaGraficoClara;
    // The constructor has already drawn a frame, and its requests would spoil the count below.
    cores.clear();
    quadro();
    // The tab goes through both palettes while drawing, and must give back the one it found.
    EXPECT_EQ(tela::paletaGrafico, &tela::paletaGraficoClara);
    // Three requests per item, so item 2 fills positions 6, 7 and 8. The loop depends on this
    // count, hence the assertion that stops the test.
    ASSERT_EQ(cores.size(), 3 * tela::kItensRegua);
    for (std::size_t i = 0; i < tela::kItensRegua; ++i) {
        const int item = static_cast<int>(i);
        // A etiqueta (o botão) e a linha no tema escuro, depois a linha no claro.
        EXPECT_TRUE(cores[3 * i].item == item && cores[3 * i].etiqueta && !cores[3 * i].claro) << i;
        EXPECT_TRUE(cores[3 * i + 1].item == item && !cores[3 * i + 1].etiqueta && !cores[3 * i + 1].claro) << i;
        EXPECT_TRUE(cores[3 * i + 2].item == item && !cores[3 * i + 2].etiqueta && cores[3 * i + 2].claro) << i;
    }
    // The palette is a global pointer, so it would stay on the light one for the tests that
    // follow.
    tela::paletaGrafico = &tela::paletaGraficoEscura;
}

TEST_F(AbaDePreferencias, VoltarAoPadraoDeixaAsMantidas) {
    original = false;
    // This button is in the outer window, not in the body where the settings are, so its
    // identifier starts from another name.
    clicar(ip::id("preferencias", {}, "Voltar ao padrão"));
    EXPECT_TRUE(original);
    EXPECT_FLOAT_EQ(intensidade, 0.28f);
    EXPECT_FLOAT_EQ(espessura, 1.5f);
    EXPECT_EQ(fotos, 0);
    EXPECT_EQ(segundos, 10);
    EXPECT_EQ(anotacao, 0xFF4F4DFFu);
    EXPECT_EQ(canais, (std::array<std::int32_t, 4>{-1, -1, -1, -1}));
    EXPECT_EQ(reguas[0], -1);
    // Both rows were built with the last argument true: the bits stay at 0111 although their
    // default is 0, and the sound stays off although its default is on.
    EXPECT_EQ(defeitos, 0b0111u);  // mantidas
    EXPECT_FALSE(vigiaSom);
}

}  // namespace
