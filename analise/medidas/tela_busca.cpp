// O painel da tela "Busca de falhas": canal, modo, limites, vigia e os resultados.
#include <imgui.h>

#include <string>

#include "analise/medidas/regras_da_busca.h"
#include "analise/medidas/tela_busca.h"
#include "nucleo/formatacao.h"
#include "nucleo/historico.h"
#include "tela/osciloscopio/controles.h"
#include "tela/osciloscopio/tema.h"
#include "tela/vista_do_sinal.h"

namespace tela {

namespace {

constexpr float kFonteDoTitulo = 19.0f;
constexpr float kEntreOsModos = 24.0f;

// The channel in use and the saved choice are passed separately, because canal may be a fallback
// that differs from busca.canal.
void escolhaDoCanal(const nucleo::Perfil& perfil, int canal, nucleo::BuscaPerfil& busca) {
    textoColorido(corTextoFraco, "Procurar em");
    ImGui::SetNextItemWidth(-1.0f);
    comboDeCanaisLigados("##canal", perfil, canal, &busca.canal);
}

void escolhaDoModo(nucleo::BuscaPerfil& busca, const nucleo::FeitoDaBusca& feito) {
    // Going back to automatic clears just the flag. The limits stay in the profile, so a later
    // return to manual finds them and does not replace them with suggestions.
    if (ImGui::RadioButton("Automático", !busca.manual)) busca.manual = false;
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Compara cada pulso com os vizinhos");
    ImGui::SameLine(0.0f, kEntreOsModos * escalaDaInterface());
    // RadioButton also reports a click on the option already selected; the second test limits the
    // conversion to a real change of mode.
    if (ImGui::RadioButton("Por limites", busca.manual) && !busca.manual) passarParaLimites(busca, feito.resultado);
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Você define o menor e o maior valor aceitos");
}

void limites(nucleo::BuscaPerfil& busca, const std::string& unidade) {
    textoColorido(corTextoFraco, "Avisar o que sair destas faixas:");
    // The time limits are plain numbers where 0 means no limit. Voltage uses optional values
    // instead, since 0 V is a valid limit.
    linhaDeFaixaEmMs("Pulso", &busca.pulso_min_s, &busca.pulso_max_s);
    linhaDeFaixaEmMs("Intervalo", &busca.intervalo_min_s, &busca.intervalo_max_s);
    linhaDeFaixa("Tensão", unidade.c_str(), &busca.tensao_min_v, &busca.tensao_max_v);
}

void resultados(const VistaDoSinal& vista, const EstadoDaBusca& estado, const nucleo::TrechoHist& trecho, int canal,
                ImFont* negrito, PedidosDaBusca& pedidos) {
    const nucleo::Perfil& perfil = *vista.perfil;
    const nucleo::BuscaPerfil& busca = *estado.busca;
    const nucleo::ResultadoBusca& r = estado.feito->resultado;
    // The same starting time serves the summary and the fault list, so both cover just the samples
    // still in the history.
    const double primeiro = primeiroTempoGuardado(trecho, vista.historico->primeiro());
    // Voltage limits can be broken by a signal without pulses, so in that case the function goes
    // on to the faults instead of stopping here.
    if (r.pulsos == 0 && !(busca.manual && temLimiteDeTensao(busca))) {
        textoColoridoQuebrado(corAviso, ("Nenhum pulso completo em " + nucleo::rotuloDoCanal(perfil, canal) + ".").c_str());
        textoColoridoQuebrado(corTextoFraco, "Confira a ligação e a escala. Se o sinal deveria ter pulsos, a falta "
                                             "total deles já é a falha.");
        return;
    }
    if (r.pulsos > 0) {
        // The duration runs from the first kept sample to the end: a 30 s stretch that has lost
        // its first 5 s reads 25 s.
        textoColoridoQuebrado(corTextoFraco, resumoDosPulsos(r, trecho.tempoRelativo(trecho.fim) - primeiro).c_str());
    }
    if (r.dentesDaRoda != 0) {
        textoColoridoQuebrado(corTextoFraco, ("Roda fônica " + std::to_string(r.dentesDaRoda) + " - " +
                                              std::to_string(r.falhaDaRoda) + ": a falha dela não conta.")
                                                 .c_str());
    }
    const FalhasDaTela falhas = falhasDaTela(r, *estado.visiveis, primeiro);
    // Tests the total, not the visible list. With every type unchecked the count and the filter
    // remain, and the screen does not claim that nothing was found.
    if (falhas.total > 0) {
        textoNaFonte(negrito, kFonteDoTitulo, corRuim, textoDaContagem(falhas.total, r.cortado).c_str());
        if (falhasDemais(busca, r, falhas.total)) {
            textoColoridoQuebrado(corAviso, "São muitos. Talvez este seja o ritmo normal do sinal, como dois pulsos "
                                            "por ciclo. Nesse caso, use Por limites.");
        }
        filtroDeTipos(falhas.contagens, busca, estado.visiveis);
        const std::string unidade = perfil.canais[static_cast<std::size_t>(canal)].textoUnidade();
        // The last flag is true just when the view follows a running capture that is not a file.
        listaDeFalhas({&falhas.lista, unidade.c_str(), vista.seguindo && vista.rodando && !vista.arquivo}, estado,
                      pedidos);
        return;
    }
    const TextoSemFalha t = textoSemFalha(busca, r);
    textoNaFonte(negrito, kFonteDoTitulo, t.alerta ? corAviso : corBom, t.titulo);
    textoColoridoQuebrado(corTextoFraco, t.nota);
    // In automatic mode the filter appears even without faults, showing the basic types with a
    // zero count.
    filtroDeTipos(falhas.contagens, busca, estado.visiveis);
}

}  // namespace

void desenharPainelBusca(const VistaDoSinal& vista, const EstadoDaBusca& estado, int canal,
                         const std::function<void()>& secaoDoVigia, float largura, float altura, ImFont* negrito,
                         PedidosDaBusca& pedidos) {
    const float s = escalaDaInterface();
    const nucleo::Perfil& perfil = *vista.perfil;
    nucleo::BuscaPerfil& busca = *estado.busca;
    // The colour and the two style variables pushed here are popped after EndChild. A return in
    // between would leave the ImGui stacks unbalanced for the rest of the frame.
    ImGui::PushStyleColor(ImGuiCol_ChildBg, corImGui(corFundoBarra));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(16.0f * s, 12.0f * s));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(8.0f * s, 8.0f * s));
    ImGui::BeginChild("busca", ImVec2(largura, altura), false, ImGuiWindowFlags_AlwaysUseWindowPadding);

    escolhaDoCanal(perfil, canal, busca);
    escolhaDoModo(busca, *estado.feito);
    // Read after the radio buttons, so the limit fields appear in the same frame as the click.
    if (busca.manual) {
        // The channel is checked before it indexes the profile; outside the range the unit falls
        // back to volts.
        const std::string unidade = canal >= 0 && canal < nucleo::kCanais
                                        ? perfil.canais[static_cast<std::size_t>(canal)].textoUnidade()
                                        : std::string("V");
        limites(busca, unidade);
    }
    separadorComEspaco();
    secaoDoVigia();
    separadorComEspaco();

    const nucleo::TrechoHist* trecho = trechoEmVista(vista);
    if (!trecho) {
        textoColorido(corTextoFraco, "Ainda não há sinal.");
    } else if (!estado.feito->pronto || estado.feito->trecho != trecho->primeiro || !(trecho->taxa > 0.0)) {
        textoColorido(corTextoFraco, "Procurando...");
    } else {
        resultados(vista, estado, *trecho, canal, negrito, pedidos);
    }

    ImGui::EndChild();
    ImGui::PopStyleVar(2);
    ImGui::PopStyleColor();
}

