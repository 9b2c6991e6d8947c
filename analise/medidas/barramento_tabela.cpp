/*
 * Places a decoded reading on the time axis of the view and prepares what the table shows.
 * resumirMensagens uses tempoNoEixo to pick the messages that touch the window and counts their
 * outcomes, the text functions turn those results into sentences, and centrarMensagem works out
 * the window for one message.
 */
#include "analise/medidas/barramento_tabela.h"

#include "nucleo/formatacao.h"

namespace tela {

double tempoNoEixo(const LeituraNaTela& l, std::uint64_t posicao, std::uint64_t amostraDaVista) {
    // Em double: a posição pode ficar antes da amostra da vista.
    return (static_cast<double>(l.inicio) + static_cast<double>(posicao) - static_cast<double>(amostraDaVista)) /
           l.taxa;
}

ResumoDasMensagens resumirMensagens(const LeituraNaTela& l, std::uint64_t amostraDaVista, double inicioDaJanela,
                                    double fimDaJanela) {
    ResumoDasMensagens r;
    if (!l.leitura) return r;
    const std::vector<MensagemBarramento>& mensagens = l.leitura->mensagens;
    for (std::size_t i = 0; i < mensagens.size(); ++i) {
        const MensagemBarramento& m = mensagens[i];
        // Only messages wholly outside are skipped, so one cut by an edge of the window, or just
        // touching it, still counts. naTela keeps indices into leitura->mensagens, valid only for
        // that same reading.
        if (tempoNoEixo(l, m.inicio, amostraDaVista) > fimDaJanela) continue;
        if (tempoNoEixo(l, m.fim, amostraDaVista) < inicioDaJanela) continue;
        r.naTela.push_back(i);
        if (m.desfecho == nucleo::DesfechoMensagem::SemResposta) ++r.semResposta;
        if (m.desfecho == nucleo::DesfechoMensagem::Erro) ++r.comErro;
    }
    return r;
}

// Assumes the caller found no message in the window. The reading's own warning comes first because
// it explains the cause; after that, an empty list is told apart from messages that lie elsewhere.
std::string textoSemMensagens(const LeituraBarramento& leitura) {
    if (!leitura.aviso.empty()) return leitura.aviso;
    if (leitura.mensagens.empty()) return "Nenhuma mensagem na tela.";
    return "Nenhuma mensagem inteira na tela: aumente o tempo da tela.";
}

std::string textoDaContagem(std::size_t mensagens, double taxaDeBits) {
    return std::to_string(mensagens) + (mensagens == 1 ? " mensagem" : " mensagens") + " na tela, a " +
           nucleo::formatarComPrefixo(taxaDeBits, "bit/s", 3).texto() + ".";
}

std::string textoDosErros(int comErro) {
    return comErro > 0 ? std::to_string(comErro) + " com erro." : "Nenhuma com erro.";
}

std::string textoSemResposta(int semResposta) {
    return std::to_string(semResposta) + " sem resposta: o módulo ou a central chamada não respondeu.";
}

std::string textoDoTempo(double segundos) { return nucleo::formatarComPrefixo(segundos, "s", 3).texto(); }

JanelaDaMensagem centrarMensagem(double duracao, double janelaAtual) {
    // A window under 1.2 times the message is widened to 1.5 times. For 10 ms in an 11 ms window
    // the width becomes 15 ms, from -2.5 to 12.5 ms; a 20 ms window is kept, from -5 to 15 ms.
    const double largura = janelaAtual < 1.2 * duracao ? 1.5 * duracao : janelaAtual;
    JanelaDaMensagem j;
    j.inicio = -(largura - duracao) / 2.0;
    j.fim = j.inicio + largura;
    return j;
}

}  // namespace tela
