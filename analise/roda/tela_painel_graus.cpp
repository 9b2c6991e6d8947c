/*
 * Draws the panel that sets up the angle scale, places the angle rulers and lists the pulses of
 * each channel in degrees. Settings are written straight into the profile, while the angles and
 * messages shown come from the cache the caller supplies. What the panel does not do itself, such
 * as positioning the manual marks or taking a ruler to a typed angle, is left in
 * PedidosDoPainelGraus for the caller. desenharAjustesDosGraus returns true only when the scale is
 * on and has stretches to show.
 */
#include "analise/roda/tela_painel_graus.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <iterator>

#include <imgui.h>

#include "analise/roda/graus_da_tela.h"
#include "analise/roda/painel_graus.h"
#include "nucleo/formatacao.h"
#include "tela/osciloscopio/controles.h"
#include "tela/osciloscopio/editor_motor.h"
#include "tela/osciloscopio/painel_reguas.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

constexpr int kCiclos[] = {nucleo::kCicloDeUmaVolta, nucleo::kCicloDeDuasVoltas};
// The position is the meaning: index 0 is manual off and index 1 is manual on, in both the preview
// and the loop.
constexpr const char* kFontes[] = {"Pela roda fônica", "Por duas marcas manuais"};
constexpr float kColunaDoCampo = 32.0f;
constexpr float kLarguraDoCampo = 90.0f;
constexpr float kTamanhoDoNegrito = 19.0f;
// Tolerance, in degrees, for matching the current step, a double, to one of the whole steps on
// offer.
constexpr double kPassoIgual = 0.01;

void comboDaFonte(nucleo::GrausPerfil& g, PedidosDoPainelGraus& pedidos) {
    // A tiny negative width is ImGui's way of stretching the field to the right edge.
    ImGui::SetNextItemWidth(-FLT_MIN);
    // EndCombo may only be called when BeginCombo returned true, so a closed combo leaves here.
    if (!ImGui::BeginCombo("##fonteGraus", kFontes[g.manual ? 1 : 0])) return;
    for (int i = 0; i < static_cast<int>(std::size(kFontes)); ++i) {
        if (ImGui::Selectable(kFontes[i], g.manual == (i == 1))) {
            g.manual = i == 1;
            // Raised for either option, even when the one already in use is picked again.
            pedidos.posicionarMarcas = true;
        }
    }
    ImGui::EndCombo();
}

void combosDoCicloEDoPasso(nucleo::GrausPerfil& g) {
    // Worked out once, before the first combo uses up the line, so both get the same width: 300 px
    // with a spacing of 8 gives 146 each.
    const float largura = (ImGui::GetContentRegionAvail().x - ImGui::GetStyle().ItemSpacing.x) / 2.0f;
    ImGui::SetNextItemWidth(largura);
    if (ImGui::BeginCombo("##ciclo", nucleo::textoDoCiclo(g.ciclo).c_str())) {
        for (int ciclo : kCiclos) {
            if (ImGui::Selectable(nucleo::textoDoCiclo(ciclo).c_str(), g.ciclo == ciclo)) nucleo::trocarCiclo(g, ciclo);
        }
        ImGui::EndCombo();
    }
    ImGui::SameLine();
    ImGui::SetNextItemWidth(largura);
    // Read after the cycle combo, so a cycle changed in this frame already counts in the preview
    // and in the marked item.
    const double passo = nucleo::passoDasMarcas(g);
    const std::string previa = "a cada " + nucleo::textoEmGraus(passo, 0);
    if (ImGui::BeginCombo("##passo", previa.c_str())) {
        for (int p : nucleo::kPassosDeGraus) {
            const std::string nome = nucleo::textoEmGraus(p, 0);
            // A step of 22.5 is not within 0.01 of any whole number, so no item is marked as
            // selected.
            if (ImGui::Selectable(nome.c_str(), std::fabs(passo - p) < kPassoIgual)) nucleo::escolherPasso(g, p);
        }
        ImGui::EndCombo();
    }
}

