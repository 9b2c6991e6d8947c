// Os popups "Mais" e "Salvar" da barra de cima, o submenu "Veículo simulado" e o
// formulário do perfil novo no fim do menu de perfis.
#include <random>

#include <imgui.h>

#include "plataforma/relogio.h"
#include "tela/app.h"
#include "tela/osciloscopio/canais_na_tela.h"
#include "tela/osciloscopio/escolhas_dos_menus.h"
#include "tela/osciloscopio/menus_da_barra.h"

namespace tela {

void App::menuMais() {
    const VistaDoSinal vista = vistaDoSinal();
    CanaisNaTela canais{perfil, ajustesDaTela, vista};
    DadosDoMenuMais d;
    d.arquivoAberto = historicoDoArquivo != nullptr;
    d.canaisLigados = perfil.canaisLigados();
    // canalMostrado counts as 0 or 1, so the sum is the number of channels shown.
    for (int c = 0; c < nucleo::kCanais; ++c) d.canaisMostrados += canalMostrado(canais, c);
    d.passoEmVigor = perfil.ajustesAquisicao(true).baseTempo;
    d.capacidade = historico->capacidade();
    d.taxaNaTela = vista.trecho ? vista.trecho->taxa : 0.0;
    d.quedas = estadoAquisicao.quedas;
    d.perdas = estadoAquisicao.perdas;
    d.eventos = &eventosRecentes;
    d.demonstracao = sinalSimulado;
    d.comAtalhos = false;  // a janela dos atalhos ainda não existe
    // The menu changes these fields directly through the pointers. Other choices come back as a
    // request, handled once in the switch below.
    const CamposDoMenuMais campos{&menu_telas, &canaisSobrepostos, &canaisLadoALado, &mostrarPaineis, &perfil.time_div};
    switch (desenharMenuMais(d, campos, [this] { menuDemo(); })) {
        case PedidoDoMenuMais::nenhum:
        case PedidoDoMenuMais::atalhos: break;
        case PedidoDoMenuMais::alinharZeros: alinharZeros(-1); break;
        case PedidoDoMenuMais::telaCheia: pedidos.trocarTelaCheia = true; break;
        case PedidoDoMenuMais::manual: pedidos.abrirManual = true; break;
        case PedidoDoMenuMais::dicas:
            janelaDicaAberta = true;
            perfilDaDica.clear();
            break;
        case PedidoDoMenuMais::atualizacoes: procurarAtualizacoes(true); break;
        case PedidoDoMenuMais::novidades:
            janelaNovidadesAberta = true;
            boasVindas = false;
            novidadesDesde.clear();
            break;
        case PedidoDoMenuMais::sobre: janelaSobreAberta = true; break;
        case PedidoDoMenuMais::minimizar: pedidos.minimizar = true; break;
        case PedidoDoMenuMais::sair: pedidos.sair = true; break;
    }
}

void App::menuSalvar() {
    const nucleo::Veiculo* destino = veiculoDaPasta(pastaParaSalvar());
    DadosDoMenuSalvar d;
    d.arquivoAberto = historicoDoArquivo != nullptr;
    d.reguasDeTempo = reguasDeTempo;
    // The cut is not offered while an earlier one is still pending.
    d.comRecorte = !tarefaRecorte.pendente();
    // Without a destination vehicle the name is null. Otherwise it points into the vehicle itself,
    // so d is good only for this call.
    d.veiculo = destino ? &destino->nome : nullptr;
    switch (desenharMenuSalvar(d)) {
        case PedidoDoMenuSalvar::nenhum: break;
        case PedidoDoMenuSalvar::recortar: recorte.abrir = true; break;
        // Of the three calls to salvarJanela, only the spreadsheet sets the first flag and only
        // the whole stretch sets the second.
        case PedidoDoMenuSalvar::captura: salvarJanela(false, false); break;
        case PedidoDoMenuSalvar::referencia: salvarTelaComoReferencia(); break;
        case PedidoDoMenuSalvar::trechoInteiro: salvarJanela(false, true); break;
        case PedidoDoMenuSalvar::planilha: salvarJanela(true, false); break;
        case PedidoDoMenuSalvar::imagem:
            // Only the name of the new image is stored here, built from the current wall-clock
            // time.
            capturaDeTelaPedida = nomeDeArquivoNovo(".png", plataforma::instanteParede());
            break;
    }
}

void App::menuDemo() {
    using Tipo = PedidoDoMenuDemo::Tipo;
    const PedidoDoMenuDemo p = desenharMenuDemo(simulacao, defeitoSurpresa, historicoDoArquivo != nullptr);
    if (p.tipo == Tipo::surpresa) {
        nucleo::OpcoesDemo o = simulacao;
        std::random_device sistema;
        // The draw receives the current defect and starts from a copy of the options, so the rest
        // of the simulation is kept. The message does not say which defect came out.
        o.defeito = sortearOutroDefeito(o.defeito, [&sistema] { return sistema(); });
        escolherSimulacao(o, true);
        mensagem("Defeito sorteado. Use os testes para descobrir. Pode não haver nenhum", false);
    } else if (p.tipo == Tipo::resposta) {
        // The surprise ends when the answer is shown, so the defect stops being treated as hidden.
        defeitoSurpresa = false;
        mensagem(std::string("Resposta: ") + nucleo::defeitoDemo(simulacao.defeito).nome, false);
    } else if (p.tipo == Tipo::defeito) {
        escolherSimulacao(opcoesDoDefeito(p.defeito, simulacao.bobinaLogica), false);
    } else if (p.tipo == Tipo::bobina) {
        // Flips only the coil type. The defect and the surprise state are passed on unchanged, so
        // an unsolved draw stays a surprise, unlike a defect picked by hand just above.
        escolherSimulacao(opcoesDoDefeito(simulacao.defeito, !simulacao.bobinaLogica), defeitoSurpresa);
    }
}

void App::popupNovoPerfil() {
    const bool pode = podeSalvarPerfilNovo(nomeDoNovoPerfil, perfisProntos, historicoDoArquivo != nullptr);
    if (!desenharPerfilNovo(&nomeDoNovoPerfil, pode)) return;
    // Copied because the text field is cleared before the final message uses the name.
    const std::string nome = nomeDoNovoPerfil;
    // The profile in use takes the new name and is what gets stored, with its current adjustments.
    // It enters the user's list before the configuration is saved, so the saved data can include
    // it.
    perfil.nome = nome;
    guardarPerfilDoUsuario(perfisDoUsuario, perfil);
    nomeDoNovoPerfil.clear();
    if (opcoes.persistir) salvarConfiguracao();
    mensagem("Perfil salvo: " + nome, false);
    ImGui::CloseCurrentPopup();
}

}  // namespace tela
