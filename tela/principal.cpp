/*
 * Starts the program, runs its frame loop and takes everything down in order. Ondaris reads the
 * arguments, prepares the folders and calls comJanela, which builds the window, the ImGui context
 * and the App before entering rodar. Each drawn pass of rodar handles events, advances the App,
 * draws, presents and then serves the requests the interface raised. The window timer also
 * advances the App, through appDoTemporizador, so that pointer is set before the timer starts and
 * cleared before the App is destroyed.
 */
#include <imgui.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "configuracoes/instalador.h"
#include "plataforma/caixa_mensagem.h"
#include "plataforma/fonte.h"
#include "plataforma/janela.h"
#include "plataforma/relogio.h"
#include "plataforma/shell.h"
#include "tela/app.h"
#include "tela/automacao.h"
#include "tela/capturas_de_tela.h"
#include "tela/escolher_arquivo.h"
#include "tela/imagens.h"
#include "tela/manual.h"
#include "tela/opcoes_de_inicio.h"
#include "tela/pastas.h"

namespace tela {

namespace {

constexpr const char* kTitulo = "Ondaris";
constexpr const char* kFalhaAoIniciar = "Não foi possível iniciar o OpenGL 3.";
constexpr plataforma::CorRgba kFundo{0.082f, 0.094f, 0.106f, 1.0f};
constexpr int kLarguraMinima = 1000;
constexpr int kAlturaMinima = 640;
constexpr unsigned kPeriodoDoTique = 50;
constexpr float kTamanhoDaFonte = 16.0f;

// Seconds from the millisecond counter: 1500 ticks give 1.5. The times handed to Automacao all
// come from here, so they share one clock.
double agora() { return static_cast<double>(plataforma::tiquesMs()) / 1000.0; }

// A App que o temporizador alcança; nula enquanto nenhuma existe.
App* appDoTemporizador = nullptr;

// A escolha de arquivo aberta, desenhada a cada quadro, e quem recebe o arquivo escolhido.
struct Dialogo {
    // destino waits here until a file is chosen, possibly many frames after abrir. escolhido is
    // filled while drawing and consumed by servirPedidos after the frame is presented.
    EscolhaDeArquivo escolha;
    std::function<void(App&, const std::filesystem::path&)> destino;
    std::optional<std::filesystem::path> escolhido;

