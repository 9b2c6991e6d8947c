/*
 * Draws the body of the difference group in ImGui and turns clicks into either a direct profile
 * change or a returned request. desenharPainelDiferenca runs top to bottom and leaves early while
 * the difference is off or its two channels are not both on, so the values, range, filter and zero
 * rows appear only in the full state. The helpers write the pair, range and filter straight into
 * the DiferencaPerfil, while switching, turning channels on and zeroing go back to the caller as a
 * PedidoDaDiferenca.
 */
#include "analise/medidas/tela_painel_diferenca.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <string>

#include "analise/medidas/painel_diferenca.h"
#include "nucleo/filtro_tela.h"
#include "nucleo/formatacao.h"
#include "tela/osciloscopio/controles.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

constexpr const char* kTextoDoCanal = "Um canal menos o outro. Mostra quanta tensão se perde em um fio, conector ou relé.";

// Returns before EndCombo when the list is closed, because ImGui wants EndCombo only after a
// BeginCombo that returned true. The choice goes through escolherCanalDaDiferenca with the side,
// and d.a or d.b is not assigned here.
void seletorDoCanal(const char* id, bool lado_a, nucleo::Perfil& p) {
    nucleo::DiferencaPerfil& d = p.diferenca;
    const int atual = lado_a ? d.a : d.b;
    if (!ImGui::BeginCombo(id, nucleo::textoCH(atual).c_str())) return;
    for (int c = 0; c < nucleo::kCanais; ++c) {
        const std::string nome = nucleo::textoCH(c) + " " + p.canais[static_cast<std::size_t>(c)].nome;
        ImGui::PushID(c);
        if (ImGui::Selectable(nome.c_str(), c == atual)) escolherCanalDaDiferenca(d, lado_a, c);
        ImGui::PopID();
    }
    ImGui::EndCombo();
}

// The value is right-aligned by measuring it first: with x0 = 8, largura = 300 and a text 60 wide,
// it starts at 248 and ends at 308. x0 has to be the cursor position inside the window, since
// SameLine counts its offset from the same origin.
void linhaDoValor(const char* rotulo, const std::string& valor, float tamanho, ImFont* fonte, float x0, float largura) {
    ImGui::AlignTextToFramePadding();
    textoColorido(corTextoFraco, rotulo);
    ImGui::SameLine(x0 + largura - tamanhoNaFonte(fonte, tamanho, valor.c_str()).x);
    textoNaFonte(fonte, tamanho, corTexto, valor.c_str());
}

// Takes just under half the row, because escolhaDoFiltro follows on the same line and fills what
// is left. The option 0.0 is added by hand ahead of kFaixasDaDiferenca. Exact comparison of
// doubles works because the stored value is copied from these same constants; a value outside the
// list marks no option.
void escolhaDaFaixa(nucleo::DiferencaPerfil& d, float largura) {
    ImGui::SetNextItemWidth(0.48f * largura);
    if (!ImGui::BeginCombo("##difFaixa", textoDaFaixaDaDiferenca(d.faixa_v).c_str())) return;
    if (ImGui::Selectable(textoDaFaixaDaDiferenca(0.0).c_str(), d.faixa_v == 0.0)) d.faixa_v = 0.0;
    for (const double f : kFaixasDaDiferenca)
        if (ImGui::Selectable(textoDaFaixaDaDiferenca(f).c_str(), d.faixa_v == f)) d.faixa_v = f;
    ImGui::EndCombo();
}

void escolhaDoFiltro(nucleo::DiferencaPerfil& d) {
    ImGui::SetNextItemWidth(-FLT_MIN);
    if (ImGui::BeginCombo("##difFiltro", rotuloDoFiltroDaDiferenca(d.filtro_hz))) {
        for (const nucleo::OpcaoFiltro& o : nucleo::opcoesFiltro)
            if (ImGui::Selectable(o.rotulo, d.filtro_hz == o.corte)) d.filtro_hz = o.corte;
        ImGui::EndCombo();
    }
    // Tested outside the if, so the tip also shows while the list is closed.
    if (ImGui::IsItemHovered())
        ImGui::SetTooltip("Limpa o ruído só no desenho.\nMédia, mínima e máxima usam o sinal sem filtro.");
}

