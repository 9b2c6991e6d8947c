// As telas numa janela de notebook, com a fonte do programa: o que tem de caber inteiro
// na largura que sobra.
#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "nucleo/ajustes_aquisicao.h"
#include "nucleo/historico.h"
#include "plataforma/fonte.h"
#include "tela/app.h"
#include "tela/osciloscopio/tema.h"
#include "testes/tela/app_teste.h"
#include "testes/tela/imgui_sem_janela.h"

namespace {

// Um ImGui sem janela com as fontes do programa e a App que as usa; sem a fonte DejaVu
// os textos não têm a largura da tela e o teste é pulado.
class TelaEstreita : public testing::Test {
protected:
    // O contexto nasce antes da App (que guarda as fontes) e morre depois dela.
    struct Contexto {
        explicit Contexto(plataforma::FontesDaInterface& fontes) {
            criarImGuiSemJanela(ImVec2(1600.0f, 1000.0f), &fontes);
        }
        ~Contexto() { ImGui::DestroyContext(); }
        Contexto(const Contexto&) = delete;
        Contexto& operator=(const Contexto&) = delete;
    };

    void SetUp() override {
        if (plataforma::arquivoDaFonte(false).empty()) GTEST_SKIP() << "sem a fonte DejaVu";
    }

    // Um quadro com `corpo` numa janela da largura dada; devolve até onde o conteúdo foi.
    template <class Corpo>
    float direitaDoConteudo(float largura, Corpo&& corpo) {
        ImGui::NewFrame();
        tela::aplicarEstilo();
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
        ImGui::SetNextWindowSize(ImVec2(largura, 900.0f));
        ImGui::Begin("painel", nullptr, ImGuiWindowFlags_NoDecoration);
        corpo();
        ImGuiWindow* w = ImGui::GetCurrentWindow();
        const float direita = w->DC.CursorMaxPos.x - w->Pos.x;
        ImGui::End();
        ImGui::Render();
        return direita;
    }
    plataforma::FontesDaInterface fontes;
    Contexto contexto{fontes};
    PastaDoApp pasta;
    tela::App app{pasta.opcoes(), {fontes.regular, fontes.negrito}};
};

// "Ver tudo" inteiro no painel da direita de 1600 px e de 1366 px (e num mais estreito,
// onde V, dB e "Ver tudo" descem para a linha de baixo).
TEST_F(TelaEstreita, PainelDasFrequenciasInteiro) {
    app.perfil.espectro_ligado = true;
    for (const float largura : {330.0f, 300.0f, 240.0f}) {
        const float direita = direitaDoConteudo(largura, [&] { app.painelEspectro(); });
        EXPECT_LE(direita, largura - ImGui::GetStyle().WindowPadding.x + 0.5f) << largura;
    }
}

// A barra de cima em quadros sem janela, sondada com o mouse de 2 em 2 pixels na altura
// dos botões: o item sob cada x (um desligado também conta), ou nada.
struct SondaDaBarra {
    std::vector<ImGuiID> itens;
    float largura = 0.0f;
    ImGuiWindow* barra = nullptr;

    // O primeiro e o último x em que o item ficou sob o mouse; -1 quando nunca.
    std::pair<float, float> faixa(const char* rotulo) const {
        const ImGuiID id = barra->GetID(rotulo);
        float primeiro = -1.0f, ultimo = -1.0f;
        for (std::size_t i = 0; i < itens.size(); ++i) {
            if (itens[i] != id) continue;
            if (primeiro < 0.0f) primeiro = 2.0f * static_cast<float>(i);
            ultimo = 2.0f * static_cast<float>(i);
        }
        return {primeiro, ultimo};
    }
};

class BarraEstreita : public TelaEstreita {
protected:
    void quadroDaBarra(tela::App& a, float largura, ImVec2 mouse) {
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(largura, 800.0f);
        io.MousePos = mouse;
        ImGui::NewFrame();
        tela::aplicarEstilo();
        const float s = tela::escalaDaInterface();
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
        ImGui::SetNextWindowSize(io.DisplaySize);
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
        ImGui::Begin("principal", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
        ImGui::PopStyleVar();
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(14.0f * s, 10.0f * s));
        a.barra();
        ImGui::PopStyleVar();
        ImGui::End();
        ImGui::Render();
    }

