/*
 * Draws the modal trimming dialog afresh on each frame and reports the button pressed as a
 * PedidoDaJanelaRecorte. desenharJanelaRecorte opens the popup, shows the stretch and hands the
 * lower half to escolha or confirmacao, picked by estado.confirmarSubstituicao. Since substituir
 * is returned by confirmacao alone, replacing a file takes two clicks. A frame with no decision
 * returns nenhum, and so does cancelling, so the caller can't tell the two apart from the return
 * value.
 */
#include "tela/gravacao/janela_recorte.h"

#include <array>
#include <span>

#include <imgui.h>

#include "tela/fila_de_botoes.h"
#include "tela/osciloscopio/controles.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

// ImGui takes the window ID from the part starting at ###, so the title before it can change
// without making another popup. OpenPopup and BeginPopupModal have to get the same ID.
constexpr const char* kJanela = "Recortar###recorte";

bool botao(const char* rotulo, float largura) { return ImGui::Button(rotulo, ImVec2(largura, 0.0f)); }

void filaADireita(std::span<const float> larguras) { alinharADireita(larguraDaFila(larguras)); }

PedidoDaJanelaRecorte confirmacao(EstadoDoRecorte& estado, float s) {
    textoColoridoQuebrado(corAviso,
                          "O original vai para a Lixeira e o recorte fica no lugar dele, com o mesmo nome. Confirma?");
    separadorComEspaco();
    const std::array<float, 2> larguras{170.0f * s, 120.0f * s};
    filaADireita(larguras);
    if (botao("Sim, substituir", larguras[0])) {
        // Closing in the same frame that returns the request means it is delivered once.
        ImGui::CloseCurrentPopup();
        return PedidoDaJanelaRecorte::substituir;
    }
    ImGui::SameLine();
    // The popup stays open and the next frame draws escolha again, with its checkbox as it was
    // left.
    if (botao("Voltar", larguras[1])) estado.confirmarSubstituicao = false;
    return PedidoDaJanelaRecorte::nenhum;
}

PedidoDaJanelaRecorte escolha(EstadoDoRecorte& estado, const DadosDaJanelaRecorte& d, float s) {
    if (d.gravacao) {
        ImGui::Checkbox("Depois, mandar a gravação inteira para a Lixeira", &estado.lixeiraDaGravacao);
        textoColoridoQuebrado(corTextoFraco,
                              "Uma gravação não é substituída direto: o recorte vira um arquivo só, ao lado da pasta "
                              "dela.");
    }
    separadorComEspaco();
    PedidoDaJanelaRecorte pedido = PedidoDaJanelaRecorte::nenhum;
    const float novo = 210.0f * s, substituir = 180.0f * s, cancelar = 100.0f * s;
    // The row is positioned before its buttons are drawn, so this list has to match them: two
    // widths for a recording, three for a plain file.
    if (d.gravacao) filaADireita(std::array<float, 2>{novo, cancelar});
    else filaADireita(std::array<float, 3>{novo, substituir, cancelar});
    if (botao("Salvar como novo arquivo", novo)) {
        ImGui::CloseCurrentPopup();
        pedido = PedidoDaJanelaRecorte::novoArquivo;
    }
    if (!d.gravacao) {
        ImGui::SameLine();
        // Nothing is requested yet: the flag only makes the next frame show the confirmation step.
        if (botao("Substituir o original", substituir)) estado.confirmarSubstituicao = true;
    }
    ImGui::SameLine();
    if (botao("Cancelar", cancelar)) ImGui::CloseCurrentPopup();
    return pedido;
}

}  // namespace

PedidoDaJanelaRecorte desenharJanelaRecorte(EstadoDoRecorte& estado, const DadosDaJanelaRecorte& d) {
    if (estado.abrir) {
        ImGui::OpenPopup(kJanela);
        // Each opening starts from the default state, so a pending confirmation or a ticked box
        // from the last use is not carried over.
        estado = EstadoDoRecorte{};
    }
    const float s = escalaDaInterface();
    ImGui::SetNextWindowSize(ImVec2(560.0f * s, 0.0f));
    // EndPopup may only be called when BeginPopupModal returned true, hence the early return.
    if (!ImGui::BeginPopupModal(kJanela, nullptr, ImGuiWindowFlags_NoResize)) return PedidoDaJanelaRecorte::nenhum;
    PedidoDaJanelaRecorte pedido = PedidoDaJanelaRecorte::nenhum;
    if (d.temTrecho) {
        const std::string trecho = std::string("Trecho: ") +
                                   (d.reguasDeTempo ? "entre as réguas de tempo" : "o que está na tela") + ", " +
                                   textoDaDuracaoDoRecorte(d.duracao) + ".";
        textoColoridoQuebrado(corTexto, trecho.c_str());
        textoColoridoQuebrado(corTextoFraco, d.reguasDeTempo
                                                 ? "Para mudar, feche esta janela e arraste as réguas."
                                                 : "Para mudar, feche esta janela e ajuste a tela, ou ligue as réguas "
                                                   "de tempo no grupo Réguas.");
        textoColoridoQuebrado(corTextoFraco,
                              "Vão junto os ajustes dos canais, as marcas de dentro do trecho e a anotação. O recorte "
                              "abre em seguida.");
        ImGui::Spacing();
        pedido = estado.confirmarSubstituicao ? confirmacao(estado, s) : escolha(estado, d, s);
    } else {
        textoColoridoQuebrado(corAviso,
                              "Não há trecho para recortar. Abra um arquivo e deixe na tela a parte que interessa.");
        separadorComEspaco();
        const float fechar = 120.0f * s;
        alinharADireita(fechar);
        if (botao("Fechar", fechar)) ImGui::CloseCurrentPopup();
    }
    // Escape closes the dialog from either step, and the false argument ignores key repeat. A
    // request made in this frame takes precedence.
    if (pedido == PedidoDaJanelaRecorte::nenhum && ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false)) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
    return pedido;
}

}  // namespace tela
