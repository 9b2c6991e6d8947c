#include "tela/gravacao/referencia.h"

#include <utility>

#include "tela/gravacao/bits_do_historico.h"

namespace tela {

namespace {

constexpr int kMotivoDeArquivo = 5;

}  // namespace

Referencia::Referencia(const nucleo::Captura& captura, std::string nome_)
    : nome(std::move(nome_)),
      perfil(captura.perfil),
      simulado(captura.simulado),
      taxa(captura.taxa),
      instante(captura.instante),
      historico(std::make_unique<nucleo::Historico>(bitsParaAmostras(captura.amostras))),
      disparo(captura.disparo) {
    std::array<const std::uint8_t*, nucleo::Historico::canais> codigos{};
    for (std::size_t c = 0; c < codigos.size(); ++c) {
        const bool temDados = !captura.dados[c].empty();
        perfil.canais[c].ligado = temDados;
        escalas[c] = perfil.canais[c].escala();
        codigos[c] = temDados ? captura.dados[c].data() : nullptr;
    }
    historico->novoTrecho(taxa, instante, kMotivoDeArquivo, perfil.ajustesAquisicao(false));
    historico->acrescentar(codigos, captura.amostras);
    reiniciarTransformacoes();
}

void Referencia::reiniciarTransformacoes() {
    deslocamentoTempo = 0.0;
    fatorTempo = 1.0;
    for (std::size_t k = 0; k < ajustes.size(); ++k) {
        ajustes[k] = AjusteCanal{perfil.canais[k].ligado ? static_cast<std::int32_t>(k) : -1, 1.0, 0.0};
    }
}

}  // namespace tela
