// A lista, a ficha e a janela da ficha dos veículos num ImGui sem janela.
#include "veiculos/tela_veiculos.h"

#include <gtest/gtest.h>

#include <imgui.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "testes/configuracoes/aba_sem_janela.h"
#include "testes/configuracoes/clique_no_item.h"

namespace {

namespace fs = std::filesystem;
using item_por_id::ativar;
using item_por_id::id;

nucleo::Veiculo veiculo(const char* nome, const char* pasta) {
    nucleo::Veiculo v;
    v.nome = nome;
    v.pasta = pasta;
    v.marca = "Honda";
    return v;
}

// Owns everything the screens point to. The view holds addresses of these members, so a change
// made between two frames is seen by the next one, and the search text and the files can be edited
// by the screen itself. The requests are replaced on each frame and must be read before drawing
// another.
struct TelaDosVeiculos : testing::Test {
    AbaSemJanela imgui;
    std::vector<nucleo::Veiculo> veiculos{veiculo("Bros", "/v/Bros"), veiculo("CG", "/v/CG")};
    // Three summaries for two vehicles: the list also has the "Sem veículo" row.
    std::vector<std::string> resumos{"nenhum arquivo", "1 arquivo", "nenhum arquivo"};
    fs::path emUso = "/v/CG";
    fs::path selecionado;
    fs::path capturas = "/c";
    std::string busca;
    std::vector<nucleo::ArquivoSalvo> arquivos;
    tela::PedidosDosVeiculos pedidos;

