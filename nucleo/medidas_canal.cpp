#include "nucleo/medidas_canal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace nucleo {

namespace {

using Contagem = std::array<std::uint64_t, 256>;

struct Histograma {
    Contagem contagem{};
    int menor = 0;  // menor código presente
    int maior = 0;  // maior código presente
};

Histograma contar(std::span<const std::uint8_t> codigos) {
    Histograma h;
    for (std::uint8_t c : codigos) ++h.contagem[c];
    while (h.menor < 255 && h.contagem[h.menor] == 0) ++h.menor;
    h.maior = 255;
    while (h.maior > 0 && h.contagem[h.maior] == 0) --h.maior;
    return h;
}

// Código mais frequente em [s, e]; o primeiro vence o empate.
int maisFrequente(const Contagem& contagem, int s, int e) {
    int p = s;
    for (int c = s + 1; c <= e; ++c)
        if (contagem[c] > contagem[p]) p = c;
    return p;
}

// Média ponderada dos códigos em volta do pico de [s, e].
double pico(const Contagem& contagem, int s, int e) {
    const int p = maisFrequente(contagem, s, e);
    double soma = 0.0;
    double peso = 0.0;
    for (int c = std::max(s, p - 1); c <= std::min(e, p + 1); ++c) {
        soma += static_cast<double>(contagem[c]) * c;
        peso += static_cast<double>(contagem[c]);
    }
    return peso > 0.0 ? soma / peso : p;
}

// Estatística e níveis (em códigos) de um trecho não vazio.
struct Niveis {
    double baixo = 0.0;
    double alto = 0.0;
};

Niveis estatistica(std::span<const std::uint8_t> codigos, const Escala& escala, MedidasCanal& m) {
    const Histograma h = contar(codigos);
    const double n = static_cast<double>(codigos.size());
    m.saturado = h.contagem[0] > 0 || h.contagem[255] > 0;
    m.amostrasSaturadas = h.contagem[0] + h.contagem[255];
    m.amostras = codigos.size();

    double soma = 0.0;
    double somaQuadrados = 0.0;
    for (int c = h.menor; c <= h.maior; ++c) {
        const double v = escala.valor(c);
        const double k = static_cast<double>(h.contagem[c]);
        soma += k * v;
        somaQuadrados += k * v * v;
    }
    m.media = soma / n;
    m.rms = std::sqrt(somaQuadrados / n);

    Niveis niveis{static_cast<double>(h.menor), static_cast<double>(h.maior)};
    if (h.menor < h.maior) {
        const int meio = (h.menor + h.maior) / 2;
        niveis.baixo = pico(h.contagem, h.menor, meio);
        niveis.alto = pico(h.contagem, meio + 1, h.maior);
    }

    const double vi = escala.valor(h.menor);
    const double vj = escala.valor(h.maior);
    m.minimo = std::min(vi, vj);
    m.maximo = std::max(vi, vj);
    const double vb = escala.valor(niveis.baixo);
    const double va = escala.valor(niveis.alto);
    m.nivelBaixo = std::min(vb, va);
    m.nivelAlto = std::max(vb, va);
    return niveis;
}

// Períodos, ciclo e larguras pelos cruzamentos do nível médio, com histerese de 20 %.
template <class Valor>
void passoDeTempos(std::size_t n, Valor valor, double taxa, MedidasCanal& m) {
    enum class Estado { desconhecido, baixo, alto };
    const double L = m.nivelBaixo;
    const double H = m.nivelAlto;
    const double M = (H + L) * 0.5;
    const double y = (H - L) * 0.2;

    Estado estado = Estado::desconhecido;
    double a = -1.0;  // última subida
    double b = -1.0;  // primeira subida da contagem de períodos
    double d = -1.0;  // última descida
    double g = 0.0;   // último cruzamento de M
    double somaAlto = 0.0, ultimoAlto = 0.0, tempoAltoPeriodos = 0.0;
    double somaBaixo = 0.0;
    std::uint64_t pulsosAltos = 0, pulsosBaixos = 0;

    double p = n > 0 ? valor(0) : 0.0;
    for (std::size_t k = 1; k < n; ++k) {
        const double x = valor(k);
        if ((M > p) != (M > x)) g = static_cast<double>(k - 1) + (M - p) / (x - p);
        if (estado == Estado::alto && x < M - y) {
            if (a >= 0.0) {
                ultimoAlto = g - a;
                somaAlto += ultimoAlto;
                ++pulsosAltos;
            }
            d = g;
            estado = Estado::baixo;
        } else if (x > M + y) {
            if (estado == Estado::baixo) {
                if (d >= 0.0) {
                    somaBaixo += g - d;
                    ++pulsosBaixos;
                }
                if (a >= 0.0) {
                    const double t = (g - a) / taxa;
                    m.menorPeriodo = m.periodos == 0 ? t : std::min(m.menorPeriodo, t);
                    m.maiorPeriodo = std::max(m.maiorPeriodo, t);
                    ++m.periodos;
                    tempoAltoPeriodos += ultimoAlto;
                } else {
                    b = g;
                }
                a = g;
                estado = Estado::alto;
            } else if (estado == Estado::desconhecido) {
                estado = Estado::alto;
            }
        } else if (estado == Estado::desconhecido && x < M - y) {
            estado = Estado::baixo;
        }
        p = x;
    }
    if (pulsosAltos > 0) m.pulsoAlto = somaAlto / static_cast<double>(pulsosAltos) / taxa;
    if (pulsosBaixos > 0) m.pulsoBaixo = somaBaixo / static_cast<double>(pulsosBaixos) / taxa;
    if (m.periodos > 0) {
        m.cicloAlto = tempoAltoPeriodos / (a - b);
        m.frequencia = m.periodos * taxa / (a - b);
    }
}

// Tempos de subida (10 % a 90 %) e de descida (90 % a 10 %).
template <class Valor>
void passoDeSubida(std::size_t n, Valor valor, double taxa, MedidasCanal& m) {
    const double L = m.nivelBaixo;
    const double H = m.nivelAlto;
    const double c10 = L + (H - L) * 0.1;
    const double c90 = L + (H - L) * 0.9;
    bool subindo = false, descendo = false;
    double inicioSubida = 0.0, inicioDescida = 0.0;
    double somaSubida = 0.0, somaDescida = 0.0;
    std::uint64_t subidas = 0, descidas = 0;

    auto cruzamento = [](std::size_t k, double c, double p, double x) {
        return static_cast<double>(k - 1) + (c - p) / (x - p);
    };
    double p = n > 0 ? valor(0) : 0.0;
    for (std::size_t k = 1; k < n; ++k) {
        const double x = valor(k);
        if (p < c10 && c10 <= x) {
            inicioSubida = cruzamento(k, c10, p, x);
            subindo = true;
        }
        if (p < c90 && c90 <= x && subindo) {
            somaSubida += cruzamento(k, c90, p, x) - inicioSubida;
            ++subidas;
            subindo = false;
        }
        if (p > c90 && c90 >= x) {
            inicioDescida = cruzamento(k, c90, p, x);
            descendo = true;
        }
        if (p > c10 && c10 >= x && descendo) {
            somaDescida += cruzamento(k, c10, p, x) - inicioDescida;
            ++descidas;
            descendo = false;
        }
        p = x;
    }
    if (subidas > 0) m.tempoSubida = somaSubida / static_cast<double>(subidas) / taxa;
    if (descidas > 0) m.tempoDescida = somaDescida / static_cast<double>(descidas) / taxa;
}

std::array<double, 256> tabelaDeValores(const Escala& escala) {
    std::array<double, 256> tabela{};
    for (int c = 0; c < 256; ++c) tabela[c] = escala.valor(c);
    return tabela;
}

}  // namespace