void comboDaFase(const EstadoDoPainelGraus& e, nucleo::GrausPerfil& g) {
    ImGui::AlignTextToFramePadding();
    textoColorido(corTextoFraco, "Fase");
    ImGui::SameLine();
    ImGui::SetNextItemWidth(-FLT_MIN);
    const std::string previa = nucleo::rotuloDoCanalDeFase(*e.perfil, g.canal_fase);
    if (ImGui::BeginCombo("##fase", previa.c_str())) {
        // The list depends on the crankshaft channel as well as the profile, so it is rebuilt each
        // time the combo is open.
        for (int canal : nucleo::canaisDaFase(*e.perfil, e.canalDoVirabrequim)) {
            const std::string nome = nucleo::rotuloDoCanalDeFase(*e.perfil, canal);
            if (ImGui::Selectable(nome.c_str(), g.canal_fase == canal)) g.canal_fase = canal;
        }
        ImGui::EndCombo();
    }
    dicaDoItem("Canal com um único pulso a cada 720°. Ele marca a primeira volta do ciclo.");
    const nucleo::EscalaGraus& escala = e.cache->escala;
    // The choice of turn is offered only once a phase pulse has been found. The warning needs a
    // scale with stretches; without any, desenharAjustesDosGraus already shows the reason there
    // are no degrees.
    if (escala.faseIdentificada) {
        ImGui::Checkbox("Pulso de fase na segunda volta", &g.trocar_volta);
    } else if (!escala.trechos.empty()) {
        textoColoridoQuebrado(corAviso, "Fase não identificada: não dá para saber qual das duas voltas é a primeira.");
    }
}

// Falha até 0°, T1 como zero e a fase: só pela roda fônica.
void ajustesDaRoda(const EstadoDoPainelGraus& e, nucleo::GrausPerfil& g) {
    ImGui::AlignTextToFramePadding();
    textoColorido(corTextoFraco, "Falha até 0°");
    ImGui::SameLine();
    ImGui::SetNextItemWidth(-FLT_MIN);
    // The arrows move by 1°, or by 6° with Ctrl held. Every change goes through pmsDigitado before
    // it stays in the profile.
    if (ImGui::InputDouble("##pms", &g.pms, 1.0, 6.0, "%.1f")) g.pms = nucleo::pmsDigitado(g.pms);
    dicaDoItem("Graus entre o primeiro dente depois da falha e o ponto que será o zero,\n"
               "normalmente o PMS. Consulte o manual do motor.");
    const nucleo::CacheGraus& c = *e.cache;
    double anguloDeT1 = 0.0;
    // The order of the tests matters: the button is drawn only if the rulers are on, the scale has
    // stretches and T1 falls on a known angle, so anguloDeT1 is filled in by the time of the
    // click. The ruler is in view time and the scale starts at origemNaVista: T1 at 0.120 s with
    // an origin of 0.100 s is looked up at 0.020 s.
    if (*e.reguasDeTempo && !c.escala.trechos.empty() &&
        c.escala.anguloNoCiclo(*e.reguaT1 - c.origemNaVista, anguloDeT1) && ImGui::Button("Usar a régua T1 como 0°")) {
        nucleo::usarReguaComoZero(g, c, anguloDeT1);
    }
    if (g.pms == 0.0) textoColoridoQuebrado(corTextoFraco, "0° é o primeiro dente depois da falha, não o PMS.");
    // The phase tells the two turns of a 720° cycle apart; a one-turn cycle has nothing to choose.
    if (g.ciclo == nucleo::kCicloDeDuasVoltas) comboDaFase(e, g);
}

void notasDoCiclo(const EstadoDoPainelGraus& e) {
    // Both notes concern a scale limited to one cycle, so they do not apply when the angles cover
    // the whole screen.
    if (e.todaTela) return;
    if (!e.cache->cicloValido) {
        textoColoridoQuebrado(corAviso,
                              "Nenhum ciclo inteiro nos graus conhecidos: sem escala de ângulos. Aumente o tempo na "
                              "tela ou grave mais depois do disparo, ou marque em Preferências a escala de ângulos em "
                              "toda a tela.");
    } else if (!e.cache->cicloInteiro) {
        textoColoridoQuebrado(corTextoFraco,
                              "O ciclo do disparo não tem sinal até o fim: a escala e as réguas vão só até onde há "
                              "sinal.");
    }
}

