#include "tela/app.h"
#include "tela/gravacao/referencia.h"
#include "tela/osciloscopio/painel_direito.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

// Os avisos e, até os cabeçalhos de grupo chegarem ao painel, o grupo "Sinal de
// Referência" sob um cabeçalho simples, com o resumo da máscara ou o nome da referência.
void App::painelDireito(float largura, float altura) {
    desenharPainelDireito(&painel_direito, largura, altura, [this] {
        avisosDoPainel();
        Cor cor = corTexto;
        std::string resumo = resumoDaMascara(cor);
        if (resumo.empty() && referencia && referencia->mostrar) resumo = referencia->nome;
        if (grupoSimples("Sinal de Referência###grupoReferencia", &gruposAbertos[grupoReferencia], resumo.c_str(),
                         cor)) {
            painelReferencia();
        }
    });
}

}  // namespace tela
