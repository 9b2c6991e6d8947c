// A linha do tempo do histórico embaixo do gráfico: o que a faixa mostra, o resumo para
// a barra de status e o arrasto que leva a vista a qualquer momento guardado.
#include <vector>

#include "tela/amostra_do_instante.h"
#include "tela/app.h"
#include "tela/marcas.h"
#include "tela/osciloscopio/linha_do_tempo.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

// Decides how the border of a stretch is flagged on the strip: reasons 2, 3 and 4 count as lost
// data, the others do not.
bool dadosPerdidos(int motivo) { return motivo >= 2 && motivo <= 4; }

int canalDaEnvoltoria(const App& a) {
    switch (a.telaAtual) {
        case kTelaRoda:
            return a.canalDoVirabrequim();
        case kTelaCiclos:
            return a.canalDosCiclos();
        case kTelaBusca:
            return a.canalDaBusca();
        default:
            return a.perfil.disparo_canal;
    }
}

// As marcas vermelhas do alto: falhas na busca, ciclos diferentes nos ciclos, ondas fora da
// máscara nas outras telas.
std::vector<std::uint64_t> falhasNaFaixa(const App& a, std::uint64_t primeira, std::uint64_t amostras, double largura) {
    std::vector<std::uint64_t> falhas;
    if (a.telaAtual == kTelaBusca) {
        const nucleo::TrechoHist* trecho = a.trechoEmVista();
        if (!trecho) return falhas;
        for (const double tempo : a.momentosDasFalhas()) {
            // The search gives times counted from the start of the stretch in view, so its first
            // sample and rate turn them into absolute samples. Times without a valid sample are
            // left out.
            if (const auto s = amostraDoInstante(trecho->primeiro, tempo, trecho->taxa)) falhas.push_back(*s);
        }
        afastarNaFaixa(falhas, primeira, amostras, largura, 2.0);
    } else if (a.telaAtual == kTelaCiclos) {
        const nucleo::ResultadoCiclos& r = a.resultadoCiclos;
        for (const nucleo::CicloMotor& c : r.analise.ciclos) {
            if (c.tipo == nucleo::TipoCiclo::igual) continue;
            // One mark per cycle that is not equal, at its middle: a cycle from 1.0 to 1.2 s is
            // marked at 1.1 s.
            const auto s = amostraDoInstante(r.primeiraAmostra, (c.inicio + c.fim) / 2.0, r.taxa);
            // The analysis can be older than the history, so cycles that fell off its beginning
            // are dropped.
            if (s && *s >= primeira) falhas.push_back(*s);
        }
    } else if (a.mascara) {
        for (const FalhaMascara& f : a.conferenciaMascara.falhas) falhas.push_back(f.amostra);
        afastarNaFaixa(falhas, primeira, amostras, largura, 2.0);
    }
    return falhas;
}

}  // namespace

void App::linhaDoTempo(float largura, float altura) {
    const float s = escalaDaInterface();
    const nucleo::Historico& h = historicoEmUso();
    const std::uint64_t F = h.primeiro(), E = h.fim();
    // Useful width in pixels, without the 32 scaled pixels of margin. The floor of 1 keeps a very
    // narrow window from giving zero or negative widths to the bucket calculation.
    const double faixa = std::max(1.0, static_cast<double>(largura) - 32.0 * s);
    // Null when the view has no position or when its sample has left the history. The window and
    // the distance to the end are then omitted.
    const nucleo::TrechoHist* daVista = vistaPosicionada ? h.trechoDe(amostraDaVista) : nullptr;
    DadosDaLinhaDoTempo d;
    d.primeira = F;
    d.fim = E;
    std::vector<ColunaDaEnvoltoria> colunas;
    if (F < E) {
        const int canal = canalDaEnvoltoria(*this);
        // The channel depends on the current screen and may be out of range, so it is tested
        // before indexing the profile.
        const bool invertido =
            canal >= 0 && canal < nucleo::kCanais && perfil.canais[static_cast<std::size_t>(canal)].inverter;
        const std::uint64_t balde = amostrasPorBalde(E - F, faixa);
        envoltoria(h, canal, invertido, balde, colunas);
        // Only the address is kept, so colunas must live until desenharLinhaDoTempo returns. That
        // is why it is declared outside this block.
        d.envoltoria = &colunas;
        for (const nucleo::TrechoHist& t : h.trechos()) {
            // The stretch where the history begins has no border to show, and quick-photo
            // stretches are left out as well.
            if (t.primeiro > F && t.motivo != kMotivoFotoRapida)
                d.bordas.emplace_back(t.primeiro, dadosPerdidos(t.motivo));
        }
        d.falhas = falhasNaFaixa(*this, F, E - F, faixa);
        if (limiteLigado) {
            // Uses the same bucket size as the envelope, so the buckets above the limit line up
            // with its columns.
            paraCadaBalde(h, canalDoLimite, balde,
                          [&](const nucleo::TrechoHist& t, std::uint64_t b, std::uint64_t de, std::uint64_t ate) {
                              if (blocoAcimaDoLimite(t, de, ate)) d.acimaDoLimite.push_back(b);
                          });
        }
        for (const Marca& m : historicoDoArquivo ? marcasDoArquivo : marcas) {
            if (m.amostra >= F) d.marcas.emplace_back(m.amostra, marcaDeFalha(m.texto));
        }
        if (daVista) {
            const double vista = static_cast<double>(amostraDaVista);
            d.janela = {vista + daVista->taxa * inicioDaJanela, vista + daVista->taxa * fimDaJanela};
        }
    }
    d.botaoAgora = !seguindo && !historicoDoArquivo;

    std::optional<double> antesDoFim;
    if (daVista && !seguindo && !historicoDoArquivo) {
        // Subtracts absolute times, each computed by its own stretch. Dividing the sample
        // difference by one rate would ignore pauses and rate changes between stretches.
        antesDoFim = h.trechos().back().tempoAbsoluto(E) - daVista->tempoAbsoluto(amostraDaVista);
    }
    estadoDaBarraDeStatus.textoDaLinhaDoTempo = resumoDoHistorico(contarHistorico(h), F >= E, gravacaoAberta != nullptr,
                                                                  disparadorEmUso().disparos().size(), antesDoFim);

    const PedidoDaLinhaDoTempo pedido = desenharLinhaDoTempo(d, largura, altura);
    if (pedido.arrasto && F < E) {
        seguindo = false;
        restaurarJanela();
        // The drag arrives as a fraction of the stored history. With F = 1000 and E = 5000, 0.25
        // leads to sample 2000. Following is switched off first, since the view is now chosen by
        // hand.
        irParaAmostra(F + static_cast<std::uint64_t>(*pedido.arrasto * static_cast<double>(E - F)), true);
    }
    // Handled after the drag, so returning to now prevails if both requests arrive in the same
    // frame.
    if (pedido.agora) voltarAoAgora();
}

}  // namespace tela
