/*
 * Splits the decoding of a requested range into short copies on the calling thread and one
 * background task. avancar drives a frame in a fixed order: collect a finished reading, drop a
 * copy of another origin, plan a new copy, copy one piece. chave_ and taxa_ describe the copy or
 * task under way, so neither is replaced while ocupada() holds.
 */
#include "analise/medidas/barramento_em_segundo_plano.h"

#include <algorithm>
#include <utility>

namespace tela {

std::optional<LeituraDoTrecho> DecodificacaoDoBarramento::colher() {
    if (!tarefa_.pronta()) return std::nullopt;
    // Enquanto a tarefa roda nenhuma cópia começa: chave_ ainda é a dela.
    const bool atual = tarefa_.geracao() == geracao_;
    nucleo::Colheita<LeituraDoTrecho> colhida = tarefa_.colher(geracao_);
    if (!atual || !mesmaOrigem(chave_, plano_.chave)) return std::nullopt;
    if (colhida.valeu) return std::move(colhida.valor);
    // A failure still returns a reading that carries the key, so avancar treats that range as
    // answered and does not start copying it again in the same frame.
    LeituraDoTrecho falhou{{}, chave_, taxa_};
    falhou.leitura.aviso = "A decodificação falhou: " + colhida.falha + ".";
    return falhou;
}

std::optional<LeituraDoTrecho> DecodificacaoDoBarramento::avancar(const PlanoDoBarramento& plano,
                                                                  const ChaveBarramento& naTela,
                                                                  const nucleo::Historico& historico) {
    plano_ = plano;
    std::optional<LeituraDoTrecho> nova = colher();
    if (copiando_ && !mesmaOrigem(chave_, plano.chave)) descartar();
    // A reading collected just now is not in naTela yet; comparing with its own key avoids copying
    // the same range twice.
    const ChaveBarramento& mostrada = nova ? nova->chave : naTela;
    if (!ocupada() && plano.decodifica && !(plano.chave == mostrada)) {
        chave_ = plano.chave;
        taxa_ = plano.taxa;
        codigos_.clear();
        codigos_.reserve(static_cast<std::size_t>(chave_.fim - chave_.inicio));
        copiando_ = true;
    }
    if (copiando_) copiarPedaco(historico);
    return nova;
}

void DecodificacaoDoBarramento::copiarPedaco(const nucleo::Historico& historico) {
    // The size of codigos_ is the progress of the copy: from 1000 with 524288 codes held, the next
    // piece starts at 525288.
    const std::uint64_t de = chave_.inicio + codigos_.size();
    const std::uint64_t ate = std::min(chave_.fim, de + kCodigosPorQuadro);
    // O anel já passou por cima do que faltava copiar: o próximo quadro planeja de novo.
    if (de < historico.primeiro() || chave_.fim > historico.fim()) {
        descartar();
        return;
    }
    historico.copiarCanal(chave_.canal, de, ate, pedaco_);
    codigos_.insert(codigos_.end(), pedaco_.begin(), pedaco_.end());
    if (codigos_.size() < chave_.fim - chave_.inicio) return;

    copiando_ = false;
    tarefa_.iniciar(
        [codigos = std::move(codigos_), chave = chave_, taxa = taxa_]() mutable {
            return LeituraDoTrecho{decodificarCodigos(chave, std::move(codigos), taxa), chave, taxa};
        },
        geracao_);
    codigos_ = {};
}

void DecodificacaoDoBarramento::descartar() {
    // A raised generation no longer equals the one the task was launched with, which is how colher
    // rejects its result.
    if (tarefa_.pendente()) ++geracao_;
    copiando_ = false;
    codigos_ = {};
}

}  // namespace tela
