// A aba de preferências sobre a tabela dos ajustes guardados: copia os valores no começo,
// desenha e, quando algum mudou, grava o painel.txt uma vez. Com um controle preso (o
// deslizante arrastado, o quadro de cores) o valor já vale, e a gravação espera ele ser
// solto: uma por arrasto, não uma por quadro, porque cada uma sincroniza o arquivo no disco.
#include <imgui.h>

#include "configuracoes/tela_preferencias.h"
#include "tela/app.h"
#include "tela/app_tabelas.h"

namespace tela {

void App::telaPreferencias(const ImVec2& tamanho) {
    const std::vector<AjusteGuardado> ajustes = ajustesGuardados(*this);
    const std::vector<std::string> antes = valoresDasPreferencias(ajustes);
    const VistaDasPreferencias vista{
        &ajustes,
        [this](int item, bool etiqueta) { return corRegua(item, etiqueta); },
        [this] {
            const double janela = modoRapido ? perfil.janela_s : janelaRapida;
            return tela::notaDoModoRapido(janela, perfil.canaisLigados(), planoModoRapido());
        },
        fonteNegrito,
    };
    desenharPreferencias(vista, {[this] { procurarAtualizacoes(true); }}, tamanho);
    if (opcoes.persistir && valoresDasPreferencias(ajustes) != antes) preferenciasPorGravar = true;
    if (preferenciasPorGravar && !ImGui::IsAnyItemActive()) {
        preferenciasPorGravar = false;
        salvarConfiguracao();
    }
}

}  // namespace tela
