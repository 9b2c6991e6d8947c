// Painel da direita: o corte dos resumos, os resumos dos grupos, o disparo, o atraso
// entre canais e a lista das medições da janela.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "nucleo/escala.h"
#include "nucleo/tipo_analise.h"
#include <imgui.h>
#include <imgui_internal.h>

#include "tela/osciloscopio/ajustes_do_disparo.h"
#include "tela/osciloscopio/cabecalho_de_grupo.h"
#include "tela/osciloscopio/atraso_entre_canais.h"
#include "tela/osciloscopio/medicoes_da_janela.h"
#include "tela/osciloscopio/resumos_dos_grupos.h"
#include "testes/tela/app_teste.h"
#include "testes/tela/imgui_sem_janela.h"

namespace {

// Largura de um texto: um por caractere UTF-8.
float caracteres(std::string_view t) {
    float n = 0.0f;
    // UTF-8 continuation bytes start with the bits 10, so only the first byte of each character
    // counts: "ê" has two bytes and adds 1.
    for (const char c : t) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1.0f : 0.0f;
    return n;
}

// Overrides the on flag of every channel, so a test depends on its list and not on the profile's
// defaults. The indices are used as given and must be valid channels.
nucleo::Perfil perfilComCanais(std::initializer_list<int> ligados) {
    nucleo::Perfil p;
    for (auto& c : p.canais) c.ligado = false;
    for (const int c : ligados) p.canais[static_cast<std::size_t>(c)].ligado = true;
    return p;
}

TEST(ResumoDoGrupo, CorteEmCaracteresInteiros) {
    struct Caso {
        const char* resumo;
        float espaco;
        const char* esperado;
        bool cortado;
    };
    // The ellipsis takes part of the space: 9 minus three dots leaves six characters, "Referê",
    // and 4.5 leaves room for one. When even the dots do not fit, they are returned anyway.
    const Caso casos[] = {
        {"curto", 5.0f, "curto", false},
        {"Referência longa", 9.0f, "Referê...", true},  // o "ê" fica inteiro
        {"ééééé", 4.5f, "é...", true},
        {"qualquer coisa", 2.0f, "...", true},          // nem um caractere cabe
    };
    for (const Caso& c : casos) {
        bool cortado = false;
        // The measuring function is passed in, so the cut can be checked without a font.
        EXPECT_EQ(tela::encurtarResumo(c.resumo, c.espaco, caracteres, cortado), c.esperado) << c.resumo;
        EXPECT_EQ(cortado, c.cortado) << c.resumo;
    }
}

// Um quadro com o cabeçalho numa janela de 300 x 200 no canto; devolve o que ele devolveu.
struct CabecalhoSemJanela {
    CabecalhoSemJanela() { criarImGuiSemJanela(ImVec2(400.0f, 300.0f)); }
    ~CabecalhoSemJanela() { ImGui::DestroyContext(); }
    bool quadro(ImVec2 mouse, bool botao, const std::string& resumo) {
        ImGuiIO& io = ImGui::GetIO();
        // Mouse state has to be set before NewFrame, which is where ImGui turns it into hover and
        // clicks.
        io.MousePos = mouse;
        io.MouseDown[0] = botao;
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
        ImGui::SetNextWindowSize(ImVec2(300.0f, 200.0f));
        ImGui::Begin("janela", nullptr, ImGuiWindowFlags_NoDecoration);
        const bool r = tela::desenharCabecalhoDeGrupo(&aberto, "Disparo", {resumo, tela::corTexto}, nullptr, nullptr);
        ImGui::End();
        // ImGui keeps a tooltip's window after it stops being shown, so finding it by its internal
        // name is not enough; Active tells whether it was submitted in this frame.
        const ImGuiWindow* dica = ImGui::FindWindowByName("##Tooltip_00");
        comDica = dica && dica->Active;
        ImGui::Render();
        return r;
    }
    // Lives across frames because the header inverts it through the pointer.
    bool aberto = false;
    bool comDica = false;
};

TEST(CabecalhoDeGrupo, CliqueInverteEDicaSoQuandoCortado) {
    CabecalhoSemJanela c;
    // Both points are inside the window, but only the first falls on the header.
    const ImVec2 sobre(100.0f, 20.0f);
    const ImVec2 fora(100.0f, 150.0f);
    EXPECT_FALSE(c.quadro(fora, false, "curto"));
    EXPECT_FALSE(c.quadro(sobre, true, "curto"));
    EXPECT_TRUE(c.quadro(sobre, false, "curto"));  // o clique se completa ao soltar
    EXPECT_TRUE(c.aberto);
    EXPECT_FALSE(c.comDica);
    const std::string longo(200, 'x');
    // With the mouse away, a cut summary shows no tooltip; it takes both the cut and the hover.
    c.quadro(fora, false, longo);
    EXPECT_FALSE(c.comDica);
    c.quadro(sobre, false, longo);
    EXPECT_TRUE(c.comDica);
    c.quadro(sobre, true, longo);
    // The return value is the open state after the click, not a sign that it changed: this click
    // closes the group and gives false.
    EXPECT_FALSE(c.quadro(sobre, false, longo));
    EXPECT_FALSE(c.aberto);
}

TEST(ResumoDoGrupo, DisparoReferenciaEOutros) {
    nucleo::Perfil p = perfilComCanais({0});
    p.disparo_modo = 0;
    EXPECT_EQ(tela::resumoDoDisparo(p).texto, "livre");
    p.disparo_modo = 1;
    p.disparo_canal = 0;
    p.canais[0].volt_div = 7;
    p.disparo_nivel_v = 2.0;
    // The expected level comes from the same formatter, so these checks cover how the summary is
    // put together and not how many digits the level has.
    const std::string nivel =
        nucleo::formatarPelaResolucao(2.0, p.canais[0].escala().ganho, p.canais[0].textoUnidade()).texto();
    EXPECT_EQ(tela::resumoDoDisparo(p).texto, "CH1, subida, " + nivel);
    p.disparo_subida = false;
    EXPECT_EQ(tela::resumoDoDisparo(p).texto, "CH1, descida, " + nivel);
    // The edge is still set to falling here, but the failure trigger takes its place in the text.
    p.disparo_na_falha = true;
    EXPECT_EQ(tela::resumoDoDisparo(p).texto, "CH1, na falha, " + nivel);
    p.disparo_largura = 2;  // o pulso vence a falha
    EXPECT_EQ(tela::resumoDoDisparo(p).texto, "CH1, pulso longo, " + nivel);

    tela::EstadoDaReferencia r;
    EXPECT_EQ(tela::resumoDaReferencia(r).texto, "nenhum");
    r.carregada = true;
    r.nome = "Bico ção";
    EXPECT_EQ(tela::resumoDaReferencia(r).texto, "oculto");
    r.mostrada = true;
    EXPECT_EQ(tela::resumoDaReferencia(r).texto, "Bico ção");
    r.textoDaMascara = "2 de 5 fora";
    EXPECT_EQ(tela::resumoDaReferencia(r).texto, "2 de 5 fora");  // a máscara vem antes
    // The mask text is shown even when no reference is loaded.
    r.carregada = false;
    EXPECT_EQ(tela::resumoDaReferencia(r).texto, "2 de 5 fora");

    nucleo::GrausPerfil g;
    // The order of precedence is: off, then no reading, then phase not identified, and only then
    // the range.
    EXPECT_EQ(tela::resumoDosGraus(g, true, false).texto, "desligados");
    g.ligado = true;
    EXPECT_EQ(tela::resumoDosGraus(g, true, false).texto, "sem leitura");
    g.ciclo = 720;
    EXPECT_EQ(tela::resumoDosGraus(g, false, false).texto, "fase não identificada");
    EXPECT_EQ(tela::resumoDosGraus(g, false, true).texto, "0 a 720°");
    // A manual setting replaces the identification, so the range appears although the last
    // argument is still false.
    g.manual = true;
    EXPECT_EQ(tela::resumoDosGraus(g, false, false).texto, "0 a 720°");

    // Each step removes one obstacle, and the text moves on to the next: off, channel missing,
    // label, and finally the mean, which replaces the label.
    tela::EstadoDaDiferenca d;
    EXPECT_EQ(tela::resumoDaDiferenca(d).texto, "desligada");
    d.ligadoNoPerfil = true;
    EXPECT_EQ(tela::resumoDaDiferenca(d).texto, "falta ligar canal");
    d.canaisLigados = true;
    d.rotulo = "CH3 - CH4";
    EXPECT_EQ(tela::resumoDaDiferenca(d).texto, "CH3 - CH4");
    d.media = 1.23456;
    d.resolucao = 0.5;  // a resolução fica em 0,049: duas casas
    EXPECT_EQ(tela::resumoDaDiferenca(d).texto, "média 1,23 V");

    // The count appears only when the group is on and there is a trigger; being off wins over the
    // 3, and the missing trigger over the 37.
    EXPECT_EQ(tela::resumoDasAcumuladas(false, true, 3).texto, "desligadas");
    EXPECT_EQ(tela::resumoDasAcumuladas(true, true, 37).texto, "37");
    EXPECT_EQ(tela::resumoDasAcumuladas(true, false, 37).texto, "sem disparo");
    EXPECT_EQ(tela::resumoDoEspectro(false, 50.0).texto, "desligada");
    EXPECT_EQ(tela::resumoDoEspectro(true, std::nullopt).texto, "--");
    EXPECT_EQ(tela::resumoDoEspectro(true, 1500.0).texto, "maior: 1,5 kHz");
    EXPECT_EQ(tela::resumoDasMarcas(0).texto, "nenhuma");
    EXPECT_EQ(tela::resumoDasMarcas(3).texto, "3");
}

TEST(AjustesDoDisparo, DesativadoEVoltaPeloCanal) {
    nucleo::Perfil p = perfilComCanais({0, 1});
    p.disparo_modo = 2;
    // Starts different from the current mode, so the 2 checked below can only come from
    // desativarDisparo saving it.
    std::int32_t ultimo = 1;
    tela::desativarDisparo(p, ultimo);
    EXPECT_EQ(p.disparo_modo, 0);
    EXPECT_EQ(ultimo, 2);
    tela::desativarDisparo(p, ultimo);  // já Livre: o modo guardado fica
    EXPECT_EQ(ultimo, 2);

    tela::MedidasDosCanais medidas;
    nucleo::MedidasCanal m;
    m.nivelAlto = 5.0;
    m.nivelBaixo = 1.0;
    // Only channel 1 has measurements, so the later choice of channel 0 has to use the fallback
    // level.
    medidas[1] = m;
    // From Livre, choosing a channel restores the saved mode 2 and puts the level halfway between
    // low and high: (5 + 1) / 2 = 3.
    tela::escolherCanalDoDisparo(p, 1, ultimo, medidas);
    EXPECT_EQ(p.disparo_modo, 2);
    EXPECT_EQ(p.disparo_canal, 1);
    EXPECT_DOUBLE_EQ(p.disparo_nivel_v, 3.0);

    p.disparo_modo = 0;
    tela::escolherCanalDoDisparo(p, 0, 0, medidas);  // sem modo guardado: Auto; sem medida: o código 127
    EXPECT_EQ(p.disparo_modo, 1);
    EXPECT_DOUBLE_EQ(p.disparo_nivel_v, p.canais[0].escala().valor(127));
    p.disparo_modo = 2;
    tela::escolherCanalDoDisparo(p, 1, 1, medidas);  // num modo em vigor, o modo fica
    EXPECT_EQ(p.disparo_modo, 2);
}

TEST(AjustesDoDisparo, PropostaDoLimiteDoPulso) {
    struct Caso {
        bool subida;
        tela::TipoDeDisparo tipo;
        std::optional<double> alto, baixo;
        double esperado;
    };
    using T = tela::TipoDeDisparo;
    // The proposal is 0.7 of the measured pulse for a short one and 1.3 for a long one: 0.002
    // gives 0.0014 or 0.0026. In the fourth case 0.00086415 is rounded to 0.000864. A zero width
    // counts as no measurement and gives 1 ms.
    const Caso casos[] = {
        {true, T::pulsoCurto, 0.002, 0.005, 0.0014},
        {true, T::pulsoLongo, 0.002, 0.005, 0.0026},
        {false, T::pulsoCurto, 0.002, 0.005, 0.0035},      // descida: o pulso baixo
        {true, T::pulsoCurto, 0.0012345, 0.0, 0.000864},    // microssegundos inteiros
        {true, T::pulsoCurto, std::nullopt, std::nullopt, 0.001},  // sem medida
        {true, T::pulsoLongo, 0.0, 0.0, 0.001},
    };
    for (const Caso& c : casos) {
        nucleo::Perfil p = perfilComCanais({0});
        p.disparo_canal = 0;
        p.disparo_subida = c.subida;
        tela::MedidasDosCanais medidas;
        // Only alto is tested before both are read, so a row must give both widths or neither.
        if (c.alto) {
            nucleo::MedidasCanal m;
            m.pulsoAlto = *c.alto;
            m.pulsoBaixo = *c.baixo;
            medidas[0] = m;
        }
        tela::escolherTipoDoDisparo(p, c.tipo, medidas);
        EXPECT_NEAR(p.disparo_largura_s, c.esperado, 1e-12) << static_cast<int>(c.tipo);
        // Reading the type back shows that the profile fields written by the choice stand for that
        // same type.
        EXPECT_EQ(tela::tipoDoDisparo(p), c.tipo);
    }
    nucleo::Perfil p;
    p.disparo_largura_s = 0.5;
    tela::escolherTipoDoDisparo(p, T::naFalha, {});
    EXPECT_TRUE(p.disparo_na_falha);
    EXPECT_EQ(p.disparo_largura, 0);
    EXPECT_DOUBLE_EQ(p.disparo_largura_s, 0.5);  // sem pulso, o limite não muda
}

TEST(AjustesDoDisparo, LimiteRetencaoENivel) {
    // The field is in milliseconds and the profile in seconds, so 1.5 becomes 0.0015. Empty, zero
    // and negative input all become 0, which limiteEmMs then shows as absent.
    EXPECT_EQ(tela::limiteDigitado(std::nullopt), 0.0);
    EXPECT_EQ(tela::limiteDigitado(0.0), 0.0);
    EXPECT_EQ(tela::limiteDigitado(-2.0), 0.0);
    EXPECT_DOUBLE_EQ(tela::limiteDigitado(1.5), 0.0015);
    nucleo::Perfil p;
    p.disparo_largura_s = 0.0;
    EXPECT_FALSE(tela::limiteEmMs(p));
    p.disparo_largura_s = 0.00002;
    EXPECT_DOUBLE_EQ(*tela::limiteEmMs(p), 0.02);
    // 20 µs is 2 samples at 100 kHz, too few, but 20 samples at 1 MHz.
    EXPECT_TRUE(tela::limiteCurtoDemais(0.00002, 100000.0));
    EXPECT_FALSE(tela::limiteCurtoDemais(0.00002, 1000000.0));
    EXPECT_EQ(tela::retencaoEmMs(-3.0), 0.0);
    EXPECT_EQ(tela::retencaoEmMs(900.0), 500.0);
    // NaN compares false with both limits, so a plain clamp to 0 and 500 would let it through.
    EXPECT_EQ(tela::retencaoEmMs(std::numeric_limits<double>::quiet_NaN()), 0.0);
    p.disparo_canal = 0;
    p.pre_disparo = 0.4;
    p.disparo_nivel_v = 1.2;
    const std::string nivel =
        nucleo::formatarPelaResolucao(1.2, p.canais[0].escala().ganho, p.canais[0].textoUnidade()).texto();
    EXPECT_EQ(tela::textoDoNivel(p), "Nível " + nivel + ", antes do disparo 40%");
}

TEST(AtrasoEntreCanais, ParAutomaticoAoLigar) {
    struct Caso {
        std::initializer_list<int> ligados;
        int a, b;
        int esperadoA, esperadoB;
    };
    // A pair that repeats a channel or uses one that is off is replaced, in these cases by the
    // last two channels on: {0, 1, 2} gives 1 and 2.
    const Caso casos[] = {
        {{0, 1}, 0, 0, 0, 1},
        {{0, 1, 2}, 0, 0, 1, 2},
        {{0, 1, 2}, 0, 3, 1, 2},  // CH4 desligado
        {{0}, 0, 0, 0, 0},        // um canal só: o par fica
        {{0, 1, 2}, 2, 0, 2, 0},  // par bom fica
    };
    for (const Caso& c : casos) {
        nucleo::Perfil p = perfilComCanais(c.ligados);
        p.atraso.a = c.a;
        p.atraso.b = c.b;
        tela::escolherParDoAtraso(p);
        EXPECT_EQ(p.atraso.a, c.esperadoA);
        EXPECT_EQ(p.atraso.b, c.esperadoB);
    }
    nucleo::Perfil p = perfilComCanais({0});
    // The causes are tested in order: equal channels, then a channel off, then no pairs found.
    // Each change below clears one cause and exposes the next.
    p.atraso.a = p.atraso.b = 0;
    EXPECT_EQ(tela::situacaoDoAtraso(p, {}), tela::SituacaoDoAtraso::canaisIguais);
    p.atraso.b = 1;
    EXPECT_EQ(tela::situacaoDoAtraso(p, {}), tela::SituacaoDoAtraso::canalDesligado);
    p.canais[1].ligado = true;
    EXPECT_EQ(tela::situacaoDoAtraso(p, {}), tela::SituacaoDoAtraso::semPares);
    EXPECT_EQ(tela::situacaoDoAtraso(p, {1, 0.001, 0.001, 0.001, 1e-6}), tela::SituacaoDoAtraso::medido);
}

TEST(AtrasoEntreCanais, TextosDoResultado) {
    // A delay of 1.5 µs is below twice the last field, 1 µs, so the text gives the bound of 2 µs
    // instead of a value. The 3 µs case below is above it and is written out.
    nucleo::MedidasAtraso r{1, 1.5e-6, 1.5e-6, 1.5e-6, 1e-6};
    EXPECT_EQ(tela::valorDoAtraso(r).texto(), "< 2,00 µs");
    EXPECT_STREQ(tela::rotuloDoAtraso(r), "Atraso");
    // A single occurrence has no spread, so there is no range to show.
    EXPECT_EQ(tela::faixaDoAtraso(r), "");
    r = {5, 3e-6, 2e-6, 4.5e-6, 1e-6};
    EXPECT_EQ(tela::valorDoAtraso(r).texto(), "3,000 µs");
    EXPECT_STREQ(tela::rotuloDoAtraso(r), "Atraso médio");
    EXPECT_EQ(tela::faixaDoAtraso(r), "De 2,00 µs a 4,50 µs, 5 vezes");
}

TEST(MedicoesDaJanela, TabelasNaOrdemDaPrimeiraVez) {
    nucleo::Perfil p = perfilComCanais({0, 2});
    // Each pair is a channel and a measurement. Measurement 7 is asked for on two channels but
    // takes one column, and 4 comes after it in order of first appearance.
    p.medicoes = {{0, 7}, {2, 7}, {2, 4}};
    auto tabelas = tela::tabelasDasMedicoes(p);
    ASSERT_EQ(tabelas.size(), 1u);
    EXPECT_EQ(tabelas[0], (std::vector<int>{7, 4}));
    EXPECT_TRUE(tela::canalNaTabela(p, 0, tabelas[0]));
    EXPECT_FALSE(tela::canalNaTabela(p, 1, tabelas[0]));

    // A table holds up to three measurements. Without the repeated 1 and the 13, seven remain: 0 1
    // 2, 3 4 5 and 6. When CH2 is turned on, 13 joins the 6 in the last table.
    p.medicoes = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 1}, {2, 6}, {1, 13}};
    tabelas = tela::tabelasDasMedicoes(p);  // CH2 desligado: o 13 não aparece
    ASSERT_EQ(tabelas.size(), 3u);
    EXPECT_EQ(tabelas[2], (std::vector<int>{6}));
    p.canais[1].ligado = true;
    EXPECT_EQ(tela::tabelasDasMedicoes(p)[2], (std::vector<int>{6, 13}));

    p.medicoes.clear();
    EXPECT_TRUE(tela::tabelasDasMedicoes(p).empty());
    EXPECT_STREQ(tela::tituloDasMedicoes(true, true), "Medições entre as réguas");
    EXPECT_STREQ(tela::tituloDasMedicoes(false, true), "Medições da janela");
}

