#pragma once
#include <functional>

#include <imgui.h>

namespace nucleo {
struct Perfil;
}

// A coluna dos mini cartões dos canais (CH1 a CH4 e, com o canal diferença ligado, o
// A - B) e o cartão completo de um canal, aberto por dois cliques no mini cartão.
namespace tela {

struct CanaisNaTela;
struct EstadoDosCartoes;

// Tamanho dos mini cartões, botões - e + e as fontes.
struct AparenciaDosCartoes {
    float tamanhoMini = 1.0f;  // pref_tamanho_mini
    bool botoesVdiv = true;
    bool inverterVdiv = false;
    ImFont* fonte = nullptr;
    ImFont* fonteNegrito = nullptr;
};

// O que o painel pede fora dele.
struct AcoesDosCartoes {
    std::function<void(int cartao)> clique;           // o clique simples, já sem duplo clique
    std::function<void()> ajustesDaDiferenca;         // dois cliques no A - B
    std::function<void(float largura)> seloDoVigia;
    std::function<void(int canal, const ImVec2& tamanho)> cartao;  // o cartão completo
};

// O painel na largura dada, à altura que sobra; agora em segundos, para o duplo clique.
void desenharPainelDeCanais(CanaisNaTela& canais, EstadoDosCartoes& estado, const AparenciaDosCartoes& aparencia,
                            const AcoesDosCartoes& acoes, float largura, double agora);
// Um mini cartão no cursor.
void desenharMiniCartao(CanaisNaTela& canais, EstadoDosCartoes& estado, const AparenciaDosCartoes& aparencia,
                        int canal, const ImVec2& tamanho, double agora);
// O mini cartão do A - B no cursor.
void desenharCartaoDaDiferenca(const nucleo::Perfil& perfil, EstadoDosCartoes& estado,
                               const AparenciaDosCartoes& aparencia, const AcoesDosCartoes& acoes,
                               const ImVec2& tamanho, double agora);
// O popup "cartaoCompleto" do canal pedido ou aberto, ao lado do painel.
void desenharCartaoCompleto(EstadoDosCartoes& estado, const AparenciaDosCartoes& aparencia,
                            const AcoesDosCartoes& acoes, float largura);

}  // namespace tela
