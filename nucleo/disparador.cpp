#include "nucleo/disparador.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace nucleo {

namespace {

constexpr double nivelMinimo = -100.0;
constexpr double nivelMaximo = 400.0;

std::uint64_t somarSemEstouro(std::uint64_t a, std::uint64_t b) {
    return a + b < a ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

// Códigos <= limiar (menorIgual) ou >= limiar; um limiar fora de 0..255 dá nenhum ou todos.
struct Condicao {
    bool menorIgual = true;
    int limiar = 0;

    bool nunca() const { return menorIgual ? limiar < 0 : limiar > 255; }
    bool operator()(std::uint8_t c) const { return menorIgual ? c <= limiar : c >= limiar; }
};

constexpr std::uint64_t kPorMascara = 64;

// Bit j: o código p[j] atende à condição, para j < n <= 64; os bits de n em diante ficam 0.
std::uint64_t mascaraDe(const std::uint8_t* p, std::uint64_t n, const Condicao& c) {
    if (c.nunca()) return 0;
    std::uint64_t m = 0;
#if defined(__SSE2__)
    if (n == kPorMascara) {
        const auto t = _mm_set1_epi8(static_cast<char>(std::clamp(c.limiar, 0, 255)));
        for (int k = 0; k < 4; ++k) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
            // Sem comparação de bytes sem sinal em SSE2: c <= t quando min(c, t) == c.
            const __m128i extremo = c.menorIgual ? _mm_min_epu8(v, t) : _mm_max_epu8(v, t);
            const auto bits = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(extremo, v)));
            m |= static_cast<std::uint64_t>(bits) << (16 * k);
        }
        return m;
    }
#endif
    for (std::uint64_t j = 0; j < n; ++j) m |= static_cast<std::uint64_t>(c(p[j])) << j;
    return m;
}

// Bits de m a partir da posição k (k < 64).
std::uint64_t aPartirDe(std::uint64_t m, std::uint64_t k) { return m & (~std::uint64_t{0} << k); }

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

// Sem condição de largura: só armar e cruzar, achados 64 códigos por vez em máscaras de bits.
// Um bloco em que o estado não muda (desarmado sem código que arme, armado sem código que
// cruze) custa as duas máscaras; cada mudança, um contar zeros.
template <bool Desce>
void Disparador::varrerBordas(const std::uint8_t* p, std::uint64_t base, std::uint64_t n, const Limiar& l) {
    const Condicao arma = Desce ? Condicao{false, l.nivel + histerese} : Condicao{true, l.nivel - histerese};
    const Condicao cruza = Desce ? Condicao{true, l.nivel} : Condicao{false, l.nivel};
    for (std::uint64_t b = 0; b < n; b += kPorMascara) {
        const std::uint64_t m = std::min(kPorMascara, n - b);
        const std::uint64_t armam = mascaraDe(p + b, m, arma);
        const std::uint64_t cruzam = mascaraDe(p + b, m, cruza);
        // Cada volta: armar (se ainda não) e cruzar; o mesmo código não arma e cruza.
        std::uint64_t k = 0;
        while (k < m) {
            if (!armado_) {
                const std::uint64_t a = aPartirDe(armam, k);
                if (a == 0) break;
                k = static_cast<std::uint64_t>(std::countr_zero(a)) + 1;
                armado_ = true;
                if (k == kPorMascara) break;
            }
            const std::uint64_t c = aPartirDe(cruzam, k);
            if (c == 0) break;
            k = static_cast<std::uint64_t>(std::countr_zero(c));
            armado_ = false;
            cruzou(base + b + k, l);
            ++k;
        }
    }
}

template <bool Desce>
void Disparador::varrer(const std::uint8_t* p, std::uint64_t base, std::uint64_t n, const Limiar& l) {
    if (ajustes_.largura == 0) {
        varrerBordas<Desce>(p, base, n, l);
        return;
    }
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
