#pragma once
#include <cstdint>
#include <deque>

#include "nucleo/disparador.h"
#include "nucleo/historico.h"
#include "tela/gravacao/mascara.h"

namespace nucleo {
struct Perfil;
}

// As ondas do teste com máscara: a anunciada no tique, o trecho salvo de uma onda fora,
// a onda fora vizinha, a onda da tela aceita e o disparo da máscara de volta ao perfil.
namespace tela {

// Entre as `novas` últimas falhas da lista, a mais antiga com disparo a partir de `desde`.
const FalhaMascara* falhaParaAnunciar(const std::deque<FalhaMascara>& falhas, std::uint64_t novas,
                                      std::uint64_t desde);
// A onda fora com folga de meio trecho mais 50 ms de cada lado, dentro do trecho e do
// que o histórico ainda guarda.
void trechoDaOndaFora(const Mascara& mascara, const nucleo::TrechoHist& trecho, std::uint64_t primeiraGuardada,
                      std::uint64_t disparo, std::uint64_t& de, std::uint64_t& ate);
// A falha anterior (direcao < 1: a mais nova antes da amostra) ou a seguinte (a mais
// antiga depois dela); nula quando não há.
const FalhaMascara* falhaVizinha(const std::deque<FalhaMascara>& falhas, std::uint64_t amostra, int direcao);
// A onda do disparo na amostra entra no envelope de cada canal testado e ligado no trecho.
void acrescentarOndaDoHistorico(Mascara& mascara, const nucleo::Historico& h, const nucleo::TrechoHist& trecho,
                                std::uint64_t disparo, const EscalaDoTrecho& escala);
// O disparo da máscara escrito no perfil: canal, nível (de volta à unidade do canal),
// borda, falha, largura e inversão; o modo Livre vira Auto.
void devolverDisparo(const nucleo::Disparo& disparo, nucleo::Perfil& perfil);

}  // namespace tela
