#pragma once
#include "nucleo/medidas_canal.h"
#include "nucleo/perfil.h"

struct ImFont;

namespace tela {

// O atraso entre canais no fim do grupo "Réguas": a caixa que liga, o par "De" / "Até"
// e o resultado; ligar ou mudar o par apaga `resultado` até a próxima medição.
void painelAtraso(nucleo::Perfil* perfil, nucleo::MedidasAtraso* resultado, ImFont* fonteNegrito);

}  // namespace tela
