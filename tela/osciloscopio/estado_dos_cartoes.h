#pragma once
#include <array>

// O estado dos cartões dos canais entre quadros: o clique simples que espera passar o
// tempo do duplo clique, o cartão completo pedido e o aberto, e onde cada cartão está.
namespace tela {

inline constexpr int kCartaoDaDiferenca = 4;
inline constexpr int kNenhumCartao = -1;

struct EstadoDosCartoes {
    int cartaoClicado = kNenhumCartao;   // 0..3 um canal, 4 o A - B
    double momentoDoCliqueNoCartao = 0.0;  // segundos
    int cartaoPedido = kNenhumCartao;    // canal cujo cartão completo abre neste quadro
    int cartaoAberto = kNenhumCartao;    // canal do cartão completo aberto
    std::array<float, 4> topoDosCartoes{};  // y na tela do alto de cada mini cartão
};

// Um aperto num cartão: o simples fica esperando; o duplo desfaz o simples pendente e,
// num canal, pede o cartão completo dele.
void apertoNoCartao(EstadoDosCartoes& estado, int cartao, bool duplo, double agora);
// O cartão do clique simples cujo tempo de duplo clique já passou (deixa de estar
// pendente); kNenhumCartao enquanto não há.
int cliqueVencido(EstadoDosCartoes& estado, double agora, double tempoDoDuploClique);

}  // namespace tela
