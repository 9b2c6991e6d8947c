#include <algorithm>
#include <new>

#include "nucleo/caminhos.h"
#include "nucleo/ligacao_aquisicao.h"
#include "tela/app.h"
#include "tela/gravacao/bits_do_historico.h"
#include "tela/osciloscopio/auto_ajuste_ativo.h"

namespace tela {

void App::abrirCaptura(const std::filesystem::path& caminho) {
    nucleo::Captura captura;
    std::string erro;
    if (!nucleo::lerCaptura(caminho, captura, erro)) {
        mensagem("Não abriu: " + erro, true);
        return;
    }
    // O histórico do arquivo antes de tudo: sem memória para ele nada muda.
    std::unique_ptr<nucleo::Historico> novo;
    try {
        novo = std::make_unique<nucleo::Historico>(bitsParaAmostras(captura.amostras));
    } catch (const std::bad_alloc&) {
        mensagem("Não abriu: memória insuficiente", true);
        return;
    }

    salvarAnotacaoAberta();
    autoAjuste.reset();
    if (!historicoDoArquivo) perfilAoVivo = perfil;
    aguardandoDisparoUnico = false;
    rodando = false;
    if (ligacao) ligacao->enviarAjustes(montarPedidoAquisicao(perfilAoVivo, false));
    gravacaoAberta.reset();
    marcaDestacada = -1;

    historicoDoArquivo = std::move(novo);
    disparadorDoArquivo = nucleo::Disparador{};
    perfil = captura.perfil;
    arquivoSimulado = captura.simulado;
    nomeDoArquivo = nucleo::caminhoParaUtf8(caminho.filename());
    caminhoDoArquivo = caminho;

    const nucleo::Anotacao nota = nucleo::lerAnotacao(caminho);
    linhasDoArquivo = nota.resultadoGuia.linhas;
    carregarMarcas(nota, captura.taxa, captura.amostras);
    marcasAnteriores = 0;

    historicoDoArquivo->novoTrecho(captura.taxa, captura.instante, 5, perfil.ajustesAquisicao(false));
    std::array<const std::uint8_t*, nucleo::Historico::canais> codigos{};
    for (std::size_t c = 0; c < codigos.size(); ++c) {
        if (!captura.dados[c].empty()) codigos[c] = captura.dados[c].data();
    }
    historicoDoArquivo->acrescentar(codigos, captura.amostras);

    amostraDaVista = captura.disparo;
    vistaPosicionada = true;
    vistaNoDisparo = true;
    limparEstadoDoSinal();
}

void App::fecharArquivo() {
    if (!historicoDoArquivo) return;
    salvarAnotacaoAberta();
    marcasDoArquivo.clear();
    marcasPorSalvar = false;
    ++trocasDaListaDeMarcas;
    marcasAnteriores = 0;
    gravacaoAberta.reset();
    marcaDestacada = -1;
    historicoDoArquivo.reset();
    perfil = perfilAoVivo;

    ajustesDaTela.limpar(true);
    vistaPosicionada = false;
    resultado = Resultado{};
    limparDerivadosDoSinal();

    seguindo = true;
    inicioDaJanela = -perfil.pre_disparo * perfil.janela_s;
    fimDaJanela = inicioDaJanela + perfil.janela_s;

    const nucleo::Historico& h = *historico;
    if (rodando || h.trechos().empty() || h.primeiro() >= h.fim()) return;
    const std::uint64_t ultima = h.fim() - 1;
    amostraDaVista = ultima;
    vistaPosicionada = true;
    vistaNoDisparo = false;
    const nucleo::TrechoHist* g = h.trechoDe(ultima);
    if (!g) return;
    const double janela = std::max(fimDaJanela - inicioDaJanela, perfil.janela_s);
    const auto naJanela = static_cast<std::uint64_t>(janela * g->taxa);
    const std::uint64_t de = std::max(g->primeiro, ultima > naJanela ? ultima - naJanela : 0);
    std::uint64_t achado = 0;
    if (disparador.ultimoAte(de, ultima, achado)) {
        amostraDaVista = achado;
        vistaNoDisparo = true;
    }
}

}  // namespace tela
