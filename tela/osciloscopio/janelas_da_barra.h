#pragma once
#include <optional>
#include <vector>

// As escolhas do tempo na tela da barra de cima e os passos dos botões - e +.
namespace tela {

// 1, 2 e 5 vezes cada potência de 10 de 100 us até abaixo de 60 s (modo rápido: de
// 100 ns até abaixo de 1 ms), sem passar da janela máxima com folga de 0,1 %.
std::vector<double> janelasDaBarra(bool modoRapido, double janelaMaxima);
// O item do combo fica marcado quando a janela está a menos de 1 % do valor.
bool janelaEscolhida(double janela, double valor);
// Encurtar: a maior escolha abaixo de 0,999 x janela; alongar: a menor acima de
// 1,001 x janela. Vazio quando não há (o botão fica desligado).
std::optional<double> janelaMenor(const std::vector<double>& escolhas, double janela);
std::optional<double> janelaMaior(const std::vector<double>& escolhas, double janela);

}  // namespace tela