MedidasCanal medirCanal(std::span<const std::uint8_t> codigos, double taxa, const Escala& escala) {
    MedidasCanal m;
    if (codigos.empty()) return m;
    const Niveis niveis = estatistica(codigos, escala, m);
    const double distancia = niveis.alto - niveis.baixo;
    if (distancia < 8.0 || !(taxa > 0.0)) return m;

    const std::array<double, 256> tabela = tabelaDeValores(escala);
    auto valor = [&](std::size_t k) { return tabela[codigos[k]]; };
    passoDeTempos(codigos.size(), valor, taxa, m);
    if (distancia >= 20.0) passoDeSubida(codigos.size(), valor, taxa, m);
    m.periodoAmostra = 1.0 / taxa;
    return m;
}

MedidasCanal medirSerie(std::span<const double> valores, double taxa) {
    MedidasCanal m;
    if (valores.empty()) return m;
    const double n = static_cast<double>(valores.size());
    m.minimo = valores[0];
    m.maximo = valores[0];
    double soma = 0.0;
    double somaQuadrados = 0.0;
    for (double v : valores) {
        m.minimo = std::min(m.minimo, v);
        m.maximo = std::max(m.maximo, v);
        soma += v;
        somaQuadrados += v * v;
    }
    m.media = soma / n;
    m.rms = std::sqrt(somaQuadrados / n);
    m.nivelBaixo = m.minimo;
    m.nivelAlto = m.maximo;
    const double faixa = m.maximo - m.minimo;
    if (!(faixa > 0.0) || !(taxa > 0.0)) return m;

    std::array<std::uint64_t, 64> contagem{};
    std::array<double, 64> somas{};
    for (double v : valores) {
        const double f = (v - m.minimo) / faixa * 64.0;
        const int caixa = f >= 63.0 ? 63 : (f > 0.0 ? static_cast<int>(f) : 0);
        ++contagem[caixa];
        somas[caixa] += v;
    }
    auto nivel = [&](int s, int e, double& saida) {
        int p = s;
        for (int c = s + 1; c <= e; ++c)
            if (contagem[c] > contagem[p]) p = c;
        if (contagem[p] > 0) saida = somas[p] / static_cast<double>(contagem[p]);
    };
    nivel(0, 31, m.nivelBaixo);
    nivel(32, 63, m.nivelAlto);

    auto valor = [&](std::size_t k) { return valores[k]; };
    passoDeTempos(valores.size(), valor, taxa, m);
    passoDeSubida(valores.size(), valor, taxa, m);
    m.periodoAmostra = 1.0 / taxa;
    return m;
}

