// O vigia na App: armar, o passo de cada tique, o trecho salvo em volta da falha e a
// parada com o motivo.
#include <utility>

#include "analise/medidas/regras_da_busca.h"
#include "analise/medidas/tela_busca.h"
#include "analise/medidas/vigia.h"
#include "nucleo/formatacao.h"
#include "plataforma/relogio.h"
#include "tela/app.h"

namespace tela {

namespace {

// Time budget in milliseconds for each search step of the vigia.
constexpr double kOrcamentoDoVigiaMs = 4.0;
// Failures closer together than this are still counted and announced, but without another beep.
constexpr double kEntreBipes = 0.8;  // s

// Clock ticks in seconds, the unit used for the bipe interval and the failure times kept by the
// vigia.
double agora() { return static_cast<double>(plataforma::tiquesMs()) / 1000.0; }

}  // namespace

// Needs at least one segment, because the filter starts from the last one. Arming again replaces
// the current vigia and its counters.
void App::armarVigia() {
    if (historico->trechos().empty()) return;
    vigia = std::make_unique<Vigia>();
    Vigia& v = *vigia;
    v.canal = canalDaBusca();
    v.busca = perfil.busca;
    v.perfil = perfil;
    // The name is kept apart because v.perfil is overwritten on each step, while this one must
    // stay as it was when armed for the profile change to be noticed.
    v.nomeDoPerfil = perfil.nome;
    v.rotulo = nucleo::rotuloDoCanal(perfil, v.canal);
    v.inicio = agora();
    const nucleo::TrechoHist& t = historico->trechos().back();
    v.filtro.trecho = t.primeiro;
    // The starting point is the present end of the segment, in seconds from its start.
    v.filtro.desde = t.taxa > 0.0 ? t.tempoRelativo(t.fim) : 0.0;
}

// Finishes a pending save, then reports, then destroys the vigia; the first two steps still read
// it. An empty reason stops it without a message.
void App::pararVigia(const std::string& motivo) {
    if (!vigia) return;
    if (vigia->salvamentoPendente) {
        // O trecho sai do histórico ao vivo, mesmo com um arquivo aberto.
        std::unique_ptr<nucleo::Historico> doArquivo = std::move(historicoDoArquivo);
        salvarTrechoDoVigia();
        historicoDoArquivo = std::move(doArquivo);
    }
    if (!motivo.empty()) {
        // O "Salvo: ..." de um trecho que ainda grava não pode tirar da tela por que o
        // vigia parou: ele chega depois com o motivo na frente.
        mensagem("Vigia parado: " + motivo, true);
        // The text is stored by destination outside the vigia, which is destroyed just below, so
        // that trechoDoVigiaGravado can find it when the recording ends.
        for (const std::filesystem::path& destino : vigia->emGravacao) trechosDoVigiaParado[destino] = textoMensagem;
    }
    vigia.reset();
}

// One step per tick: stop if the conditions of the watch no longer hold, search the last live
// segment, handle new failures, then see whether a pending stretch can be saved.
void App::passoVigia() {
    if (!vigia) return;
    Vigia& v = *vigia;
    if (historicoDoArquivo) {
        pararVigia("um arquivo foi aberto");
        return;
    }
    if (!rodando) {
        pararVigia("a captura parou");
        return;
    }
    if (perfil.nome != v.nomeDoPerfil) {
        pararVigia("o perfil mudou");
        return;
    }
    if (!perfil.canais[static_cast<std::size_t>(v.canal)].ligado) {
        pararVigia("o canal foi desligado");
        return;
    }
    // Refreshed only after the checks above, so settings changed within the same profile are taken
    // up.
    v.perfil = perfil;
    if (historico->trechos().empty()) return;
    const nucleo::TrechoHist& t = historico->trechos().back();
    const double instante = agora();
    if (v.buscador.atualizar(*historico, &t, escalaDoCanal(t, v.canal), v.canal, v.busca, instante,
                             kOrcamentoDoVigiaMs)) {
        novasFalhasDoVigia(t, instante);
    }
    verificarSalvamento();
    // The vigia is tested before v because v refers to the object it owns and would dangle if the
    // call above had ended it. While another save is running the request stays pending for a later
    // tick.
    if (!vigia || !v.salvamentoPendente || tarefaSalvamento.pendente()) return;
    const double duracao = t.taxa > 0.0 ? t.tempoRelativo(t.fim) : 0.0;
    // Waits until the capture has covered the wanted end, or until a new segment has begun and the
    // old one cannot grow. With an end at 12.0 s, a duration of 11.5 s waits and 12.0 s saves.
    if (t.primeiro != v.trechoDoSalvamento || duracao >= v.fimDoTrecho) salvarTrechoDoVigia();
}

// Reports, counts and marks the failures that the filter lets through, then beeps and picks the
// stretch to save. It needs an armed vigia.
void App::novasFalhasDoVigia(const nucleo::TrechoHist& t, double instante) {
    Vigia& v = *vigia;
    const nucleo::FeitoDaBusca& feito = v.buscador.feito;
    if (avaliarResultadoDoVigia(v, feito, t))
        mensagem("O vigia não enxerga pulsos em " + v.rotulo + ". Confira o V/div e a ligação", true);
    // The sensor rule depends on the channel's label and is left out when the search is set
    // manually.
    const bool sensorDeRoda = !v.busca.manual && ehSensorDeVirabrequim(v.rotulo);
    const std::vector<nucleo::Falha> novas = v.filtro.novas(feito, tiposDeFalhaVisiveis, sensorDeRoda);
    if (novas.empty()) return;
    const std::string unidade = v.perfil.canais[static_cast<std::size_t>(v.canal)].textoUnidade();
    v.falhas += static_cast<std::int32_t>(novas.size());
    v.ultimaFalha = nucleo::descreverFalha(novas.back(), unidade);
    v.ultimaFalhaEm = instante;
    mensagem("FALHA em " + v.rotulo + ": " + v.ultimaFalha, true);
    // The marks are computed from the start and rate of t, so they fit only if the result belongs
    // to that same segment.
    if (feito.trecho == t.primeiro) {
        for (const nucleo::Falha& f : novas)
            marcarFalhaNaGravacao(amostraNoTrecho(t, f.tempo), nucleo::descreverFalha(f, unidade) + " em " + v.rotulo);
    }
    // After a beep at 10.0 s, a failure at 10.5 s is silent and one at 10.9 s beeps again.
    if (vigia_som && instante - v.ultimoBipe > kEntreBipes) {
        v.ultimoBipe = instante;
        tocarAlarme();
    }
    escolherTrechoASalvar(v, feito, novas, vigia_salvar);
}

void App::salvarTrechoDoVigia() {
    Vigia& v = *vigia;
    // Cleared before anything can fail, so a stretch that cannot be saved is dropped and not
    // retried on each tick.
    v.salvamentoPendente = false;
    const nucleo::TrechoHist* t = historico->trechoDe(v.trechoDoSalvamento);
    // The lookup must give the very segment that was chosen; it may have left the history since
    // then.
    if (!t || t->primeiro != v.trechoDoSalvamento) return;
    AmostrasDoTrecho a;
    if (!amostrasDoTrecho(v, *t, historico->primeiro(), a)) return;
    nucleo::Anotacao nota;
    nota.anotacao = notaDoTrechoDoVigia(v);
    const std::filesystem::path destino =
        salvarIntervalo(a.inicio, a.fim, perfilDoTrechoDoVigia(v), false, std::move(nota), a.disparo, "_vigia");
    if (destino.empty()) return;
    // Counts what was handed over for recording; trechosSalvos grows only when the recording ends
    // without error.
    ++v.trechosEntregues;
    v.emGravacao.insert(destino);
}

// Returns true only when the text was changed, which happens for a stretch whose vigia has already
// stopped.
bool App::trechoDoVigiaGravado(const std::filesystem::path& destino, bool erro, std::string& texto) {
    if (const auto parado = trechosDoVigiaParado.find(destino); parado != trechosDoVigiaParado.end()) {
        const bool falha = !texto.empty() && texto.front() == '!';
        // The leading mark of a failed save has to stay in front: a stored text A and a result !B
        // become !A. B.
        texto = (falha ? "!" : "") + parado->second + ". " + texto.substr(falha ? 1 : 0);
        trechosDoVigiaParado.erase(parado);
        return true;
    }
    // The erase runs before the error test, so a failed recording also leaves the set but is not
    // counted.
    if (vigia && vigia->emGravacao.erase(destino) > 0 && !erro) ++vigia->trechosSalvos;
    return false;
}

void App::painelVigia() {
    // Includes the segment condition that armarVigia checks, so arming is not offered when it
    // would do nothing.
    const bool podeArmar = rodando && !historicoDoArquivo && !historico->trechos().empty();
    const SecaoDoVigia secao{vigia.get(), podeArmar, &vigia_som, &vigia_salvar, canalDaBusca(), &perfil.busca, agora()};
    PedidosDoVigia pedidos;
    desenharSecaoDoVigia(secao, pedidos);
    if (pedidos.tocar) tocarAlarme();
    if (pedidos.armar) armarVigia();
    if (pedidos.parar) pararVigia("");
}

}  // namespace tela
