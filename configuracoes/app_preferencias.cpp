// A aba de preferências sobre a tabela dos ajustes guardados: copia os valores no começo,
// desenha e, quando algum mudou, grava o painel.txt uma vez.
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
    if (opcoes.persistir && valoresDasPreferencias(ajustes) != antes) salvarConfiguracao();
}

}  // namespace tela
