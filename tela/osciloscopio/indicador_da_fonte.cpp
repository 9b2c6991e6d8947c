#include "tela/osciloscopio/indicador_da_fonte.h"

#include "nucleo/opcoes_demo.h"
#include "tela/app.h"

namespace tela {

std::string encurtarTexto(const std::string& texto) {
    if (texto.size() <= 48) return texto;
    return texto.substr(0, 20) + "..." + texto.substr(texto.size() - 4);
}

IndicadorDaFonte indicadorDaFonte(const App& app) {
    using nucleo::SituacaoAquisicao;
    const nucleo::EstadoAquisicao& e = app.estadoAquisicao;
    IndicadorDaFonte r{"Iniciando a captura", corAviso};
    if (app.historicoDoArquivo) {
        r = {app.nomeDoArquivo, corDestaque};
    } else if (e.estado == SituacaoAquisicao::procurando) {
        r = {e.mensagem, corAviso};
    } else if (e.estado == SituacaoAquisicao::adquirindo) {
        if (app.sinalSimulado) r = {"Demonstração", corBom};
        else if (e.mensagem.empty()) r = {"6074BE conectado", corBom};
        else r = {"6074BE conectado (" + e.mensagem + ")", corBom};
    } else if (e.estado == SituacaoAquisicao::parado) {
        r = {"Parado", corTextoFraco};
    } else if (e.estado == SituacaoAquisicao::erro) {
        r = {e.mensagem, corRuim};
    }
    r.texto = encurtarTexto(r.texto);
    return r;
}

std::string rotuloDaSimulacao(const App& app) {
    const bool arquivo = app.historicoDoArquivo != nullptr;
    if (arquivo ? !app.arquivoSimulado : !app.sinalSimulado) return {};
    if (!arquivo && app.defeitoSurpresa) return "Simulação: defeito surpresa";
    if (!arquivo && app.simulacao.defeito != 0) {
        return std::string("Simulação: ") + nucleo::defeitoDemo(app.simulacao.defeito).nome;
    }
    return "Simulação: dados ilustrativos";
}

}  // namespace tela
