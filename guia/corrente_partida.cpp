// A corrente do motor de partida: a partida, o pico, a média, as compressões, a roda fônica e as fases.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "guia/comutador_partida.h"
#include "guia/ferramentas_guia.h"

namespace nucleo {

namespace {

using Indice = std::int64_t;  // índices que podem ficar abaixo de zero antes de limitados

constexpr double segundosMinimos = 0.5;
constexpr double segundosPorBloco = 0.001;                 // a série de 1 ms
constexpr double quantilBaixo = 0.02, quantilAlto = 0.98;  // da polaridade
constexpr double correnteAoContrario = -5.0;               // ampères
constexpr std::size_t pontosDaMedia = 50;
constexpr double quantilDoFundo = 0.05, quantilDoTopo = 0.98;
constexpr double subidaMinima = 8.0;  // ampères do fundo ao topo
constexpr double fracaoDoLimiar = 0.3, limiarMinimo = 5.0;
constexpr Indice buracoQueSepara = 150;  // pontos no limiar ou abaixo
constexpr double partidaMinima = 0.3;    // segundos
constexpr Indice recuoDaBorda = 50, avancoDaBorda = 25;
constexpr double janelaDoPico = 0.0002, antesDoPico = 0.01, depoisDoPico = 0.15;
constexpr double inicioFirme = 0.3, antesDoFim = 0.05, firmeMinimo = 0.2;
constexpr std::size_t pontosDaCompressao = 5;
constexpr std::size_t retardoMinimo = 30, retardoMaximo = 1500;  // ms
constexpr double platoDoPico = 0.3;                              // ampères abaixo do máximo
constexpr double alturaMinima = 0.5;                             // da mediana das alturas
constexpr Indice pontaDoPico = 2;                                // pontos das pontas da série
constexpr Indice vizinhosDoPico = 3;                             // blocos de cada lado
constexpr double taxaDoComutador = 30'000.0;
constexpr double segundosDoComutador = 6.0;
constexpr int voltasParaUsarRoda = 2;

// Pontos da série de 1 ms em segundos: pontos x m / taxa.
struct PontosEmSegundos {
    std::size_t m = 1;
    double taxa = 1.0;
    double operator()(double pontos) const { return pontos * static_cast<double>(m) / taxa; }
};

// A série de 1 ms: média de cada bloco inteiro de m códigos, na escala, e se ele tem código 0 ou 255.
struct SerieDe1ms {
    std::size_t m = 1;
    std::vector<double> valores;
    std::vector<std::uint8_t> saturado;
};

SerieDe1ms serieDe1ms(std::span<const std::uint8_t> codigos, double taxa, const Escala& escala) {
    SerieDe1ms r;
    const double m = std::max(std::floor(taxa * segundosPorBloco + 0.5), 1.0);
    r.m = m > static_cast<double>(codigos.size()) ? codigos.size() + 1 : static_cast<std::size_t>(m);
    const std::size_t blocos = codigos.size() / r.m;
    r.valores.resize(blocos);
    r.saturado.resize(blocos);
    for (std::size_t b = 0; b < blocos; ++b) {
        const std::uint8_t* c = codigos.data() + b * r.m;
        std::uint64_t soma = 0;
        std::uint32_t fora = 0;
        for (std::size_t k = 0; k < r.m; ++k) {
            soma += c[k];
            fora |= codigoSaturado(c[k]);
        }
        r.valores[b] = escala.valor(static_cast<double>(soma) / static_cast<double>(r.m));
        r.saturado[b] = static_cast<std::uint8_t>(fora);
    }
    return r;
}

// A soma dos códigos e quantos estão no fim da escala.
struct SomaDeCodigos {
    std::uint64_t soma = 0;
    std::uint64_t saturados = 0;
};

SomaDeCodigos somarCodigos(std::span<const std::uint8_t> codigos) {
    SomaDeCodigos s;
    for (const std::uint8_t c : codigos) {
        s.soma += c;
        s.saturados += codigoSaturado(c);
    }
    return s;
}

// O pico de um platô em [de, ate): o meio dos pontos em volta do máximo que ficam a até 0,3 dele.
std::size_t picoDoPlato(std::span<const double> s5, std::size_t de, std::size_t ate) {
    ate = std::min(ate, s5.size());
    const std::size_t k = static_cast<std::size_t>(
        std::max_element(s5.begin() + static_cast<std::ptrdiff_t>(de), s5.begin() + static_cast<std::ptrdiff_t>(ate)) -
        s5.begin());
    const double piso = s5[k] - platoDoPico;
    std::size_t esquerda = k, direita = k;
    while (esquerda > de && s5[esquerda - 1] >= piso) --esquerda;
    while (direita + 1 < ate && s5[direita + 1] >= piso) ++direita;
    return (esquerda + direita) / 2;
}

double minimoEntre(std::span<const double> s, std::size_t de, std::size_t ate) {
    return *std::min_element(s.begin() + static_cast<std::ptrdiff_t>(de), s.begin() + static_cast<std::ptrdiff_t>(ate));
}

// Em quantos lugares da volta caem as compressões de um motor de quatro tempos: a cada 720 / cilindros
// graus, uma volta tem cilindros / 2 delas quando o número é par; com um número ímpar elas passam
// por cilindros lugares antes de se repetir. Um e dois cilindros dão um lugar só.
int lugaresNaVolta(int cilindros) { return cilindros % 2 == 1 ? cilindros : cilindros / 2; }

// Média circular dos ângulos em graus, em [0, 360 / lugares), e o maior afastamento dela: a média
// se toma sobre lugares x o ângulo, que junta num ponto as compressões que a volta separa.
void mediaCircular(std::span<const double> angulos, int lugares, double& media, double& desvio) {
    const double n = lugares, radianos = std::numbers::pi / 180.0;
    double senos = 0.0, cossenos = 0.0;
    for (const double g : angulos) {
        senos += std::sin(n * g * radianos);
        cossenos += std::cos(n * g * radianos);
    }
    media = std::atan2(senos, cossenos) / radianos;
    if (media < 0.0) media += 360.0;
    media /= n;
    desvio = 0.0;
    for (const double g : angulos) desvio = std::max(desvio, std::fabs(std::remainder(n * (g - media), 360.0)) / n);
}

// A tabela dos dentes (tempo e posição de dente) e as posições das marcas de volta.
struct TabelaDosDentes {
    TabelaDePosicoes tabela;
    std::vector<double> marcas;
};

TabelaDosDentes tabelaDosDentes(const AnaliseRoda& roda) {
    TabelaDosDentes t;
    double posicao = 0.0;
    for (const DenteRoda& d : roda.dentes) {
        if (!t.tabela.tempos.empty() && !(d.tempo > t.tabela.tempos.back())) continue;
        t.tabela.tempos.push_back(d.tempo);
        t.tabela.posicoes.push_back(posicao);
        if (d.falha) t.marcas.push_back(posicao + d.passos);
        if (d.girando) posicao += d.passos;
    }
    return t;
}

// A roda fônica: dentes na partida, rotação, posições por compressão e o ângulo das compressões.
// Devolve a tabela dos dentes quando ela dá a escala (usaRoda).
TabelaDePosicoes medirPelaRoda(const AnaliseRoda& roda, double taxa, int cilindros, AnaliseCorrentePartida& a) {
    const double g = roda.dentesPorVolta;
    const TabelaDosDentes t = tabelaDosDentes(roda);
    const std::vector<double>& tempos = t.tabela.tempos;
    const std::vector<double>& posicoes = t.tabela.posicoes;
    const double de = static_cast<double>(a.inicio) / taxa, ate = static_cast<double>(a.fim) / taxa;
    std::size_t primeiro = 0, ultimo = 0;
    for (std::size_t i = 0; i < tempos.size(); ++i) {
        if (tempos[i] < de || tempos[i] > ate) continue;
        if (a.dentesNaPartida++ == 0) primeiro = i;
        ultimo = i;
    }
    if (a.dentesNaPartida > 0 && tempos[ultimo] > tempos[primeiro] && posicoes[ultimo] > posicoes[primeiro])
        a.rpmPelaRoda = (posicoes[ultimo] - posicoes[primeiro]) / g / (tempos[ultimo] - tempos[primeiro]) * 60.0;
    a.usaRoda = a.dentesNaPartida >= voltasParaUsarRoda * g && !t.marcas.empty();
    if (!a.usaRoda) return {};

    std::vector<double> diferencas, angulos;
    double anterior = -1.0;
    for (const double tempo : a.compressoes) {
        const double q = interpolarNaTabela(tempos, posicoes, tempo);
        if (q >= 0.0 && anterior >= 0.0) diferencas.push_back(q - anterior);
        anterior = q;
        if (q < 0.0) continue;
        const auto marca = std::upper_bound(t.marcas.begin(), t.marcas.end(), q);
        if (marca != t.marcas.begin()) angulos.push_back((q - *(marca - 1)) * 360.0 / g);
    }
    a.dentesPorCompressao = mediana(diferencas);
    if (angulos.size() >= 2) mediaCircular(angulos, lugaresNaVolta(cilindros), a.anguloCompressao, a.desvioAngulo);
    return t.tabela;
}

// As fases do motor entre as compressões, cortadas na fase firme [de, ate] (segundos).
struct Bandas {
    double de = 0.0, ate = 0.0;
    std::vector<FaseMotor>& fases;

