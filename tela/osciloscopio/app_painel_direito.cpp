#include <imgui.h>

#include "analise/medidas/barramento_plano.h"
#include "analise/perfil/analise_perfil.h"
#include "tela/app.h"
#include "tela/osciloscopio/painel_direito.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

void App::painelDireito(float largura, float altura) {
    // Até o grupo da análise existir, o veredito e a tabela do barramento ficam num
    // cabeçalho simples.
    desenharPainelDireito(&painel_direito, largura, altura, [this] {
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
