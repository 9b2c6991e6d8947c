#pragma once
#include <string>
#include <vector>

#include "analise/roda/ciclos.h"
#include "nucleo/paleta.h"

// Os textos da tela dos ciclos, com a cor de cada um, sem desenhar.
namespace tela {

struct TextoComCor {
    std::string texto;
    const Cor* cor = nullptr;
};

// O texto da direita de uma linha, pelo tipo do ciclo.
std::string detalheDoCiclo(const nucleo::CicloMotor& ciclo);
// "n ciclos" e o que se pode dizer deles.
TextoComCor cabecalhoDosCiclos(const nucleo::AnaliseCiclos& analise);
// "virabrequim falhou f vez(es)".
std::string textoDasFalhas(int falhas);
// "antes: ... sem ciclo completo do virabrequim".
std::string textoDoIntervalo(double segundos);
// A rotação sem casas: "1500 rpm".
std::string textoDaRotacao(double rpm);
// A dica ao lado dos botões: a fase que falta num ciclo de 720, ou o clique.
const char* dicaDosCiclos(const nucleo::AnaliseCiclos& analise);
// Sem ciclos: "Sem ciclos: " e a mensagem com ponto, ou "Analisando".
std::string textoSemCiclos(const std::string& mensagem);
// Quando não há ciclo diferente na direção pedida (-1 antes, +1 depois).
const char* textoSemCicloDiferente(int direcao);

// Os rótulos sob a lista: de graus / 8 em graus / 8, com o ângulo de corte somado.
struct RotuloDeGraus {
    double graus = 0.0;  // do começo da linha
    std::string texto;
};
std::vector<RotuloDeGraus> rotulosDeGraus(int graus, double anguloDeCorte);

}  // namespace tela