TEST(MedicoesDaJanela, NoMaximo64ParesSemRepetir) {
    nucleo::Perfil p = perfilComCanais({0, 1});
    p.medicoes.assign(64, {0, 0});  // repetidos vindos de um arquivo
    // The limit counts entries, repeated or not, so a full list refuses the new pair and stays as
    // it was.
    tela::alternarMedicao(p, 1, 4);
    EXPECT_EQ(p.medicoes.size(), 64u);
    EXPECT_FALSE(tela::temMedicao(p, 1, 4));
    // Makes one entry distinct so that its removal frees exactly one place, which the next call
    // fills.
    p.medicoes.back() = {0, 1};
    tela::removerMedicao(p, 0, 1);
    tela::alternarMedicao(p, 1, 4);
    ASSERT_EQ(p.medicoes.size(), 64u);
    EXPECT_EQ(p.medicoes.back(), (nucleo::ParMedida{1, 4}));
    tela::alternarMedicao(p, 1, 4);  // já está: sai
    EXPECT_EQ(p.medicoes.size(), 63u);

    p.medicoes = {{0, 1}, {2, 3}, {0, 1}, {1, 1}};
    // Removal takes out every copy of the pair and keeps the order of the rest.
    tela::removerMedicao(p, 0, 1);
    EXPECT_EQ(p.medicoes, (std::vector<nucleo::ParMedida>{{2, 3}, {1, 1}}));
}

