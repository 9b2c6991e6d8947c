// O tique da aplicação: vigia e leitura da ligação, plano de memória do modo rápido,
// disparo por software e a vista que acompanha a aquisição.
#include <algorithm>

#include "nucleo/ligacao_aquisicao.h"
#include "tela/app.h"

namespace tela {

namespace {

constexpr double kJanelaLonga = 0.5;          // janela que se mostra enquanto enche
constexpr double kVoltaMinima = 0.5;          // segundos revistos no Auto e na edição do disparo
constexpr double kFotosVizinhas = 0.5;        // segundos de fotos antigas vistas no modo rápido
constexpr std::uint64_t kTrechosMinimos = 2;

// Sem estourar a conversão mesmo com a taxa de um bloco compartilhado hostil.
using nucleo::amostrasEmSegundos;

// O plano só vale quando muda; a capacidade e o limite de trechos só crescem.
void aplicarPlano(App& app) {
    const PlanoModoRapido plano = app.planoModoRapido();
    if (plano.bitsCapacidade == app.bitsDoPlano && plano.maxTrechos == app.trechosDoPlano) return;
    app.bitsDoPlano = plano.bitsCapacidade;
    app.trechosDoPlano = plano.maxTrechos;
    nucleo::Historico& h = *app.historico;
    const auto bits = static_cast<unsigned>(plano.bitsCapacidade);
    if ((std::uint64_t{1} << bits) > h.capacidade() && !h.aumentar(bits)) {
        app.mensagem("Memória insuficiente para guardar todo o tempo de fotos pedido nas Preferências", true);
    }
    h.definirLimiteTrechos(std::max({kTrechosMinimos, h.limiteTrechos(), plano.maxTrechos}));
}

void atualizarDisparo(App& app) {
    const nucleo::Disparo ajustes = app.disparoAtual();
    if (!app.editandoDisparo) {
        if (app.historicoDoArquivo) app.disparadorDoArquivo.atualizar(*app.historicoDoArquivo, ajustes, 0);
        else app.disparador.atualizar(*app.historico, ajustes, 0);
        return;
    }
    // Enquanto o nível é arrastado, só as últimas 1,5 janelas (pelo menos 0,5 s).
    const nucleo::Historico& h = *app.historico;
    if (app.historicoDoArquivo || h.trechos().empty()) return;
    const std::uint64_t n =
        amostrasEmSegundos(std::max(1.5 * app.perfil.janela_s, kVoltaMinima), h.trechos().back().taxa);
    const std::uint64_t inicio = h.fim() > n ? h.fim() - n : 0;
    app.disparador.atualizar(h, ajustes, std::max<std::uint64_t>(1, inicio));
}

}  // namespace

void App::passo() {
    if (ligacao) {
        ligacao->atualizar(*historico);
        estadoAquisicao = ligacao->estado();
        if (modoRapido && !historicoDoArquivo) {
            if (!editandoDisparo) enviarPedido(perfil, rodando);
            aplicarPlano(*this);
        }
        registrarEventos();
    }
    passoGravacao();
    atualizarDisparo(*this);
    if (!historicoDoArquivo && seguindo && (rodando || aguardandoDisparoUnico)) seguirAquisicao();
    passoAjuste();
    passoCorrecao();
    conferirCanalDoDisparo();
    passoVigia();
    passoMascara();
    acumularOndas();
    descartarMarcasAntigas();
}

void App::seguirAquisicao() {
    const nucleo::Historico& h = *historico;
    if (h.trechos().empty()) return;
    const nucleo::TrechoHist& g = h.trechos().back();
    if (g.fim == g.primeiro) return;
    // Com um barramento lido ao vivo, a vista anda só até onde a leitura chegou.
    const std::uint64_t chegou = std::min(g.fim, fimDaLeituraAoVivo(g));
    const std::uint64_t d = amostrasEmSegundos(fimDaJanela, g.taxa);
    const std::uint64_t lo = std::max(g.primeiro, h.primeiro());
    const bool noDisparoEmG = vistaPosicionada && vistaNoDisparo && amostraDaVista >= lo;
    const bool completa = chegou >= amostraDaVista + d;
    std::uint64_t achado = 0;
    const auto mostrarDisparo = [&] {
        amostraDaVista = achado;
        vistaNoDisparo = true;
        vistaPosicionada = true;
    };

    if (aguardandoDisparoUnico) {
        if (!vistaPosicionada || !vistaNoDisparo || amostraDaVista < amostraDoDisparoUnico) {
            if (!disparador.primeiroEntre(std::max(amostraDoDisparoUnico, h.primeiro()), h.fim(), achado)) {
                vistaPosicionada = false;
                return;
            }
            mostrarDisparo();
        }
        // Espera a onda depois do disparo, a menos que o trecho dela já tenha fechado.
        const nucleo::TrechoHist* s = h.trechoDe(amostraDaVista);
        if (s && s == &h.trechos().back() && s->fim < amostraDaVista + amostrasEmSegundos(fimDaJanela, s->taxa))
            return;
        aguardandoDisparoUnico = false;
        rodar(false);
        salvarJanela(false, false);
        return;
    }

    const int modo = perfil.disparo_modo;
    if (modo != 0) {
        const double j = perfil.janela_s;
        if (j >= kJanelaLonga && noDisparoEmG && !completa) return;
        // Janela curta: só disparos cuja janela inteira já chegou.
        const std::uint64_t t = j < kJanelaLonga ? chegou - std::min(d, chegou) : chegou;
        std::uint64_t u = lo;
        if (modo == 1) {
            const std::uint64_t n = amostrasEmSegundos(std::max(1.5 * j, kVoltaMinima), g.taxa);
            if (n < t) u = std::max(lo, t - n);
        }
        if (t >= lo && disparador.ultimoAte(u, t, achado)) {
            mostrarDisparo();
            return;
        }
        // Cada foto do modo rápido é um trecho: a mais nova sem disparo não apaga a tela.
        if (modoRapido) {
            const auto& trechos = h.trechos();
            for (std::size_t k = trechos.size() - 1; k-- > 0;) {
                const nucleo::TrechoHist& antigo = trechos[k];
                if (!(g.instante - antigo.instante < kFotosVizinhas)) break;
                const std::uint64_t f = amostrasEmSegundos(fimDaJanela, antigo.taxa);
                const std::uint64_t tamanho = antigo.fim - antigo.primeiro;
                const std::uint64_t w = std::max(antigo.primeiro, h.primeiro());
                if (w >= antigo.fim) continue;
                const std::uint64_t limite = antigo.fim - std::min(f, tamanho);
                if (limite >= w && disparador.ultimoAte(w, limite, achado)) {
                    mostrarDisparo();
                    return;
                }
            }
        }
        if (modo == 2 || modo == 3) return;
    }

    // Livre: a janela termina na amostra mais nova, sem começar antes do trecho.
    vistaNoDisparo = false;
    amostraDaVista = chegou - std::min(d, chegou - lo);
    vistaPosicionada = true;
}

}  // namespace tela
