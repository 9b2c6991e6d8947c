/*
 * Decides what the fault search screen shows from the profile, the search result and the part of
 * the history still kept. falhasDaTela is the centre: it drops faults whose samples are gone,
 * counts the rest and lists the visible ones, and the list then feeds falhaVizinha and
 * linhaEscolhida. Times are seconds from the start of the stretch, and the lists hold pointers
 * into the result, which must outlive them unchanged.
 */
#include "analise/medidas/regras_da_busca.h"

#include <algorithm>
#include <cmath>

#include "nucleo/formatacao.h"

namespace tela {

namespace {

constexpr double kFolgaDoTempo = 1e-9;  // s entre a referência e a falha vizinha
constexpr double kPulsoMinimoDoTipico = 0.7;
constexpr double kPulsoMaximoDoTipico = 1.4;
// Has to stay above 1, or the ordinary interval itself would break the suggested maximum.
constexpr double kIntervaloDoTipico = 1.6;  // somado à falha da roda numa roda fônica

}  // namespace

int canalDaBusca(const nucleo::Perfil& perfil) {
    if (perfil.canalLigado(perfil.busca.canal)) return perfil.busca.canal;
    if (perfil.canalLigado(perfil.disparo_canal)) return perfil.disparo_canal;
    for (int c = 0; c < nucleo::kCanais; ++c)
        if (perfil.canalLigado(c)) return c;
    return perfil.disparo_canal;
}

double arredondarLimite(double x) {
    // The step is one tenth of the leading power of ten: 0.0314 gives a step of 0.001 and rounds
    // to 0.031. Zero or a negative x has no usable logarithm.
    const double passo = std::pow(10.0, std::floor(std::log10(x)) - 1.0);
    return std::round(x / passo) * passo;
}

bool temLimiteDeTensao(const nucleo::BuscaPerfil& b) { return b.tensao_min_v.has_value() || b.tensao_max_v.has_value(); }

bool temLimite(const nucleo::BuscaPerfil& b) {
    return b.pulso_min_s > 0.0 || b.pulso_max_s > 0.0 || b.intervalo_min_s > 0.0 || b.intervalo_max_s > 0.0 ||
           temLimiteDeTensao(b);
}

void passarParaLimites(nucleo::BuscaPerfil& b, const nucleo::ResultadoBusca& r) {
    // Limits already filled in are kept. A typical width of 1 ms suggests 0.7 ms to 1.4 ms.
    if (!b.manual && !temLimite(b) && r.larguraTipica > 0.0) {
        b.pulso_min_s = arredondarLimite(kPulsoMinimoDoTipico * r.larguraTipica);
        b.pulso_max_s = arredondarLimite(kPulsoMaximoDoTipico * r.larguraTipica);
        if (r.intervaloTipico > 0.0) {
            // A wheel's gap lengthens one interval per turn by the number of missing teeth: with 2
            // missing it lasts 3 intervals, and the factor 3.6 lets it pass.
            const double k = r.dentesDaRoda != 0 ? r.falhaDaRoda + kIntervaloDoTipico : kIntervaloDoTipico;
            b.intervalo_max_s = arredondarLimite(r.intervaloTipico * k);
        }
    }
    b.manual = true;
}

double primeiroTempoGuardado(const nucleo::TrechoHist& t, std::uint64_t primeiraDoHistorico) {
    if (!(t.taxa > 0.0)) return 0.0;
    // Taking the maximum first keeps the unsigned subtraction from wrapping while nothing has been
    // lost. A stretch starting at 1000 with history from 6000, at 1000 samples per second, gives 5
    // s.
    return static_cast<double>(std::max(t.primeiro, primeiraDoHistorico) - t.primeiro) / t.taxa;
}

FalhasDaTela falhasDaTela(const nucleo::ResultadoBusca& r, const nucleo::TiposDeFalha& visiveis, double primeiroTempo) {
    FalhasDaTela f;
    for (const nucleo::Falha& falha : r.falhas) {
        // The type is used as an array index below, so values outside the table are dropped here.
        if (falha.tempo < primeiroTempo || falha.tipo < 0 || falha.tipo >= nucleo::kTiposDeFalha) continue;
        const auto tipo = static_cast<std::size_t>(falha.tipo);
        // Counted before the visibility test, so a hidden type still shows its number in the
        // filter.
        ++f.contagens[tipo];
        ++f.total;
        if (visiveis[tipo]) f.lista.push_back(&falha);
    }
    return f;
}

const nucleo::Falha* falhaVizinha(const std::vector<const nucleo::Falha*>& lista, double referencia, int direcao) {
    if (direcao > 0) {
        // Relies on the list being in time order: the first match is the nearest. The tolerance
        // stops the search from returning the fault it started from.
        const auto p = std::find_if(lista.begin(), lista.end(),
                                    [&](const nucleo::Falha* f) { return f->tempo > referencia + kFolgaDoTempo; });
        return p == lista.end() ? nullptr : *p;
    }
    const auto p = std::find_if(lista.rbegin(), lista.rend(),
                                [&](const nucleo::Falha* f) { return f->tempo < referencia - kFolgaDoTempo; });
    return p == lista.rend() ? nullptr : *p;
}

int linhaEscolhida(const std::vector<const nucleo::Falha*>& lista, double escolhida) {
    if (escolhida < 0.0) return -1;
    for (std::size_t i = lista.size(); i-- > 0;)
        if (lista[i]->tempo == escolhida) return static_cast<int>(i);
    return -1;
}

std::string resumoDosPulsos(const nucleo::ResultadoBusca& r, double duracao) {
    std::string s = std::to_string(r.pulsos) + (r.pulsos == 1 ? " pulso em " : " pulsos em ") +
                    nucleo::formatarCompacto(std::round(duracao * 10.0) / 10.0, "s") +
                    ". O mais comum: " + nucleo::formatarTempo(r.larguraTipica);
    if (r.intervaloTipico > 0.0) s += ", a cada " + nucleo::formatarTempo(r.intervaloTipico);
    return s + ".";
}

std::string textoDaContagem(int total, bool cortado) {
    return (cortado ? "Mais de " : "") + std::to_string(total) +
           (total == 1 ? " ponto para conferir" : " pontos para conferir");
}

bool falhasDemais(const nucleo::BuscaPerfil& b, const nucleo::ResultadoBusca& r, int total) {
    // Integer form of "more than 40% of the pulses": with 10 pulses, 4 faults give 20 > 20, false,
    // and 5 give 25 > 20, true.
    return !b.manual && r.dentesDaRoda == 0 && r.pulsos >= 10 &&
           5 * static_cast<std::uint64_t>(total) > 2 * r.pulsos;
}

std::string tempoDaLinha(double segundos) { return nucleo::formatarNumero(segundos, 3) + " s"; }

TextoSemFalha textoSemFalha(const nucleo::BuscaPerfil& b, const nucleo::ResultadoBusca& r) {
    if (b.manual) {
        return {"Tudo dentro dos limites", false,
                temLimite(b) ? "Isso vale só para este canal, no tempo gravado." : "Preencha pelo menos um limite."};
    }
    const char* nota =
        "Isso vale só para os pulsos deste canal, no tempo gravado. Não confere os níveis de tensão.";
    if (r.pulsos < 5) return {"Poucos pulsos para comparar", true, nota};
    return {"Nada fora do comum", false, nota};
}

std::vector<double> momentosDasFalhas(const nucleo::FeitoDaBusca& feito, const nucleo::TiposDeFalha& visiveis,
                                      const nucleo::TrechoHist* trecho, std::uint64_t primeiraDoHistorico) {
    std::vector<double> tempos;
    // A result from another stretch is refused, since its times count from a different start.
    if (!feito.pronto || !trecho || trecho->primeiro != feito.trecho) return tempos;
    const FalhasDaTela f = falhasDaTela(feito.resultado, visiveis, primeiroTempoGuardado(*trecho, primeiraDoHistorico));
    tempos.reserve(f.lista.size());
    for (const nucleo::Falha* falha : f.lista) tempos.push_back(falha->tempo);
    return tempos;
}

}  // namespace tela
