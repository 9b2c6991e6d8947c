/*
 * Runs two nested loops over one source: the outer one opens it and retries, the inner one follows
 * the settings in shared memory, reads samples and publishes them until the device is lost or exit
 * is requested. An inner turn pulses, takes the settings and only then reads, going back early
 * when there is nothing to run. The Publicador counters and tipoProximo outlive a lost connection,
 * so sample positions keep rising and the next accepted settings are marked as a reconnection.
 */
#include "aquisicao/laco.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "aquisicao/base_tempo.h"
#include "aquisicao/laco_publicador.h"
#include "nucleo/protocolo_memoria.h"
#include "plataforma/atomico.h"
#include "plataforma/relogio.h"

namespace aquisicao {

namespace {

using nucleo::AjustesAquisicao;
using nucleo::SituacaoAquisicao;
using nucleo::TipoEvento;

constexpr int passosDaReconexao = 40;  // 40 x 50 ms
constexpr unsigned passoDaReconexaoMs = 50;
constexpr unsigned pausaSemAjustesMs = 5;
constexpr unsigned pausaParadoMs = 10;
constexpr unsigned pausaDaLeituraMs = 1;

bool algumLigado(const AjustesAquisicao& a) {
    return std::any_of(a.canais.begin(), a.canais.end(), [](const nucleo::CanalAquisicao& c) { return c.ligado != 0; });
}

class Laco {
public:
    Laco(nucleo::MemoriaAquisicao& m, const plataforma::ProcessoVigiado& p, Fonte& f)
        : memoria(m), pai(p), fonte(f), publicador(m) {}

    void rodar() {
        while (!parar()) {
            publicador.publicarEstado(SituacaoAquisicao::procurando, textoProcurando);
            std::string erro;
            pulsar();
            if (!fonte.abrir(erro)) {
                fonte.fechar();
                publicador.publicarEstado(SituacaoAquisicao::procurando, erro);
                esperarReconexao();
                continue;
            }
            if (!adquirir()) return;
            // O aparelho se perdeu (ou recusou os ajustes com canal ligado).
            fonte.fechar();
            plataforma::somarAtomico(memoria.quedas, 1);
            // Stays in place until aplicar succeeds, however many openings fail in between, so the
            // first event after the loss is a reconnection and not a plain change of settings.
            tipoProximo = TipoEvento::reconexao;
            publicador.publicarEstado(SituacaoAquisicao::procurando, textoReconectando);
            esperarReconexao();
        }
    }

private:
    bool parar() const { return plataforma::lerAtomico(memoria.sair) != 0 || pai.terminou(); }
    void pulsar() { plataforma::somarAtomico(memoria.pulso, 1); }

    void esperarReconexao() {
        // Waits 2 s in short steps, so the pulse keeps rising and an exit request is noticed after
        // about 50 ms.
        for (int i = 0; i < passosDaReconexao && !parar(); ++i) {
            pulsar();
            plataforma::dormirMs(passoDaReconexaoMs);
        }
    }

    // Laço interno com a fonte aberta. Falso quando é hora de sair (a fonte já
    // foi fechada); verdadeiro quando o aparelho se perdeu.
    bool adquirir() {
        // Forgets the settings of the previous connection. With seqVisto at 0 even an unchanged
        // sequence number counts as new, so a reopened device receives its settings again before
        // the first read.
        atual = AjustesAquisicao{};
        seqVisto = 0;
        taxa = 0.0;
        for (;;) {
            if (parar()) {
                fonte.fechar();
                return false;
            }
            pulsar();
            const Passo p = seguirAjustes();
            if (p == Passo::perdido) return true;
            if (p == Passo::esperar) continue;
            if (!atual.rodando) {
                plataforma::dormirMs(pausaParadoMs);
                continue;
            }
            if (!lerEPublicar()) return true;
        }
    }

    enum class Passo { seguir, esperar, perdido };

