// Marcas: pôr uma marca agora ou no 0 ms da tela, o grupo "Marcas" e as linhas no gráfico.
#include <optional>
#include <string>

#include "tela/app.h"
#include "tela/marcas.h"
#include "tela/osciloscopio/marcas_na_tela.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

constexpr int kLinhaDasMarcas = 9;

}  // namespace

void App::adicionarMarca() {
    // Only a live signal that is running and being followed is marked at its newest sample. With a
    // file open, stopped or looking back, the mark goes to the 0 ms of the screen.
    const bool agora = !historicoDoArquivo && rodando && seguindo;
    const nucleo::Historico& h = historicoEmUso();
    std::vector<Marca>& lista = historicoDoArquivo ? marcasDoArquivo : marcas;
    std::optional<std::uint64_t> amostra;
    if (h.fim() > h.primeiro()) {
        if (agora) {
            // fim() is exclusive, so the newest sample is the one before it. The test above
            // ensures that there is one.
            amostra = h.fim() - 1;
        } else if (vistaPosicionada && h.trechoDe(amostraDaVista)) {
            // The view's sample may already have left the history, so it counts only if a stretch
            // still contains it.
            amostra = amostraDaVista;
        }
    }
    if (!amostra) {
        mensagem("Ainda não há sinal para marcar", true);
        return;
    }
    std::size_t indice = 0;
    std::string erro;
    // On success indice tells where the mark is in the list, and on failure erro holds the text
    // for the user and nothing is flagged as changed.
    if (!incluirMarca(lista, *amostra, indice, erro)) {
        mensagem(erro, true);
        return;
    }
    marcasAlteradas = true;
    gruposAbertos[grupoMarcas] = true;
    // Editing opens only for a mark placed on a still view. While following, the message asks for
    // the text to be written later.
    if (!agora) marcaParaEditar = static_cast<std::int32_t>(indice);
    mensagem("Marca " + std::to_string(numeroDaMarca(marcasAnteriores, indice)) +
                 (agora ? ". Escreva o texto depois, no grupo Marcas" : ""),
             false);
}

void App::painelMarcas() {
    std::vector<Marca>& lista = historicoDoArquivo ? marcasDoArquivo : marcas;
    const PedidoDasMarcas pedido =
        desenharPainelDeMarcas(lista, marcasAnteriores, marcaParaEditar, historicoDoArquivo != nullptr);
    if (pedido.editada) marcasAlteradas = true;
    if (pedido.mostrar) {
        seguindo = false;
        restaurarJanela();
        irParaAmostra(lista[*pedido.mostrar].amostra, false);
    }
    if (pedido.apagar) {
        // The mark is copied because the confirmation runs later, when the list may have changed
        // and a reference or index into it could point elsewhere.
        const Marca m = lista[*pedido.apagar];
        const std::string numero = std::to_string(numeroDaMarca(marcasAnteriores, *pedido.apagar));
        const std::string detalhe = "A marca" + (m.texto.empty() ? "" : " \"" + m.texto + "\"") + " será apagada.";
        const bool doArquivo = historicoDoArquivo != nullptr;
        const std::uint64_t trocas = trocasDaListaDeMarcas;
        pedirConfirmacao("Apagar a marca " + numero, detalhe, "Apagar a marca", [this, m, doArquivo, trocas] {
            // Does nothing if the list was replaced or a file was opened or closed while the
            // question was on screen: the same sample number could then belong to a different
            // mark.
            if (trocas != trocasDaListaDeMarcas || doArquivo != (historicoDoArquivo != nullptr)) return;
            // Erases by sample, since marks added or removed in the meantime shift the indexes.
            std::erase_if(historicoDoArquivo ? marcasDoArquivo : marcas,
                          [&m](const Marca& outra) { return outra.amostra == m.amostra; });
            marcasAlteradas = true;
        });
    }
    // Comes last because adding a mark can move the others, while the indexes in pedido refer to
    // the list as it was drawn.
    if (pedido.marcar) adicionarMarca();
}

void App::marcasNoGrafico(bool comTexto) {
    const nucleo::Historico& h = historicoEmUso();
    const nucleo::TrechoHist* trecho = vistaPosicionada ? h.trechoDe(amostraDaVista) : nullptr;
    if (!trecho) return;
    MarcasNoGrafico d;
    d.marcas = historicoDoArquivo ? &marcasDoArquivo : &marcas;
    d.anteriores = marcasAnteriores;
    d.amostraDaVista = amostraDaVista;
    // The limits and rate are those of the view's stretch, because positions relative to the view
    // are measured with a single rate.
    d.primeira = trecho->primeiro;
    d.fim = trecho->fim;
    d.taxa = trecho->taxa;
    d.linha = corRegua(kLinhaDasMarcas, false);
    d.falha = corDoGrafico(graficoVermelho);
    d.textoDoRotulo =
        corDoTextoDaMarca(pref_cor_regua_[kLinhaDasMarcas] >= 0, d.linha, corDoGrafico(graficoFundoMarca));
    d.fonte = fonte;
    desenharMarcasNoGrafico(d, comTexto);
}

}  // namespace tela
