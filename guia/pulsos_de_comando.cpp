// O detector de pulsos de uma linha de comando de bico ou bobina.
#include <algorithm>
#include <array>
#include <span>
#include <utility>
#include <vector>

#include "guia/avaliar_comando.h"

namespace nucleo {

namespace {

enum Classe : std::uint8_t { indefinida, repouso, ativa };

constexpr double menorPulso = 0.0001;  // s, inclusive
constexpr double maiorPulso = 0.06;    // s, inclusive
constexpr double fracaoParada = 0.95;  // das amostras numa classe: a linha ficou nela
constexpr double fracaoDefinida = 0.8; // das amostras em repouso ou ativas: a linha mudou de nível
constexpr double mediaAtivaTipoA = 0.8;  // V: acima disso a linha "ativa" do tipo A não está em 0 V
constexpr double fatorIntervaloLongo = 1.7;
constexpr std::size_t intervalosParaLongos = 3;

// Limites estritos: tipo A ativo abaixo de 3 V e em repouso acima de 6,5 V; tipo B ativo acima
// de 2,5 V e em repouso abaixo de 1 V.
Classe classeDe(double v, bool tipoA) {
    if (tipoA) return v < 3.0 ? ativa : v > 6.5 ? repouso : indefinida;
    return v > 2.5 ? ativa : v < 1.0 ? repouso : indefinida;
}

using Contagem = std::array<std::uint64_t, 256>;
using Classes = std::array<Classe, 256>;

// A passada: conta cada código e segue as trocas de classe. A última classe definida começa
// indefinida; entrar no ativo marca o início e lembra se veio do repouso; voltar ao repouso
// fecha o pulso que veio dele, guardado se a largura couber.
class Passada {
public:
    Passada(const Classes& classe, double taxa) : classe_(classe), taxa_(taxa) {
        for (int u = 0; u < 3; ++u)
            for (int c = 0; c < 256; ++c) muda_[u][c] = classe[c] != indefinida && classe[c] != u;
    }

    // Oito contagens, para que códigos seguidos iguais não esperem um pelo outro; o bloco de
    // oito sem troca de classe passa direto.
    void percorrer(std::span<const std::uint8_t> codigos) {
        const std::uint8_t* const a = codigos.data();
        const std::size_t n = codigos.size();
        std::size_t i = 0;
        for (; i + partes <= n; i += partes) {
            const std::array<std::uint8_t, 256>& muda = muda_[ultima_];
            std::uint8_t alguma = 0;
            for (std::size_t j = 0; j < partes; ++j) {
                ++contagens_[j][a[i + j]];
                alguma |= muda[a[i + j]];
            }
            if (alguma == 0) continue;
            for (std::size_t j = i; j < i + partes; ++j) seguir(j, a[j]);
        }
        for (; i < n; ++i) {
            ++contagens_[0][a[i]];
            seguir(i, a[i]);
        }
    }

    Contagem contagem() const {
        Contagem total{};
        for (const Contagem& parcial : contagens_)
            for (int c = 0; c < 256; ++c) total[c] += parcial[c];
        return total;
    }

    std::vector<PulsoDeComando> pulsos;

private:
    static constexpr std::size_t partes = 8;

    void seguir(std::size_t i, std::uint8_t codigo) {
        if (!muda_[ultima_][codigo]) return;
        const Classe k = classe_[codigo];
        if (k == ativa) {
            inicio_ = i;
            doRepouso_ = ultima_ == repouso;
        } else if (doRepouso_) {
            const double largura = static_cast<double>(i - inicio_) / taxa_;
            if (largura >= menorPulso && largura <= maiorPulso)
                pulsos.push_back({static_cast<double>(inicio_) / taxa_, largura});
        }
        ultima_ = k;
    }

    const Classes& classe_;
    const double taxa_;
    std::array<std::array<std::uint8_t, 256>, 3> muda_{};  // [última][código]: classe definida e outra
    std::array<Contagem, partes> contagens_{};
    Classe ultima_ = indefinida;
    std::size_t inicio_ = 0;
    bool doRepouso_ = false;
};

// Larguras, intervalos entre inícios e os intervalos longos, só com pulsos.
void estatisticaDosPulsos(PulsosDeComando& p) {
    std::vector<double> larguras;
    larguras.reserve(p.pulsos.size());
    for (const PulsoDeComando& pulso : p.pulsos) larguras.push_back(pulso.largura);
    const auto [menor, maior] = std::minmax_element(larguras.begin(), larguras.end());
    p.larguraMinima = *menor;
    p.larguraMaxima = *maior;
    p.larguraMediana = medianaNoLugar(larguras);

    std::vector<double> intervalos;
    intervalos.reserve(p.pulsos.size() - 1);
    for (std::size_t i = 1; i < p.pulsos.size(); ++i) intervalos.push_back(p.pulsos[i].inicio - p.pulsos[i - 1].inicio);
    p.intervaloMediano = mediana(intervalos);
    if (intervalos.size() >= intervalosParaLongos)
        p.intervalosLongos = static_cast<std::int32_t>(std::count_if(
            intervalos.begin(), intervalos.end(), [&](double d) { return d > fatorIntervaloLongo * p.intervaloMediano; }));
}

}  // namespace

PulsosDeComando detectarPulsosDeComando(std::span<const std::uint8_t> codigos, double taxa, const Escala& escala,
                                        bool tipoA) {
    PulsosDeComando p;
    if (codigos.empty() || !taxaUtil(taxa)) return p;

    Classes classe{};
    for (int c = 0; c < 256; ++c) classe[c] = classeDe(escala.valor(c), tipoA);
    Passada passada(classe, taxa);
    passada.percorrer(codigos);
    p.pulsos = std::move(passada.pulsos);
    const Contagem contagem = passada.contagem();

    // As somas e contagens das classes saem da contagem dos códigos.
    std::array<double, 3> soma{};
    std::array<std::uint64_t, 3> quantas{};
    for (int c = 0; c < 256; ++c) {
        if (contagem[c] == 0) continue;
        soma[classe[c]] += static_cast<double>(contagem[c]) * escala.valor(c);
        quantas[classe[c]] += contagem[c];
    }
    const double total = static_cast<double>(codigos.size());
    p.media = (soma[indefinida] + soma[repouso] + soma[ativa]) / total;
    if (quantas[repouso] > 0) p.nivelRepouso = soma[repouso] / static_cast<double>(quantas[repouso]);
    if (quantas[ativa] > 0) p.nivelAtivo = soma[ativa] / static_cast<double>(quantas[ativa]);

    const double emRepouso = static_cast<double>(quantas[repouso]);
    const double ativas = static_cast<double>(quantas[ativa]);
    if (contagem[0] > 0 || contagem[255] > 0)
        p.situacao = comandoForaDaEscala;
    else if (p.pulsos.size() >= 2)
        p.situacao = comandoComPulsos;
    else if (p.pulsos.size() == 1)
        p.situacao = comandoUmPulso;
    else if (emRepouso > fracaoParada * total)
        p.situacao = comandoEmRepouso;
    else if (ativas > fracaoParada * total)
        p.situacao = tipoA && p.media > mediaAtivaTipoA ? comandoNivelIndefinido : comandoSempreAtivo;
    else if (emRepouso + ativas > fracaoDefinida * total)
        p.situacao = comandoMudouDeNivel;
    else
        p.situacao = comandoNivelIndefinido;

    if (p.situacao == comandoComPulsos) estatisticaDosPulsos(p);
    return p;
}

}  // namespace nucleo