void cilindros(const EstadoDoPainelGraus& e, nucleo::GrausPerfil& g) {
    ImGui::Checkbox("Mostrar o número de cada cilindro", &g.cilindros);
    dicaDoItem("Marca o PMS de compressão de cada cilindro na escala, pela ordem de ignição.\n"
               "Vale com o 0° acertado no PMS do cilindro 1.");
    if (!g.cilindros) return;
    // The engine belongs to the profile's analysis settings, not to the degrees: what is edited
    // here changes it for whatever else reads them.
    nucleo::MotorPerfil& motor = e.perfil->analise.motor;
    editorMotor(kIdDoMotorNosGraus, *e.estadoDoMotor, motor);
    // Tested after the editor, so a cylinder count changed in this frame already counts. A single
    // cylinder has no pair to explain.
    if (g.ciclo == nucleo::kCicloDeUmaVolta && motor.cilindros >= 2) {
        textoColoridoQuebrado(corTextoFraco,
                              "Em 0 a 360°, a volta não diz qual cilindro está comprimindo: cada marca mostra o par, "
                              "como 1/4. Com o sinal de fase, use 0 a 720°.");
    }
}

// Draws the row of one ruler, 0 for T1 and 1 for T2. It does not move the ruler: an accepted angle
// goes into the request with the ruler's index.
void linhaDaRegua(const EstadoDoPainelGraus& e, int regua, PedidosDoPainelGraus& pedidos) {
    const double tempo = regua == 0 ? *e.reguaT1 : *e.reguaT2;
    double angulo = 0.0;
    const bool conhecido = nucleo::anguloDoRotulo(*e.cache, tempo, angulo);
    // Outside the known degrees the field shows 0 and the note beside it says so, whatever the
    // failed lookup left in angulo.
    if (!conhecido) angulo = 0.0;
    // Both rows use the same "##grau" label; without this ID ImGui would take the two fields for
    // one.
    ImGui::PushID(regua);
    const float inicioDaLinha = ImGui::GetCursorPosX();
    ImGui::AlignTextToFramePadding();
    textoColorido(corTexto, regua == 0 ? "T1" : "T2");
    ImGui::SameLine(inicioDaLinha + kColunaDoCampo * escalaDaInterface());
    ImGui::SetNextItemWidth(kLarguraDoCampo * escalaDaInterface());
    // The field edits a local copy refilled from the ruler each frame, so only Enter hands a value
    // over. The finite test stops entries such as 1e999, which would turn into infinity.
    if (ImGui::InputDouble("##grau", &angulo, 0.0, 0.0, "%.1f", ImGuiInputTextFlags_EnterReturnsTrue) &&
        std::isfinite(angulo)) {
        pedidos.reguaNoAngulo = regua;
        pedidos.angulo = angulo;
    }
    char dica[96];
    // The upper limit follows the cycle in the cache, 360 or 720. snprintf cuts the text at the
    // buffer's end instead of writing past it.
    std::snprintf(dica, sizeof dica, "Escreva o ângulo (0 a %d°) e aperte Enter: a régua vai para lá.",
                  e.cache->escala.ciclo);
    dicaDoItem(dica);
    ImGui::SameLine(0.0f, 0.0f);
    if (conhecido) {
        textoColorido(corTexto, "°");
    } else {
        textoColorido(corTextoFraco, "°  (fora dos graus)");
    }
    // Indexed like the rulers, 0 and 1; an empty string means that the ruler is not attached to
    // anything.
    const std::string& presa = (*e.reguaPresaEm)[static_cast<std::size_t>(regua)];
    if (!presa.empty()) {
        ImGui::SameLine(0.0f, 0.0f);
        textoColorido(corTextoFraco, ("   presa no " + presa).c_str());
    }
    ImGui::PopID();
}

}  // namespace

