// Correção de escala por canal: supervisão a cada tique.
#include <string>

#include "plataforma/relogio.h"
#include "tela/app.h"

namespace tela {

namespace {

constexpr double kEsperaMaximaDaCorrecao = 6.0;  // segundos sem dado novo

}  // namespace

void App::passoCorrecao() {
    const double agora = static_cast<double>(plataforma::tiquesMs()) / 1000.0;
    for (std::size_t c = 0; c < correcaoDeEscala.size(); ++c) {
        CorrecaoDeEscala& correcao = correcaoDeEscala[c];
        if (correcao.etapa <= 0) continue;
        // Sem aquisição ao vivo que a sustente, a correção para calada.
        if (historicoDoArquivo || !rodando || !ligacao || autoAjuste || !perfil.canais[c].ligado) {
            correcao = {};
            continue;
        }
        if (agora - correcao.desde > kEsperaMaximaDaCorrecao) {
            mensagem("CH" + std::to_string(c + 1) + ": a correção parou, o sinal não chegou", true);
            correcao = {};
        }
    }
}

}  // namespace tela