void filtroDeTipos(const std::array<int, nucleo::kTiposDeFalha>& contagens, const nucleo::BuscaPerfil& busca,
                   nucleo::TiposDeFalha* visiveis) {
    const float segunda = 225.0f * escalaDaInterface();
    // Counts the boxes drawn, not the types visited, so skipped types leave no holes in the two
    // columns.
    int naLinha = 0;
    for (int tipo = 0; tipo < nucleo::kTiposDeFalha; ++tipo) {
        const int n = contagens[static_cast<std::size_t>(tipo)];
        // Manual mode shows just the types that occurred. Automatic mode also keeps those up to
        // falhaForaDoRitmo at zero, so the user sees what was checked.
        if (n <= 0 && (busca.manual || tipo > nucleo::falhaForaDoRitmo)) continue;
        if (naLinha % 2 == 1) ImGui::SameLine(segunda);
        // ImGui takes the identity from what follows "###", so the box stays the same widget when
        // its count changes. Otherwise a new count between press and release would lose the click.
        const std::string rotulo =
            std::string(nucleo::rotuloDaFalha(tipo)) + ": " + std::to_string(n) + "###tipo" + std::to_string(tipo);
        ImGui::PushStyleColor(ImGuiCol_Text, corImGui(n > 0 ? corTexto : corTextoFraco));
        // Writes straight into the caller's filter. In resultados the list was built before this
        // call, so a click changes the listed faults on the next frame.
        ImGui::Checkbox(rotulo.c_str(), &(*visiveis)[static_cast<std::size_t>(tipo)]);
        ImGui::PopStyleColor();
        ++naLinha;
    }
}

}  // namespace tela
