#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "nucleo/resultado_analise.h"
#include "nucleo/perfil.h"

// Análise do perfil sobre o trecho medido. Função pura: pode rodar em qualquer thread.
namespace nucleo {

// Valores de CH1..CH4 na unidade de cada canal; vazio para um canal desligado.
using SeriesDosCanais = std::array<std::vector<double>, kCanais>;
using UnidadesDosCanais = std::array<std::string, kCanais>;
// O maior valor que cada canal mostra (o do código do topo da escala), para reconhecer um pico
// cortado; vazio quando quem chama não o conhece.
using TetosDosCanais = std::array<std::optional<double>, kCanais>;

ResultadoAnalise analisarPerfil(const AnalisePerfil& analise, const SeriesDosCanais& series, double taxa,
                                const UnidadesDosCanais& unidades, const TetosDosCanais& tetos = {});

// Nome do tipo de análise; fora de 1..21 é "Nenhuma".
const char* nomeDaAnalise(int tipo);

}  // namespace nucleo
