/*
 * Draws the contents of the toolbar popups and of the simulated vehicle submenu, and reports what
 * was clicked. Simple view switches and the sampling step are written straight through the
 * caller's pointers, while actions come back as a request value that is "nenhum" or a default when
 * nothing was chosen. The popups must be opened elsewhere under the same names, since BeginPopup
 * only draws one that is already open. The simulation submenu reaches the main menu as a callback,
 * so its own request travels outside that menu's return value.
 */
#include "tela/osciloscopio/menus_da_barra.h"

#include <algorithm>

#include <imgui.h>
#include "imgui_stdlib.h"

#include "nucleo/formatacao.h"
#include "tela/osciloscopio/barra_de_status.h"
#include "tela/osciloscopio/escolhas_dos_menus.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

constexpr std::size_t kEventosNoMenu = 8;
constexpr float kLarguraDoNome = 220.0f;

void alternar(const char* rotulo, const char* atalho, bool* campo) {
    if (ImGui::MenuItem(rotulo, atalho, *campo)) *campo = !*campo;
}

void amostragem(const DadosDoMenuMais& d, int* timeDiv) {
    // ImGui takes the ID from "###taxa" alone, so the submenu stays open when the rate in its
    // visible label changes.
    const std::string rotulo = "Amostragem: " + nucleo::formatarCompacto(taxaDoPasso(d.passoEmVigor), "Sa/s") + "###taxa";
    if (!ImGui::BeginMenu(rotulo.c_str(), !d.arquivoAberto)) return;
    for (const ItemDeAmostragem& item : itensDeAmostragem(d.canaisLigados, d.capacidade)) {
        if (ImGui::MenuItem(item.rotulo.c_str(), nullptr, item.passo == d.passoEmVigor)) *timeDiv = item.passo;
    }
    ImGui::EndMenu();
}

void ligacaoEEventos(const DadosDoMenuMais& d) {
    if (d.taxaNaTela > 0.0) {
        textoColorido(corTextoFraco, ("Real na tela: " + nucleo::formatarCompacto(d.taxaNaTela, "Sa/s")).c_str());
    }
    ImGui::Separator();
    // A single drop or loss is enough to turn the line to the warning colour.
    const Cor& cor = d.quedas != 0 || d.perdas != 0 ? corAviso : corTextoFraco;
    textoColorido(cor, textoDasQuedas(d.quedas, d.perdas).c_str());
    if (!d.eventos) return;
    const std::size_t n = d.eventos->size();
    // Shows the last eight events, oldest first: 20 events give indices 12 to 19. The min keeps
    // the unsigned subtraction from wrapping when there are fewer, so 3 events start at 0.
    for (std::size_t i = n - std::min(n, kEventosNoMenu); i < n; ++i) textoColorido(corTextoFraco, (*d.eventos)[i].c_str());
}

}  // namespace

PedidoDoMenuMais desenharMenuMais(const DadosDoMenuMais& d, const CamposDoMenuMais& c,
                                  const std::function<void()>& menuDemo) {
    if (!ImGui::BeginPopup("menuMais")) return PedidoDoMenuMais::nenhum;
    PedidoDoMenuMais pedido = PedidoDoMenuMais::nenhum;
    const auto item = [&](const char* rotulo, const char* atalho, PedidoDoMenuMais p, bool ativo = true) {
        if (ImGui::MenuItem(rotulo, atalho, false, ativo)) pedido = p;
    };
    alternar("Menu de telas", "C", c.menuTelas);
    if (ImGui::MenuItem("Canais sobrepostos", "F", *c.sobrepostos)) {
        *c.sobrepostos = !*c.sobrepostos;
        // The two layouts exclude each other: turning one on turns the other off, though both may
        // be off.
        if (*c.sobrepostos) *c.ladoALado = false;
    }
    if (ImGui::MenuItem("Canais lado a lado", "H", *c.ladoALado)) {
        *c.ladoALado = !*c.ladoALado;
        if (*c.ladoALado) *c.sobrepostos = false;
    }
    // Evaluated after both switches above, so it follows a click made in this same frame.
    item("Alinhar os zeros", nullptr, PedidoDoMenuMais::alinharZeros,
         *c.sobrepostos && !*c.ladoALado && d.canaisMostrados >= 2);
    // The flag lets the tooltip explain the entry while it is disabled, which is when the
    // explanation helps most.
    if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) {
        ImGui::SetTooltip("Com os canais sobrepostos: o 0 V de todos na altura do 0 V do primeiro canal.\n"
                          "No V/div de um canal, a mesma opção usa o 0 V daquele canal.");
    }
    // The tick is the inverse of the field: it shows when the panels are hidden.
    if (ImGui::MenuItem("Mostrar só os gráficos", "Tab", !*c.mostrarPaineis)) *c.mostrarPaineis = !*c.mostrarPaineis;
    item("Tela cheia", "F11", PedidoDoMenuMais::telaCheia);
    ImGui::Separator();
    amostragem(d, c.timeDiv);
    ligacaoEEventos(d);
    ImGui::Separator();
    // `menuDemo` is called without a check for empty, so it must hold a function whenever
    // `demonstracao` is set.
    if (d.demonstracao) {
        menuDemo();
        ImGui::Separator();
    }
    item("Manual de uso", nullptr, PedidoDoMenuMais::manual);
    item("Atalhos do teclado", "F1", PedidoDoMenuMais::atalhos);
    item("Dicas de medição", nullptr, PedidoDoMenuMais::dicas);
    item("Procurar atualizações", nullptr, PedidoDoMenuMais::atualizacoes);
    item("Novidades desta versão", nullptr, PedidoDoMenuMais::novidades);
    item("Sobre o Ondaris", nullptr, PedidoDoMenuMais::sobre);
    ImGui::Separator();
    item("Minimizar", nullptr, PedidoDoMenuMais::minimizar);
    item("Fechar o programa", "Alt+F4", PedidoDoMenuMais::sair);
    ImGui::EndPopup();
    return pedido;
}