bool desenharAjustesDosGraus(const EstadoDoPainelGraus& e, PedidosDoPainelGraus& pedidos) {
    nucleo::GrausPerfil& g = e.perfil->graus;
    // Checkbox returns true for both ticking and unticking; the second test keeps the request for
    // the moment the scale is turned on.
    if (ImGui::Checkbox("Mostrar graus", &g.ligado) && g.ligado) pedidos.posicionarMarcas = true;
    if (!g.ligado) return false;
    comboDaFonte(g, pedidos);
    combosDoCicloEDoPasso(g);
    if (!g.manual) ajustesDaRoda(e, g);
    const nucleo::EscalaGraus& escala = e.cache->escala;
    // Checked after the source, cycle and wheel settings are drawn, so the user can still change
    // the setting that leaves the scale empty.
    if (escala.trechos.empty()) {
        textoColoridoQuebrado(corAviso, ("Sem graus: " + escala.erro).c_str());
        return false;
    }
    notasDoCiclo(e);
    cilindros(e, g);
    return true;
}

void desenharReguasDeAngulo(const EstadoDoPainelGraus& e, PedidosDoPainelGraus& pedidos) {
    separadorComEspaco();
    if (ImGui::Checkbox("Réguas de ângulo", e.reguasDeTempo) && *e.reguasDeTempo) {
        // Turning the rulers on places them afresh from the visible window, so the names of the
        // edges they were attached to no longer hold and are cleared.
        nucleo::reguasNoComeco(*e.cache, e.inicioDaJanela, e.fimDaJanela, *e.reguaT1, *e.reguaT2);
        for (std::string& presa : *e.reguaPresaEm) presa.clear();
    }
    dicaDoItem("As réguas T1 e T2 (as mesmas da aba Réguas), com o ângulo de cada uma.\n"
               "Arraste no gráfico ou escreva o ângulo e aperte Enter.");
    if (!*e.reguasDeTempo) return;
    linhaDaRegua(e, 0, pedidos);
    linhaDaRegua(e, 1, pedidos);
    double a1 = 0.0, a2 = 0.0;
    // The difference needs both angles. If either lookup fails the line is left out, so a1 and a2
    // are not used half filled.
    if (nucleo::anguloDaRegua(*e.cache, *e.reguaT1, false, a1) &&
        nucleo::anguloDaRegua(*e.cache, *e.reguaT2, false, a2)) {
        // Right edge of the panel in screen pixels: a cursor at 900 with 300 px available gives
        // 1200.
        const float direita = ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x;
        linhaDeValor("T2 - T1", corDestaque, {nucleo::textoDaDiferenca(a1, a2, *e.reguaT1, *e.reguaT2), ""},
                     e.fonteNegrito, direita);
    }
    ImGui::Checkbox("Prender nas bordas dos pulsos", e.prenderNasBordas);
    dicaDoItem("Ao soltar uma régua perto do início ou do fim de um pulso de qualquer canal,\n"
               "ela pula para a borda dele. Bom para medir o avanço e o ponto da injeção.");
    separadorComEspaco();
}

void desenharPulsosDosCanais(const EstadoDoPainelGraus& e) {
    using Tipo = nucleo::LinhaDosPulsos::Tipo;
    for (const nucleo::PulsosEmGraus& p : e.cache->pulsosEmGraus) {
        // The channel indexes the colour table below, so one out of range is skipped first.
        if (p.canal < 0 || p.canal >= nucleo::kCanais) continue;
        textoColorido(coresDosCanais[static_cast<std::size_t>(p.canal)], nucleo::rotuloDoCanal(*e.perfil, p.canal).c_str());
        const nucleo::LinhaDosPulsos l = nucleo::linhaDosPulsos(p, e.cache->escala.ciclo);
        // Only a measured channel has a value in bold with a detail line under it. The other kinds
        // carry a single explanatory text, and the loop moves on to the next channel.
        if (l.tipo != Tipo::medido) {
            textoColoridoQuebrado(corTextoFraco, l.texto.c_str());
            continue;
        }
        textoNaFonte(e.fonteNegrito, kTamanhoDoNegrito, corTexto, l.texto.c_str());
        textoColoridoQuebrado(corTextoFraco, l.detalhe.c_str());
    }
}

}  // namespace tela
