#include "tela/gravacao/referencia.h"

#include <utility>

#include "nucleo/captura_historico.h"

namespace tela {

namespace {

// Um histórico de um trecho com os códigos da captura; o canal sem códigos fica desligado.
std::unique_ptr<nucleo::Historico> historicoDaCaptura(const nucleo::Captura& captura) {
    auto historico = std::make_unique<nucleo::Historico>(nucleo::bitsParaAmostras(captura.amostras));
    nucleo::Perfil perfil = captura.perfil;
    std::array<const std::uint8_t*, nucleo::Historico::canais> codigos{};
    for (std::size_t c = 0; c < codigos.size(); ++c) {
        const bool temDados = !captura.dados[c].empty();
        perfil.canais[c].ligado = temDados;
        codigos[c] = temDados ? captura.dados[c].data() : nullptr;
    }
    historico->novoTrecho(captura.taxa, captura.instante, nucleo::motivoArquivo, perfil.ajustesAquisicao(false));
    historico->acrescentar(codigos, captura.amostras);
    return historico;
}

}  // namespace

Referencia::Referencia(const nucleo::Captura& captura, std::string nome_)
    : Referencia(captura, historicoDaCaptura(captura), std::move(nome_)) {}

Referencia::Referencia(const nucleo::Captura& cabecalho, std::unique_ptr<nucleo::Historico> historico_,
                       std::string nome_)
    : nome(std::move(nome_)),
      perfil(cabecalho.perfil),
      simulado(cabecalho.simulado),
      taxa(cabecalho.taxa),
      instante(cabecalho.instante),
      historico(std::move(historico_)),
      disparo(cabecalho.disparo) {
    const nucleo::AjustesAquisicao& gravados = historico->trechos().front().ajustes;
    for (std::size_t c = 0; c < escalas.size(); ++c) {
        perfil.canais[c].ligado = gravados.canais[c].ligado != 0;
        escalas[c] = perfil.canais[c].escala();
    }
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
