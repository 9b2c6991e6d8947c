// A avaliação de um trecho do histórico em uso para o teste guiado escolhido: o corte aqui, a
// cópia em pedaços a cada quadro e a avaliação numa tarefa de fundo.
#include "guia/avaliar_guia.h"
#include "guia/trecho_do_guia.h"
#include "tela/app.h"

namespace tela {

void App::avaliarTrecho(std::uint64_t primeira, std::uint64_t fim) {
    const std::vector<nucleo::Guia>& catalogo = nucleo::catalogoDeGuias();
    if (sessaoGuia.guia < 0 || static_cast<std::size_t>(sessaoGuia.guia) >= catalogo.size()) return;
    const nucleo::Guia& guia = catalogo[static_cast<std::size_t>(sessaoGuia.guia)];
    const nucleo::Historico& h = historicoDoArquivo ? *historicoDoArquivo : *historico;
    const nucleo::RecorteDoGuia r = nucleo::recortarTrecho(h, primeira, fim);
    if (!r.achou) {
        mensagem("Não há sinal gravado para avaliar", true);
        return;
    }
    const nucleo::TrechoHist& trecho = h.trechos()[r.trecho];
    const nucleo::MapaCanais mapa = mapaDoGuia();
    nucleo::EntradaGuia entrada;
    entrada.taxa = r.taxa;
    entrada.interrompida = r.interrompida;
    entrada.carro = guia.variante == nucleo::varianteCarro;
    entrada.motor = motorDoGuia();
    for (std::size_t c = 0; c < entrada.escalas.size(); ++c) entrada.escalas[c] = escalaDoCanal(trecho, mapa[c]);
    entrada.tempos = historicoDoArquivo ? nucleo::temposDosCiclos(ciclosDoArquivo, h.trechos().front().primeiro, r)
                                        : nucleo::temposDasMarcas(sessaoGuia.marcasDeTempo, r);

    SessaoGuia& s = sessaoGuia;
    s.tempos = r.interrompida ? std::vector<double>{} : entrada.tempos;
    s.primeira = r.primeira;
    s.ultima = r.fim;
    s.taxa = r.taxa;
    s.etapa = 3;
    s.resultadoPronto = false;
    s.simulado = historicoDoArquivo ? arquivoSimulado : sinalSimulado;
    s.doArquivo = historicoDoArquivo != nullptr;
    s.opcoesDemo = nucleo::lerOpcoesDemo(trecho.ajustes.opcoesDemo);
    nucleo::comecarCopiaDoGuia(copiaDoGuia, h, r, mapa, std::move(entrada), guia.tipo);
    continuarAvaliacao();
}

void App::continuarAvaliacao() {
    if (!copiaDoGuia.ativa) return;
    const nucleo::PassoDaCopia p =
        nucleo::continuarCopiaDoGuia(copiaDoGuia, historicoDoArquivo ? historicoDoArquivo.get() : historico.get());
    if (p == nucleo::PassoDaCopia::perdida) {
        mensagem("O sinal do teste mudou antes de ser copiado: avalie de novo", true);
        // Sem o que avaliar, o resultado não viria: de volta à etapa de onde se pede de novo.
        if (sessaoGuia.etapa == 3 && !sessaoGuia.resultadoPronto) sessaoGuia.etapa = sessaoGuia.doArquivo ? 0 : 2;
    }
    if (p != nucleo::PassoDaCopia::acabou) return;
    tarefaGuia.substituir([entrada = std::move(copiaDoGuia.entrada), tipo = copiaDoGuia.tipo] {
        return nucleo::avaliarGuia(tipo, entrada);
    });
}

}  // namespace tela
