// As medições da janela no alto do painel da direita: os valores da última medição pela
// escala do trecho em vista e, com referência medida, os dela pelo perfil dela.
#include <optional>
#include <string>

#include "nucleo/formatacao.h"
#include "tela/app.h"
#include "tela/gravacao/referencia.h"
#include "tela/osciloscopio/medicoes_da_janela.h"
#include "tela/osciloscopio/painel_medicoes.h"

namespace tela {

// The panel gets functions instead of ready values and asks for each pair of channel c and
// measurement k by itself. These functions capture this and the current segment, so they are meant
// for this one call.
void App::painelMedicoes() {
    const nucleo::TrechoHist* trecho = trechoDaVista();
    EntradaDasMedicoes e;
    e.titulo = tituloDasMedicoes(reguasDeTempo, medirEntreReguas);
    e.valor = [this, trecho](int c, int k) {
        const auto i = static_cast<std::size_t>(c);
        // This test also protects the use of *trecho below: without a segment in view there is no
        // scale to apply, and the cell shows "--".
        if (!trecho || !resultado.medido[i]) return nucleo::ValorComUnidade{"--", ""};
        return nucleo::formatarMedida(resultado.canais[i], static_cast<nucleo::TipoMedida>(k),
                                      escalaDoCanal(*trecho, c).ganho, perfilDoTrecho(*trecho).canais[i].textoUnidade());
    };
    e.comReferencia = [this](int c) {
        // The order matters: referencia is tested before it is dereferenced in the last condition.
        return referencia && resultadoReferencia.medido[static_cast<std::size_t>(c)] &&
               referencia->canalDaPosicao(c) >= 0;
    };
    e.valorDaReferencia = [this](int c, int k) -> std::optional<std::string> {
        // Needs a loaded reference, which comReferencia checks. Position and source channel can
        // differ: if position 0 comes from channel 2, the measured values are read at index 0, but
        // the scale and unit come from channel 2 of the reference profile.
        const int origem = referencia->canalDaPosicao(c);
        if (origem < 0) return std::nullopt;
        const nucleo::CanalPerfil& canal = referencia->perfil.canais[static_cast<std::size_t>(origem)];
        return nucleo::formatarMedida(resultadoReferencia.canais[static_cast<std::size_t>(c)],
                                      static_cast<nucleo::TipoMedida>(k), canal.escala().ganho, canal.textoUnidade())
            .texto();
    };
    e.janelaLonga = resultado.cortado;
    e.fonte = fonte;
    e.fonteNegrito = fonteNegrito;
    const PedidoDasMedicoes pedido = tela::painelMedicoes(&perfil, &painel_direito, e);
    // The removal waits until the panel has returned, so this path does not change the profile's
    // measurements while they are being drawn.
    if (pedido.remover) removerMedicao(pedido.remover->first, static_cast<nucleo::TipoMedida>(pedido.remover->second));
}

void App::removerMedicao(int canal, nucleo::TipoMedida tipo) {
    tela::removerMedicao(perfil, canal, static_cast<int>(tipo));
}

}  // namespace tela
