/*
 * Turns a copy of the updater's state into the texts, buttons and progress fraction that the
 * window draws. Nothing here changes the updater: the same state, version and block flag give the
 * same content. The parsed release notes are kept apart, in a small cache that parses again only
 * when their text changes.
 */
#include "configuracoes/conteudo_da_atualizacao.h"

#include <algorithm>
#include <charconv>

namespace tela {

const std::vector<Secao>& NovidadesDaAtualizacao::de(const std::string& novidades) {
    // Both members start empty, so empty notes on the first call return no sections without
    // parsing. The reference returned is to the member, whose contents are replaced when a
    // different text arrives.
    if (novidades != texto) {
        texto = novidades;
        secoes = lerSecoes(texto);
    }
    return secoes;
}

std::string megabytes(std::uint64_t bytes) {
    char texto[32];
    // 12,345,678 bytes give "12.3". The largest 64-bit count needs 16 characters, so the 32 always
    // suffice. to_chars writes no terminating zero, hence the length taken from fim.ptr.
    const auto fim = std::to_chars(texto, texto + sizeof texto, static_cast<double>(bytes) / 1'000'000.0,
                                   std::chars_format::fixed, 1);
    return std::string(texto, fim.ptr);
}

ConteudoDaAtualizacao conteudoDaAtualizacao(const EstadoAtualizacao& e, std::string_view versaoAtual, bool bloqueada) {
    ConteudoDaAtualizacao c;
    c.titulo = "Versão " + e.versaoRemota + " disponível";
    c.versaoEmUso = "Você usa a versão " + std::string(versaoAtual) + ".";
    // Tells apart notes that never came (empty text) from notes that came but yielded no section
    // to draw.
    c.semNovidades = e.novidades.empty() ? "As novidades desta versão não vieram do servidor. Depois de instalar, "
                                           "elas aparecem na tela de novidades."
                                         : "Nenhuma novidade registrada.";
    switch (e.estado) {
        case atualizacao::haVersaoNova:
            c.parte = ParteDaAtualizacao::oferta;
            c.texto = "O instalador tem " + megabytes(e.total) +
                      " MB. Você pode continuar usando o programa enquanto baixa.";
            c.botao = "Baixar a atualização";
            c.botaoAoLado = "Agora não";
            break;
        case atualizacao::falhou:
            // Without a remote version there is nothing to offer or retry here, so the part stays
            // `nada` and the error is not put in the content.
            if (e.versaoRemota.empty()) break;
            c.parte = ParteDaAtualizacao::oferta;
            c.texto = "Não deu certo: " + e.erro;
            c.textoDeErro = true;
            c.botao = "Tentar de novo";
            c.botaoAoLado = "Agora não";
            break;
        case atualizacao::baixando:
            c.parte = ParteDaAtualizacao::progresso;
            // A zero total would divide by zero. The cap at 1 keeps the bar within its width if
            // more bytes than the total are counted; 30 MB of 120 MB gives 0.25.
            c.fracao = e.total == 0 ? 0.0f
                                    : static_cast<float>(std::min(1.0, static_cast<double>(e.baixados) /
                                                                           static_cast<double>(e.total)));
            c.progresso = megabytes(e.baixados) + " de " + megabytes(e.total) + " MB";
            c.botao = "Cancelar o download";
            break;
        case atualizacao::instaladorPronto:
            c.parte = ParteDaAtualizacao::pronto;
            c.texto = "Download conferido (tamanho e SHA-256 iguais aos do servidor).";
            c.nota = "Ao instalar, o programa fecha, o instalador da versão nova roda e o Ondaris abre de novo "
                     "sozinho, já na versão nova.";
            c.botao = "Instalar agora";
            c.botaoAoLado = "Depois";
            c.instalarBloqueado = bloqueada;
            if (bloqueada) {
                c.dicaBloqueado = "Termine a gravação antes de instalar";
                c.avisoBloqueado = "Há uma gravação em andamento: termine antes de instalar.";
            }
            break;
        default: break;
    }
    return c;
}

}  // namespace tela
