// A imagem nova de um perfil: a captura da tela, o diálogo "Guardar imagem no perfil" e a cópia.
#include <system_error>

#include "plataforma/arquivos.h"
#include "tela/app.h"
#include "veiculos/galeria.h"
#include "veiculos/imagens_do_perfil.h"
#include "veiculos/tela_guardar_imagem.h"

namespace tela {

// This only records the request. The capture is made later, and its result arrives in
// imagemDaTelaPronta, which uses the profile and the choice stored here.
void App::pedirImagemDaTela(const std::string& perfilDaTela, bool tambemReferencia) {
    capturaParaImagemPendente = true;
    perfilDaImagem = perfilDaTela;
    anotacaoSelecionada = -1;
    capturarTelaParaImagem = true;
    tambemComoReferencia = tambemReferencia;
}

void App::imagemDaTelaPronta(bool ok) {
    capturaParaImagemPendente = false;
    // The reference is handled before ok is looked at, so a failed image does not cancel it. The
    // flag is cleared first, so one request saves one reference.
    if (tambemComoReferencia) {
        tambemComoReferencia = false;
        salvarTelaComoReferencia();
    }
    const std::filesystem::path pasta = nucleo::pastaImagens(opcoes.pastaDeDados);
    const std::filesystem::path provisoria = pasta / "tela provisoria.png";
    if (!ok) {
        std::error_code erro;
        // The form with an error code does not throw, and a file that was never created is no
        // problem here.
        std::filesystem::remove(provisoria, erro);
        mensagem("Falha ao gravar a tela", true);
        return;
    }
    // The discard must precede the move. A previous capture still in the dialog may own "tela
    // previa.png", and discarding it after the move would delete the new capture.
    descartarImagemNova();
    const std::filesystem::path previa = pasta / "tela previa.png";
    // The second name keeps the picture in the dialog apart from the file a later capture uses. If
    // the move fails, the dialog works with the provisional file instead.
    const bool moveu = plataforma::moverCaminho(provisoria, previa).passo == plataforma::Mudanca::feita;
    imagemNova.aberto = true;
    imagemNova.perfil = perfilDaImagem;
    imagemNova.caminho = moveu ? previa : provisoria;
    // This mark makes descartarImagemNova delete the file, both after it is stored and when the
    // user cancels.
    imagemNova.temporario = true;
}

bool App::guardarImagemNova() {
    std::string erro;
    if (!nucleo::acrescentarImagem(opcoes.pastaDeDados, imagemNova.perfil, imagemNova.caminho, imagemNova.tipo,
                                   imagemNova.titulo, imagemNova.notas, erro)) {
        mensagem(erro, true);
        // A tela daquele momento e os textos digitados ficam, para tentar de novo ou cancelar.
        if (imagemNova.temporario) {
            imagemNova.motivo = erro;
            return false;
        }
        // An image that is not temporary still exists where it came from and can be chosen again,
        // so the dialog is given up even though the copy failed.
        descartarImagemNova();
        return true;
    }
    // The cached list of the profile is now out of date and has to be read again to include the
    // new image.
    ++geracaoDasImagens;
    // A gallery open on the same profile moves to the new image. Its real index is not known until
    // the list is reread, so a constant stands for the last one.
    if (galeria.perfil == imagemNova.perfil) {
        galeria.atual = kUltimaDaGaleria;
        galeria.filtroTipo = -1;
    }
    // The message is built before the discard, which empties the profile and the type it mentions.
    mensagem("Imagem guardada no perfil " + imagemNova.perfil + " (" + nucleo::nomeTipoImagem(imagemNova.tipo) + ")",
             false);
    descartarImagemNova();
    return true;
}

void App::janelaGuardarImagem() {
    if (!imagemNova.aberto) return;
    const auto carregar = [this](ImagemNova& i) {
        if (i.textura) return;
        // With background loading on, the texture is delivered later by colherPrevias. Otherwise
        // it is loaded right here, and a failure leaves both dimensions at zero.
        if (cargaDePrevias.ligada()) {
            i.carregando = cargaDePrevias.comecar(i.caminho, true);
            return;
        }
        if (!carregarImagem) return;
        int largura = 0;
        int altura = 0;
        i.textura = carregarImagem(i.caminho, largura, altura);
        i.largura = i.textura ? largura : 0;
        i.altura = i.textura ? altura : 0;
    };
    const RespostaDaImagemNova resposta =
        desenharGuardarImagem(imagemNova, fonteNegrito, imagemNova.motivo, carregar,
                              [this] { return guardarImagemNova(); });
    if (resposta == RespostaDaImagemNova::cancelar) descartarImagemNova();
}

}  // namespace tela
