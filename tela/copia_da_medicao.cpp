#include "tela/copia_da_medicao.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace tela {

void CopiaDaMedicao::comecar(EntradaMedicao entrada, const std::array<bool, nucleo::kCanais>& canais,
                             const nucleo::Historico& historico, std::uint64_t primeira, std::uint64_t fim) {
    // Vetores ainda nas mãos de uma tarefa não se reaproveitam.
    if (!entrada_ || entrada_.use_count() > 1) entrada_ = std::make_shared<EntradaMedicao>();
    std::array<std::vector<std::uint8_t>, nucleo::kCanais> vetores = std::move(entrada_->codigos);
    *entrada_ = std::move(entrada);
    canais_ = canais;
    historico_ = &historico;
    proxima_ = primeira;
    fim_ = std::max(primeira, fim);
    ativa_ = true;
    for (std::size_t c = 0; c < canais_.size(); ++c) {
        std::vector<std::uint8_t>& v = entrada_->codigos[c];
        v = std::move(vetores[c]);
        v.clear();
        // Capacidade em potências de 2: a janela que cresce aos poucos não realoca a cada cópia.
        if (canais_[c]) v.reserve(std::bit_ceil(static_cast<std::size_t>(fim_ - primeira)));
    }
}

bool CopiaDaMedicao::continuar(const nucleo::Historico& historico, std::uint64_t amostras) {
    if (!ativa_) return false;
    if (&historico != historico_ || historico.primeiro() > proxima_) {
        ativa_ = false;
        return false;
    }
    // Sem canal marcado não há o que copiar: a entrada fica completa de uma vez.
    const auto marcados = static_cast<std::uint64_t>(std::count(canais_.begin(), canais_.end(), true));
    const std::uint64_t porCanal = marcados == 0 ? fim_ - proxima_ : std::max<std::uint64_t>(amostras / marcados, 1);
    const std::uint64_t n = std::min(fim_ - proxima_, porCanal);
    for (std::size_t c = 0; c < canais_.size(); ++c) {
        if (!canais_[c]) continue;
        historico.acrescentarCanal(static_cast<int>(c), proxima_, proxima_ + n, entrada_->codigos[c]);
    }
    proxima_ += n;
    return proxima_ == fim_;
}

std::shared_ptr<const EntradaMedicao> CopiaDaMedicao::tirar() {
    ativa_ = false;
    return entrada_;
}

}  // namespace tela
