/*
 * Advances measures over a stretch of the history in small steps, so the interface thread can stop
 * between them. atualizarNoPrazo runs rounds of atualizar until the time budget or the work ends;
 * atualizar first discards results that belong to another trecho, rate or scale, then trims old
 * data and does one step for its type. Pulse types go over the samples twice, first to fill a
 * histogram and find the levels, then to follow the edges. serie adds to the closed gaps one still
 * open at the moment of the call.
 */
#include "analise/medidas/tendencia.h"

#include <algorithm>
#include <chrono>

namespace nucleo {

namespace {

// Fator sobre a mediana dos intervalos acima do qual faltaram pulsos.
constexpr double kPulsosSumiram = 5.0;
// Sem volta nova por 3 voltas mais meio segundo, a rotação parou.
constexpr double kVoltasSemRotacao = 3.0;
constexpr double kFolgaSemRotacao = 0.5;

}  // namespace

bool Tendencia::atualizar(const Historico& historico, const TrechoHist& trecho, const Escala& escalaDoCanal,
                          std::uint64_t limiteDoPasso) {
    // False means no work, which lets the rounds in atualizarNoPrazo end; the negated test also
    // catches a NaN rate.
    if (!(trecho.taxa > 0.0) || canal < 0 || canal >= Historico::canais) return false;
    const std::uint64_t primeiro = std::max(trecho.primeiro, historico.primeiro());
    const std::uint64_t fim = std::min(trecho.fim, historico.fim());

    if (trecho.primeiro != inicioDoTrecho || trecho.taxa != taxa || !(escalaDoCanal == escala)) {
        inicioDoTrecho = trecho.primeiro;
        taxa = trecho.taxa;
        escala = escalaDoCanal;
        histograma.fill(0);
        niveisProntos = false;
        cursorHistograma = primeiro;
        reiniciar(primeiro);
    } else if (cursor < primeiro) {
        reiniciar(primeiro);  // o anel passou por cima de amostras ainda não vistas
    }
    cursorHistograma = std::max(cursorHistograma, primeiro);
    // Has to follow the checks above: it subtracts inicioDoTrecho from primeiro, and both are
    // unsigned.
    aparar(primeiro);

    // A step of zero would leave the cursor in place and report work without end.
    const std::uint64_t limite = std::max<std::uint64_t>(limiteDoPasso, 1);
    if (tipo == tendenciaRotacao) return passoRotacao(historico, fim, limite);
    if (tendenciaDePulsos(tipo)) return passoPulsos(historico, primeiro, fim, limite);
    if (!tendenciaDeTensao(tipo) || cursor >= fim) return false;
    lerCodigos(historico, cursor, std::min(cursor + limite, fim));
    baldes();
    cursor += codigos_.size();
    return cursor < fim;
}

bool Tendencia::passoPulsos(const Historico& historico, std::uint64_t primeiro, std::uint64_t fim,
                            std::uint64_t limite) {
    // With 200000 new samples and steps of 65536, three calls only count and return true; the
    // fourth reaches the end, looks for the levels and, if they are ready, goes on to the first
    // chunk of edges.
    if (cursorHistograma < fim) {
        lerCodigos(historico, cursorHistograma, std::min(cursorHistograma + limite, fim));
        for (std::uint8_t c : codigos_) ++histograma[c];
        cursorHistograma += codigos_.size();
        if (cursorHistograma < fim) return true;
        // O histograma acabou de alcançar o fim: níveis novos recalculam todos os pontos.
        if (acharNiveis()) reiniciar(primeiro);
    }
    if (!niveisProntos || cursor >= fim) return false;
    lerCodigos(historico, cursor, std::min(cursor + limite, fim));
    bordas();
    cursor += codigos_.size();
    return cursor < fim;
}

void Tendencia::lerCodigos(const Historico& historico, std::uint64_t de, std::uint64_t ate) {
    historico.copiarCanal(canal, de, ate, codigos_);
}

// Pontos velhos saem em lote, só quando passam de um quarto; lacunas velhas logo.
void Tendencia::aparar(std::uint64_t primeiro) {
    const double t0 = static_cast<double>(primeiro - inicioDoTrecho) / taxa;
    const auto velhos = buscarPontoNoTempo(pontos.begin(), pontos.end(), t0) - pontos.cbegin();
    // Erasing shifts what remains, so of 1000 points 250 old ones wait and 251 go.
    if (4 * static_cast<std::size_t>(velhos) > pontos.size()) pontos.erase(pontos.begin(), pontos.begin() + velhos);
    lacunas.erase(lacunas.begin(),
                  std::partition_point(lacunas.begin(), lacunas.end(), [t0](const Lacuna& l) { return l.ate < t0; }));
}

void Tendencia::reiniciar(std::uint64_t indice) {
    cursor = indice;
    pontos.clear();
    lacunas.clear();
    intervalos.clear();
    recomeco = true;
    fimDaUltimaVolta = -1.0;
    inicioDoPulso = -1.0;
    estado = 0;
    temUltimo = false;
    soma = 0.0;
    duracaoDaVolta = 0.0;
    larguraDoPulso = 0.0;
    dentesPorVolta = 0;
    contagem = 0;
    fimAnalisado = 0;
    menorCodigo = 255;
    maiorCodigo = 0;
    janela_ = JanelaDaRoda{};
    geracao_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(geracao_) + 1u);  // dá a volta sem estouro
}

