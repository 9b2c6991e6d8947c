/*
 * Draws one channel's card in ImGui and applies the user's edits at once to the profile or to the
 * screen settings reached through CanaisNaTela. desenharCartaoDoCanal prepares ids and styles,
 * then conteudo draws the rows, and the first row decides whether the others appear. The open-file
 * flag splits the behaviour: live, controls edit the profile; with a file open, visibility and
 * V/div change the screen only, while coupling and zero are greyed out. Work beyond the card, such
 * as messages, popups and value conversion, leaves through the AcoesDoCartao callbacks, so those
 * must be set before drawing.
 */
#include "tela/osciloscopio/cartao_do_canal.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>

#include "imgui_stdlib.h"
#include "nucleo/filtro_tela.h"
#include "nucleo/historico.h"
#include "nucleo/perfil.h"
#include "tela/osciloscopio/ajustes_da_tela.h"
#include "tela/osciloscopio/ajustes_do_canal.h"
#include "tela/osciloscopio/canais_na_tela.h"
#include "tela/osciloscopio/controles.h"
#include "tela/osciloscopio/tema.h"
#include "tela/seletor_ponta.h"
#include "tela/vista_do_sinal.h"

namespace tela {

namespace {

// Ceiling, in percent, for the typed tolerance: 2500 is stored as 1000 and -5 as 0.
constexpr double kToleranciaMaxima = 1000.0;

// Refers to the last item submitted, so it has to come right after its control. The flag lets the
// tip appear on greyed controls too, which is where it explains why they are locked. The "%s"
// keeps a percent sign in the text literal.
void dica(const char* texto) {
    if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) ImGui::SetTooltip("%s", texto);
}

// The V/div and zero helpers return an empty string when there is nothing to tell; other results
// go out as ordinary messages, with the error flag false.
void mensagemSeHouver(const AcoesDoCartao& acoes, const std::string& texto) {
    if (!texto.empty()) acoes.mensagem(texto, false);
}

// The callback runs in each frame that draws the button, not just on the click, because an ImGui
// popup has to be submitted again while it is open. It also has to run in the same id scope as
// OpenPopup, or the name "perfilDoCanal" would give another id and the popup would not show.
void botaoPerfil(int canal, const AcoesDoCartao& acoes) {
    if (ImGui::Button("Perfil...")) ImGui::OpenPopup("perfilDoCanal");
    dica(
        "Traz para este canal os ajustes de um canal de outro perfil.\nOs outros canais, a janela e o disparo não "
        "mudam.");
    acoes.popupPerfilDoCanal(canal);
}

// A linha de cima: a chave do canal e, ligado, o nome e o "Perfil...".
bool chaveDoCanal(CanaisNaTela& canais, int canal, const AcoesDoCartao& acoes) {
    nucleo::CanalPerfil& c = canais.perfil.canais[static_cast<std::size_t>(canal)];
    const std::string rotulo = "CH" + std::to_string(canal + 1);
    const bool arquivo = canais.vista.arquivo;
    ImGui::PushStyleColor(ImGuiCol_CheckMark, corImGui(coresDosCanais[static_cast<std::size_t>(canal)]));
    if (arquivo) {
        // The checkbox shows the opposite of the stored flag, so it works on a local copy and
        // writes back only on a click. A channel that was off in the recording appears unticked
        // and greyed, and c.ligado is left alone.
        bool& oculto = canais.ajustes.canalOculto[static_cast<std::size_t>(canal)];
        bool mostrado = c.ligado && !oculto;
        ImGui::BeginDisabled(!c.ligado);
        if (ImGui::Checkbox(rotulo.c_str(), &mostrado)) oculto = !mostrado;
        ImGui::EndDisabled();
        dica("Mostrar ou ocultar na tela. A gravação não muda");
    } else if (!c.ligado && canalComDefeito(canais.defeito, canal)) {
        // A constant false behind a disabled checkbox keeps a defective channel from being turned
        // on here. One that is marked defective but still on takes the next branch instead, so it
        // can be turned off; after that it is locked.
        bool desligado = false;
        ImGui::BeginDisabled();
        ImGui::Checkbox(rotulo.c_str(), &desligado);
        ImGui::EndDisabled();
        dica("Canal marcado com defeito em Configurações > Preferências.\nPara usar, desmarque lá.");
    } else {
        ImGui::Checkbox(rotulo.c_str(), &c.ligado);
    }
    ImGui::PopStyleColor();

    // Read after the checkbox, so turning the channel off shortens the card in the same frame.
    if (!c.ligado) {
        if (!arquivo && canalComDefeito(canais.defeito, canal)) {
            textoColorido(corRuim, "Com defeito");
            textoColoridoQuebrado(corTextoFraco, "Para usar, desmarque em Preferências.");
            if (ImGui::Button("Preferências")) acoes.abrirPreferencias();
            dica("Abre Configurações > Preferências, em \"Canais com defeito no aparelho\"");
        } else {
            textoColorido(corTextoFraco, "Desativado");
            if (!arquivo) botaoPerfil(canal, acoes);
        }
        return false;
    }
    ImGui::SameLine();
    const float espaco = ImGui::GetStyle().ItemSpacing.x;
    // The name takes the rest of the row, less the "Perfil..." button and one gap. With a file
    // open that button is not drawn, so nothing is reserved.
    ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x - (arquivo ? 0.0f : larguraDoBotao("Perfil...") + espaco));
    ImGui::InputText("##nome", &c.nome);
    if (!arquivo) {
        ImGui::SameLine();
        botaoPerfil(canal, acoes);
    }
    return true;
}

