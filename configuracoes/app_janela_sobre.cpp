/*
 * Gathers the program, system and acquisition data, turns them into lines and shows them in the
 * about window. The copy button uses the same lines that were drawn, so the copied text comes from
 * what the user saw.
 */
#include "nucleo/fabricante_do_programa.h"
#include "configuracoes/sobre.h"
#include "configuracoes/tela_sobre.h"
#include "plataforma/area_transferencia.h"
#include "plataforma/memoria_fisica.h"
#include "tela/app.h"

namespace tela {

void App::janelaSobre() {
    // Leaving early also avoids asking for the system version and memory in frames where the
    // window is closed.
    if (!janelaSobreAberta) return;
    EntradaDoSobre e;
    e.demonstracao = sinalSimulado;
    e.aquisicao = estadoAquisicao;
    e.pastaDoPrograma = opcoes.pastaDoPrograma;
    e.pastaDasCapturas = opcoes.pastaDeCapturas;
    e.sistema = versaoDoSistema();
    e.memoria = plataforma::memoriaFisicaTotal();
    const std::vector<LinhaDoSobre> linhas = linhasDoSobre(e);
    const PedidoDoSobre p = desenharJanelaSobre(linhas, janelaSobreAberta, fonteNegrito);
    // The success message appears only when the clipboard accepted the text.
    const auto copiar = [this](const std::string& texto, const char* feito) {
        if (plataforma::copiarTexto(texto)) mensagem(feito, false);
        else mensagem("Não foi possível copiar para a área de transferência", true);
    };
    if (p.copiarInformacoes) copiar(informacoesParaCopiar(linhas), "Informações copiadas: cole no e-mail ao pedir ajuda");
    if (p.copiarContato) copiar(std::string(nucleo::kContatoDoFabricante), "E-mail copiado");
    if (p.abrirPastaDoPrograma) abrirNoWindows = opcoes.pastaDoPrograma;
}

}  // namespace tela
