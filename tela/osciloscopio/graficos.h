#pragma once
#include <vector>

#include "nucleo/paleta.h"

namespace nucleo {
struct CanalPerfil;
}

// Partes das faixas do gráfico do osciloscópio desenhadas no gráfico atual.
namespace tela {

struct AjustesDaTela;
struct VistaDoSinal;

// Nome, filtro, V/div na faixa sobreposta e, no primeiro, o perfil com que foi medido.
void rotulosDosCanais(const VistaDoSinal& vista, const AjustesDaTela& ajustes, const std::vector<int>& canais,
                      bool sobreposto, bool diferenca, double janela);
// Faixa esperada do canal e, com tolerância, os limites de fora.
void faixaEsperada(const nucleo::CanalPerfil& canal);
// "Aguardando o disparo", "Aguardando sinal" ou "Sem sinal gravado" no meio do gráfico.
void textoDeEspera(const VistaDoSinal& vista);
// A linha do instante do disparo (0 s); arrastada, dá a fração da janela em que ela
// ficou e devolve verdadeiro.
bool linhaDoInstante(const Cor& cor, bool arrastavel, double inicioDaJanela, double janela, double& fracao);

}  // namespace tela
