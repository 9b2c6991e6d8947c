// A resolução da diferença e o corpo do grupo "Diferença" com o seu zero.
#include <algorithm>
#include <cmath>

#include "analise/medidas/tela_painel_diferenca.h"
#include "analise/medidas/zero_da_diferenca.h"
#include "nucleo/formatacao.h"
#include "tela/app.h"

namespace tela {

namespace {

// O trecho do zero: ao vivo e seguindo, o último meio segundo; senão a janela na vista.
const nucleo::TrechoHist* trechoDoZero(const App& app, std::uint64_t& de, std::uint64_t& ate) {
    const nucleo::Historico& h = app.historicoEmUso();
    if (app.rodando && app.seguindo && app.historicoDoArquivo == nullptr && !h.trechos().empty()) {
        const nucleo::TrechoHist& t = h.trechos().back();
        // Half a second in samples: 500 at 1000 samples per second.
        const std::uint64_t meio = nucleo::amostrasEmSegundos(0.5, t.taxa);
        ate = t.fim;
        // The start is held inside both the segment and what the history still keeps. With an end
        // of 10300, half a second of 500 and a history starting at 10000, it is 10000 and not
        // 9800. The test on t.fim avoids unsigned wraparound in a segment near sample zero.
        de = std::max({t.primeiro, h.primeiro(), t.fim > meio ? t.fim - meio : 0});
        return &t;
    }
    if (!app.vistaPosicionada) return nullptr;
    const nucleo::TrechoHist* t = h.trechoDe(app.amostraDaVista);
    return t != nullptr && app.amostrasNaTela(de, ate) ? t : nullptr;
}

}  // namespace

// Takes the coarser step of the two channels, as gains of 0.04 and -0.08 give 0.08. The absolute
// value is needed because an inverted channel has a negative gain, and a channel out of range
// contributes zero.
double App::resolucaoDaDiferenca() const {
    const auto ganho = [&](int c) {
        if (c < 0 || c >= nucleo::kCanais) return 0.0;
        return std::fabs(perfil.canais[static_cast<std::size_t>(c)].escala().ganho);
    };
    return std::max(ganho(perfil.diferenca.a), ganho(perfil.diferenca.b));
}

void App::painelDiferenca() {
    const nucleo::DiferencaPerfil& d = perfil.diferenca;
    DadosDaDiferenca dados;
    dados.ligada = diferencaLigada();
    dados.arquivo = historicoDoArquivo != nullptr;
    dados.entreReguas = reguasDeTempo && medirEntreReguas;
    const auto fora = [&](int c) {
        const auto i = static_cast<std::size_t>(c);
        // The range test comes first, so the arrays are not indexed with an invalid channel.
        return c >= 0 && c < nucleo::kCanais && resultado.medido[i] && resultado.canais[i].saturado;
    };
    dados.foraDaEscala = fora(d.a) || fora(d.b);
    const nucleo::TrechoHist* t = vistaPosicionada ? historicoEmUso().trechoDe(amostraDaVista) : nullptr;
    // The stored zero holds only while its key matches the one built from the profile and the
    // settings of the segment in view, or the current acquisition settings when there is no such
    // segment. An empty key means that no zero was taken.
    dados.zeroValido = !d.zerada_em.empty() &&
                       d.zerada_em == nucleo::chaveZeroDiferenca(perfil, t ? t->ajustes : perfil.ajustesAquisicao(rodando));
    dados.resolucao = resolucaoDaDiferenca();
    dados.medidas = resultado.diferenca;
    switch (desenharPainelDiferenca(dados, &perfil, fonteNegrito)) {
        case PedidoDaDiferenca::nenhum: break;
        case PedidoDaDiferenca::alternar: alternarDiferenca(); break;
        case PedidoDaDiferenca::ligarCanais:
            perfil.canais[static_cast<std::size_t>(d.a)].ligado = true;
            perfil.canais[static_cast<std::size_t>(d.b)].ligado = true;
            break;
        case PedidoDaDiferenca::zerar: zerarDiferenca(); break;
        // Nothing is erased here: key and correction are cleared together in the callback given to
        // the confirmation.
        case PedidoDaDiferenca::tirarZero:
            pedirConfirmacao("Tirar o zero da diferença",
                             "A correção medida ao zerar (" + nucleo::formatarNumero(d.correcao_v, 2) +
                                 " V) será apagada. Para ter de novo, zere outra vez com as duas pontas no mesmo ponto.",
                             "Tirar o zero", [this] {
                                 perfil.diferenca.zerada_em.clear();
                                 perfil.diferenca.correcao_v = 0.0;
                             });
            break;
    }
}

// Measures the correction over a stretch of both channels and stores it with the key that says
// under which settings it holds.
void App::zerarDiferenca() {
    std::uint64_t de = 0;
    std::uint64_t ate = 0;
    const nucleo::TrechoHist* t = trechoDoZero(*this, de, ate);
    const nucleo::ParDiferenca par(perfil);
    const auto valido = [](int c) { return c >= 0 && c < nucleo::kCanais; };
    // Covers a missing segment, an empty interval and a pair with an invalid channel, before the
    // channels are used to copy samples.
    if (t == nullptr || ate <= de || !valido(par.a) || !valido(par.b)) {
        mensagem("Não há sinal para zerar", true);
        return;
    }
    // The cap keeps the beginning of the interval. Both channels are then copied over the same
    // range, so equal indexes are the same instant.
    ate = std::min(ate, de + kAmostrasDoZero);
    std::vector<std::uint8_t> a;
    std::vector<std::uint8_t> b;
    historicoEmUso().copiarCanal(par.a, de, ate, a);
    historicoEmUso().copiarCanal(par.b, de, ate, b);
    const ZeroDaDiferenca z = zerarDiferencaNoTrecho(perfil, t->ajustes, a, b);
    // On failure the previous zero stays untouched and only the message is shown.
    if (z.zerou) {
        perfil.diferenca.correcao_v = z.correcao;
        perfil.diferenca.zerada_em = z.chave;
    }
    mensagem(z.mensagem, !z.zerou);
}

}  // namespace tela
