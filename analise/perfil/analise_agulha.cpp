/*
 * Averages the turn-off curves of the complete injector pulses and looks in that average for the
 * small bump left by the closing needle. Samples pass from somarPulsos into 300 bins, then through
 * a smoothing step into acharCalombo, which works on the slope because the bump barely shows in
 * the voltage. Positions are counted in bins after turn-off and become seconds only through dt.
 * The averaged curve and the general rows are filled in before the search, so they remain when no
 * bump is found.
 */
#include "analise/perfil/analise_agulha.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "analise/perfil/funcoes_analise.h"
#include "analise/perfil/textos_analise.h"
#include "nucleo/estatistica.h"
#include "nucleo/formatacao.h"

namespace nucleo {

namespace {

constexpr std::size_t kMinimoDeValores = 1000;
constexpr double kMenorTaxa = 50000.0;
constexpr std::size_t kFaixas = 300;          // faixas de 10 us depois do desligamento
constexpr std::size_t kSeguidasNoTopo = 4;    // amostras no máximo que marcam o corte
constexpr double kMenorTempoLigado = 0.001;   // s
constexpr double kMenorCalombo = 0.03;        // V acima da corda
constexpr double kMenorProeminencia = 500.0;  // V/s

using Curva = std::array<double, kFaixas>;

struct Pulsos {
    Curva soma{};
    // Overwritten by each accepted pulse, so at the end it holds the last one.
    Curva ultimo{};
    std::vector<double> ligados;  // s
    // Once one pulse is clipped this stays true for the whole result.
    bool cortado = false;
};

// Os pulsos inteiros: ligado por pelo menos 1 ms e com as 300 faixas da descida dentro do trecho.
Pulsos somarPulsos(std::span<const double> v, double taxa, std::size_t faixa, double limiar, double topo) {
    Pulsos p;
    const std::size_t janela = kFaixas * faixa;
    bool ligado = false;
    std::size_t inicio = 0;
    for (std::size_t i = 1; i < v.size(); ++i) {
        // The injector is on while the voltage is below the threshold. A pulse already low at the
        // first sample has no falling edge here, so its unknown start is never used.
        if (!ligado && v[i] < limiar && limiar <= v[i - 1]) {
            inicio = i;
            ligado = true;
        } else if (ligado && v[i] >= limiar && limiar > v[i - 1]) {
            ligado = false;
            const double tempo = static_cast<double>(i - inicio) / taxa;
            // The second test also keeps the bin loop inside v. With 10 samples per bin the window
            // is 3000 samples, so a pulse ending nearer than that to the end is dropped.
            if (tempo < kMenorTempoLigado || i + janela >= v.size()) continue;
            p.ligados.push_back(tempo);
            // Declared outside the bin loop so that a run at the top crossing from one bin to the
            // next is still counted whole.
            std::size_t seguidas = 0;
            for (std::size_t j = 0; j < kFaixas; ++j) {
                double soma = 0.0;
                for (std::size_t k = i + faixa * j; k < i + faixa * (j + 1); ++k) {
                    soma += v[k];
                    seguidas = v[k] >= topo ? seguidas + 1 : 0;
                    if (seguidas >= kSeguidasNoTopo) p.cortado = true;
                }
                p.ultimo[j] = soma / static_cast<double>(faixa);
                p.soma[j] += p.ultimo[j];
            }
        }
    }
    return p;
}

// Both ends are included, so de must not exceed ate and ate must stay below kFaixas.
double mediaEntre(const Curva& c, std::size_t de, std::size_t ate) {
    double soma = 0.0;
    for (std::size_t k = de; k <= ate; ++k) soma += c[k];
    return soma / static_cast<double>(ate - de + 1);
}

// Searches both ends included and returns the first position when several are equally low.
std::size_t posicaoDoMenor(const Curva& d, std::size_t de, std::size_t ate) {
    return static_cast<std::size_t>(std::min_element(d.begin() + static_cast<std::ptrdiff_t>(de),
                                                     d.begin() + static_cast<std::ptrdiff_t>(ate) + 1) -
                                    d.begin());
}

struct Calombo {
    bool achado = false;
    std::size_t faixa = 0;
    double altura = 0.0;
};

// Procura o calombo na inclinação da curva média suavizada, a partir de s0.
Calombo acharCalombo(const Curva& suave, double dt, std::size_t s0) {
    Curva d{};
    // Slope in V/s across four bins: with dt = 10 us, a rise of 0.04 V gives 0.04 / 0.00004 = 1000
    // V/s. The two bins at each end have no neighbours and stay at 0.
    for (std::size_t l = 2; l + 2 < kFaixas; ++l) d[l] = (suave[l + 2] - suave[l - 2]) / (4.0 * dt);
    // Ruído da inclinação no fim da descida.
    const double mediaD = mediaEntre(d, 220, 297);
    double variancia = 0.0;
    for (std::size_t l = 220; l <= 297; ++l) variancia += (d[l] - mediaD) * (d[l] - mediaD);
    // Bins 220 to 297 are 78 values, and 297 is the last bin with a computed slope.
    variancia /= 78.0;
    // A noisy tail raises the bar: a deviation of 200 V/s demands 1200 V/s, while a quiet one
    // still demands 500.
    const double exigida = std::max(kMenorProeminencia, 6.0 * std::sqrt(std::max(variancia, 0.0)));

    // O vale antes do pico da inclinação: até 20 faixas para trás, sem voltar antes de s0.
    const auto antesDe = [s0](std::size_t m) { return m >= s0 + 20 ? m - 20 : s0; };
    std::size_t melhor = 0;
    double maiorProeminencia = exigida;
    // The limits keep the neighbourhoods on computed slopes: 12 - 10 = 2 and 257 + 39 = 296. If
    // the turn-off peak ends so late that s0 passes 257, nothing is searched and no bump is
    // reported.
    for (std::size_t m = std::max<std::size_t>(s0, 12); m <= 257; ++m) {
        const auto perto = d.begin() + static_cast<std::ptrdiff_t>(m);
        // Only the highest slope within 10 bins on either side is a candidate.
        if (*std::max_element(perto - 10, perto + 11) > d[m]) continue;
        const double antes = d[m] - d[posicaoDoMenor(d, antesDe(m), m)];
        const double depois = d[m] - d[posicaoDoMenor(d, m, m + 39)];
        // The smaller of the two drops counts, so a slope that rises from a deep valley but hardly
        // falls afterwards does not pass. Drops of 900 and 2000 give 900.
        const double proeminencia = std::min(antes, depois);
        if (proeminencia > maiorProeminencia) {
            maiorProeminencia = proeminencia;
            melhor = m;
        }
    }
    Calombo c;
    // Candidates start at bin 12, so 0 can mean that none was prominent enough.
    if (melhor == 0) return c;
    const std::size_t a = posicaoDoMenor(d, antesDe(melhor), melhor);
    const std::size_t b = posicaoDoMenor(d, melhor, melhor + 39);
    const double largura = static_cast<double>(std::max<std::size_t>(1, b - a));
    for (std::size_t x = a; x <= b; ++x) {
        // The chord joins the curve at the two slope valleys, and the bump is what rises above it.
        // With 24 V at a and 20 V at b, the chord is 22 V halfway, so a curve at 22.5 V there is
        // 0.5 V high.
        const double corda = suave[a] + (suave[b] - suave[a]) * static_cast<double>(x - a) / largura;
        if (suave[x] - corda > c.altura) {
            c.altura = suave[x] - corda;
            c.faixa = x;
        }
    }
    c.achado = c.altura >= kMenorCalombo;
    return c;
}

}  // namespace

void analisarFechamentoAgulha(ResultadoAnalise& r, std::span<const double> serie, double taxa) {
    if (serie.size() < kMinimoDeValores || taxa < kMenorTaxa) {
        r.titulo = "Amostragem baixa para ver o fechamento";
        r.dica = "Use uma janela com pelo menos 50 mil amostras por segundo (o perfil pronto já vem assim).";
        return;
    }
    // The median stands for the resting voltage, which holds while the injector is off for more
    // than half of the stretch. On pulses must dip at least 3 V below it.
    const double med = mediana(std::vector<double>(serie.begin(), serie.end()));
    const auto [menor, maior] = std::minmax_element(serie.begin(), serie.end());
    const double lo = *menor, hi = *maior;
    if (med - lo < 3.0) {
        r.titulo = "Nenhum pulso do bico na tela";
        r.dica = "Dê partida e deixe vários pulsos na tela (ou entre as réguas).";
        return;
    }
    const std::size_t faixa = amostrasEm(1e-5, taxa);
    // A bin is a whole number of samples, so its real duration is recomputed instead of taken as
    // 10 us: at 50,000 samples per second, a single sample already lasts 20 us.
    const double dt = static_cast<double>(faixa) / taxa;
    // The threshold lies halfway between the lowest value and the resting level, for example 7 V
    // for 0.5 and 13.5 V. The top is the maximum less a tiny tolerance, so only samples at the
    // maximum count as clipped.
    Pulsos p = somarPulsos(serie, taxa, faixa, (lo + med) / 2.0, hi - 1e-9);
    if (p.ligados.empty()) {
        r.titulo = "Nenhum pulso completo na tela";
        r.dica = "Deixe na tela pelo menos um pulso inteiro, com 3 ms depois do desligamento.";
        return;
    }
    const auto g = static_cast<double>(p.ligados.size());
    Curva media{};
    for (std::size_t j = 0; j < kFaixas; ++j) media[j] = p.soma[j] / g;
    r.curvaMedia.assign(media.begin(), media.end());
    r.curvaUltima.assign(p.ultimo.begin(), p.ultimo.end());
    r.passoCurva = dt;
    r.pulsosNaMedia = static_cast<std::int32_t>(p.ligados.size());

    // The last 30 bins give the voltage to which the descent settles.
    const double fin = mediana(std::vector<double>(media.begin() + 270, media.end()));
    r.adicionar(0, "Pulsos analisados", std::to_string(p.ligados.size()), "mais pulsos = menos ruído");
    r.adicionar(0, "Tempo ligado (mediana)", formatarTempo(mediana(p.ligados)), "");
    r.adicionar(0, "Tensão depois do pulso", textoVolts(fin, 2), "");
    r.adicionar(0, "Pico ao desligar", p.cortado ? "acima de " + textoVolts(hi, 1) + " (cortado)" : textoVolts(hi, 1),
                "");

    // O fim do pico de desligamento: a última faixa ainda perto do pico ou acima do meio do caminho.
    const double pk = *std::max_element(media.begin(), media.end());
    // The loop does not stop at the first bin below the limit, so a later return above it moves
    // the end forward. With a peak of 60 V settling at 14 V, the limit is 37 V.
    std::size_t fimDoPico = 0;
    for (std::size_t j = 0; j < kFaixas; ++j)
        if (media[j] >= pk - 0.01 || media[j] > fin + (pk - fin) / 2.0) fimDoPico = j + 1;
    // With this margin, the five-bin average centred on s0 contains no bin of the peak.
    const std::size_t s0 = fimDoPico + 3;

    Curva suave{};
    // The window shrinks at the ends, and mediaEntre divides by the bins really used: three for
    // the first one.
    for (std::size_t k = 0; k < kFaixas; ++k)
        suave[k] = mediaEntre(media, k >= 2 ? k - 2 : 0, std::min(kFaixas - 1, k + 2));
    const Calombo c = acharCalombo(suave, dt, s0);
    if (c.achado) {
        // The half places the time at the centre of the bin: bin 80 of 10 us gives 805 us.
        r.calombo = (static_cast<double>(c.faixa) + 0.5) * dt;
        const std::string tempo = formatarComPrefixo(r.calombo, "s", 3).texto();
        r.adicionar(1, "Calombo do fechamento", tempo + " depois do desligamento",
                    "compare com um bico bom do mesmo modelo");
        r.adicionar(0, "Altura do calombo", textoVolts(c.altura, 2), "");
        r.adicionar(0, "Tensão no calombo", textoVolts(suave[c.faixa], 1), "a escala precisa mostrar esta tensão");
        r.titulo = "Agulha fecha " + tempo + " depois do desligamento";
        r.dica =
            "O tempo entre o desligamento e o calombo é o tempo de fechamento. Bem maior que o de um bico bom "
            "indica agulha lenta: sujeira, mola fraca ou pressão baixa.";
        return;
    }
    r.adicionar(2, "Calombo do fechamento", "não encontrado", "uma pequena elevação na descida");
    r.titulo = "Calombo do fechamento não encontrado";
    r.dica =
        "Meça com a bomba pressurizando: sem pressão a agulha fecha macia e o calombo some. Use uma escala que "
        "mostre a descida inteira até uns 20 V (4 V/div com o atenuador e o 0 V embaixo) e deixe vários pulsos "
        "na tela. Agulha presa ou bico travado também apagam o calombo.";
    // The search only begins at s0, so a bump before this time cannot be found. The warning is
    // added when a clipped peak hides more than 0.3 ms.
    const double cortadoPor = static_cast<double>(s0) * dt;
    if (p.cortado && cortadoPor > 0.0003) {
        r.dica += " O pico ficou cortado por " + formatarComPrefixo(cortadoPor, "s", 3).texto() +
                  ": o calombo pode estar oculto acima do topo da tela.";
    }
}

}  // namespace nucleo
