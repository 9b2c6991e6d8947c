// A lista dos veículos, com a busca, e a linha dos arquivos salvos sem veículo.
#include <imgui.h>

#include "imgui_stdlib.h"
#include "tela/osciloscopio/controles.h"
#include "tela/osciloscopio/tema.h"
#include "veiculos/linhas_dos_veiculos.h"
#include "veiculos/tela_linha_de_lista.h"
#include "veiculos/tela_partes_dos_veiculos.h"
#include "veiculos/tela_veiculos.h"

namespace tela {

namespace {

constexpr const char* kDicaDaBusca =
    "Procurar: apelido, marca, modelo, ano, placa, proprietário, km, defeito, serviço...";

}  // namespace

// Filters the vehicles anew on each frame and returns only what was asked for in that frame. The
// pointers veiculos, resumos, emUso and busca are read without a test, so the caller must fill
// them. The search text is the one thing changed in place.
PedidosDosVeiculos listaDeVeiculos(const VistaDosVeiculos& vista, const EstadoDosVeiculos& estado) {
    PedidosDosVeiculos pedidos;
    const std::vector<nucleo::Veiculo>& veiculos = *vista.veiculos;
    const std::vector<std::string>& resumos = *vista.resumos;
    std::string& busca = *estado.busca;

    tituloQuebrado(vista.negrito, 22.0f, "Veículos");
    textoColoridoQuebrado(corTextoFraco, "Escolha o veículo antes de medir. Capturas, planilhas e imagens vão para a "
                                         "pasta do veículo em uso.");
    if (botaoDestaque("Novo veículo", corBotaoBom)) pedidos.novoVeiculo = true;
    ImGui::SetNextItemWidth(-FLT_MIN);
    ImGui::InputTextWithHint("##busca", kDicaDaBusca, &busca);
    dicaDoItem("Cada palavra pode estar num campo diferente. Acentos e maiúsculas não importam; na placa, o traço "
               "também não.");

    std::size_t achados = 0;
    std::vector<std::string> rotulos;
    for (std::size_t i = 0; i < veiculos.size(); ++i) {
        const nucleo::Veiculo& v = veiculos[i];
        // Emptied for each vehicle, so labels found for the previous one can't reach this one's
        // subtitle.
        rotulos.clear();
        if (!v.combinaCom(busca, &rotulos)) continue;
        // Summaries are matched by position, so both vectors must keep the same order; a vehicle
        // beyond the end gets a null summary.
        const std::string subtitulo = nucleo::subtituloDoVeiculo(v, i < resumos.size() ? &resumos[i] : nullptr, rotulos);
        // The row's button has a fixed ID, so the index tells the rows apart, even with equal
        // names.
        ImGui::PushID(static_cast<int>(i));
        if (desenharLinhaDeLista(v.nome, subtitulo, corTextoFraco, v.pasta == *vista.emUso ? "em uso" : "", corBom,
                                 false, vista.negrito)) {
            pedidos.pastaEscolhida = v.pasta;
        }
        ImGui::PopID();
        ++achados;
    }
    const nucleo::ContagemDaBusca contagem = nucleo::contagemDaBusca(busca, achados, veiculos.size());
    if (contagem.mostrar) {
        textoColorido(corTextoFraco, contagem.texto.c_str());
        aoLadoSeCouber("Limpar a busca");
        // The rows above are already drawn with the old text; the full list comes back on the next
        // frame.
        if (ImGui::SmallButton("Limpar a busca")) busca.clear();
    }
    ImGui::Separator();
    // Outside the loop, so the search doesn't hide it. Its summary is the last in the list, after
    // those of the vehicles.
    if (desenharLinhaDeLista("Sem veículo", resumos.empty() ? "" : resumos.back(), corTextoFraco, "", corTextoFraco,
                             false, vista.negrito)) {
        // An empty path is a request of its own, different from no value. Assigning {} here would
        // reset the optional and lose the click.
        pedidos.pastaEscolhida = std::filesystem::path();
    }
    return pedidos;
}

}  // namespace tela
