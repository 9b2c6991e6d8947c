#include "nucleo/disparador.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>


namespace nucleo {

namespace {

constexpr double nivelMinimo = -100.0;
constexpr double nivelMaximo = 400.0;

std::uint64_t somarSemEstouro(std::uint64_t a, std::uint64_t b) {
    return a + b < a ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

std::uint64_t mediana3(std::uint64_t a, std::uint64_t b, std::uint64_t c) {
    return std::max(std::min(a, b), std::min(std::max(a, b), c));
}

}  // namespace

std::size_t Disparador::atualizar(const Historico& h, const Disparo& ajustes, std::uint64_t inicio) {
    if (!(ajustes == ajustes_) || (desdeInicio_ && inicio == 0)) {
        ajustes_ = ajustes;
        disparos_.clear();
        posicao_ = std::max(h.primeiro(), inicio);
        trecho_ = -1;
        desdeInicio_ = inicio != 0;
    }
    posicao_ = std::max(posicao_, h.primeiro());
    while (!disparos_.empty() && disparos_.front() < h.primeiro()) disparos_.pop_front();

    const auto& trechos = h.trechos();
    auto g = std::partition_point(trechos.begin(), trechos.end(),
                                  [&](const TrechoHist& t) { return t.fim <= posicao_; });
    for (; g != trechos.end(); ++g) varrerTrecho(h, *g);
    return disparos_.size();
}

void Disparador::varrerTrecho(const Historico& h, const TrechoHist& g) {
    if (trecho_ != static_cast<std::int64_t>(g.primeiro)) {
        trecho_ = static_cast<std::int64_t>(g.primeiro);
        emPulso_ = false;
        armado_ = false;
        liberadoEm_ = 0;
        contagem_ = -1;
    }
    const std::uint64_t de = std::max(posicao_, g.primeiro);
    posicao_ = g.fim;
    const int c = ajustes_.canal;
    if (c < 0 || c >= Historico::canais) return;
    const CanalAquisicao& canal = g.ajustes.canais[static_cast<std::size_t>(c)];
    if (!canal.ligado) return;

    // Canal invertido dispara na borda contrária dos códigos.
    const bool desce = ajustes_.inverter == ajustes_.subida;
    const double voltsPorCodigo = escalaEmVolts(canal.vdiv, canal.zero, ajustes_.ponta, ajustes_.inverter).ganho;
    double a = ajustes_.nivel / voltsPorCodigo + canal.zero;
    if (std::isnan(a)) a = desce ? nivelMinimo : nivelMaximo;  // nível indefinido: nunca cruza
    a = std::clamp(a, nivelMinimo, nivelMaximo);

    Limiar l;
    l.nivel = static_cast<int>(desce ? std::floor(a) : std::ceil(a));
    l.retencao = amostrasEmSegundos(ajustes_.retencao, g.taxa);
    l.largura = ajustes_.larguraS * g.taxa;

    const std::uint8_t* anel = h.anel(c);
    for (std::uint64_t i = de; i < g.fim;) {
        const std::uint64_t pos = i & h.mascara();
        const std::uint64_t n = std::min(g.fim - i, h.capacidade() - pos);
        if (desce)
            varrer<true>(anel + pos, i, n, l);
        else
            varrer<false>(anel + pos, i, n, l);
        i += n;
    }
}

template <bool Desce>
void Disparador::varrer(const std::uint8_t* p, std::uint64_t base, std::uint64_t n, const Limiar& l) {
    const auto arma = [&](int codigo) { return Desce ? codigo >= l.nivel + histerese : codigo <= l.nivel - histerese; };
    const auto cruza = [&](int codigo) { return Desce ? codigo <= l.nivel : codigo >= l.nivel; };
    std::uint64_t k = 0;
    while (k < n) {
        if (armado_) {
            while (k < n && !cruza(p[k])) ++k;
            if (k == n) break;
            armado_ = false;
            cruzou(base + k, l);
        } else if (emPulso_ && ajustes_.largura == 2) {
            // Pulso longo: dispara assim que passa do limite, sem esperar o fim.
            if (arma(p[k])) {
                armado_ = true;
                emPulso_ = false;
            } else if (static_cast<double>(base + k - inicioPulso_) > l.largura) {
                emPulso_ = false;
                registrar(inicioPulso_, l);
            }
        } else {
            while (k < n && !arma(p[k])) ++k;
            if (k == n) break;
            armado_ = true;
            if (emPulso_) {
                emPulso_ = false;
                if (ajustes_.largura == 1 && static_cast<double>(base + k - inicioPulso_) < l.largura)
                    registrar(inicioPulso_, l);
            }
        }
        ++k;
    }
}

void Disparador::cruzou(std::uint64_t i, const Limiar& l) {
    if (ajustes_.largura != 0) {
        emPulso_ = true;
        inicioPulso_ = i;
    } else if (ajustes_.naFalha) {
        talvezNaFalha(i, l);
    } else {
        registrar(i, l);
    }
}

// Primeiro dente depois da falha: intervalo entre 1,7 e 8 vezes a mediana dos três últimos.
void Disparador::talvezNaFalha(std::uint64_t i, const Limiar& l) {
    const std::uint64_t d = i - ultimaBorda_;
    ultimaBorda_ = i;
    if (contagem_ < 0) {
        contagem_ = 0;
        return;
    }
    const double m = static_cast<double>(mediana3(intervalos_[0], intervalos_[1], intervalos_[2]));
    const double dd = static_cast<double>(d);
    const bool depoisDaFalha = contagem_ > 2 && 1.7 * m < dd && dd < 8.0 * m;
    intervalos_[contagem_ % 3] = d;
    contagem_ = contagem_ == 5 ? 3 : contagem_ + 1;
    if (depoisDaFalha) registrar(i, l);
}

void Disparador::registrar(std::uint64_t p, const Limiar& l) {
    if (p < liberadoEm_) return;
    // Aparado a cada disparo: a memória fica no limite mesmo no ruído, que cruza o tempo todo.
    if (disparos_.size() == maximoDisparos) disparos_.pop_front();
    disparos_.push_back(p);
    liberadoEm_ = somarSemEstouro(p, l.retencao);
}

bool Disparador::primeiroEntre(std::uint64_t de, std::uint64_t ate, std::uint64_t& saida) const {
    const auto it = std::lower_bound(disparos_.begin(), disparos_.end(), de);
    if (it == disparos_.end() || *it > ate) return false;
    saida = *it;
    return true;
}

bool Disparador::ultimoAte(std::uint64_t de, std::uint64_t ate, std::uint64_t& saida) const {
    auto it = std::upper_bound(disparos_.begin(), disparos_.end(), ate);
    if (it == disparos_.begin()) return false;
    --it;
    if (*it < de) return false;
    saida = *it;
    return true;
}

}  // namespace nucleo
