// A referência na tela do osciloscópio: a medida a cada 0,25 s em segundo plano, a curva
// cinza, o diálogo de salvar, o popup das salvas e o corpo do grupo "Sinal de Referência".
#include "plataforma/relogio.h"
#include "tela/app.h"
#include "tela/gravacao/desenho_da_referencia.h"
#include "tela/gravacao/dialogo_da_referencia.h"
#include "tela/gravacao/painel_da_referencia.h"
#include "tela/gravacao/referencia.h"

namespace tela {

namespace {

constexpr double kIntervaloDaMedida = 0.25;

}  // namespace

// Collects the finished measurement, then decides whether another is due. At most one task is in
// flight, and while it runs the last result remains on screen.
void App::medirReferencia() {
    if (tarefaReferencia.pendente()) {
        if (!tarefaReferencia.pronta()) return;
        nucleo::Colheita<Resultado> colhida = tarefaReferencia.colher(geracaoReferencia);
        // The generation given at the start is compared on collection; if the reference was
        // changed in the meantime, the result belongs to the old one and is dropped.
        if (colhida.valeu) resultadoReferencia = std::move(colhida.valor);
    }
    if (!referencia || !referencia->mostrar) {
        // A hidden or absent reference shows no numbers, so the last result is erased instead of
        // being left to age.
        resultadoReferencia = Resultado{};
        return;
    }
    const double t = plataforma::segundosMonotonicos();
    if (t - ultimaMedidaDaReferencia < kIntervaloDaMedida) return;
    ultimaMedidaDaReferencia = t;
    const bool entreReguas = reguasDeTempo && medirEntreReguas;
    std::array<bool, 4> ligados{};
    for (std::size_t k = 0; k < ligados.size(); ++k) ligados[k] = perfil.canais[k].ligado;
    // The window to measure is the one between the time rulers when they are on and chosen for
    // measuring, or else the visible window.
    Referencia::Medida medida = referencia->paraMedir(ligados, entreReguas ? reguaT1 : inicioDaJanela,
                                                      entreReguas ? reguaT2 : fimDaJanela);
    // The task takes the prepared measurement and not the App, so it does not touch members that
    // the interface is changing.
    tarefaReferencia.iniciar([medida = std::move(medida)] { return tela::medirReferencia(medida); },
                             geracaoReferencia);
}

// Nothing is drawn when there is no reference or when trechoDaReferencia finds no part of this
// channel in the window.
void App::ondaReferencia(int canal, bool sobreposto, float largura) {
    TrechoDaReferencia t;
    if (!referencia || !trechoDaReferencia(*referencia, canal, escalaDaFaixa(vistaDoSinal(), ajustesDaTela, canal,
                                                                             sobreposto),
                                           inicioDaJanela, fimDaJanela, largura, t)) {
        return;
    }
    // The decimated points go into t.x and t.y and are not kept beyond this call; estadoDoGrafico
    // has its own buffers for drawing.
    decimarOnda(*referencia->historico, t.canal, t.de, t.ate, t.amostrasPorPixel, t.x, t.y);
    desenharOndaReferencia(canal, sobreposto, estadoDoGrafico.pontosX, estadoDoGrafico.pontosY);
}

// The dialog is open for as long as capturaASalvar holds something.
void App::janelaReferencia() {
    // While an image of the screen is pending or its own dialog is open, this one waits, so that
    // it neither appears in the picture nor competes for the user.
    if (!capturaASalvar || capturaParaImagemPendente || capturarTelaParaImagem || imagemNova.aberto) return;
    const bool simulado = capturaASalvar->simulado;
    const auto existe = [this, simulado](const std::string& nome) { return existeReferencia(nome, simulado); };
    const RespostaDoDialogo resposta = desenharDialogoDaReferencia(&nomeDaReferencia, simulado, existe);
    if (resposta == RespostaDoDialogo::cancelar) {
        salvarReferenciaDaTela = false;
        capturaASalvar.reset();
        return;
    }
    if (resposta != RespostaDoDialogo::salvar) return;
    // Moving the capture out closes the dialog while a confirmation is awaited. If the user
    // declines, the capture is released along with the action.
    std::shared_ptr<const nucleo::Captura> captura = std::move(capturaASalvar);
    // The name and the flag are copied too, since both members can change before the confirmation
    // is answered.
    auto salvar = [this, captura, nome = nomeDaReferencia, daTela = salvarReferenciaDaTela] {
        // The capture is put back just for gravarReferencia, which takes its input from these
        // members, and is released right after, so the dialog does not return.
        capturaASalvar = captura;
        nomeDaReferencia = nome;
        salvarReferenciaDaTela = daTela;
        gravarReferencia();
        capturaASalvar.reset();
        gruposAbertos[grupoReferencia] = true;
    };
    // Salvar a provisória da tela só lhe dá um arquivo; uma tela nova troca a referência.
    if (salvarReferenciaDaTela) salvar();
    else confirmarDescarteDaReferencia("Trocar a referência", "Salvar e trocar", std::move(salvar));
}

void App::menuReferencias() {
    std::filesystem::path escolhida;
    bool procurar = false;
    desenharMenuReferencias(referenciasSalvas, [this] { listarReferencias(); }, escolhida, procurar);
    // The choice of a file is left as a request, to be served outside this drawing.
    if (procurar) pedidos.escolherReferencia = true;
    if (!escolhida.empty()) abrirReferencia(escolhida);
}

void App::painelReferencia() {
    SituacaoDoPainelReferencia s;
    // A reference that still carries its capture is one that has not been saved to a file.
    s.provisoria = referencia && capturaDaReferencia;
    // Offered when the live signal is acquired with settings other than those of the reference; an
    // open file cannot be acquired again.
    s.usarAjustes = referencia && !historicoDoArquivo && !perfil.mesmaAquisicao(referencia->perfil);
    s.voltarAjustes = usandoAjustesDaReferencia && !historicoDoArquivo;
    s.temMascara = mascara != nullptr;
    s.janela = fimDaJanela - inicioDaJanela;
    // The request is held until the menu and the mask panel have been drawn, so a change of
    // reference does not happen in the middle of the panel that shows it.
    const PedidoDaReferencia pedido = desenharPainelReferencia(referencia.get(), perfil, s);
    menuReferencias();
    painelMascara();
    switch (pedido) {
        case PedidoDaReferencia::nenhum: break;
        case PedidoDaReferencia::salvarTela:
            pedirEscolha(
                "Salvar esta tela",
                "O sinal e os ajustes da tela serão salvos como sinal de referência. Quer guardar a mesma tela também "
                "nas imagens do perfil " +
                    perfil.nome + "?",
                "Sim, as duas", "Só a referência",
                [this] {
                    salvarTelaComoReferencia();
                    // The image is requested just if the cut worked. The save dialog then waits
                    // for the image, as janelaReferencia checks.
                    if (capturaASalvar) pedirImagemDaTela(perfil.nome, false);
                },
                [this] { salvarTelaComoReferencia(); });
            break;
        case PedidoDaReferencia::tirar:
            confirmarDescarteDaReferencia("Tirar a referência", "Tirar", [this] { tirarReferencia(); });
            break;
        case PedidoDaReferencia::salvarProvisoria:
            // The capture is shared with the reference on screen, not taken from it, so cancelling
            // the dialog leaves the reference provisional and intact.
            capturaASalvar = capturaDaReferencia;
            nomeDaReferencia.clear();
            // True tells janelaReferencia that this reference is already installed, so saving it
            // asks nothing about replacing one.
            salvarReferenciaDaTela = true;
            break;
        case PedidoDaReferencia::usarAjustes: usarAjustesDaReferencia(); break;
        case PedidoDaReferencia::voltarAosAjustes: trocarPerfil(perfilAntesDaReferencia, nullptr); break;
        case PedidoDaReferencia::disparoAnterior:
            // The reference moves itself to the neighbouring trigger and returns false when there
            // is none, in which case a notice is shown.
            if (!referencia->irParaDisparo(-1)) mensagem("Não há disparo anterior na referência", false);
            break;
        case PedidoDaReferencia::disparoSeguinte:
            if (!referencia->irParaDisparo(1)) mensagem("Não há outro disparo na referência", false);
            break;
        case PedidoDaReferencia::igualarRotacao: igualarRotacao(); break;
        case PedidoDaReferencia::zerarAjustes:
            pedirConfirmacao("Zerar os ajustes do sinal bom",
                             "O atraso, o tamanho no tempo e os ajustes de cada canal do sinal bom (canal de origem, "
                             "ganho e deslocamento) voltam ao normal.",
                             "Zerar ajustes", [this] {
                                 // Tested again because the reference may have been removed
                                 // between the question and the answer.
                                 if (referencia) referencia->reiniciarTransformacoes();
                             });
            break;
        case PedidoDaReferencia::ligarMascara: iniciarMascara(); break;
        case PedidoDaReferencia::desligarMascara: pararMascara(); break;
    }
}

}  // namespace tela
