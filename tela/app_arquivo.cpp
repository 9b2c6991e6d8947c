/*
 * Switches the screen between the live signal and a recording read from disk. A non-null
 * historicoDoArquivo means a file is open; meanwhile the live history is left in place and
 * perfilAoVivo keeps the live profile. Opening reads everything into locals before changing the
 * state, and closing puts the live profile back and repositions the view.
 */
#include <algorithm>

#include "nucleo/caminhos.h"
#include "nucleo/captura_historico.h"
#include "nucleo/ligacao_aquisicao.h"
#include "tela/app.h"
#include "tela/osciloscopio/auto_ajuste_ativo.h"

namespace tela {

void App::abrirCaptura(const std::filesystem::path& caminho) {
    // O nome aparece na tela e nos arquivos salvos a partir deste: tem de ser texto.
    std::string nome;
    if (!nucleo::caminhoEmUtf8(caminho.filename(), nome)) {
        mensagem("Não abriu: nome de arquivo fora do UTF-8: " + nucleo::caminhoParaMostrar(caminho.filename()), true);
        return;
    }
    // O histórico do arquivo antes de tudo, lido direto nele: sem memória nada muda.
    nucleo::Captura captura;
    std::unique_ptr<nucleo::Historico> novo;
    std::string erro;
    if (!nucleo::lerCapturaNoHistorico(caminho, captura, novo, erro)) {
        mensagem("Não abriu: " + erro, true);
        return;
    }

    salvarAnotacaoAberta();
    autoAjuste.reset();
    // When one file is opened over another, perfil already belongs to the first, so the live
    // profile saved earlier is kept.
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
    nomeDoArquivo = std::move(nome);
    caminhoDoArquivo = caminho;

    nucleo::Anotacao nota;
    std::string motivo;
    // A note that cannot be read gives only a warning; the recording stays open.
    if (!nucleo::lerAnotacao(caminho, nota, motivo)) mensagem("A nota do arquivo não pôde ser lida: " + motivo, true);
    linhasDoArquivo = nota.resultadoGuia.linhas;
    ciclosDoArquivo = nota.ciclos;
    carregarMarcas(nota, captura.taxa, captura.amostras);
    marcasAnteriores = 0;

    amostraDaVista = captura.disparo;
    vistaPosicionada = true;
    vistaNoDisparo = true;
    limparEstadoDoSinal();
}

void App::fecharArquivo() {
    if (!historicoDoArquivo) return;
    // The note is saved before its marks are cleared and the file's history is released.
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
    // Time zero is the trigger: a pre-trigger of 0.2 in a 0.1 s window runs from -0.02 s to 0.08
    // s.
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
    // The search goes back one window but not past the start of this stretch. The test avoids
    // unsigned wraparound: 100000 samples back from sample 60000 gives 0.
    const std::uint64_t de = std::max(g->primeiro, ultima > naJanela ? ultima - naJanela : 0);
    std::uint64_t achado = 0;
    if (disparador.ultimoAte(de, ultima, achado)) {
        amostraDaVista = achado;
        vistaNoDisparo = true;
    }
}

}  // namespace tela