void Tendencia::novoPonto(double tempo, double valor) {
    pontos.push_back({tempo, valor, recomeco});
    recomeco = false;
}

std::vector<Lacuna> Tendencia::serie() const {
    std::vector<Lacuna> s = lacunas;
    // Before the first update inicioDoTrecho holds the largest value, and the unsigned subtraction
    // below would wrap.
    if (cursor < inicioDoTrecho) return s;
    if (tendenciaDePulsos(tipo)) {
        const double agora = static_cast<double>(cursor - inicioDoTrecho) / taxa;
        const double med = medianaDosIntervalos();
        // With a median of 0.01 s the gap opens once more than 0.05 s have passed since the last
        // pulse began, and it runs from the end of that pulse.
        if (med > 0.0 && kPulsosSumiram * med < agora - inicioDoPulso)
            s.push_back({inicioDoPulso + larguraDoPulso, agora});
    } else if (tipo == tendenciaRotacao) {
        const double agora = static_cast<double>(std::max(fimAnalisado, cursor) - inicioDoTrecho) / taxa;
        // With a last turn of 0.1 s ending at 2.0 s, the gap opens after 0.3 + 2.0 + 0.5 = 2.8 s.
        if (fimDaUltimaVolta >= 0.0 &&
            kVoltasSemRotacao * duracaoDaVolta + fimDaUltimaVolta + kFolgaSemRotacao < agora)
            s.push_back({fimDaUltimaVolta, agora});
    }
    return s;
}

bool atualizarNoPrazo(std::span<const TendenciaNoTrecho> lista, const Historico& historico,
                      const TrechoHist& trecho, double orcamentoMs) {
    using Relogio = std::chrono::steady_clock;
    // A budget of 7 ms becomes 7000 microseconds. The cap keeps the cast in range, and a NaN or
    // negative budget becomes zero, in which case no round runs and the answer is true.
    const double us = orcamentoMs > 0.0 ? std::min(orcamentoMs * 1000.0, 1e12) : 0.0;
    const auto prazo = Relogio::now() + std::chrono::microseconds(static_cast<long long>(us));
    bool trabalho = true;
    // The clock is read between rounds, so a round may overrun the deadline but goes through the
    // whole list.
    while (trabalho && Relogio::now() < prazo) {
        trabalho = false;
        for (const TendenciaNoTrecho& t : lista)
            if (t.tendencia->atualizar(historico, trecho, t.escala)) trabalho = true;
    }
    // Asked after the loop, so that the rounds don't spin while a background analysis runs.
    for (const TendenciaNoTrecho& t : lista)
        if (t.tendencia->analisando()) trabalho = true;
    return trabalho;
}

}  // namespace nucleo
