/*
 * Draws the measurement stage, either as preparation or as recording, and returns the user's
 * requests for this frame. Preparation leads through ordered gates: correct settings, then
 * running, then a device that is acquiring, and only then the start button. Recording picks one of
 * three screens by test type, and all of them share the same finish control. Elapsed time and
 * readings arrive in the view, so nothing is timed or stored here.
 */
#include <cfloat>
#include <cstdio>
#include <string>

#include <imgui.h>

#include "guia/regras_do_guia.h"
#include "guia/tela_guia_partes.h"
#include "guia/textos_da_medicao.h"
#include "nucleo/formatacao.h"

namespace tela {

namespace {

constexpr double kTensaoAlta = 15.0;

void gravandoBomba(const VistaDaMedicao& v) {
    const CoresDoGuia& c = coresDoGuia();
    // The request is used directly as an index into the three texts below, so it must stay within
    // 0..2; adding a request means adding its text too.
    const int pedido = nucleo::pedidoDaBomba(v.segundos, v.demo, v.chaveLigada);
    static constexpr const char* kPedidos[] = {"Prepare-se", "LIGUE a chave", "DESLIGUE a chave"};
    textoGrande(v.fontes.negrito, 34.0f, pedido == 1 ? c.verde : c.ambar, kPedidos[pedido]);
    textoGrande(v.fontes.negrito, 20.0f, c.texto, nucleo::vezDaBomba(v.segundos, v.demo, v.marcas).c_str());
    textoNaCor(c.fraco, "Não dê partida. Se perder uma vez, termine e repita: o programa não vê a chave.");
    if (v.demo)
        textoNaCor(c.ambar, "Na demonstração, a chave é simulada e as esperas são curtas. No veículo, são 30 s "
                            "desligada.");
}

void gravandoCarga(const VistaDaMedicao& v) {
    const CoresDoGuia& c = coresDoGuia();
    const nucleo::FaseNoTempo f = nucleo::faseDaCargaNoTempo(v.segundos, v.demo);
    // Once the time runs past the last phase, the last title and tip stay on screen instead of the
    // index leaving the table.
    const std::size_t fase = f.fase < static_cast<int>(nucleo::kFasesDaCarga) ? static_cast<std::size_t>(f.fase)
                                                                               : nucleo::kFasesDaCarga - 1;
    // Strictly above the limit: exactly 15.0 V still shows the normal phase, while 15.1 V replaces
    // both the title and the tip with the warning.
    const bool alta = v.tensaoDaBateria > kTensaoAlta;
    if (alta)
        textoGrande(v.fontes.negrito, 34.0f, c.vermelho, "SOLTE: tensão alta");
    else
        textoGrande(v.fontes.negrito, 34.0f, fase == 1 || fase == 2 ? c.verde : c.ambar,
                    nucleo::fasesDaCarga[fase].titulo);
    textoGrande(v.fontes.negrito, 20.0f, c.texto, nucleo::passoDaCarga(v.segundos, v.demo).c_str());
    // The order matters: the high-voltage warning must win over the car's own text for phase 2,
    // which in turn replaces the table's general tip.
    if (alta)
        textoNaCor(c.vermelho, "Passou de 15 V. Solte o acelerador, desligue o motor e termine.");
    else if (f.fase == 2 && v.carro)
        textoNaCor(c.texto, "Rotação média e firme, cerca de 2000 a 2500 rpm.");
    else
        textoNaCor(c.texto, nucleo::fasesDaCarga[fase].dica);
    // Zero stands for no reading, so the line is omitted rather than showing 0 V.
    if (v.tensaoDaBateria > 0.0) {
        // With a saturated reading the number is only a lower bound, hence the "acima de" prefix:
        // 14.8 reads "Bateria: acima de 14.8 V", give or take the number format.
        const std::string t = std::string("Bateria: ") + (v.bateriaSaturada ? "acima de " : "") +
                              nucleo::formatarNumero(v.tensaoDaBateria, 1) + " V";
        textoGrande(v.fontes.negrito, 26.0f, alta ? c.vermelho : corDoCanal(v.canalDaBateria), t.c_str());
    }
    textoNaCor(c.fraco, "Se o motor não pegar ou algo sair errado, desligue a chave e termine.");
    if (v.demo) textoNaCor(c.ambar, "Na demonstração, o motor é simulado e o teste é mais rápido.");
}

void gravandoOutro(const VistaDaMedicao& v) {
    const CoresDoGuia& c = coresDoGuia();
    textoGrande(v.fontes.negrito, 30.0f, c.verde,
                ("Gravando: " + nucleo::formatarNumero(v.segundos, 1) + " s").c_str());
    textoNaCor(c.texto, v.guia->durante.c_str());
    textoNaCor(c.fraco, ("Esperado: " + v.guia->esperadoTeste + ".").c_str());
    textoNaCor(c.fraco, "Termina sozinho em 30 s.");
}

AcoesDaMedicao gravando(const VistaDaMedicao& v) {
    AcoesDaMedicao a;
    if (v.guia->tipo == nucleo::guiaBombaDeCombustivel)
        gravandoBomba(v);
    else if (v.guia->tipo == nucleo::guiaCarga)
        gravandoCarga(v);
    else
        gravandoOutro(v);
    // The button must come first in this chain: || stops at the first true value, so testing the
    // keys first would skip drawing the button on the frame of a key press. The false argument
    // ignores key repeat, so holding Enter counts once.
    a.terminar = botaoAlto("Terminar e avaliar (Enter)", coresDoGuia().botaoParar) ||
                 ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Enter), false) ||
                 ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_KeyPadEnter), false);
    return a;
}

}  // namespace

AcoesDaMedicao desenharMedicaoDoGuia(const VistaDaMedicao& v) {
    // Recording is checked before anything else, so a change in the settings or in the acquisition
    // does not take the finish control away.
    if (v.gravando) return gravando(v);
    const CoresDoGuia& c = coresDoGuia();
    AcoesDaMedicao a;
    // Until the settings match, the only thing offered is to apply them; returning here keeps the
    // steps and the start button out of reach.
    if (!v.prontos) {
        textoNaCor(c.ambar, v.arquivoAberto ? "Há um arquivo aberto no lugar do sinal ao vivo."
                                            : "Os canais não estão como este teste precisa.");
        a.usarAjustes = botaoAlto("Usar os ajustes do teste", c.botaoSecundario);
        return a;
    }
    if (!v.avisoDaBobina.empty()) textoNaCor(c.ambar, v.avisoDaBobina.c_str());
    textoNaCor(c.texto, v.guia->passo1.c_str());
    textoNaCor(c.fraco, ("Esperado: " + v.guia->esperadoRepouso + ".").c_str());
    for (const ValorAgora& valor : v.valores)
        textoNaCor(corDoCanal(valor.canal), (nomeDoCanal(valor.canal) + " agora: " + valor.faixa).c_str());
    ImGui::Dummy(ImVec2(0.0f, unidades(4.0f)));
    textoNaCor(c.texto, v.guia->passo2.c_str());
    // One control at a time: Rodar while stopped, Começar once the device acquires, and just a
    // notice in between, so comecar cannot be requested without acquisition.
    if (!v.rodando)
        a.rodar = botaoAlto("Rodar", c.botaoSecundario);
    else if (v.aquisicaoPronta)
        a.comecar = botaoAlto("Começar", c.botaoIr);
    else
        textoNaCor(c.ambar, "Sem sinal do aparelho. Confira o estado no canto direito.");
    a.voltar = ImGui::Button("Voltar à ligação", ImVec2(-FLT_MIN, unidades(42.0f)));
    return a;
}

}  // namespace tela