    void por(double inicio, double fim, std::int32_t tipo) const {
        inicio = std::max(inicio, de);
        fim = std::min(fim, ate);
        if (fim > inicio) fases.push_back({inicio, fim, tipo});
    }
};

// Um cilindro: os quatro tempos entre as compressões, pelas posições da tabela quando há.
void fasesDeUmCilindro(std::span<const double> t, std::span<const double> q, const TabelaDePosicoes& tabela,
                       const Bandas& bandas) {
    const std::size_t k2 = t.size() - 2;
    const auto tempoNaFracao = [&](std::size_t k, double f) {
        const std::size_t j = std::min(k, k2);
        if (q[j] >= 0.0 && q[j + 1] >= 0.0) {
            const double tempo = interpolarNaTabela(tabela.posicoes, tabela.tempos, q[k] + f * (q[j + 1] - q[j]));
            if (tempo >= 0.0) return tempo;
        }
        return t[k] + f * (t[j + 1] - t[j]);
    };
    bandas.por(tempoNaFracao(0, -0.25), t[0], faseCompressao);
    for (std::size_t k = 0; k < t.size(); ++k) {
        bandas.por(t[k], tempoNaFracao(k, 0.25), faseExpansao);
        bandas.por(tempoNaFracao(k, 0.25), tempoNaFracao(k, 0.5), faseEscape);
        bandas.por(tempoNaFracao(k, 0.5), tempoNaFracao(k, 0.75), faseAdmissao);
        bandas.por(tempoNaFracao(k, 0.75), k + 1 < t.size() ? t[k + 1] : tempoNaFracao(k, 1.0), faseCompressao);
    }
}

// Vários cilindros: a subida de cada compressão, do vale antes do pico até ele.
void fasesDeVariosCilindros(std::span<const double> s5, std::span<const std::size_t> picos, std::size_t ia,
                            PontosEmSegundos emSegundos, std::span<const double> t, const Bandas& bandas) {
    const Indice p0 = static_cast<Indice>(picos[0]), p1 = static_cast<Indice>(picos[1]);
    for (std::size_t k = 0; k < picos.size(); ++k) {
        const std::size_t de = k > 0 ? picos[k - 1] : static_cast<std::size_t>(std::max<Indice>(p0 - (p1 - p0) / 2, 0));
        const auto vale = std::min_element(s5.begin() + static_cast<std::ptrdiff_t>(de),
                                           s5.begin() + static_cast<std::ptrdiff_t>(picos[k]) + 1);
        bandas.por(emSegundos(static_cast<double>(ia) + static_cast<double>(vale - s5.begin()) + 0.5), t[k],
                   faseCompressao);
    }
}

}  // namespace

PartidasNaMedia partidasNaMedia(std::span<const double> s50, double limiar, std::size_t m, double taxa) {
    PartidasNaMedia r;
    const std::size_t n = s50.size();
    std::size_t maisLonga = 0;
    for (std::size_t i = 0; i < n;) {
        if (!(s50[i] > limiar)) {
            ++i;
            continue;
        }
        const std::size_t a = i;
        std::size_t b = a;
        Indice abaixo = 0;
        for (std::size_t j = a + 1; j < n && abaixo < buracoQueSepara; ++j) {
            if (s50[j] > limiar) {
                b = j;
                abaixo = 0;
            } else {
                ++abaixo;
            }
        }
        const std::size_t pontos = b - a + 1;
        if (static_cast<double>(pontos * m) / taxa >= partidaMinima) {
            ++r.contadas;
            if (pontos > maisLonga) {
                maisLonga = pontos;
                r.primeiro = a;
                r.ultimo = b;
            }
        }
        i = b + static_cast<std::size_t>(buracoQueSepara) + 1;
    }
    return r;
}

std::vector<std::size_t> picosDasCompressoes(std::span<const double> s5, std::size_t periodo) {
    const std::size_t n = s5.size();
    std::vector<std::size_t> picos{picoDoPlato(s5, 0, periodo)};
    while (picos.back() + periodo * 6 / 10 < n) {
        const std::size_t p = picos.back();
        picos.push_back(picoDoPlato(s5, p + periodo * 6 / 10, p + periodo * 14 / 10));
    }
    const Indice meio = static_cast<Indice>(periodo / 2);
    std::vector<double> alturas;
    alturas.reserve(picos.size());
    for (const std::size_t p : picos) {
        const Indice de = std::max<Indice>(static_cast<Indice>(p) - meio, 0);
        const Indice ate = std::min<Indice>(static_cast<Indice>(p) + meio, static_cast<Indice>(n) - 1);
        alturas.push_back(s5[p] - minimoEntre(s5, static_cast<std::size_t>(de), static_cast<std::size_t>(ate) + 1));
    }
    const double h = mediana(alturas);
    std::vector<std::size_t> ficam;
    for (std::size_t k = 0; k < picos.size(); ++k) {
        const Indice p = static_cast<Indice>(picos[k]);
        if (alturas[k] >= alturaMinima * h && p >= pontaDoPico && p + pontaDoPico < static_cast<Indice>(n))
            ficam.push_back(picos[k]);
    }
    return ficam;
}

AnaliseCorrentePartida analisarCorrentePartida(std::span<const std::uint8_t> codigos, double taxa, const Escala& escala,
                                               int cilindros, const AnaliseRoda* roda) {
    AnaliseCorrentePartida a;
    cilindros = std::clamp(cilindros, 1, 12);
    const std::size_t n = codigos.size();
    if (!taxaUtil(taxa) || static_cast<double>(n) < taxa * segundosMinimos) return a;
    const auto amostras = [taxa](double segundos) { return static_cast<Indice>(taxa * segundos); };

    SerieDe1ms r = serieDe1ms(codigos, taxa, escala);
    std::vector<double>& valores = r.valores;
    const std::size_t m = r.m;
    const PontosEmSegundos emSegundos{m, taxa};

    const double q2 = quantil(valores, quantilBaixo), q98 = quantil(valores, quantilAlto);
    a.invertida = q2 < correnteAoContrario && 2.0 * std::fabs(q98) < std::fabs(q2);
    const double sinal = a.invertida ? -1.0 : 1.0;
    if (a.invertida)
        for (double& v : valores) v = -v;
    const auto corrente = [&](double codigo) { return escala.valor(codigo) * sinal; };
    a.fundoDeEscala = std::max(corrente(255.0), corrente(0.0));

    const std::vector<double> s50 = mediaMovel(valores, pontosDaMedia);
    const double fundo = quantil(s50, quantilDoFundo), topo = quantil(s50, quantilDoTopo);
    if (!(topo - fundo >= subidaMinima)) return a;
    const double limiar = fundo + std::max(fracaoDoLimiar * (topo - fundo), limiarMinimo);

    const PartidasNaMedia partidas = partidasNaMedia(s50, limiar, m, taxa);
    a.partidas = partidas.contadas;
    if (partidas.contadas == 0) return a;

    // As bordas na série sem a média.
    const Indice pontos = static_cast<Indice>(valores.size());
    const Indice depois = static_cast<Indice>(partidas.ultimo) + 1;
    Indice k0 = std::max<Indice>(static_cast<Indice>(partidas.primeiro) - recuoDaBorda, 0);
    while (k0 < depois && valores[static_cast<std::size_t>(k0)] <= limiar) ++k0;
    Indice k1 = std::min<Indice>(depois + avancoDaBorda, pontos);
    while (k1 > k0 + 1 && valores[static_cast<std::size_t>(k1 - 1)] <= limiar) --k1;
    a.encontrada = true;
    a.inicio = static_cast<std::uint64_t>(k0) * m;
    a.fim = static_cast<std::uint64_t>(k1) * m;
    const Indice inicio = static_cast<Indice>(a.inicio), fim = static_cast<Indice>(a.fim);

    // O pico ao ligar, com o rotor ainda parado.
    const Indice w = std::max<Indice>(amostras(janelaDoPico), 1);
    const Indice limite = std::min(inicio + amostras(depoisDoPico), fim);
    for (Indice p = std::max<Indice>(inicio - amostras(antesDoPico), 0); p + w <= limite; p += w) {
        const SomaDeCodigos s = somarCodigos(codigos.subspan(static_cast<std::size_t>(p), static_cast<std::size_t>(w)));
        a.picoPartida = std::max(a.picoPartida, corrente(static_cast<double>(s.soma) / static_cast<double>(w)));
        a.picoSaturado = a.picoSaturado || s.saturados > 0;
    }

    // A fase firme [A, Z).
    const Indice firme = inicio + amostras(inicioFirme);
    const Indice fimFirme = std::max<Indice>(fim - amostras(antesDoFim), 0);
    if (firme + amostras(firmeMinimo) >= fimFirme) {
        const Indice total = fim - inicio;
        const SomaDeCodigos s = somarCodigos(codigos.subspan(a.inicio, static_cast<std::size_t>(total)));
        a.correnteMedia =
            sinal * (escala.ganho * static_cast<double>(s.soma) + escala.deslocamento * static_cast<double>(total)) /
            static_cast<double>(std::max<Indice>(total, 1));
        return a;
    }
    const std::size_t A = static_cast<std::size_t>(firme), Z = static_cast<std::size_t>(fimFirme);
    {
        const SomaDeCodigos s = somarCodigos(codigos.subspan(A, Z - A));
        const double total = static_cast<double>(Z - A);
        a.correnteMedia = corrente(static_cast<double>(s.soma) / total);
        a.fracaoSaturada = static_cast<double>(s.saturados) / total;
    }

    // As compressões na série de 5 pontos da fase firme.
    const std::size_t ia = A / m, iz = std::min(Z / m, valores.size());
    const std::vector<double> s5 =
        mediaMovel(std::span<const double>(valores).subspan(ia, iz - ia), pontosDaCompressao);
    const std::size_t periodo = periodoPorAutocorrelacao(s5, retardoMinimo, retardoMaximo);
    std::vector<std::size_t> picos;
    if (periodo > 0) picos = picosDasCompressoes(s5, periodo);
    if (picos.size() >= 2) {
        const Indice ultimoPonto = static_cast<Indice>(s5.size()) - 1;
        std::vector<double> alturas, vales, subidas;
        for (std::size_t k = 0; k < picos.size(); ++k) {
            const Indice p = static_cast<Indice>(picos[k]);
            a.compressoes.push_back(emSegundos(static_cast<double>(ia + picos[k]) + 0.5));
            for (Indice d = std::max<Indice>(p - vizinhosDoPico, 0); d <= std::min(p + vizinhosDoPico, ultimoPonto);
                 ++d)
                a.compressaoSaturada = a.compressaoSaturada || r.saturado[ia + static_cast<std::size_t>(d)] != 0;
            alturas.push_back(s5[picos[k]]);
            if (k == 0) continue;
            vales.push_back(minimoEntre(s5, picos[k - 1], picos[k]));
            subidas.push_back(s5[picos[k]] - vales.back());
        }
        const std::size_t ultimo = picos.size() - 1;
        a.compressoesPorSegundo =
            static_cast<double>(ultimo) / emSegundos(static_cast<double>(picos[ultimo] - picos[0]));
        a.picoMediano = mediana(alturas);
        a.valeMediano = mediana(vales);
        if (!a.compressaoSaturada && subidas.size() >= 2) {
            const auto [menor, maior] = std::minmax_element(subidas.begin(), subidas.end());
            a.variacaoCompressoes = (*maior - *menor) / mediana(subidas);
        }
    }

    // O comutador, sobre as amostras cruas do começo da fase firme.
    TabelaDePosicoes lamelas;
    if (taxa < taxaDoComutador) {
        a.amostragemBaixa = true;
    } else {
        const std::size_t ate = std::min<std::size_t>(A + static_cast<std::size_t>(amostras(segundosDoComutador)), Z);
        std::vector<float> correntes(ate - A);
        const double ganho = escala.ganho * sinal, deslocamento = escala.deslocamento * sinal;
        for (std::size_t i = 0; i < correntes.size(); ++i)
            correntes[i] = static_cast<float>(codigos[A + i] * ganho + deslocamento);
        lamelas = analisarComutador({correntes, codigos.subspan(A, ate - A), taxa, A, a.compressoes}, a);
    }

    // A roda fônica só com o desenho confirmado em várias voltas: a de uma volta só não conta.
    TabelaDePosicoes dentes;
    if (roda != nullptr && roda->estado == rodaConfirmada && roda->dentesPorVolta > 0 && !roda->dentes.empty())
        dentes = medirPelaRoda(*roda, taxa, cilindros, a);

    if (a.compressoes.size() < 2) return a;
    const TabelaDePosicoes& tabela = a.usaRoda ? dentes : lamelas;
    std::vector<double> q;
    for (const double t : a.compressoes) q.push_back(interpolarNaTabela(tabela.tempos, tabela.posicoes, t));
    const Bandas bandas{static_cast<double>(A) / taxa, static_cast<double>(Z) / taxa, a.fases};
    if (cilindros == 1)
        fasesDeUmCilindro(a.compressoes, q, tabela, bandas);
    else
        fasesDeVariosCilindros(s5, picos, ia, emSegundos, a.compressoes, bandas);
    return a;
}

}  // namespace nucleo