    SondaDaBarra sondar(tela::App& a, float largura) {
        SondaDaBarra r;
        r.largura = largura;
        quadroDaBarra(a, largura, ImVec2(-100.0f, -100.0f));
        for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows) {
            if (std::string_view(w->Name).starts_with("principal/barra_")) r.barra = w;
        }
        EXPECT_NE(r.barra, nullptr);
        if (!r.barra) return r;
        const float y = r.barra->Pos.y + ImGui::GetStyle().WindowPadding.y + 18.0f * tela::escalaDaInterface();
        for (float x = 0.0f; x < largura; x += 2.0f) {
            quadroDaBarra(a, largura, ImVec2(x, y));
            r.itens.push_back(ImGui::GetCurrentContext()->HoveredId);
        }
        quadroDaBarra(a, largura, ImVec2(-100.0f, -100.0f));
        return r;
    }

    static void comAmostras(tela::App& app) {
        nucleo::AjustesAquisicao a;
        a.canais[0].ligado = 1;
        app.historico->novoTrecho(1e6, 0.0, 0, a);
        const std::vector<std::uint8_t> v(1000, 100);
        app.historico->acrescentar({v.data(), nullptr, nullptr, nullptr}, v.size());
    }
};

// Em 1280, 1366 e 1600 px, ao vivo, parado, com um arquivo de nome comprido e no pior caso
// (parado, com perfil anterior, desfazer e tela cheia): todos os itens da barra ficam sob
// o mouse em algum x, o indicador da fonte termina no limite da ponta direita e o botão
// de fechar fica inteiro na borda.
TEST_F(BarraEstreita, TodosOsItensNaTelaEClicaveis) {
    struct Caso {
        const char* nome;
        std::vector<const char*> itens;
        std::function<void(tela::App&)> preparar;
    };
    const std::vector<const char*> comuns = {"menuTelas", "###perfil", "###single", "##modo", "-##tempo", "##janela",
                                             "+##tempo", "Salvar", "Abrir", "Mais", "##fundoGrafico", "conexao"};
    const auto mais = [&](std::vector<const char*> extra) {
        extra.insert(extra.end(), comuns.begin(), comuns.end());
        return extra;
    };
    const Caso casos[] = {
        {"ao vivo", mais({"###rodar", "###rapido", "###ajustar", "###gravar"}), [](tela::App& a) { a.rodando = true; }},
        {"parado", mais({"###rodar", "Nova aquisição", "###rapido", "###ajustar", "###gravar"}),
         [](tela::App& a) {
             a.rodando = false;
             comAmostras(a);
         }},
        {"arquivo aberto", mais({"Fechar arquivo", "###rapido", "###ajustar", "###gravar"}),  // os três desligados
         [](tela::App& a) {
             a.historicoDoArquivo = std::make_unique<nucleo::Historico>(12);
             a.nomeDoArquivo = "SIMULACAO_2026-12-28_09-13-37_Uso_geral.vtl";
             a.arquivoSimulado = true;
         }},
        {"pior caso", mais({"Voltar##perfil", "###rodar", "Nova aquisição", "###rapido", "###ajustar",
                            "Desfazer##ajuste", "###gravar", "fechar"}),
         [](tela::App& a) {
             a.rodando = false;
             comAmostras(a);
             a.perfil.nome = "Bico + bobina (tipo A)";
             a.perfilAnterior.nome = "Sensor de rotação indutivo";
             a.temPerfilAnterior = true;
             a.podeDesfazerAjuste = true;
             a.pedidos.telaCheia = true;
         }},
    };
    const float s = tela::escalaDaInterface();
    for (const Caso& c : casos) {
        for (const float largura : {1280.0f, 1366.0f, 1600.0f}) {
            PastaDoApp pastaDoCaso;
            tela::App app(pastaDoCaso.opcoes(), {fontes.regular, fontes.negrito});
            app.estadoAquisicao.estado = nucleo::SituacaoAquisicao::adquirindo;
            app.sinalSimulado = true;
            c.preparar(app);
            const SondaDaBarra r = sondar(app, largura);
            ASSERT_NE(r.barra, nullptr);
            for (const char* item : c.itens) {
                EXPECT_GE(r.faixa(item).first, 0.0f) << c.nome << " em " << largura << ": " << item;
            }
            const float lado = ImGui::GetFrameHeight();
            const float limite = largura - 18.0f * s - (app.pedidos.telaCheia ? lado + 8.0f * s : 0.0f);
            EXPECT_GE(r.faixa("conexao").second, limite - 4.0f) << c.nome << " em " << largura;
            EXPECT_LT(r.faixa("conexao").second, limite) << c.nome << " em " << largura;
            if (app.pedidos.telaCheia) {
                EXPECT_GE(r.faixa("fechar").second, largura - 8.0f * s - 4.0f) << c.nome << " em " << largura;
            }
        }
    }
}

}  // namespace
