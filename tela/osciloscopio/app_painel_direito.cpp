#include <imgui.h>

#include <string>

#include "analise/medidas/barramento_plano.h"
#include "analise/perfil/analise_perfil.h"
#include "tela/app.h"
#include "tela/gravacao/referencia.h"
#include "tela/osciloscopio/painel_direito.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

// Os avisos e, até os cabeçalhos de grupo chegarem ao painel, os grupos "Sinal de
// Referência" e "Réguas" e o da análise sob cabeçalhos simples: o resumo da máscara ou o
// nome da referência; o resumo das réguas; o veredito e a tabela do barramento.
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
        const std::string reguas = resumoDasReguas();
        const bool reguasDesligadas = !reguasDeTempo && !reguasDeTensao && !limiteLigado;
        if (grupoSimples("Réguas###grupoReguas", &gruposAbertos[grupoReguas], reguas.c_str(),
                         reguasDesligadas ? corTextoFraco : corTexto)) {
            painelReguas();
        }
        const int tipo = perfilDaVista().analise.tipo;
        if (!analiseDeBarramento(tipo)) return;
        if (!ImGui::CollapsingHeader(nucleo::nomeDaAnalise(tipo), ImGuiTreeNodeFlags_DefaultOpen)) return;
        const nucleo::ResultadoAnalise& a = resultado.analise;
        if (a.tipo == tipo && !a.titulo.empty()) {
            textoColoridoQuebrado(corTexto, a.titulo.c_str());
            if (!a.dica.empty()) textoColoridoQuebrado(corTextoFraco, a.dica.c_str());
        }
        tabelaBarramento();
    });
}

}  // namespace tela
