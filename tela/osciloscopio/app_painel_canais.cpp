#include "tela/app.h"
#include "tela/app_tabelas.h"
#include "tela/osciloscopio/painel_de_canais.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

bool App::mostraPainelDeCanais() const { return telaDoPrograma(telaAtual).cartoes; }

float App::larguraDoPainelDeCanais() const { return (pref_tamanho_mini * 120.0f + 16.0f) * escalaDaInterface(); }

void App::painelCanais(float largura) { desenharPainelDeCanais(perfil, largura); }

}  // namespace tela
