// Os pontos de uma tendência na faixa mostrada: quais são, a curva por coluna de
// pixel, o de agora, o sob o mouse, a faixa de valores e as lacunas.
#include <algorithm>
#include <cmath>
#include <limits>

#include "analise/medidas/tela_tendencia_regras.h"
#include "nucleo/formatacao.h"

namespace tela {

namespace {

constexpr double kFolgaDosValores = 1.2;
constexpr double kFolgaPeloMeio = 0.2;
constexpr double kPisoDosPulsos = 1e-9;
constexpr double kCodigosDePiso = 10.0;
constexpr double kValorNulo = 1e-12;

std::size_t indiceNoTempo(const nucleo::PontosDeTendencia& pontos, std::size_t de, std::size_t ate, double tempo) {
    return static_cast<std::size_t>(
        nucleo::buscarPontoNoTempo(pontos.begin() + static_cast<std::ptrdiff_t>(de),
                                   pontos.begin() + static_cast<std::ptrdiff_t>(ate), tempo) -
        pontos.begin());
}

}  // namespace

PontosVisiveis pontosVisiveis(const nucleo::PontosDeTendencia& pontos, double inicio, double fim) {
    PontosVisiveis v;
    v.de = indiceNoTempo(pontos, 0, pontos.size(), inicio);
    // Searching from v.de keeps ate from falling before de. A point exactly at fim stays out, one
    // exactly at inicio is in.
    v.ate = std::max(v.de, indiceNoTempo(pontos, v.de, pontos.size(), fim));
    v.menor = v.maior = v.de;
    double soma = 0.0;
    for (std::size_t i = v.de; i < v.ate; ++i) {
        const double valor = pontos[i].valor;
        soma += valor;
        if (valor < pontos[v.menor].valor) v.menor = i;
        if (valor > pontos[v.maior].valor) v.maior = i;
    }
    if (!v.vazio()) v.media = soma / static_cast<double>(v.quantos());
    return v;
}

std::size_t pontoAtual(const nucleo::PontosDeTendencia& pontos, const PontosVisiveis& v, bool aoVivo, double agora) {
    // An empty v with ate at 0 would wrap ate - 1, hence the need for at least one visible point.
    if (aoVivo) return v.ate - 1;
    const std::size_t k = indiceNoTempo(pontos, v.de, v.ate, agora);
    if (k >= v.ate) return v.ate - 1;
    if (k == v.de) return k;
    // Here k is the first point at or after agora. For points at 1.0 and 2.0 s, agora 1.4 picks
    // the earlier one, 0.4 against 0.6.
    return agora - pontos[k - 1].tempo < pontos[k].tempo - agora ? k - 1 : k;
}

std::optional<std::size_t> pontoSobOMouse(const nucleo::PontosDeTendencia& pontos, const PontosVisiveis& v,
                                          double tempo, double tolerancia) {
    if (v.vazio()) return std::nullopt;
    const std::size_t de = indiceNoTempo(pontos, v.de, v.ate, tempo - tolerancia);
    // The search finds the first time not below its target, so the target is pushed to the next
    // double to include a point exactly at tempo + tolerancia.
    const std::size_t ate = std::max(de, indiceNoTempo(pontos, de, v.ate, std::nextafter(tempo + tolerancia, HUGE_VAL)));
    if (de >= ate) return std::nullopt;
    // This is the value at the middle position, not a median. If it is 1 and the mouse covers 1, 9
    // and 2, the 9 wins, so a lone outlier squeezed among many points can still be reached.
    const double meio = pontos[v.de + v.quantos() / 2].valor;
    std::size_t achado = de;
    for (std::size_t i = de + 1; i < ate; ++i) {
        if (std::fabs(pontos[i].valor - meio) > std::fabs(pontos[achado].valor - meio)) achado = i;
    }
    return achado;
}

void montarCurva(const nucleo::PontosDeTendencia& pontos, const PontosVisiveis& v, double segundosPorPixel,
                 std::vector<double>& xs, std::vector<double>& ys) {
    xs.clear();
    ys.clear();
    const double porPixel = segundosPorPixel > 0.0 ? segundosPorPixel : 1.0;
    const std::size_t de = v.de > 0 ? v.de - 1 : 0;
    const std::size_t ate = std::min(v.ate + 1, pontos.size());
    const auto guardar = [&](std::size_t i) {
        xs.push_back(pontos[i].tempo);
        ys.push_back(pontos[i].valor);
    };
    bool aberta = false;
    double coluna = 0.0;
    std::size_t menor = 0, maior = 0;
    // Writes the column gathered so far: one point if its lowest and highest are the same, else
    // both by index. It leaves aberta set, since each call is followed by a new column or the end.
    const auto fechar = [&] {
        if (!aberta) return;
        guardar(std::min(menor, maior));
        if (menor != maior) guardar(std::max(menor, maior));
    };
    for (std::size_t i = de; i < ate; ++i) {
        const nucleo::PontoTendencia& p = pontos[i];
        // Columns count from time zero rather than from the range start, so panning at the same
        // zoom doesn't regroup the points. At 0.01 s per pixel, 0.034 s falls in column 3.
        const double c = std::floor(p.tempo / porPixel);
        if (aberta && !p.recomeco && c == coluna) {
            if (p.valor < pontos[menor].valor) menor = i;
            if (p.valor > pontos[maior].valor) maior = i;
            continue;
        }
        // The previous column must be written before the NaN, or the break would land ahead of its
        // points.
        fechar();
        if (p.recomeco) {
            xs.push_back(p.tempo);
            ys.push_back(std::numeric_limits<double>::quiet_NaN());
        }
        aberta = true;
        coluna = c;
        menor = maior = i;
    }
    fechar();
}

FaixaDeValores faixaDeValores(std::int32_t tipo, const nucleo::PontosDeTendencia& pontos, const PontosVisiveis& v,
                              double ganho) {
    if (v.vazio()) return {};
    const double menor = pontos[v.menor].valor;
    const double maior = pontos[v.maior].valor;
    const double meio = (menor + maior) / 2.0;
    const bool tensao = nucleo::tendenciaDeTensao(tipo);
    // Um ganho nulo não deixa a faixa sem altura.
    const double piso = tensao ? std::max(kCodigosDePiso * std::fabs(ganho), kPisoDosPulsos) : kPisoDosPulsos;
    // Values from 10 to 20 give 1.2 x 10 = 12 against 0.2 x 15 = 3, so the range is 6 on each side
    // of 15, from 9 to 21. A flat line at 100 gets its height from the second term: 90 to 110.
    const double meia = std::max({kFolgaDosValores * (maior - menor), kFolgaPeloMeio * std::fabs(meio), piso}) / 2.0;
    FaixaDeValores f{meio - meia, meio + meia};
    if (!tensao && menor >= 0.0 && f.min <= 0.0) f.min = 0.0;
    return f;
}

int lacunasNaFaixa(const std::vector<nucleo::Lacuna>& lacunas, double inicio, double fim) {
    return static_cast<int>(
        std::count_if(lacunas.begin(), lacunas.end(), [&](const nucleo::Lacuna& l) { return l.ate > inicio && l.de < fim; }));
}

std::string textoDasLacunas(std::int32_t tipo, int quantas) {
    if (quantas <= 0 || nucleo::tendenciaDeTensao(tipo)) return {};
    const char* sem = tipo == nucleo::tendenciaRotacao ? "Sem volta completa: " : "Sem pulsos: ";
    return sem + std::to_string(quantas) + (quantas == 1 ? " vez" : " vezes");
}

std::string textoDoEixoDaTendencia(std::int32_t tipo, double valor, const std::string& unidade) {
    // Rounding residue and minus zero both become plain 0, so neither puts a stray minus on a
    // tick.
    const double v = std::fabs(valor) < kValorNulo ? 0.0 : valor;
    switch (tipo) {
        case nucleo::tendenciaRotacao: return nucleo::formatarNumero(v, 0);
        case nucleo::tendenciaCicloAlto: return nucleo::formatarNumero(v, 1) + " %";
        case nucleo::tendenciaFrequencia: return nucleo::formatarCompacto(v, "Hz");
        case nucleo::tendenciaPulsoBaixo:
        case nucleo::tendenciaPulsoAlto:
        case nucleo::tendenciaIntervalo: return nucleo::formatarCompacto(v, "s");
        default: return nucleo::formatarCompacto(v, unidade);
    }
}

}  // namespace tela