void remedirTempos(std::span<const double> valores, double taxa, MedidasCanal& m) {
    m.frequencia = m.cicloAlto = m.menorPeriodo = m.maiorPeriodo = m.pulsoAlto = m.pulsoBaixo = 0.0;
    m.periodos = 0;
    if (valores.empty() || !(taxa > 0.0)) return;
    passoDeTempos(valores.size(), [&](std::size_t k) { return valores[k]; }, taxa, m);
}

std::vector<double> instantesDeBorda(const CanalBorda& canal, double /*taxa: os níveis não dependem dela*/) {
    std::vector<double> instantes;
    if (canal.codigos.empty()) return instantes;
    MedidasCanal m;
    estatistica(canal.codigos, canal.escala, m);
    const double faixa = m.nivelAlto - m.nivelBaixo;
    if (8.0 * std::fabs(canal.escala.ganho) > faixa) return instantes;

    const double M = (m.nivelAlto + m.nivelBaixo) * 0.5;
    const double y = faixa * 0.2;
    std::array<double, 256> w = tabelaDeValores(canal.escala);
    for (double& v : w) v = canal.sobe ? v - M : M - v;

    bool armado = false;
    double h = 0.0;
    double anterior = 0.0;
    for (std::size_t k = 0; k < canal.codigos.size(); ++k) {
        const double atual = w[canal.codigos[k]];
        if (k > 0 && anterior < 0.0 && atual >= 0.0)
            h = static_cast<double>(k - 1) - anterior / (atual - anterior);
        if (atual < -y) {
            armado = true;
        } else if (armado && atual > y) {
            instantes.push_back(h);
            armado = false;
        }
        anterior = atual;
    }
    return instantes;
}

MedidasAtraso medirAtraso(const CanalBorda& a, const CanalBorda& b, double taxa) {
    MedidasAtraso r;
    if (!(taxa > 0.0)) return r;
    const std::vector<double> ea = instantesDeBorda(a, taxa);
    const std::vector<double> eb = instantesDeBorda(b, taxa);
    r.resolucao = 1.0 / taxa;
    double soma = 0.0;
    std::size_t j = 0;
    for (std::size_t i = 0; i < ea.size(); ++i) {
        while (j < eb.size() && eb[j] < ea[i]) ++j;
        if (j == eb.size()) break;
        if (i + 1 < ea.size() && !(eb[j] < ea[i + 1])) continue;
        const double atraso = (eb[j] - ea[i]) / taxa;
        r.minimo = r.quantidade == 0 ? atraso : std::min(r.minimo, atraso);
        r.maximo = r.quantidade == 0 ? atraso : std::max(r.maximo, atraso);
        soma += atraso;
        ++r.quantidade;
    }
    if (r.quantidade > 0) r.media = soma / r.quantidade;
    return r;
}

std::vector<Pulso> pulsosDoCanal(std::span<const std::uint8_t> codigos, double taxa, bool invertido,
                                 bool& paraBaixo) {
    std::vector<Pulso> pulsos;
    if (codigos.empty() || !(taxa > 0.0)) return pulsos;
    const Histograma h = contar(codigos);
    if (h.maior - h.menor < 12) return pulsos;
    const int meio = (h.menor + h.maior) / 2;
    const int baixo = maisFrequente(h.contagem, h.menor, meio);
    const int alto = maisFrequente(h.contagem, meio + 1, h.maior);
    if (alto - baixo < 12) return pulsos;

    const double limiar = (baixo + alto) * 0.5;
    const double histerese = (alto - baixo) * 0.15;
    std::uint64_t abaixo = 0;
    for (int c = h.menor; c <= h.maior && c < limiar; ++c) abaixo += h.contagem[c];
    const bool pulsosBaixos = abaixo * 2 < codigos.size();
    paraBaixo = pulsosBaixos != invertido;

    enum class Estado { desconhecido, dentro, fora };
    Estado estado = Estado::desconhecido;
    bool contado = false;
    double inicio = 0.0;
    double o = 0.0;  // último cruzamento do limiar
    for (std::size_t k = 0; k < codigos.size(); ++k) {
        const double x = codigos[k];
        if (k > 0) {
            const double p = codigos[k - 1];
            if ((limiar > p) != (limiar > x)) o = static_cast<double>(k - 1) + (limiar - p) / (x - p);
        }
        const bool dentro = pulsosBaixos ? x < limiar - histerese : x > limiar + histerese;
        const bool fora = pulsosBaixos ? x > limiar + histerese : x < limiar - histerese;
        if (dentro && estado != Estado::dentro) {
            contado = estado == Estado::fora;
            inicio = o;
            estado = Estado::dentro;
        } else if (fora && estado != Estado::fora) {
            if (estado == Estado::dentro && contado)
                pulsos.push_back(Pulso{inicio / taxa, (o - inicio) / taxa, false});
            estado = Estado::fora;
        }
    }
    return pulsos;
}

}  // namespace nucleo
