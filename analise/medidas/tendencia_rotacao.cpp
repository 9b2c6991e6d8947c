#include <algorithm>
#include <cmath>
#include <utility>

#include "analise/medidas/tendencia.h"

namespace nucleo {

namespace {

constexpr double kSegundosDaJanela = 3.0;
constexpr double kMaiorJanela = 1e15;  // amostras; acima disso a taxa não é de um aparelho

}  // namespace

// Rotação: uma análise da roda fônica de até 3 s por vez, em segundo plano. A janela é
// copiada do histórico em pedaços, analisada sobre a cópia e adotada por inteiro num
// passo seguinte, de modo que os pontos são os de uma análise feita ali mesmo.
bool Tendencia::passoRotacao(const Historico& historico, std::uint64_t fim, std::uint64_t limite) {
    if (tarefa_.pendente()) {
        if (!tarefa_.pronta()) return false;
        const bool daGeracao = tarefa_.geracao() == geracao_;
        Colheita<AnaliseDaJanela> c = tarefa_.colher(geracao_);
        if (c.valeu)
            adotarAnalise(c.valor.analise);
        else if (daGeracao)
            adotarAnalise(AnaliseRoda{});  // a análise falhou: como uma janela não reconhecida
        codigosDaJanela_ = std::move(c.valor.codigos);
    }
    if (!janela_.copiando && !abrirJanelaDaRoda(fim)) return false;

    const std::uint64_t de = janela_.de + codigosDaJanela_.size();
    lerCodigos(historico, de, std::min(de + limite, janela_.ate));
    if (codigos_.empty()) {
        janela_ = JanelaDaRoda{};
        return false;
    }
    codigosDaJanela_.insert(codigosDaJanela_.end(), codigos_.begin(), codigos_.end());
    if (janela_.de + codigosDaJanela_.size() < janela_.ate) return true;
    lancarAnalise();
    return false;
}

// Janela de 3 s a partir do cursor; uma incompleta só com 3/8 s e 0,3 s de amostras
// novas desde a última análise.
bool Tendencia::abrirJanelaDaRoda(std::uint64_t fim) {
    const double amostras = std::floor(kSegundosDaJanela * taxa);
    if (!(amostras >= 1.0 && amostras <= kMaiorJanela) || cursor >= fim) return false;
    const auto w = static_cast<std::uint64_t>(amostras);
    const std::uint64_t lim = std::min(cursor + w, fim);
    const bool cheia = lim == cursor + w;
    if (!cheia) {
        const double novas = static_cast<double>(lim) - static_cast<double>(fimAnalisado);
        if (8 * (lim - cursor) < w || 10.0 * novas < amostras) return false;
    }
    janela_ = JanelaDaRoda{true, cursor, lim, w, cheia};
    codigosDaJanela_.clear();
    codigosDaJanela_.reserve(lim - cursor);
    return true;
}

void Tendencia::lancarAnalise() {
    janela_.copiando = false;
    tarefa_.iniciar(
        [codigos = std::move(codigosDaJanela_), taxa = taxa, escala = escala]() mutable {
            AnaliseDaJanela r;
            r.analise = analisarRoda(codigos.data(), codigos.size(), taxa, escala);
            r.codigos = std::move(codigos);
            return r;
        },
        geracao_);
    codigosDaJanela_ = {};
}

// Aceita com o padrão confirmado, ou com uma volta só e os mesmos dentes por volta:
// cada volta válida ainda não registrada vira um ponto, e o cursor vai para o meio do
// caminho antes do dente de falha que fecha a última volta.
void Tendencia::adotarAnalise(const AnaliseRoda& a) {
    fimAnalisado = janela_.ate;
    const bool aceita = !a.voltas.empty() && (a.estado == rodaConfirmada ||
                                              (a.estado == rodaUmaVolta && a.dentesPorVolta == dentesPorVolta));
    if (!aceita) {
        if (janela_.cheia) cursor += janela_.largura / 2;
        return;
    }
    dentesPorVolta = a.dentesPorVolta;
    const double t0 = static_cast<double>(cursor - inicioDoTrecho) / taxa;
    for (const VoltaRoda& v : a.voltas) {
        if (!v.valida || v.primeiroDente >= a.dentes.size()) continue;
        const double inicio = t0 + a.dentes[v.primeiroDente].tempo;
        const double meia = v.periodo / 2.0;
        if (fimDaUltimaVolta - meia > inicio) continue;  // já registrada por uma janela anterior
        if (fimDaUltimaVolta >= 0.0 && inicio > fimDaUltimaVolta + meia) {
            lacunas.push_back({fimDaUltimaVolta, inicio});
            recomeco = true;
        }
        novoPonto(inicio, v.rpm);
        fimDaUltimaVolta = inicio + v.periodo;
        duracaoDaVolta = v.periodo;
    }
    const VoltaRoda& ultima = a.voltas.back();
    const std::uint64_t k = ultima.primeiroDente + ultima.numDentes;
    if (k == 0 || k >= a.dentes.size()) return;
    const double avanco = std::max(0.0, a.dentes[k].tempo - a.dentes[k - 1].intervalo / 2.0) * taxa;
    cursor += static_cast<std::uint64_t>(std::min(avanco, static_cast<double>(janela_.ate - cursor)));
}

}  // namespace nucleo
