/*
 * Decides at start-up, or on a profile change, whether the news or a tip opens, and passes update
 * checks on to the updater. These methods only set the state that the window methods draw from. An
 * open news window holds back both kinds of tip, so the news has to be decided first.
 */
#include "configuracoes/atualizador.h"
#include "configuracoes/textos.h"
#include "tela/app.h"

namespace tela {

namespace {

bool maisVelha(std::string_view a, std::string_view b) { return partesDaVersao(a) < partesDaVersao(b); }

}  // namespace

void App::novidadesAoAbrir() {
    if (!opcoes.interativo) return;
    if (!painelLido) {
        janelaNovidadesAberta = true;
        boasVindas = true;
        return;
    }
    if (!novidades_vista.empty()) {
        if (!maisVelha(novidades_vista, kVersaoDoPrograma)) return;
        novidadesDesde = novidades_vista;
    } else {
        // Configuração de antes das novidades: só as da versão em uso.
        novidadesDesde = "0.0.0";
        // Stops at the first section older than the running version: with sections 1.3, 1.2, 1.1
        // and version 1.3 running, novidadesDesde becomes 1.2.
        for (const Secao& s : novidades()) {
            if (maisVelha(s.versao, kVersaoDoPrograma)) {
                novidadesDesde = s.versao;
                break;
            }
        }
    }
    janelaNovidadesAberta = true;
    boasVindas = false;
}

void App::dicaAoAbrir() {
    const int total = static_cast<int>(dicas().size());
    if (!opcoes.interativo || janelaNovidadesAberta || janelaDicaAberta || !pref_dicas_ao_abrir || total == 0) return;
    perfilDaDica.clear();
    // The double remainder also brings a negative stored value into range: -1 with 10 tips gives
    // 9, and the next one is 0.
    dicaMostrada = (dica_proxima % total + total) % total;
    janelaDicaAberta = true;
    dica_proxima = (dicaMostrada + 1) % total;
}

void App::dicasDoPerfil(const std::string& nome) {
    if (!opcoes.interativo || !pref_dicas_perfil || janelaNovidadesAberta) return;
    if (perfisComDicaVista.contains(nome) || dicasPara(nome).empty()) return;
    // Marked here, after the checks, so a profile whose tips were held back can still show them
    // later.
    perfisComDicaVista.insert(nome);
    perfilDaDica = nome;
    dicaMostrada = 0;
    janelaDicaAberta = true;
}

void App::procurarAtualizacoes(bool pedido) {
    if (!atualizador) return;
    atualizador->consultar(std::string(kVersaoDoPrograma), pedido);
    if (pedido) mensagem("Procurando atualizações...", false);
}

}  // namespace tela