    // Opening again replaces the receiver and drops a file not yet delivered, so it cannot reach
    // the wrong one.
    void abrir(const std::filesystem::path& pasta, const FiltroDeArquivos& filtro,
               std::function<void(App&, const std::filesystem::path&)> para) {
        escolha.abrir(pasta, filtro);
        destino = std::move(para);
        escolhido.reset();
    }
    // Entre ImGui::NewFrame e ImGui::Render.
    void desenhar() {
        std::filesystem::path arquivo;
        if (escolha.aberta() && desenharEscolha(escolha, arquivo)) escolhido = std::move(arquivo);
    }
};

// Pedidos que a interface levantou durante o quadro; sair e telaCheia ficam.
void servirPedidos(App& app, plataforma::Janela& janela, Dialogo& dialogo) {
    // A reference into the App: clearing the flags at the end is what keeps a request from being
    // served again in the next frame.
    PedidosDaJanela& p = app.pedidos;
    if (p.trocarTelaCheia) janela.alternarTelaCheia();
    // Read after the toggle, so the next frame gets the state that followed it.
    p.telaCheia = janela.telaCheia();
    if (p.minimizar) janela.minimizar();
    // Delivery comes before the abrir calls below, which would discard the chosen file and replace
    // its receiver.
    if (dialogo.escolhido) {
        const std::filesystem::path arquivo = std::move(*dialogo.escolhido);
        dialogo.escolhido.reset();
        dialogo.destino(app, arquivo);
    }
    // When several choices are requested in one frame the last abrir wins: image over reference,
    // reference over capture.
    if (p.escolherCaptura) {
        dialogo.abrir(app.pastaParaSalvar(), filtroDeCapturas(),
                      [](App& a, const std::filesystem::path& f) { a.abrirCaptura(f); });
    }
    if (p.escolherReferencia) {
        dialogo.abrir(app.opcoes.pastaDeCapturas, filtroDeCapturas(),
                      [](App& a, const std::filesystem::path& f) { a.abrirReferencia(f); });
    }
    if (app.pedirArquivoDeImagem) {
        dialogo.abrir({}, filtroDeImagens(), [](App& a, const std::filesystem::path& f) { a.imagemSolta(f); });
        app.pedirArquivoDeImagem = false;
    }
    if (p.abrirManual && !abrirManual(app.opcoes.pastaDoPrograma, app.secaoDoManual)) {
        app.mensagem("Manual não encontrado: a pasta \"manual\" deve ficar junto do programa", true);
    }
    std::string erro;
    // A non-empty path is itself the request, so the clear calls below do what setting a flag to
    // false does for the others.
    if (!app.abrirNoWindows.empty() && !plataforma::abrirArquivo(app.abrirNoWindows, erro)) {
        app.mensagem("O sistema não conseguiu abrir", true);
    }
    if (!app.mostrarNoExplorer.empty()) plataforma::mostrarNaPasta(app.mostrarNoExplorer, erro);
    app.abrirNoWindows.clear();
    app.secaoDoManual.clear();
    app.mostrarNoExplorer.clear();
    p.escolherCaptura = false;
    p.escolherReferencia = false;
    p.abrirManual = false;
    p.minimizar = false;
    p.trocarTelaCheia = false;
}

// O laço até o pedido de saída ou o fim do tempo marcado.
void rodar(App& app, plataforma::Janela& janela, Automacao& automacao) {
    Dialogo dialogo;
    for (;;) {
        if (janela.processarEventos()) return;
        app.passo();
        const double t = agora();
        automacao.servirMonitor(t, app);
        // Worked out once per pass, so the report, the hidden-window branch and the final image
        // agree on whether this is the last one.
        const bool esgotado = automacao.tempoEsgotado(t);
        automacao.servirRelatorio(t, esgotado, app);
        // passo has already run, so the App keeps advancing without being drawn. If the time ends
        // here there is no frame to save, and the final image is reported as failed.
        if (janela.minimizada() || janela.oculta()) {
            if (esgotado) {
                automacao.resultadoDaImagemFinal(false);
                return;
            }
            // This branch does not present a frame, so without the pause the loop would spin.
            plataforma::dormirMs(10);
            automacao.quadroPulado(agora());
            continue;
        }

        automacao.servirRoteiro(t, janela, app);
        janela.iniciarQuadro();
        ImGui::NewFrame();
        app.escolhendoArquivo = dialogo.escolha.aberta();
        app.quadro();
        dialogo.desenhar();
        ImGui::Render();
        janela.desenhar(ImGui::GetDrawData(), kFundo);
        // Released only after the draw data has been rendered, since that data can still refer to
        // these textures.
        app.liberarTexturasSoltas();

        // Saved between drawing and presenting: in OpenGL the back buffer's content is undefined
        // after a swap.
        if (!app.capturaDeTelaPedida.empty()) {
            app.capturaDeTelaSalva(salvarTelaPng(app.capturaDeTelaPedida));
            app.capturaDeTelaPedida.clear();
        }
        // The last frame is left unpresented and its requests are not served.
        if (esgotado) {
            if (!automacao.imagemFinal().empty()) {
                automacao.resultadoDaImagemFinal(salvarTelaPng(automacao.imagemFinal()));
            }
            return;
        }
        janela.apresentar();
        automacao.quadroApresentado(agora());

        servirPedidos(app, janela, dialogo);
        // Tested after servirPedidos, so the other requests of the same frame are still served.
        if (app.pedidos.sair) return;
    }
}

// Da janela criada até a janela fechada; `instalador` recebe o instalador que o
// usuário escolheu instalar ao sair.
int comJanela(const LinhaDeComando& linha, bool semNinguem, std::filesystem::path& instalador) {
    std::string erro;
    plataforma::Janela janela;
    const float escala = janela.escala();
    if (!janela.criar(kTitulo, static_cast<int>(static_cast<float>(linha.largura) * escala),
                      static_cast<int>(static_cast<float>(linha.altura) * escala), kLarguraMinima, kAlturaMinima,
                      erro)) {
        plataforma::mostrarErro(kTitulo, kFalhaAoIniciar, semNinguem);
        return 1;
    }
    if (linha.opcoes.temporizado) {
        janela.mostrarSemAtivar();
    } else {
        janela.mostrarMaximizada();
        janela.alternarTelaCheia();
    }

    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // A null name keeps ImGui from reading or writing its layout file.
    io.IniFilename = nullptr;
    // ScaleAllSizes covers padding and spacing but not text, hence the separate font scale.
    ImGui::GetStyle().ScaleAllSizes(escala);
    io.FontGlobalScale = escala;
    const plataforma::FontesDaInterface fontes = plataforma::carregarFontes(*io.Fonts, kTamanhoDaFonte);
    if (!janela.iniciarInterface(erro)) {
        ImGui::DestroyContext();
        plataforma::mostrarErro(kTitulo, kFalhaAoIniciar, semNinguem);
        return 1;
    }

    Automacao automacao(linha, agora());
    // The optional lets reset() destroy the App while the window interface and the ImGui context
    // still exist.
    std::optional<App> app;
    app.emplace(linha.opcoes, std::pair{fontes.regular, fontes.negrito});
    appDoTemporizador = &*app;
    // The hooks are set before the timer and the loop start, so passo does not run without them.
    app->carregarImagem = carregarTextura;
    app->liberarTextura = liberarTextura;
    app->cargaDePrevias.decodificarCom(lerPrevia);
    app->criarTexturaDaImagem = texturaDaImagem;
    app->avisarAoSair = [semNinguem](const std::string& texto) { plataforma::avisarErro(kTitulo, texto, semNinguem); };
    janela.iniciarTemporizador(kPeriodoDoTique, [] {
        if (appDoTemporizador) appDoTemporizador->passo();
    });

    rodar(*app, janela, automacao);

    // The timer stops first, so it cannot call into an App being destroyed. The installer path is
    // taken out before reset() ends the App's life.
    janela.pararTemporizador();
    instalador = app->instaladorBaixado;
    appDoTemporizador = nullptr;
    app.reset();
    janela.encerrarInterface();
    ImGui::DestroyContext();
    return automacao.codigoDeSaida();
}

}  // namespace

int Ondaris(const std::vector<std::string>& argumentos) {
    LinhaDeComando linha = lerLinhaDeComando(argumentos);
    // A timed or scripted run has nobody to answer a message box, and the message functions are
    // told so.
    const bool semNinguem = linha.opcoes.temporizado || !linha.roteiro.empty();
    std::string erro;
    if (!prepararPastas(linha, erro)) {
        plataforma::mostrarErro(kTitulo, erro, semNinguem);
        return 1;
    }
    // Filled only after rodar returns; if the window or the interface fails to start it stays
    // empty.
    std::filesystem::path instalador;
    const int codigo = comJanela(linha, semNinguem, instalador);
    // Com a App e a janela já fechadas, o instalador conferido começa solto; o resultado
    // não muda a saída do programa.
    iniciarInstalador(instalador);
    return codigo;
}

}  // namespace tela

int main(int argc, char** argv) { return tela::Ondaris(std::vector<std::string>(argv, argv + argc)); }
