#pragma once
#include <imgui.h>

#include "analise/roda/tarefa_roda.h"
#include "nucleo/paleta.h"

// As partes da tela da roda, de cima para baixo.
namespace tela {

struct DesenhoDaRoda;
struct VistaDoSinal;

// Texto de px pixels (antes da escala da interface) centrado em x, com o topo em y.
void textoCentrado(ImDrawList& desenho, ImFont* fonte, float px, ImVec2 topo, const Cor& cor, const char* texto);

// "uma volta: ..." centrada, com a rotação da volta válida.
void linhaDaVolta(const nucleo::VoltaRoda& volta);
// A volta como onda, na altura dada; a vista dela vale só para este gráfico.
void ondaDaVolta(const VistaDoSinal& vista, const nucleo::ResultadoRoda& resultado, const nucleo::VoltaRoda& volta,
                 int canal, const DesenhoDaRoda& desenho, float altura);
// Os cinco cartões na largura dada.
void cartoesDaRoda(const nucleo::AnaliseRoda& analise, int voltas, ImFont* negrito, float largura);
// A volta como roda no retângulo dado: a falha em cima, os dentes no sentido horário.
void rodaDaVolta(const nucleo::AnaliseRoda& analise, const nucleo::VoltaRoda& volta, const Cor& corDoCanal,
                 ImFont* negrito, ImVec2 canto, ImVec2 tamanho);
// Os intervalos da volta em barras, a partir da falha.
void intervalosDaVolta(const nucleo::AnaliseRoda& analise, const nucleo::VoltaRoda& volta, const Cor& corDoCanal,
                       ImVec2 tamanho);
// A rotação dente a dente no período, com a volta mostrada destacada.
void rotacaoNoPeriodo(const nucleo::ResultadoRoda& resultado, const nucleo::VoltaRoda& volta, const Cor& corDoCanal,
                      const DesenhoDaRoda& desenho, ImVec2 tamanho);

}  // namespace tela
