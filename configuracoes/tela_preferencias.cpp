/*
 * Draws the preferences tab from constant tables: kSecoes lists the sections in screen order, and
 * each section points to an array of rows that pair a kind of control with the key of a setting.
 * desenharPreferencias walks these tables every frame and hands each row to entrada, which looks
 * up the setting and calls the function for its control. The controls write straight into the
 * field the setting points at, so there is no apply step and no copy of the values here. The rows
 * that show colours are passed on to functions declared in tela_preferencias_partes.h.
 */
#include "configuracoes/tela_preferencias.h"

#include <imgui.h>

#include <cmath>
#include <span>
#include <string_view>

#include "configuracoes/tela_preferencias_partes.h"
#include "configuracoes/tela_textos_config.h"

namespace tela {

namespace {

// Como cada linha da tabela aparece na aba.
enum class Controle {
    caixa,             // a caixa de marcar e a nota
    caixaRecuada,      // o mesmo, recuado 30
    intensidade,       // o controle deslizante de 10 a 60 %, só com a onda original ligada
    comboReal,         // os itens reais; com `id`, o rótulo vai antes do combo
    comboInteiro,      // os itens inteiros com o texto de `textoDoInteiro`
    canaisComDefeito,  // as quatro caixas dos bits
    coresDosCanais,    // as quatro linhas das cores dos canais
    coresDasReguas,    // as dez linhas das cores das réguas
    corDaAnotacao,
    caixaEProcurar,    // a caixa, o botão "Procurar agora" e a nota
    notaDoModoRapido,  // a nota do plano e o aviso de memória
};

// One row of a section. Which fields must be filled depends on the control: comboReal indexes
// reais and comboInteiro calls textoDoInteiro, both without a test, so those rows must supply
// them. chave stays empty for the channel colours, the ruler colours and the quick mode note,
// which entrada handles before any lookup.
struct Entrada {
    Controle controle;
    std::string_view chave = {};
    // Reaches ImGui through data(), so it must come from a null-terminated literal. The ## prefix
    // keeps it invisible and leaves it as a mere identifier.
    std::string_view id = {};
    std::span<const OpcaoReal> reais = {};
    std::span<const int> inteiros = {};
    std::string (*textoDoInteiro)(int) = nullptr;
};

// titulo and nota are handed on as C strings through data(), so both need null-terminated
// literals. entradas only views its array; the arrays below are constants with static storage, so
// the view stays valid.
struct Secao {
    std::string_view titulo;
    std::span<const Entrada> entradas;
    std::string_view nota = {};  // embaixo da seção
};

constexpr Entrada kOnda[] = {
    {Controle::caixa, "pref_original"},
    {Controle::intensidade, "pref_intensidade"},
    {Controle::comboReal, "pref_espessura", "##espessura", kEspessuras},
    {Controle::caixa, "pref_pontos"},
};
// A single row stands for all four channels and carries no key, because linhasDosCanais builds the
// four keys itself.
constexpr Entrada kCoresDosCanais[] = {{Controle::coresDosCanais}};
constexpr Entrada kCoresDasReguas[] = {{Controle::coresDasReguas}};
constexpr Entrada kAnotacoes[] = {{Controle::corDaAnotacao, "anot_cor"}};
constexpr Entrada kReguas[] = {
    {Controle::caixa, "pref_valores"},
    {Controle::caixa, "pref_valor_mouse"},
    {Controle::caixa, "pref_graus_toda_tela"},
};
constexpr Entrada kEscalaDosCanais[] = {
    {Controle::caixa, "pref_corrigir_sozinho"},
    {Controle::caixa, "pref_ajuste_mantem_vdiv"},
};
constexpr Entrada kPerfisECanais[] = {
    {Controle::caixa, "pref_lembrar_ultima"},
    {Controle::caixa, "pref_confirmar_perfil"},
    {Controle::canaisComDefeito, "pref_canais_defeito"},
};
// The {} in the combo row leaves id empty, so the combo shows its own label. The indented row is
// drawn whatever the value of the checkbox above it; the indent is purely visual.
constexpr Entrada kTela[] = {
    {Controle::caixa, "menu_telas"},        {Controle::comboReal, "pref_tamanho_mini", {}, kTamanhosMini},
    {Controle::caixa, "pref_botoes_vdiv"},  {Controle::caixaRecuada, "pref_inverter_vdiv"},
    {Controle::caixa, "pref_escala_tempo"}, {Controle::caixa, "pref_escala_tensao"},
    {Controle::caixa, "pref_grade"},
};
constexpr Entrada kDicas[] = {
    {Controle::caixa, "pref_dicas_ao_abrir"},
    {Controle::caixa, "pref_dicas_perfil"},
};
constexpr Entrada kAtualizacoes[] = {{Controle::caixaEProcurar, "pref_procurar_atualizacoes"}};
// The two {} skip id and reais so that the integer list lands in inteiros.
constexpr Entrada kModoRapido[] = {
    {Controle::comboInteiro, "pref_fotos_s", {}, {}, kFotosPorSegundo, textoDasFotos},
    {Controle::comboInteiro, "pref_segundos_fotos", {}, {}, kSegundosDeFotos, textoDosSegundos},
    {Controle::notaDoModoRapido},
};
constexpr Entrada kSonsEVigia[] = {
    {Controle::caixa, "vigia_som"},
    {Controle::caixa, "vigia_salvar"},
    {Controle::caixa, "mascara_som"},
};

// The order here is the order on screen. A new preference needs a row in one of the arrays above
// and a setting with the same key in the list, otherwise entrada leaves the row out without a
// message.
constexpr Secao kSecoes[] = {
    {"Onda", kOnda},
    {"Cores dos canais", kCoresDosCanais,
     "Vale para os gráficos, os cartões, as medições, os rótulos e os menus. No tema claro, o programa escurece a cor "
     "para a onda continuar legível (a segunda amostra mostra como fica)."},
    {"Cores das réguas", kCoresDasReguas,
     "A cor vale para a linha e para a etiqueta da régua. No tema claro, o programa escurece a cor para ela continuar "
     "legível."},
    {"Anotações", kAnotacoes},
    {"Réguas", kReguas},
    {"Escala dos canais", kEscalaDosCanais},
    {"Perfis e canais", kPerfisECanais},
    {"Tela", kTela},
    {"Dicas", kDicas},
    {"Atualizações", kAtualizacoes},
    {"Modo rápido", kModoRapido},
    {"Sons e vigia", kSonsEVigia},
};

constexpr float kRecuo = 30.0f;

void nota(const AjusteGuardado& a) {
    if (!a.nota.empty()) notaRecuada(a.nota.c_str());
}

void caixa(const AjusteGuardado& a) {
    // The checkbox edits the setting in place. The field must hold a pointer to exactly this type,
    // since the std::get inside valorDe throws on any other.
    ImGui::Checkbox(a.rotulo.c_str(), &valorDe<bool>(a));
    nota(a);
}

// Runs the callable between an Indent and an Unindent of the same amount, so the rows that follow
// return to the previous margin.
void recuado(float s, const auto& desenhar) {
    ImGui::Indent(kRecuo * s);
    desenhar();
    ImGui::Unindent(kRecuo * s);
}

// Mostra lround(valor x 100) e grava o escolhido / 100.
void intensidade(const AjusteGuardado& a, float s) {
    float& valor = valorDe<float>(a);
    // Rounding instead of truncating keeps a product that falls just under a whole number from
    // showing one percent less.
    int porcento = static_cast<int>(std::lround(valor * 100.0f));
    ImGui::SetNextItemWidth(260.0f * s);
    // Written back only when the slider moves: choosing 35 stores 0.35, while a stored value
    // outside 10 to 60, or between two whole percents, stays untouched until then.
    if (ImGui::SliderInt(a.rotulo.c_str(), &porcento, 10, 60, "%d%%")) valor = static_cast<float>(porcento) / 100.0f;
}

void comboReal(const AjusteGuardado& a, const Entrada& e, float s) {
    float& valor = valorDe<float>(a);
    const char* rotulo = a.rotulo.c_str();
    // With an id, the label becomes plain text on the left, lowered to line up with the combo's
    // frame, and the combo itself takes the hidden name.
    if (!e.id.empty()) {
        ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted(rotulo);
        ImGui::SameLine();
        rotulo = e.id.data();
    }
    ImGui::SetNextItemWidth(160.0f * s);
    // The result is used as an index without a check, so reais must not be empty.
    const std::size_t mostrado = itemMostrado(e.reais, valor);
    if (ImGui::BeginCombo(rotulo, e.reais[mostrado].texto)) {
        for (const OpcaoReal& o : e.reais) {
            // The tolerance marks the current item in spite of float rounding. Options less than
            // 0.01 apart would be highlighted together.
            if (ImGui::Selectable(o.texto, std::fabs(o.valor - valor) < 0.01f)) valor = o.valor;
        }
        ImGui::EndCombo();
    }
    nota(a);
}

void comboInteiro(const AjusteGuardado& a, const Entrada& e, float s) {
    std::int32_t& valor = valorDe<std::int32_t>(a);
    ImGui::SetNextItemWidth(240.0f * s);
    // The preview is the text of the stored value itself, not of a list item, so a value missing
    // from inteiros is still shown, with no item highlighted. The temporary string lives until the
    // call returns.
    if (ImGui::BeginCombo(a.rotulo.c_str(), e.textoDoInteiro(valor).c_str())) {
        for (const int n : e.inteiros) {
            if (ImGui::Selectable(e.textoDoInteiro(n).c_str(), n == valor)) valor = n;
        }
        ImGui::EndCombo();
    }
    nota(a);
}

// One bit per channel, bit 0 for CH1 up to bit 3 for CH4. With bits at 5 (binary 0101), CH1 and
// CH3 are ticked; ticking CH2 gives 7, and unticking CH1 instead gives 4. Higher bits are never
// changed.
void canaisComDefeito(const AjusteGuardado& a) {
    unsigned& bits = valorDe<unsigned>(a);
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(a.rotulo.c_str());
    for (int n = 0; n < 4; ++n) {
        const unsigned bit = 1u << n;
        bool marcado = (bits & bit) != 0;
        ImGui::SameLine();
        // bits is read again on each pass, so a tick made on CH1 already counts when CH2 is
        // decided in the same frame.
        ImGui::BeginDisabled(caixaDeDefeitoDesligada(bits, n));
        const std::string rotulo = "CH" + std::to_string(n + 1);
        if (ImGui::Checkbox(rotulo.c_str(), &marcado)) bits = marcado ? bits | bit : bits & ~bit;
        ImGui::EndDisabled();
    }
    nota(a);
}

void caixaEProcurar(const AjusteGuardado& a, const AcoesDasPreferencias& acoes, float s) {
    ImGui::Checkbox(a.rotulo.c_str(), &valorDe<bool>(a));
    ImGui::SameLine(0.0f, 16.0f * s);
    if (ImGui::Button("Procurar agora")) acoes.procurarAtualizacoes();
    nota(a);
}

void notaDoModoRapido(const VistaDasPreferencias& vista, float s) {
    // The texts are asked for again every frame, after the two combos of the section have been
    // drawn.
    const NotaDoModoRapido n = vista.notaDoModoRapido();
    notaRecuada(n.nota.c_str());
    if (!n.aviso.empty()) recuado(s, [&] { textoColoridoQuebrado(corAviso, n.aviso.c_str()); });
}

// Dispatches in two steps: the first switch takes the controls without a setting of their own, and
// the second runs only once the key has been found.
void entrada(const Entrada& e, const VistaDasPreferencias& vista, const AcoesDasPreferencias& acoes, float s) {
    const std::vector<AjusteGuardado>& ajustes = *vista.ajustes;
    switch (e.controle) {
        case Controle::coresDosCanais: linhasDosCanais(ajustes); return;
        case Controle::coresDasReguas: linhasDasReguas(vista); return;
        case Controle::notaDoModoRapido: notaDoModoRapido(vista, s); return;
        default: break;
    }
    const AjusteGuardado* a = ajusteDaChave(ajustes, e.chave);
    if (!a) return;
    switch (e.controle) {
        case Controle::caixa: caixa(*a); break;
        case Controle::caixaRecuada: recuado(s, [&] { caixa(*a); }); break;
        case Controle::intensidade: {
            // The slider depends on another setting, which is looked up here. In kOnda its
            // checkbox comes first, so ticking it brings up the slider in the same frame.
            const AjusteGuardado* original = ajusteDaChave(ajustes, "pref_original");
            if (original && valorDe<bool>(*original)) recuado(s, [&] { intensidade(*a, s); });
            break;
        }
        case Controle::comboReal: comboReal(*a, e, s); break;
        case Controle::comboInteiro: comboInteiro(*a, e, s); break;
        case Controle::canaisComDefeito: canaisComDefeito(*a); break;
        case Controle::corDaAnotacao: linhaDaAnotacao(*a); break;
        case Controle::caixaEProcurar: caixaEProcurar(*a, acoes, s); break;
        default: break;
    }
}

// O que fica embaixo do corpo: o espaço depois dele, 2 de folga, a linha, 6 de folga e
// uma linha de botões, com o espaço entre cada um.
float alturaDoRodape(float s) {
    // ItemSpacing and the frame height already come from the current style and font, so only the
    // fixed gaps are multiplied by s. With s at 1, a spacing of 4 and a frame of 19, the result is
    // 8 + 1 + 16 + 19 = 44.
    return (2.0f + 6.0f) * s + 1.0f + 4.0f * ImGui::GetStyle().ItemSpacing.y + ImGui::GetFrameHeight();
}

}  // namespace

void desenharPreferencias(const VistaDasPreferencias& vista, const AcoesDasPreferencias& acoes, const ImVec2& tamanho) {
    const float s = escalaDaInterface();
    EspacoDaAba espaco;
    // The outer child never scrolls; only the body inside it does, which keeps the footer button
    // in view.
    ImGui::BeginChild("preferencias", tamanho, false,
                      ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
    // A negative height makes ImGui leave that much room below the body. If alturaDoRodape came
    // out too small, the button would be cut off, with no scrolling to reach it.
    ImGui::BeginChild("preferenciasCorpo", ImVec2(0.0f, -alturaDoRodape(s)));
    tituloDaAba(vista.negrito, "Configurações: preferências");
    textoColoridoQuebrado(corTextoFraco, "Valem para todos os perfis e ficam guardadas na pasta Dados. Mudam na hora.");
    for (const Secao& secao : kSecoes) {
        ImGui::Dummy(ImVec2(0.0f, 8.0f * s));
        textoNaFonte(vista.negrito, 16.0f, corTexto, secao.titulo.data());
        ImGui::Separator();
        for (const Entrada& e : secao.entradas) entrada(e, vista, acoes, s);
        if (!secao.nota.empty()) notaRecuada(secao.nota.data());
    }
    // ImGui wants EndChild after every BeginChild, whatever it returned, so both results are
    // ignored.
    ImGui::EndChild();
    separadorComEspaco();
    alinharADireita(larguraDoBotao("Voltar ao padrão"));
    // Comes after the body has been drawn, so what it changes in the settings appears there on the
    // next frame.
    if (ImGui::Button("Voltar ao padrão")) voltarAoPadrao(*vista.ajustes);
    ImGui::EndChild();
}

}  // namespace tela