// O V/div ao vivo: os doze índices do perfil.
void vdivAoVivo(CanaisNaTela& canais, int canal, const AcoesDoCartao& acoes) {
    nucleo::CanalPerfil& c = canais.perfil.canais[static_cast<std::size_t>(canal)];
    const auto valores = vdivsNaUnidade(c);  // do maior (índice 11) para o menor (índice 0)
    // Turns a profile index into its place in the descending table: with twelve entries, index 0
    // reads position 11, the smallest V/div, and index 11 reads position 0. The index must already
    // be within 0..11.
    const auto texto = [&](int i) {
        return textoDoVdiv(valores[static_cast<std::size_t>(nucleo::kIndicesVoltDiv - 1 - i)], c);
    };
    if (!ImGui::BeginCombo("##vdiv", texto(c.volt_div).c_str(),
                           ImGuiComboFlags_NoArrowButton | ImGuiComboFlags_HeightLargest)) {
        return;
    }
    for (int i = 0; i < nucleo::kIndicesVoltDiv; ++i) {
        // The index as id keeps the entries distinct even if two texts came out equal.
        ImGui::PushID(i);
        if (ImGui::Selectable(texto(i).c_str(), i == c.volt_div)) c.volt_div = i;
        ImGui::PopID();
    }
    ImGui::Separator();
    if (ImGui::Selectable("Mesmo V/div em todos")) mensagemSeHouver(acoes, mesmoVdivEmTodos(canais, canal));
    dica("Os outros canais ficam com o V/div deste, se a sonda deles tiver esse valor.");
    // Aligning is offered only when the channels share one band.
    if (canais.sobrepostos) {
        if (ImGui::Selectable("Alinhar os zeros")) mensagemSeHouver(acoes, alinharZeros(canais, canal));
        dica("Põe o 0 V de todos os canais na altura do 0 V deste.");
    }
    ImGui::EndCombo();
}