TEST(PainelDireito, EscalaDasReguasDeTensao) {
    // Declared before the App, which takes its options from it, so the folder is destroyed last.
    PastaDoApp pasta;
    tela::App app{pasta.opcoes(), {nullptr, nullptr}};
    // With faixa_v at 0 the scale of the difference runs from -20 to 20 here; a positive value
    // sets the upper end directly.
    app.perfil.diferenca.faixa_v = 0.0;
    app.canalDaRegua = 4;
    nucleo::Escala e = app.escalaDaDiferenca();
    EXPECT_DOUBLE_EQ(e.deslocamento, -20.0);
    EXPECT_DOUBLE_EQ(e.valor(255), 20.0);
    app.perfil.diferenca.faixa_v = 5.0;
    EXPECT_DOUBLE_EQ(app.escalaDaDiferenca().valor(255), 5.0);
    // For an ordinary channel the scale comes from the profile in view, not from the difference.
    app.canalDaRegua = 0;
    EXPECT_DOUBLE_EQ(app.escalaDaDiferenca().ganho, app.perfilDaVista().canais[0].escala().ganho);
    app.perfil.diferenca.a = 0;
    app.perfil.diferenca.b = 1;
    app.perfil.canais[0].volt_div = 3;
    app.perfil.canais[1].volt_div = 9;
    // The difference cannot be finer than its coarser channel, so the larger gain is expected,
    // compared without its sign.
    EXPECT_DOUBLE_EQ(app.resolucaoDaDiferenca(), std::max(std::fabs(app.perfil.canais[0].escala().ganho),
                                                          std::fabs(app.perfil.canais[1].escala().ganho)));
}

}  // namespace

