#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "tela/ajustes_guardados.h"
#include "tela/limpezas_do_sinal.h"
#include "tela/osciloscopio/camadas_do_grafico.h"
#include "tela/telas_do_programa.h"

// As tabelas da App, cada uma definida uma vez junto dos seus adaptadores: as telas e
// as janelas soltas (tela/osciloscopio/app_telas.cpp), as camadas do gráfico
// (tela/osciloscopio/app_camadas.cpp), as limpezas da troca do sinal (tela/app_estado.cpp)
// e os ajustes guardados no "painel.txt" (tela/app_configuracao_painel.cpp).
namespace tela {

class App;

std::span<const TelaDoPrograma> telasDoPrograma();
// A tela do número; um número fora da tabela dá o gráfico do osciloscópio sem os painéis.
const TelaDoPrograma& telaDoPrograma(std::int32_t numero);
std::span<const JanelaSolta> janelasSoltas();
std::span<const CamadaDoGrafico> camadasDoGrafico();
std::span<const LimpezaDoSinal> limpezasDoSinal();
// Os ajustes guardados apontando para os campos desta App.
std::vector<AjusteGuardado> ajustesGuardados(App& app);

}  // namespace tela
