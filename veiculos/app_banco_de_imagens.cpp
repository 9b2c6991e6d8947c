// O banco de imagens: junta as imagens de todos os perfis e entrega a escolhida ao diálogo.
#include "tela/app.h"
#include "veiculos/banco_de_imagens.h"
#include "veiculos/imagens_do_perfil.h"
#include "veiculos/imagens_em_cache.h"
#include "veiculos/tela_banco_de_imagens.h"

namespace tela {

namespace {

std::vector<std::string> nomesDe(const std::vector<nucleo::Perfil>& perfis) {
    std::vector<std::string> nomes;
    nomes.reserve(perfis.size());
    for (const nucleo::Perfil& p : perfis) nomes.push_back(p.nome);
    return nomes;
}

}  // namespace

// Anything left from an earlier opening is released first, so calling this with the bank already
// open does not lose its textures. The list is put together once, here: an image added to a
// profile afterwards is not in itens until the bank is opened again.
void App::abrirBancoImagens(const std::string& perfilDestino) {
    liberarBancoImagens();
    bancoDeImagens.perfilDestino = perfilDestino;
    bancoDeImagens.aberto = true;
    bancoDeImagens.itens = juntarBanco(nomesDe(perfisProntos), nomesDe(perfisDoUsuario), [this](const std::string& p) {
        return nucleo::imagensDoPerfil(opcoes.pastaDeDados, opcoes.pastaDoPrograma, p);
    });
}

void App::janelaBancoImagens() {
    if (!bancoDeImagens.aberto) return;
    // The count starts from zero on each call and is held by reference, so all the previews
    // requested while the bank is drawn share one limit.
    int noQuadro = 0;
    const auto previa = [this, &noQuadro](ImagemComPrevia& i) {
        tentarPrevia(i, noQuadro, kPreviasDoBancoPorQuadro, carregarImagem, &cargaDePrevias);
    };
    const AcaoDoBanco acao = desenharBancoDeImagens(bancoDeImagens, fonteNegrito, previa);
    if (acao.acrescentar >= 0) {
        // A copy, so that it does not depend on the list that liberarBancoImagens empties below.
        const ItemBancoImagens item = bancoDeImagens.itens[static_cast<std::size_t>(acao.acrescentar)];
        // This has to come before the fields are filled: it resets the whole of imagemNova and
        // deletes the file of a temporary image that was still waiting.
        descartarImagemNova();
        imagemNova.aberto = true;
        imagemNova.perfil = bancoDeImagens.perfilDestino;
        imagemNova.caminho = item.imagem.arquivo;
        imagemNova.tipo = item.imagem.tipo;
        imagemNova.titulo = item.imagem.titulo;
        if (!item.imagem.exemplo) imagemNova.notas = item.imagem.texto;
        liberarBancoImagens();
    } else if (acao.fechar) {
        liberarBancoImagens();
    }
}

}  // namespace tela