    tela::VistaDosVeiculos vista(std::int32_t qual) {
        tela::VistaDosVeiculos v;
        v.veiculos = &veiculos;
        v.resumos = &resumos;
        v.emUso = &emUso;
        // Only 1 shows a record, that of Bros; the list passes 0 and gets null.
        v.mostrado = qual == 1 ? &veiculos[0] : nullptr;
        v.selecionado = &selecionado;
        v.pastaDeCapturas = &capturas;
        return v;
    }
    void lista() {
        imgui.quadro([&] { pedidos = tela::listaDeVeiculos(vista(0), {&busca, &arquivos}); });
    }
    void ficha() {
        imgui.quadro([&] { pedidos = tela::fichaMoto(vista(1), {&busca, &arquivos}); });
    }
};

TEST_F(TelaDosVeiculos, ListaEscolheAPastaEOSemVeiculo) {
    lista();
    // The row must already have been drawn once, and the click is reported by the frame drawn
    // after ativar. Scope 1 is the position in the list, so this is the CG.
    ativar(id("teste", {1}, "##linha"));
    lista();
    ASSERT_TRUE(pedidos.pastaEscolhida);
    EXPECT_EQ(*pedidos.pastaEscolhida, "/v/CG");

    ativar(id("teste", {}, "##linha"));  // "Sem veículo", fora dos escopos dos veículos
    lista();
    ASSERT_TRUE(pedidos.pastaEscolhida);
    // An empty path is a choice too, that of no vehicle; an optional with no value means nothing
    // was clicked.
    EXPECT_TRUE(pedidos.pastaEscolhida->empty());

    ativar(id("teste", {}, "Novo veículo"));
    lista();
    EXPECT_TRUE(pedidos.novoVeiculo);
}

TEST_F(TelaDosVeiculos, BuscaSemNadaELimpar) {
    // Neither vehicle contains "abc", so both rows are hidden.
    busca = "abc";
    lista();
    ativar(id("teste", {0}, "##linha"));  // a linha escondida pela busca não existe
    lista();
    EXPECT_FALSE(pedidos.pastaEscolhida);
    ativar(id("teste", {}, "Limpar a busca"));
    lista();
    EXPECT_EQ(busca, "");
}

TEST_F(TelaDosVeiculos, FichaComOsArquivosEOPainel) {
    for (const char* nome : {"2024-05-10_14-30-05_a.vtl", "b.png"}) {
        arquivos.push_back(nucleo::arquivoDoNome(fs::path("/v/Bros") / nome));
    }
    ficha();
    // File rows are scoped by file name, unlike the vehicle rows, which use their position.
    ativar(id("teste", {"b.png"}, "##linha"));
    ficha();
    // The request carries the position in the files list, where "b.png" is the second.
    EXPECT_EQ(pedidos.arquivoClicado, 1u);

    // Escolhido, o arquivo ganha o painel: o km digitado muda a nota da lista.
    selecionado = "/v/Bros/b.png";
    ficha();
    const ImGuiID km = id("teste", {"b.png"}, "##km");
    ativar(km);
    ficha();
    // The field needs the focus before it gets text, hence the frame between ativar and the
    // typing.
    item_por_id::digitar("23500");
    ficha();
    EXPECT_TRUE(pedidos.anotacaoAlterada);
    // The edit goes straight into the caller's list; the request only tells that something
    // changed.
    EXPECT_EQ(arquivos[1].anotacao.km, "23500");
    item_por_id::soltar();

    ativar(id("teste", {"b.png"}, "Abrir no sistema"));
    ficha();
    EXPECT_TRUE(pedidos.abrirNoSistema);

    // O popup "mudar" da ficha do Bros: o CG e "Sem veículo", nunca o próprio Bros.
    ativar(id("teste", {"b.png"}, "Mudar de veículo"));
    ficha();
    ficha();
    char popup[32];
    // ImGui names a popup window after its id in eight hex digits, so the name can be rebuilt from
    // the id of "mudar".
    std::snprintf(popup, sizeof popup, "##Popup_%08x", id("teste", {"b.png"}, "mudar"));
    ASSERT_NE(ImGui::FindWindowByName(popup), nullptr);
    // Activating an id that is not drawn gives no request, which is how the first case shows that
    // Bros is left out of its own popup. "Sem veículo" moves the file to the captures folder.
    const struct {
        ImGuiID item;
        std::optional<fs::path> destino;
    } itens[] = {{id(popup, {0}, "Bros"), std::nullopt}, {id(popup, {1}, "CG"), fs::path("/v/CG")},
                 {id(popup, {}, "Sem veículo"), fs::path("/c")}};
    for (const auto& i : itens) {
        // The popup is opened again for each item, so no case depends on the one before having
        // left it open or closed.
        ativar(id("teste", {"b.png"}, "Mudar de veículo"));
        ficha();
        ficha();
        ativar(i.item);
        ficha();
        EXPECT_EQ(pedidos.moverPara, i.destino);
    }
}

TEST_F(TelaDosVeiculos, JanelaDaFichaSoSalvaUmApelidoValidoELivre) {
    nucleo::Veiculo ficha;
    std::string buscaDaMarca;
    int salvos = 0;
    bool livre = true;
    bool fechou = false;
    // Sem janela em volta e sem mexer no mouse: o clique procura o botão pela tela.
    const auto quadro = [&] {
        ImGui::NewFrame();
        // Once the dialog has closed, the short circuit stops drawing it, so the case that saves
        // has to be the last. The callback counts the saves and reports success.
        fechou = fechou || tela::janelaDaFicha(ficha, livre, buscaDaMarca, [&] { return ++salvos > 0; });
        ImGui::Render();
    };
    const struct {
        const char* nome;
        bool livre;
        int salvos;
    } casos[] = {{"", true, 0}, {" \t ", true, 0}, {"bros", false, 0}, {"bros", true, 1}};
    // An empty name, one made only of blanks and one already taken keep the count at 0; only the
    // free "bros" raises it to 1.
    for (const auto& c : casos) {
        ficha.nome = c.nome;
        livre = c.livre;
        EXPECT_TRUE(clicarNoItem("Novo veículo", "Salvar", quadro));
        EXPECT_EQ(salvos, c.salvos) << '"' << c.nome << '"';
    }
    EXPECT_TRUE(fechou);
}

TEST_F(TelaDosVeiculos, MarcaPelaBuscaComEnter) {
    nucleo::Veiculo ficha;
    ficha.tipo = 1;
    // Old text left here on purpose, to show that opening the brand list empties the search.
    std::string buscaDaMarca = "sobra de antes";
    const auto quadro = [&] {
        imgui.quadro([&] { tela::janelaDaFicha(ficha, true, buscaDaMarca, [] { return false; }); });
    };
    quadro();
    quadro();
    // "hon" finds Honda in the list and Enter takes it; "Nova Marca" is on no list and is kept as
    // typed.
    for (const auto& [digitado, marca] : {std::pair{"hon", "Honda"}, {"Nova Marca", "Nova Marca"}}) {
        ativar(id("Novo veículo", {}, "##marca"));
        quadro();
        quadro();
        EXPECT_EQ(buscaDaMarca, "");  // esvaziada ao abrir, com o foco no campo
        item_por_id::digitar(digitado);
        quadro();
        EXPECT_EQ(buscaDaMarca, digitado);
        quadroComTecla(ImGuiKey_Enter, quadro);
        EXPECT_EQ(ficha.marca, marca);
        // ImGui names combo windows by popup depth, so 00 is the outermost. The window object
        // outlives its closing, so an inactive one counts as closed.
        const ImGuiWindow* lista = ImGui::FindWindowByName("##Combo_00");
        EXPECT_TRUE(lista == nullptr || !lista->Active) << digitado;
    }
}

}  // namespace
