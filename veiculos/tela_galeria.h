#pragma once
#include <functional>
#include <vector>

#include "veiculos/imagens_na_tela.h"

struct ImFont;

namespace tela {

struct AcaoDaGaleria {
    bool salvar = false;
    bool remover = false;
    bool carregar = false;
    bool doBanco = false;
    bool fechar = false;
};

// O que a galeria pede a quem a usa durante o quadro.
struct GanchosDaGaleria {
    std::function<void()> acompanhar;                  // depois de prender `atual`: o editor segue a atual
    std::function<void(ImagemComPrevia&)> previa;      // tenta a textura de uma imagem visível
    std::function<void()> sobrepostas;                 // banco, diálogo e confirmação, dentro do popup
    bool teclasLivres = true;                          // nada empilhado sobre a galeria
};

// O popup "##galeria" com os cartões, a vista grande e o editor; desenha enquanto `perfil`
// não é vazio. "Fechar" e Escape fecham o popup (quem chama salva e esvazia `perfil`).
AcaoDaGaleria desenharGaleria(EstadoGaleria& galeria, std::vector<ImagemComPrevia>& itens, ImFont* negrito,
                              const GanchosDaGaleria& ganchos);

}  // namespace tela