// O V/div com um arquivo aberto: só o zoom da tela.
void vdivDaGravacao(CanaisNaTela& canais, int canal, const AcoesDoCartao& acoes) {
    // Const on purpose of the rule: the recorded profile is only read here, and choices go through
    // the functions that change the screen's V/div.
    const nucleo::CanalPerfil& c = canais.perfil.canais[static_cast<std::size_t>(canal)];
    const double atual = vdivAtualDaGravacao(canais, canal);
    const bool mudado = vdivDaGravacaoMudado(canais, canal);
    const std::string previa = (mudado ? "Zoom " : "") + textoDoVdiv(atual, c);
    const bool aberto =
        ImGui::BeginCombo("##vdiv", previa.c_str(), ImGuiComboFlags_NoArrowButton | ImGuiComboFlags_HeightLargest);
    // Placed before the early return so the tip also works while the list is closed.
    dica(canais.sobrepostos ? "Na gravação, o V/div só muda a altura da onda deste canal na tela: os dados não "
                              "mudam.\nA roda do mouse "
                              "na borda esquerda do gráfico amplia todos juntos; arraste a marca CH para subir ou "
                              "descer o canal."
                            : "Na gravação, o V/div só amplia a tela: os dados não mudam.\nPara subir ou descer a "
                              "onda, arraste a "
                              "escala de volts à esquerda do gráfico.");
    if (!aberto) return;
    if (ImGui::Selectable("Como foi gravado", !mudado)) voltarAoVdivGravado(canais, canal);
    // Size of the scale's gain without its sign. A V/div below it is labelled but can still be
    // chosen: with a gain of 0.04, the 0.02 entry gets the note and 0.05 does not.
    const double resolucao = std::fabs(c.escala().ganho);
    int k = 0;
    for (const double v : vdivsNaUnidade(c)) {
        ImGui::PushID(k++);
        const std::string item = "Zoom " + textoDoVdiv(v, c) + (v < resolucao ? "   (abaixo da resolução)" : "");
        // The comparison is relative because the values come from floating-point products: around
        // 0.5 it accepts a difference below 0.0000005. Without a changed V/div no zoom entry is
        // marked, leaving the mark to "Como foi gravado".
        if (ImGui::Selectable(item.c_str(), mudado && std::fabs(v - atual) < v * 1e-6)) {
            aplicarVdivDaGravacao(canais, canal, v);
        }
        ImGui::PopID();
    }
    ImGui::Separator();
    if (ImGui::Selectable("Mesmo V/div em todos")) mensagemSeHouver(acoes, mesmoVdivEmTodos(canais, canal));
    dica(
        "Os outros canais ficam com o V/div deste (só na tela; os dados não mudam).\nCom o mesmo V/div, a mesma "
        "altura vale a mesma tensão em todos.");
    if (canais.sobrepostos) {
        if (ImGui::Selectable("Alinhar os zeros")) mensagemSeHouver(acoes, alinharZeros(canais, canal));
        dica(
            "Põe o 0 V de todos os canais na altura do 0 V deste.\nCom o mesmo V/div, a distância entre as ondas é a "
            "diferença de tensão entre elas.");
    }
    ImGui::EndCombo();
}

// The wheel test looks at the last item, the combo, so no other control may be submitted between
// the two. Wheel up passes true, which means a smaller V/div and a taller wave; the step itself
// handles live and file modes.
void vdiv(CanaisNaTela& canais, int canal, float largura, const AcoesDoCartao& acoes) {
    ImGui::SetNextItemWidth(largura);
    if (canais.vista.arquivo) vdivDaGravacao(canais, canal, acoes);
    else vdivAoVivo(canais, canal, acoes);
    const float roda = ImGui::GetIO().MouseWheel;
    if (roda != 0.0f && ImGui::IsItemHovered()) passoVdivDoCartao(canais, canal, roda > 0.0f);
}

void ponta(CanaisNaTela& canais, int canal, float largura, const AcoesDoCartao& acoes) {
    nucleo::CanalPerfil& c = canais.perfil.canais[static_cast<std::size_t>(canal)];
    // Full copy taken before the selector edits the channel in place. Both calls below need the
    // old probe settings to convert from, and they run only when the selector reports a change.
    const nucleo::CanalPerfil antes = c;
    if (!seletorPonta(c, largura)) return;
    pontaDoCanalMudou(canais.perfil, canal, antes);
    acoes.converterValoresDoCanal(canal, antes);
}