PedidoDaDiferenca linhaDoZero(const DadosDaDiferenca& dados, const nucleo::DiferencaPerfil& d) {
    PedidoDaDiferenca pedido = PedidoDaDiferenca::nenhum;
    const bool guardado = !d.zerada_em.empty();
    // The part after ### alone forms the id, so the button stays the same item when its text
    // changes after the first zero.
    if (ImGui::Button(guardado ? "Zerar de novo###zerar" : "Zerar###zerar")) pedido = PedidoDaDiferenca::zerar;
    if (ImGui::IsItemHovered())
        ImGui::SetTooltip("Ponha as duas pontas no mesmo ponto, com tensão, e aperte.\nTira o erro entre os canais.");
    // Without a stored key there is nothing to remove or judge, so the second button and the
    // validity text are skipped.
    if (!guardado) {
        textoColoridoQuebrado(corAviso, "Sem zerar, perdas pequenas podem ser só erro do aparelho.");
        return pedido;
    }
    ImGui::SameLine();
    if (ImGui::Button("Tirar o zero")) pedido = PedidoDaDiferenca::tirarZero;
    if (dados.zeroValido)
        textoColoridoQuebrado(corTextoFraco,
                              ("Zerada: desconta " + nucleo::formatarNumero(d.correcao_v, 2) + " V.").c_str());
    else
        textoColoridoQuebrado(corAviso, "Os ajustes dos canais mudaram e o zero não vale mais. Zere de novo.");
    return pedido;
}

}  // namespace

PedidoDaDiferenca desenharPainelDiferenca(const DadosDaDiferenca& dados, nucleo::Perfil* perfil, ImFont* fonteNegrito) {
    nucleo::Perfil& p = *perfil;
    nucleo::DiferencaPerfil& d = p.diferenca;
    const float largura = ImGui::GetContentRegionAvail().x;
    const float x0 = ImGui::GetCursorPosX();
    // The checkbox edits a copy: d.ligado stays as it was and the caller does the switch when it
    // receives alternar.
    bool mostrar = d.ligado;
    if (ImGui::Checkbox("Mostrar (D)", &mostrar)) return PedidoDaDiferenca::alternar;
    if (!d.ligado) {
        textoColoridoQuebrado(corTextoFraco, kTextoDoCanal);
        return PedidoDaDiferenca::nenhum;
    }
    ImGui::SetNextItemWidth(0.38f * largura);
    seletorDoCanal("##difA", true, p);
    ImGui::SameLine();
    textoColorido(corTextoFraco, "menos");
    ImGui::SameLine();
    ImGui::SetNextItemWidth(-FLT_MIN);
    seletorDoCanal("##difB", false, p);
    // Comes after the two selectors, so the pair can still be changed while its channels are off.
    if (!dados.ligada) {
        textoColoridoQuebrado(corAviso, dados.arquivo ? "Esta captura não tem os dois canais."
                                                      : "Os dois canais precisam estar ligados.");
        const std::string botao = "Ligar " + nucleo::textoCH(d.a) + " e " + nucleo::textoCH(d.b) + "###ligarDif";
        return ImGui::Button(botao.c_str()) ? PedidoDaDiferenca::ligarCanais : PedidoDaDiferenca::nenhum;
    }
    const nucleo::MedidasDiferenca& m = dados.medidas;
    const double r = dados.resolucao;
    // The average is given a finer step than the extremes, a fifth of one code with a ceiling of
    // 0.049 V: r = 0.04 gives 0.008, while r = 0.5 would give 0.1 and is held at 0.049.
    linhaDoValor(dados.entreReguas ? "Média entre as réguas" : "Média da janela",
                 textoDoValorDaDiferenca(m.valida, m.media, std::min(0.049, r / 5.0)), 20.0f, fonteNegrito, x0, largura);
    linhaDoValor("Mínima", textoDoValorDaDiferenca(m.valida, m.minimo, r), 17.0f, fonteNegrito, x0, largura);
    linhaDoValor("Máxima", textoDoValorDaDiferenca(m.valida, m.maximo, r), 17.0f, fonteNegrito, x0, largura);
    if (dados.foraDaEscala) textoColoridoQuebrado(corRuim, "Um dos canais está fora da escala: a diferença não vale.");
    // Indexes without a range check, so d.a and d.b must be valid channel numbers.
    const auto canal = [&](int c) -> const nucleo::CanalPerfil& { return p.canais[static_cast<std::size_t>(c)]; };
    if (canal(d.a).acoplamento != canal(d.b).acoplamento)
        textoColoridoQuebrado(corAviso, "Um canal está em DC e o outro em AC. Use os dois em DC.");
    escolhaDaFaixa(d, largura);
    ImGui::SameLine();
    escolhaDoFiltro(d);
    return linhaDoZero(dados, d);
}

}  // namespace tela