namespace {

// O painel inteiro da App num contexto sem janela, com todos os grupos abertos.
struct PainelSemJanela {
    // The members are built before this body runs, so the App already exists when the ImGui
    // context is created. The destructor body likewise ends the context before the App is
    // destroyed.
    PainelSemJanela() { criarImGuiSemJanela(ImVec2(1600.0f, 900.0f)); }
    ~PainelSemJanela() { ImGui::DestroyContext(); }
    void quadro() {
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
        ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
        ImGui::Begin("principal", nullptr, ImGuiWindowFlags_NoDecoration);
        app.painelDireito(320.0f, 880.0f);
        ImGui::End();
        ImGui::Render();
    }
    // Must stay above app: members are built in this order and destroyed in reverse.
    PastaDoApp pasta;
    tela::App app{pasta.opcoes(), {nullptr, nullptr}};
};

TEST(PainelDireito, DesenhaTodosOsGruposAbertosEmCadaSituacao) {
    PainelSemJanela t;
    tela::App& app = t.app;
    app.gruposAbertos.fill(true);
    // The situations act on the same App and add up, so their order matters: the third turns all
    // channels off, and the fourth turns two back on for those that follow.
    const std::function<void()> situacoes[] = {
        [] {},
        [&] { app.perfil.disparo_modo = 0; },
        [&] {
            for (auto& c : app.perfil.canais) c.ligado = false;
        },
        [&] {
            app.perfil.canais[0].ligado = app.perfil.canais[1].ligado = true;
            app.perfil.disparo_modo = 1;
            app.perfil.disparo_largura = 1;
            app.perfil.disparo_largura_s = 1e-6;
            app.perfil.atraso = {true, 0, 1, true, false};
            app.resultado.atraso = {3, 2e-3, 1e-3, 3e-3, 1e-6};
            app.perfil.medicoes = {{0, 7}, {1, 12}, {0, 3}, {1, 4}, {0, 11}};
            // Only channel 0 is marked as measured here, although medicoes also asks for channel
            // 1.
            app.resultado.medido[0] = true;
            app.resultado.canais[0].frequencia = 50.0;
        },
        [&] {
            app.reguasDeTempo = app.reguasDeTensao = app.limiteLigado = true;
            app.canalDaRegua = 4;
            app.canalDoLimite = 7;  // fora da faixa: o resumo não lê fora dos canais
            app.perfil.diferenca.ligado = true;
            app.resultado.diferenca = {true, -1.0, 1.0, 0.25};
            app.marcas.push_back({10, "uma"});
            app.perfil.graus.ligado = true;
        },
        [&] {
            app.perfil.analise.tipo = nucleo::analiseCan;
            // Channel 9 is outside the channels too, so the trigger group is drawn with an index
            // it cannot use directly.
            app.perfil.disparo_canal = 9;
        },
    };
    for (const auto& mudar : situacoes) {
        mudar();
        t.quadro();
        // ImGui sizes some items from what the previous frame measured, so the second frame draws
        // the new situation with its layout settled.
        t.quadro();
    }
    // Most of the check is in getting here: every situation has to finish both frames. This line
    // adds that drawing did not close the panel.
    EXPECT_TRUE(app.painel_direito);
}

}  // namespace