void zeroEInversao(CanaisNaTela& canais, int canal, float w, const AcoesDoCartao& acoes) {
    nucleo::CanalPerfil& c = canais.perfil.canais[static_cast<std::size_t>(canal)];
    const float s = escalaDaInterface();
    // Leaves room for the "Inverter" box and its text, but goes no wider than two columns and the
    // gap between them: with w = 100 and s = 1, at most 206.
    const float largura = std::min(ImGui::GetContentRegionAvail().x - ImGui::CalcTextSize("Inverter").x -
                                       ImGui::GetFrameHeight() - 14.0f * s,
                                   2.0f * w + 6.0f * s);
    ImGui::BeginDisabled(canais.vista.arquivo);
    ImGui::SetNextItemWidth(largura);
    int porcentagem = porcentagemDoZero(c.zero);
    // The code is rewritten only when the slider moves. Converting to percent and back on each
    // frame could shift the stored zero by rounding.
    if (ImGui::SliderInt("##zero", &porcentagem, kZeroMinimoPct, kZeroMaximoPct, "0 V: %d%%")) {
        c.zero = codigoDoZero(porcentagem);
    }
    ImGui::EndDisabled();
    dica("Posição do zero na tela, de baixo para cima");
    ImGui::SameLine();
    // Copied after the slider, so the new zero is already in it and the inversion is the only
    // difference handed to the conversion.
    const nucleo::CanalPerfil antes = c;
    if (ImGui::Checkbox("Inverter", &c.inverter)) acoes.converterValoresDoCanal(canal, antes);
}

void faixaEsperada(nucleo::CanalPerfil& c) {
    const float s = escalaDaInterface();
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted("Esperado");
    dica(
        "Tensão que o sinal deve ter. Fora dela, mais a tolerância, aparece um aviso.\nVazio ou \"de\" igual a "
        "\"até\": sem aviso.\nA tolerância é uma porcentagem do tamanho da faixa.");
    // Rebuilt from the channel in each frame; the fields edit this copy and each edit is written
    // back separately. Without a tolerance value, that field is greyed.
    FaixaEsperadaNaTela f = faixaEsperadaNaTela(c);
    const bool comTolerancia = f.tolerancia.has_value();
    ImGui::SameLine();
    // An emptied field is stored as 0, so clearing both ends gives 0 and 0, which are equal and
    // mean no warning.
    if (entradaNumeroOpcionalComLargura("##esp_de", "de", &f.de, 62.0f * s)) c.esperado_min_v = f.de.value_or(0.0);
    ImGui::SameLine();
    ImGui::TextUnformatted("a");
    ImGui::SameLine();
    if (entradaNumeroOpcionalComLargura("##esp_ate", "até", &f.ate, 62.0f * s)) c.esperado_max_v = f.ate.value_or(0.0);
    ImGui::SameLine();
    ImGui::TextUnformatted((c.textoUnidade() + "  ±").c_str());
    ImGui::SameLine();
    ImGui::BeginDisabled(!comTolerancia);
    if (entradaNumeroOpcionalComLargura("##esp_tol", "0", &f.tolerancia, 46.0f * s)) {
        c.tolerancia_pct = std::clamp(f.tolerancia.value_or(0.0), 0.0, kToleranciaMaxima);
    }
    ImGui::EndDisabled();
    ImGui::SameLine();
    ImGui::TextUnformatted("%");
}