    // Toma ajustes novos e os aplica.
    Passo seguirAjustes() {
        AjustesAquisicao lidos;
        std::uint32_t s = 0;
        if (!nucleo::lerAjustes(memoria, lidos, s)) return Passo::esperar;  // já esperou 5 ms
        if (s == 0) {  // o programa principal ainda não gravou ajustes
            plataforma::dormirMs(pausaSemAjustesMs);
            return Passo::esperar;
        }
        if (s == seqVisto) return Passo::seguir;
        // Equal contents under a new number are not applied again: with seqVisto 4 and s 6,
        // seqVisto becomes 6 and reading goes on undisturbed. Just after opening, seqVisto is 0
        // and the comparison is skipped, so the first settings get through even if they equal the
        // defaults.
        const bool iguais = seqVisto != 0 && lidos == atual;
        seqVisto = s;
        if (iguais) return Passo::seguir;
        atual = lidos;
        // Stopping does not touch the source; adquirir just sleeps while rodando is 0. Starting
        // again makes the settings differ from atual, so they go through aplicar once more.
        if (!atual.rodando) {
            publicador.publicarEstado(SituacaoAquisicao::parado, "");
            return Passo::seguir;
        }
        std::string erro;
        double novaTaxa = 0.0;
        if (fonte.aplicar(atual, novaTaxa, erro)) {
            taxa = novaTaxa;
            publicador.publicarEvento(taxa, tipoProximo, atual);
            publicador.publicarEstado(SituacaoAquisicao::adquirindo, fonte.identificacao());
            tipoProximo = TipoEvento::ajustes;
            return Passo::seguir;
        }
        publicador.publicarEstado(SituacaoAquisicao::erro, erro);
        if (algumLigado(atual)) return Passo::perdido;
        // Tudo desligado: fica parado com o motivo até os ajustes mudarem.
        atual.rodando = 0;
        return Passo::esperar;
    }

    // Uma leitura da fonte. Falso quando o aparelho se perdeu.
    bool lerEPublicar() {
        fonte.definirEtapa(plataforma::lerAtomico(memoria.etapaDemo));
        const ResultadoLeitura r = fonte.ler(canais);
        // A negative count would become a huge size_t, so it is taken as no samples.
        const std::size_t n = r.amostras > 0 ? static_cast<std::size_t>(r.amostras) : 0;
        bool continuar = true;
        switch (r.status) {
            case leituraContinua:
                publicador.publicarAmostras(canais, n);
                break;
            case leituraBloco:
                // The event goes first because it records the current total, which is the position
                // of the block's first sample. Sent after the samples, it would point past the
                // block.
                publicador.publicarEvento(taxa, TipoEvento::bloco, atual);
                publicador.publicarAmostras(canais, n);
                break;
            case leituraPerdida:
                plataforma::somarAtomico(memoria.perdas, 1);
                // A gap adds no samples, so the event marks the point where the next ones will
                // join. Its rate comes from the time base: 100 samples per division at 0.5 s per
                // division, for instance, would give 200 per second.
                publicador.publicarEvento(amostrasPorDivisaoRolagem / segundosPorDivisao(atual.baseTempo),
                                          TipoEvento::lacuna, atual);
                break;
            case aparelhoPerdido:
                continuar = false;
                break;
            default:
                break;
        }
        plataforma::dormirMs(pausaDaLeituraMs);
        return continuar;
    }

    nucleo::MemoriaAquisicao& memoria;
    const plataforma::ProcessoVigiado& pai;
    Fonte& fonte;
    Publicador publicador;
    AjustesAquisicao atual;
    std::uint32_t seqVisto = 0;
    double taxa = 0.0;
    TipoEvento tipoProximo = TipoEvento::inicio;
    Canais canais;
};

}  // namespace

void lacoPrincipal(nucleo::MemoriaAquisicao& memoria, const plataforma::ProcessoVigiado& pai, Fonte& fonte) {
    Laco(memoria, pai, fonte).rodar();
}

}  // namespace aquisicao
