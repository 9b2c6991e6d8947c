/*
 * Turns the signal view and the acquisition state into the short source text with its colour, and
 * into the simulation label. An open file outranks the live state in both, so what is shown
 * describes the data on screen.
 */
#include "tela/osciloscopio/indicador_da_fonte.h"

#include "nucleo/ajustes_aquisicao.h"
#include "nucleo/opcoes_demo.h"
#include "nucleo/texto.h"
#include "tela/vista_do_sinal.h"

namespace tela {

std::string encurtarTexto(const std::string& texto) {
    // Lengths are in bytes, so accented UTF-8 letters count more than once. Longer texts keep up
    // to 20 bytes of the start and at least the last 4.
    if (texto.size() <= 48) return texto;
    // Os dois cortes recuam até o começo de um caractere: nenhum sai partido ao meio.
    return texto.substr(0, nucleo::inicioDoCaractere(texto, 20)) + "..." +
           texto.substr(nucleo::inicioDoCaractere(texto, texto.size() - 4));
}

IndicadorDaFonte indicadorDaFonte(const VistaDoSinal& vista, const nucleo::EstadoAquisicao& e) {
    using nucleo::SituacaoAquisicao;
    // This initial value remains for a state that none of the branches below handles.
    IndicadorDaFonte r{"Iniciando a captura", corAviso};
    if (vista.arquivo) {
        r = {*vista.nomeDoArquivo, corDestaque};
    } else if (e.estado == SituacaoAquisicao::procurando) {
        r = {e.mensagem, corAviso};
    } else if (e.estado == SituacaoAquisicao::adquirindo) {
        if (vista.demonstracao) r = {"Demonstração", corBom};
        else if (e.mensagem.empty()) r = {"6074BE conectado", corBom};
        else r = {"6074BE conectado (" + e.mensagem + ")", corBom};
    } else if (e.estado == SituacaoAquisicao::parado) {
        r = {"Parado", corTextoFraco};
    } else if (e.estado == SituacaoAquisicao::erro) {
        r = {e.mensagem, corRuim};
    }
    // Shortening comes last so that it covers file names and acquisition messages alike.
    r.texto = encurtarTexto(r.texto);
    return r;
}

std::string rotuloDaSimulacao(const VistaDoSinal& vista) {
    if (!vista.simulado) return {};
    // Tested before the defect number, so a surprise defect is announced without giving away its
    // name.
    if (!vista.arquivo && vista.defeitoSurpresa) return "Simulação: defeito surpresa";
    if (!vista.arquivo && vista.simulacao->defeito != 0) {
        return std::string("Simulação: ") + nucleo::defeitoDemo(vista.simulacao->defeito).nome;
    }
    return "Simulação: dados ilustrativos";
}

}  // namespace tela
