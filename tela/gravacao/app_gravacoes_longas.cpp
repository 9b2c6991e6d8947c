// A janela "Gravações longas": a lista é lida quando ela abre; a escolhida abre depois
// que ela fecha.
#include <system_error>

#include "tela/app.h"
#include "tela/gravacao/janela_gravacoes.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

// The request flag works once: it is cleared as soon as it is read, so the list and the free space
// are read from disk on opening and then reused by the calls that follow while the window stays
// open.
void App::janelaGravacoes() {
    const bool abrir = pedidoJanelaGravacoes;
    if (abrir) {
        pedidoJanelaGravacoes = false;
        listaDeGravacoes = nucleo::listarGravacoes(opcoes.pastaDeGravacoes);
        // A free space that cannot be read goes to the window as 0.
        espacoLivreGravacoes = espacoLivreDaPasta(consultaDoSistema(), opcoes.pastaDeGravacoes).value_or(0);
    }
    // The request counts as well, because on the opening call janelaGravacoesAberta can still be
    // false; it is handed to the drawing by pointer below.
    if (!abrir && !janelaGravacoesAberta) return;
    const std::filesystem::path raiz = nucleo::pastaDosVeiculos(opcoes.pastaDeCapturas);
    const auto nomeDoVeiculo = [&](const std::string& veiculo) {
        const nucleo::Veiculo* v = veiculoDaPasta(pastaDoVeiculoDaGravacao(raiz, veiculo));
        return v ? v->nome : veiculo;
    };
    const auto linha = [&](const LinhaDaGravacao& l) {
        return linhaDeLista(l.titulo, l.subtitulo, corTextoFraco, l.etiqueta, corAviso, false);
    };
    const EscolhaNasGravacoes escolha = desenharJanelaGravacoes(listaDeGravacoes, espacoLivreGravacoes, abrir,
                                                               nomeDoVeiculo, linha, &janelaGravacoesAberta);
    if (escolha.abrirPasta) {
        std::error_code erro;
        // The error_code form keeps a failed creation from throwing; the error is dropped and the
        // folder is still requested.
        std::filesystem::create_directories(opcoes.pastaDeGravacoes, erro);
        abrirNoWindows = opcoes.pastaDeGravacoes;
    }
    // The index refers to the same list that was just drawn, which does not change between the two
    // calls.
    if (escolha.gravacao) abrirGravacao(listaDeGravacoes[*escolha.gravacao].pasta);
}

}  // namespace tela
