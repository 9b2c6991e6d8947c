#include "configuracoes/tela_config.h"
#include "tela/app.h"

namespace tela {

void App::telaConfig(const ImVec2& tamanho) { desenharAbasConfig(abasConfig, opcoes.abaConfig, &abaConfigPedida, tamanho); }

}  // namespace tela
