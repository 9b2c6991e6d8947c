#include <algorithm>

#include "tela/app.h"
#include "tela/disparo_do_perfil.h"
#include "tela/gravacao/textos_gravacao.h"
#include "tela/nome_e_data.h"
#include "veiculos/anotacao.h"

namespace tela {

namespace {

bool pontasMudaram(const nucleo::Perfil& a, const nucleo::Perfil& b) {
    for (std::size_t c = 0; c < a.canais.size(); ++c) {
        if (a.canais[c].ponta != b.canais[c].ponta || a.canais[c].inverter != b.canais[c].inverter) return true;
    }
    return false;
}

}  // namespace

bool App::gravandoEmDisco() const { return gravador && !gravador->parado(); }

void App::pararGravacao(const std::string& motivo) {
    if (!gravandoEmDisco()) return;
    gravador->parar();
    motivoDaParada = motivo;
}

void App::passoGravacao() {
    if (gravandoEmDisco()) {
        if (historicoDoArquivo) {
            pararGravacao("um arquivo foi aberto");
        } else if (!rodando) {
            pararGravacao("a captura parou");
        } else if (perfil.nome != perfilDaGravacao.nome) {
            pararGravacao("o perfil mudou");
        } else if (pontasMudaram(perfil, perfilDaGravacao)) {
            pararGravacao("a ponta ou a inversão de um canal mudou");
        } else if (const EstadoGravacao e = gravador->estado(); !e.erro.empty()) {
            pararGravacao(e.erro);
        }
    }
    if (tarefaCarga.pronta()) instalarCarga();
    if (!gravador) return;
    const EstadoGravacao e = gravador->estado();
    if (!e.terminou || mensagemFinalDada) return;
    mensagemFinalDada = true;
    if (!e.erro.empty()) {
        mensagem("A gravação PAROU: " + e.erro + ". " +
                     (e.partes > 0 ? "O que já estava no disco ficou salvo: " + textoEmDisco(e.bytes)
                                   : std::string("Nada foi salvo")),
                 true);
    } else if (e.partes > 0) {
        std::string texto = "Gravação salva: " + textoDuracao(e.segundos) + ", " + textoEmDisco(e.bytes);
        if (!motivoDaParada.empty()) texto += ". Parou porque " + motivoDaParada;
        mensagem(texto, false);
    } else {
        mensagem("A gravação não recebeu sinal. Nada foi salvo", true);
    }
}

void App::salvarMarcasDaGravacaoEmCurso() {
    if (!marcasDaGravacaoAlteradas || !gravador) return;
    marcasDaGravacaoAlteradas = false;
    const std::filesystem::path nota = gravador->pasta() / "gravacao";
    nucleo::Anotacao anotacao = nucleo::lerAnotacao(nota);
    anotacao.marcas.clear();
    for (const MarcaDaGravacao& m : marcasDaGravacao) anotacao.marcas.push_back({m.tempo, m.texto});
    std::stable_sort(anotacao.marcas.begin(), anotacao.marcas.end(),
                     [](const nucleo::MarcaAnotacao& a, const nucleo::MarcaAnotacao& b) { return a.tempo < b.tempo; });
    std::string erro;
    if (!nucleo::salvarAnotacao(nota, anotacao, erro)) mensagem("As marcas da gravação NÃO foram salvas: " + erro, true);
}

void App::abrirGravacao(const std::filesystem::path& pasta) {
    if (gravandoEmDisco()) {
        mensagem("Pare a gravação antes de abrir outra", true);
        return;
    }
    if (tarefaCarga.pendente()) {
        mensagem("Espere terminar de carregar", true);
        return;
    }
    if (gravador && gravador->pasta() == pasta) {
        if (!gravador->estado().terminou) {
            mensagem("A gravação ainda está indo para o disco", true);
            return;
        }
        salvarMarcasDaGravacaoEmCurso();
        gravador.reset();
    }
    auto indice = std::make_unique<IndiceGravacao>();
    std::string erro;
    if (!indice->abrir(pasta, erro)) {
        mensagem("Não abriu: " + erro, true);
        return;
    }
    if (indice->deFora > 0) {
        mensagem(std::to_string(indice->deFora) + " parte(s) não puderam ser lidas e ficaram de fora", true);
    }
    indiceEmCarga = std::move(indice);
    carregarParte(0.0);
}

void App::carregarParte(double tempo) {
    if (tarefaCarga.pendente()) return;
    const IndiceGravacao* indice = indiceEmCarga ? indiceEmCarga.get() : gravacaoAberta.get();
    if (!indice) return;
    tempoPedido = tempo;
    const bool primeira = indiceEmCarga != nullptr;
    tarefaCarga.iniciar([indice = *indice, tempo, orcamento = opcoes.cargaMaxima, emVigor = disparoAtual(), primeira] {
        CargaGravacao carga;
        carga.janela = carregarPartes(indice, tempo, orcamento);
        if (carga.janela.historico) {
            const nucleo::Disparo d = primeira ? disparoDoPerfil(carga.janela.perfil) : emVigor;
            carga.disparador.atualizar(*carga.janela.historico, d, 0);
        }
        return carga;
    });
}

void App::instalarCarga() {
    nucleo::Colheita<CargaGravacao> colhida = tarefaCarga.colher();
    CargaGravacao carga = std::move(colhida.valor);
    if (!colhida.falha.empty()) carga.janela.erro = colhida.falha;
    if (!carga.janela.historico) {
        indiceEmCarga.reset();
        mensagem("Não abriu a gravação: " + carga.janela.erro, true);
        return;
    }
    const bool primeira = indiceEmCarga != nullptr;
    if (primeira) {
        pararParaGravacaoAberta();
    } else if (!gravacaoAberta) {
        return;
    } else {
        salvarAnotacaoAberta();
    }
    historicoDoArquivo = std::move(carga.janela.historico);
    disparadorDoArquivo = std::move(carga.disparador);
    janelaGravacao = std::move(carga.janela);
    if (primeira) {
        gravacaoAberta = std::move(indiceEmCarga);
        const nucleo::Captura& inicio = gravacaoAberta->partes.front().cabecalho;
        perfil = janelaGravacao.perfil;
        arquivoSimulado = inicio.simulado;
        caminhoDoArquivo = gravacaoAberta->pasta / "gravacao";
        nomeDoArquivo = "Gravação de " + formatarDataHora(inicio.instante, "%d/%m/%Y %H:%M");
        linhasDoArquivo.clear();
        marcasDaGravacaoAberta = nucleo::lerAnotacao(caminhoDoArquivo).marcas;
    }
    marcasDoTrechoCarregado();
    limparEstadoDoSinal();

    std::uint64_t amostra = historicoDoArquivo->fim() > 0 ? historicoDoArquivo->fim() - 1 : 0;
    if (!janelaGravacao.amostraDoTempo(tempoPedido, amostra)) {
        for (const SegmentoDeTempo& s : janelaGravacao.segmentos) {
            if (s.t0 >= tempoPedido) {
                amostra = s.inicio;
                break;
            }
        }
    }
    if (primeira) {
        std::uint64_t disparo = 0;
        if (disparadorDoArquivo.primeiroEntre(amostra, historicoDoArquivo->fim(), disparo)) amostra = disparo;
    }
    irParaAmostra(amostra, primeira);
}

void App::marcasDoTrechoCarregado() {
    marcasDoArquivo.clear();
    for (const nucleo::MarcaAnotacao& m : marcasDaGravacaoAberta) {
        std::uint64_t amostra = 0;
        if (janelaGravacao.amostraDoTempo(m.tempo, amostra)) marcasDoArquivo.push_back({amostra, m.texto});
    }
}

void App::salvarMarcasDaGravacao() {
    std::uint64_t amostra = 0;
    std::erase_if(marcasDaGravacaoAberta,
                  [&](const nucleo::MarcaAnotacao& m) { return janelaGravacao.amostraDoTempo(m.tempo, amostra); });
    for (const Marca& m : marcasDoArquivo) {
        marcasDaGravacaoAberta.push_back({janelaGravacao.tempoDaAmostra(m.amostra), m.texto});
    }
    std::stable_sort(marcasDaGravacaoAberta.begin(), marcasDaGravacaoAberta.end(),
                     [](const nucleo::MarcaAnotacao& a, const nucleo::MarcaAnotacao& b) { return a.tempo < b.tempo; });
    nucleo::Anotacao nota = nucleo::lerAnotacao(caminhoDoArquivo);
    nota.marcas = marcasDaGravacaoAberta;
    std::string erro;
    if (!nucleo::salvarAnotacao(caminhoDoArquivo, nota, erro)) mensagem("As marcas NÃO foram salvas: " + erro, true);
}

}  // namespace tela
