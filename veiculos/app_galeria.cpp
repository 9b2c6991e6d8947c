// A lista de imagens de um perfil no cache, a faixa de miniaturas e a galeria.
#include <functional>

#include "tela/app.h"
#include "veiculos/galeria.h"
#include "veiculos/imagens_do_perfil.h"
#include "veiculos/imagens_em_cache.h"
#include "veiculos/tela_faixa_de_imagens.h"
#include "veiculos/tela_galeria.h"

namespace tela {

namespace {

// The profile is read when the function runs, not when it is created, so the notes go to the
// profile the gallery has at that moment.
std::function<bool(const nucleo::ImagemPerfil&)> salvarNotasDaGaleria(const App& app) {
    return [&app](const nucleo::ImagemPerfil& i) {
        return nucleo::salvarNotasImagem(app.opcoes.pastaDeDados, app.galeria.perfil, i);
    };
}

// Faixa, cartões e vista dividem o limite de prévias do quadro.
std::function<void(ImagemComPrevia&)> previaNoQuadro(App& app) {
    // The counter belongs to App, so every function created here adds to the same count.
    return [&app](ImagemComPrevia& i) {
        tentarPrevia(i, app.previasNoQuadro, kPreviasPorQuadro, app.carregarImagem, &app.cargaDePrevias);
    };
}

}  // namespace

// The disk is read through the function handed to listaDoCache. The generation number goes along
// because guardarImagemNova and the removal in the gallery increment it, which marks lists read
// earlier as out of date.
ListaImagensPerfil& App::listaImagensDoPerfil(const std::string& perfilDaLista) {
    return listaDoCache(
        imagensEmCache, perfilDaLista, geracaoDasImagens,
        [&] { return nucleo::imagensDoPerfil(opcoes.pastaDeDados, opcoes.pastaDoPrograma, perfilDaLista); },
        texturasSoltas);
}

void App::imagensDoPerfil(const std::string& perfilDaFaixa, bool comBotaoDaTela) {
    ListaImagensPerfil& lista = listaImagensDoPerfil(perfilDaFaixa);
    const AcaoDaFaixa acao = desenharFaixaDeImagens(lista.itens, comBotaoDaTela, previaNoQuadro(*this));
    if (acao.abrir >= 0) abrirGaleria(perfilDaFaixa, acao.abrir);
    if (acao.carregar) {
        // The profile has to be stored together with the request: imagemSolta reads it when the
        // file arrives and ignores the file if it is empty.
        perfilDaImagem = perfilDaFaixa;
        pedirArquivoDeImagem = true;
    }
    if (acao.doBanco) abrirBancoImagens(perfilDaFaixa);
    if (acao.usarTela) {
        // Both answers add the image to the profile; they differ only in whether it is also saved
        // as a reference. The functions keep their own copy of the profile name, because the
        // answer comes after this call has ended.
        pedirEscolha("Usar a tela atual",
                     "A tela vai para as imagens do perfil " + perfilDaFaixa +
                         ". Quer salvar a mesma tela também como sinal de referência? Assim o sinal e os ajustes "
                         "ficam guardados para sobrepor à onda numa medição futura.",
                     "Sim, as duas", "Só a imagem", [this, perfilDaFaixa] { pedirImagemDaTela(perfilDaFaixa, true); },
                     [this, perfilDaFaixa] { pedirImagemDaTela(perfilDaFaixa, false); });
    }
}

void App::abrirGaleria(const std::string& perfilDaGaleria, int indice) {
    galeria.perfil = perfilDaGaleria;
    galeria.atual = indice;
    galeria.filtroTipo = -1;
    // Editing state left by another image is dropped here without being saved, so a caller that
    // wants to keep it must save before opening.
    galeria.caminhoEmEdicao.clear();
    galeria.alterada = false;
}

bool App::salvarEdicaoDaGaleria() {
    // The tela:: prefix is needed: without it the name would resolve to this method, which hides
    // the free function of the same name.
    if (tela::salvarEdicaoDaGaleria(galeria, imagensEmCache, salvarNotasDaGaleria(*this))) return true;
    mensagem("Não consegui salvar as observações da imagem", true);
    return false;
}

void App::janelaGaleria() {
    // Um popup aberto fora da galeria fecharia o dela: enquanto se escolhe o arquivo ela
    // não é desenhada e volta depois, com o diálogo da imagem escolhida por cima.
    if (galeria.perfil.empty() || escolhendoArquivo) return;
    ListaImagensPerfil& lista = listaImagensDoPerfil(galeria.perfil);
    GanchosDaGaleria ganchos;
    ganchos.acompanhar = [this, &lista] {
        if (!acompanharAtual(galeria, lista.itens, imagensEmCache, salvarNotasDaGaleria(*this))) {
            mensagem("Não consegui salvar as observações da imagem", true);
        }
    };
    ganchos.previa = previaNoQuadro(*this);
    // These windows are drawn from inside the gallery so that they open over its popup instead of
    // closing it.
    ganchos.sobrepostas = [this] {
        janelaBancoImagens();
        janelaGuardarImagem();
        janelaConfirmacao();
    };
    // While one of the three windows above is open, the gallery must not react to keys meant for
    // that window.
    ganchos.teclasLivres = !bancoDeImagens.aberto && !imagemNova.aberto && !confirmacao;
    const std::string perfilDaGaleria = galeria.perfil;
    const AcaoDaGaleria acao = desenharGaleria(galeria, lista.itens, fonteNegrito, ganchos);
    if (acao.salvar) salvarEdicaoDaGaleria();
    // The index is checked because it may not point at an image, for instance when the list is
    // empty.
    if (acao.remover && galeria.atual >= 0 && galeria.atual < static_cast<int>(lista.itens.size())) {
        const ImagemComPrevia& imagem = lista.itens[static_cast<std::size_t>(galeria.atual)];
        // The confirmation keeps the file name and not the index, since the list can be reread and
        // change order or size before the user answers.
        const std::string nome = imagem.nome;
        const std::string rotulo = imagem.titulo.empty() ? nucleo::nomeTipoImagem(imagem.tipo) : imagem.titulo;
        pedirConfirmacao("Remover a imagem",
                         "A imagem \"" + rotulo + "\" do perfil " + perfilDaGaleria +
                             " e as observações dela serão apagadas do programa.",
                         "Remover", [this, perfilDaGaleria, nome] {
                             nucleo::apagarImagem(opcoes.pastaDeDados, perfilDaGaleria, nome);
                             // Without a new generation the cached list would go on showing the
                             // image that was removed.
                             ++geracaoDasImagens;
                             // The notes being edited belonged to the removed image. Clearing the
                             // editing state keeps a later save from trying to write them.
                             galeria.caminhoEmEdicao.clear();
                             galeria.alterada = false;
                         });
    }
    if (acao.carregar) {
        // The edit is saved now because the gallery is not drawn while the file is being chosen. A
        // failure shows its message and the choice goes ahead.
        salvarEdicaoDaGaleria();
        perfilDaImagem = perfilDaGaleria;
        pedirArquivoDeImagem = true;
    }
    if (acao.doBanco) {
        salvarEdicaoDaGaleria();
        abrirBancoImagens(perfilDaGaleria);
    }
    if (acao.fechar) {
        // Saving comes before the name is cleared: the notes are written under galeria.perfil, and
        // an empty name is what closes the gallery.
        salvarEdicaoDaGaleria();
        galeria.perfil.clear();
    }
}

}  // namespace tela
