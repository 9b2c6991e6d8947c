#pragma once
#include <cstdint>

#include "nucleo/disparador.h"
#include "tela/gravacao/indice_gravacao.h"

// Andar por uma gravação aberta: a carga em segundo plano de um trecho e onde a vista fica.
namespace tela {

// O trabalho da carga, sobre cópias: as partes em volta do tempo e os disparos do trecho,
// com os ajustes do perfil carregado numa primeira carga, senão os em vigor. Sem memória,
// uma carga que falhou com "memória insuficiente".
CargaGravacao carregarTrecho(const IndiceGravacao& indice, double tempo, std::uint64_t orcamento,
                             const nucleo::Disparo& emVigor, bool primeira);

// A amostra onde a vista fica depois de instalar o trecho: a do tempo; num vão, o começo da
// primeira parte que começa nele ou depois; depois de tudo, a última amostra. Numa primeira
// carga, o primeiro disparo dali até o fim, se houver.
std::uint64_t amostraDaCarga(const JanelaGravacao& janela, const nucleo::Historico& historico,
                             const nucleo::Disparador& disparador, double tempo, bool primeira);

// O tempo levado para dentro da gravação: de 0 ao fim da última parte.
double tempoNaGravacao(const IndiceGravacao& gravacao, double tempo);

}  // namespace tela