void filtro(const CanaisNaTela& canais, nucleo::CanalPerfil& c) {
    const VistaDoSinal& v = canais.vista;
    // A rate of 0 stands for no usable samples: the view is not positioned yet or has no stretch
    // of signal.
    const double taxa = v.vistaPosicionada && v.trecho ? v.trecho->taxa : 0.0;
    const double janela = v.fimDaJanela - v.inicioDaJanela;
    std::string previa = "Sem filtro";
    for (const nucleo::OpcaoFiltro& o : nucleo::opcoesFiltro) {
        // Exact equality works for choices made here, since the stored cutoff is copied from this
        // same table. A cutoff not found in it leaves "Sem filtro" as the preview.
        if (o.corte == c.filtro_hz) previa = textoDaOpcaoDeFiltro(o, janela, taxa);
    }
    ImGui::SetNextItemWidth(-FLT_MIN);
    if (ImGui::BeginCombo("##filtro", previa.c_str())) {
        for (const nucleo::OpcaoFiltro& o : nucleo::opcoesFiltro) {
            // The visible text depends on the window and the rate. With "###", ImGui builds the id
            // from the fixed label alone, so the entry keeps its identity while its text changes.
            const std::string item = textoDaOpcaoDeFiltro(o, janela, taxa) + "###" + o.rotulo;
            if (ImGui::Selectable(item.c_str(), o.corte == c.filtro_hz)) c.filtro_hz = o.corte;
        }
        ImGui::EndCombo();
    }
    dica(
        "Limpa o ruído no desenho e nos valores das réguas e do mouse.\nAutomático: escolhe o filtro mais forte que "
        "não apaga o que o tempo na tela mostra; muda ao ampliar ou mudar o tempo.\nAlta resolução: a média de "
        "amostras vizinhas passa dos 8 bits do aparelho (os bits aparecem ao lado de cada filtro).\nFiltro forte "
        "demais arredonda detalhes rápidos.\nMedições, disparo, busca e arquivos usam o sinal sem filtro.");
}

void conteudo(CanaisNaTela& canais, int canal, const AcoesDoCartao& acoes) {
    nucleo::CanalPerfil& c = canais.perfil.canais[static_cast<std::size_t>(canal)];
    // The coloured strip is placed from the window's corner, so it ignores the padding and spans
    // the full width. It follows c.ligado, so a recorded channel hidden on screen keeps it.
    if (c.ligado) {
        const ImVec2 p = ImGui::GetWindowPos();
        ImGui::GetWindowDrawList()->AddRectFilled(p,
                                                  ImVec2(p.x + ImGui::GetWindowWidth(),
                                                         p.y + 3.0f * escalaDaInterface()),
                                                  corImGui32(coresDosCanais[static_cast<std::size_t>(canal)]));
    }
    if (!chaveDoCanal(canais, canal, acoes)) return;

    const float s = escalaDaInterface();
    // Three equal columns with two gaps of 6 x S: 312 available at S = 1 gives 100 each.
    const float w = (ImGui::GetContentRegionAvail().x - 12.0f * s) / 3.0f;
    vdiv(canais, canal, w, acoes);
    ImGui::SameLine();
    ImGui::BeginDisabled(canais.vista.arquivo);
    ImGui::SetNextItemWidth(w);
    // Items are separated by zero bytes, so the stored value is 0 for DC and 1 for AC.
    ImGui::Combo("##ac", &c.acoplamento, "DC\0AC\0");
    ImGui::EndDisabled();
    ImGui::SameLine();
    ponta(canais, canal, w, acoes);

    zeroEInversao(canais, canal, w, acoes);
    textoColorido(corTextoFraco, textoDaFaixa(c).c_str());
    faixaEsperada(c);
    filtro(canais, c);
}

}  // namespace

// An index outside the channels draws nothing. The channel id separates controls that repeat the
// same names in each card. Background and window padding must be pushed before BeginChild, which
// reads them; spacing and frame styles belong to the contents and are popped before EndChild.
// EndChild runs whatever BeginChild returns, as ImGui requires, and the pops mirror the pushes.
void desenharCartaoDoCanal(CanaisNaTela& canais, int canal, const ImVec2& tamanho, const AcoesDoCartao& acoes) {
    if (canal < 0 || canal >= nucleo::kCanais) return;
    const float s = escalaDaInterface();
    ImGui::PushID(canal);
    ImGui::PushStyleColor(ImGuiCol_ChildBg, corImGui(corFundoCampo));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(12.0f * s, 9.0f * s));
    ImGui::BeginChild("cartao", tamanho, true, ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(6.0f * s, 6.0f * s));
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(7.0f * s, 3.0f * s));
    ImGui::PushStyleColor(ImGuiCol_FrameBg, corImGui(corFundoBarra));
    conteudo(canais, canal, acoes);
    ImGui::PopStyleColor();
    ImGui::PopStyleVar(2);
    ImGui::EndChild();
    ImGui::PopStyleVar();
    ImGui::PopStyleColor();
    ImGui::PopID();
}

}  // namespace tela
