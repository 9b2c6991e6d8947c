#pragma once
#include <functional>

#include "veiculos/imagens_na_tela.h"

struct ImFont;

namespace tela {

struct AcaoDoBanco {
    int acrescentar = -1;  // índice do item escolhido para o perfil de destino
    bool fechar = false;
};

// O popup "##banco": busca, filtro, grade e prévia. `previa` tenta a textura de um ladrilho
// visível (com o limite do banco). Os dois pedidos fecham o popup.
AcaoDoBanco desenharBancoDeImagens(EstadoBancoImagens& banco, ImFont* negrito,
                                   const std::function<void(ImagemComPrevia&)>& previa);

}  // namespace tela