PedidoDoMenuSalvar desenharMenuSalvar(const DadosDoMenuSalvar& d) {
    if (!ImGui::BeginPopup("menuSalvar")) return PedidoDoMenuSalvar::nenhum;
    PedidoDoMenuSalvar pedido = PedidoDoMenuSalvar::nenhum;
    const auto item = [&](const char* rotulo, const char* atalho, PedidoDoMenuSalvar p, bool ativo = true) {
        if (ImGui::MenuItem(rotulo, atalho, false, ativo)) pedido = p;
    };
    item("Captura da janela (.vtl)", "Ctrl+S", PedidoDoMenuSalvar::captura);
    item("Como referência, com nome", "B", PedidoDoMenuSalvar::referencia);
    item("Trecho inteiro do histórico (.vtl)", nullptr, PedidoDoMenuSalvar::trechoInteiro);
    item("Planilha da janela (.csv)", nullptr, PedidoDoMenuSalvar::planilha);
    // Cropping is listed only with a file open, and `comRecorte` decides whether it can be
    // clicked. Its label tells which range applies: between the time rulers when they are on,
    // otherwise what is on screen.
    if (d.arquivoAberto) {
        item(d.reguasDeTempo ? "Recortar entre as réguas..." : "Recortar o que está na tela...", nullptr,
             PedidoDoMenuSalvar::recortar, d.comRecorte);
    }
    item("Imagem da tela (.png)", "P", PedidoDoMenuSalvar::imagem);
    ImGui::Separator();
    if (d.veiculo) textoColorido(corBom, ("Vai para o veículo: " + *d.veiculo).c_str());
    ImGui::EndPopup();
    return pedido;
}

PedidoDoMenuDemo desenharMenuDemo(const nucleo::OpcoesDemo& o, bool surpresa, bool arquivoAberto) {
    using Tipo = PedidoDoMenuDemo::Tipo;
    PedidoDoMenuDemo pedido;
    // With a file open the submenu is disabled, and the default request goes back as it does when
    // the submenu is closed.
    if (!ImGui::BeginMenu("Veículo simulado", !arquivoAberto)) return pedido;
    if (ImGui::MenuItem("Defeito surpresa")) pedido.tipo = Tipo::surpresa;
    if (ImGui::MenuItem("Ver a resposta", nullptr, false, surpresa)) pedido.tipo = Tipo::resposta;
    ImGui::Separator();
    textoColorido(corTextoFraco, "Escolher o defeito");
    for (int i = 0; i < nucleo::kDefeitosDemo; ++i) {
        const nucleo::DefeitoDemo& d = nucleo::defeitoDemo(i);
        ImGui::PushID(i);
        // No entry is ticked while a surprise is active, since the tick would reveal the answer.
        // Choosing one still returns its index along with the type.
        if (ImGui::MenuItem(d.nome, nullptr, !surpresa && i == o.defeito)) pedido = {Tipo::defeito, i};
        // A dica diria o defeito escondido.
        if (!surpresa && ImGui::IsItemHovered()) ImGui::SetTooltip("%s", d.descricao);
        ImGui::PopID();
    }
    ImGui::Separator();
    if (ImGui::MenuItem("Bobina tipo B (0 V para 5 V)", nullptr, o.bobinaLogica)) pedido.tipo = Tipo::bobina;
    ImGui::EndMenu();
    return pedido;
}

bool desenharPerfilNovo(std::string* nome, bool podeSalvar) {
    ImGui::SetNextItemWidth(kLarguraDoNome * escalaDaInterface());
    ImGui::InputTextWithHint("##nome", "Nome do novo perfil", nome);
    ImGui::SameLine();
    // While disabled the button cannot report a click, so true is returned only when `podeSalvar`
    // holds. The name field stays editable either way.
    ImGui::BeginDisabled(!podeSalvar);
    const bool clicado = ImGui::Button("Salvar ajustes atuais");
    ImGui::EndDisabled();
    return clicado;
}

}  // namespace tela
