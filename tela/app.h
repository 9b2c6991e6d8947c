#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "nucleo/ajustes_aquisicao.h"
#include "nucleo/disparador.h"
#include "nucleo/historico.h"
#include "nucleo/ligacao_aquisicao.h"
#include "nucleo/opcoes_demo.h"
#include "nucleo/perfil.h"
#include "tela/opcoes_de_inicio.h"
#include "veiculos/veiculo.h"

struct ImFont;

namespace tela {

// Pedidos que a interface faz à função de entrada durante um quadro.
struct PedidosDaJanela {
    bool telaCheia = false;  // escrito pelo laço a cada quadro
    bool trocarTelaCheia = false;
    bool escolherCaptura = false;
    bool escolherReferencia = false;
    bool abrirManual = false;
    bool minimizar = false;
    bool sair = false;
};

// Textura da interface (o ImTextureID da biblioteca) e as duas chamadas que a criam e liberam.
using Textura = void*;
using CarregarImagem = std::function<Textura(const std::filesystem::path& arquivo, int& largura, int& altura)>;
using LiberarTextura = std::function<void(Textura)>;

// O único pedido de confirmação pendente.
struct Confirmacao {
    std::string pergunta;
    std::string detalhe;
    std::string botao1;
    std::string botao2;  // vazio: uma ação só
    std::function<void()> acao1;
    std::function<void()> acao2;
    bool aberto = false;
};

// Grupos do painel da direita, na ordem de App::gruposAbertos.
enum Grupo : std::size_t {
    grupoDisparo,
    grupoReguas,
    grupoGraus,
    grupoReferencia,
    grupoDiferenca,
    grupoMascara,
    grupoAcumulado,
    grupoMarcas,
    grupoEspectro,
    grupoAnalise,
    grupoImagens,
    totalDeGrupos,
};

// Tamanho do histórico ao vivo: 2^26 amostras por canal.
inline constexpr unsigned kBitsDoHistorico = 26;
inline constexpr std::size_t kMaximoDeEventos = 200;

// O objeto da aplicação: uma instância, na pilha da função de entrada, dona de tudo
// o que as telas usam. Só a thread da interface mexe nele.
class App {
public:
    App(OpcoesDeInicio opcoes, std::pair<ImFont*, ImFont*> fontes);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Tique: laço principal e temporizador de 50 ms.
    void passo();
    // Um quadro inteiro da interface, entre o novo quadro e a renderização da biblioteca.
    void quadro();

    // Mensagem curta no pé da janela: 5 s, ou 8 s quando é erro; um "!" inicial some.
    void mensagem(std::string texto, bool erro);
    void pedirConfirmacao(std::string pergunta, std::string detalhe, std::string botao,
                          std::function<void()> acao);
    void pedirEscolha(std::string pergunta, std::string detalhe, std::string botao1, std::string botao2,
                      std::function<void()> acao1, std::function<void()> acao2);
    void janelaConfirmacao();

    // Fonte do sinal: aparelho (false) ou demonstração (true); recomeça a ligação.
    void trocarFonte(bool demo);
    nucleo::AjustesAquisicao montarPedidoAquisicao(const nucleo::Perfil& p, bool rodar) const;
    void registrarEventos();
    void registrarEvento(const std::string& texto);
    std::string linhaDeEstado() const;

    // A entrada avisa se o PNG de capturaDeTelaPedida foi gravado.
    void capturaDeTelaSalva(bool ok);
    std::filesystem::path pastaParaSalvar() const;
    const nucleo::Veiculo* veiculoDaPasta(const std::filesystem::path& pasta) const;

    // Pedidos à função de entrada.
    PedidosDaJanela pedidos;
    std::filesystem::path capturaDeTelaPedida;
    CarregarImagem carregarImagem;
    LiberarTextura liberarTextura;
    bool escolherImagem = false;
    std::filesystem::path abrirNoWindows;
    std::filesystem::path mostrarNoExplorer;
    std::string secaoDoManual;
    std::filesystem::path instaladorBaixado;

    std::optional<Confirmacao> confirmacao;

    OpcoesDeInicio opcoes;
    ImFont* fonte = nullptr;
    ImFont* fonteNegrito = nullptr;

    std::unique_ptr<nucleo::Historico> historico;
    std::unique_ptr<nucleo::Historico> historicoDoArquivo;
    std::unique_ptr<nucleo::LigacaoAquisicao> ligacao;
    nucleo::Disparador disparador;
    nucleo::Disparador disparadorDoArquivo;
    nucleo::EstadoAquisicao estadoAquisicao;
    nucleo::OpcoesDemo simulacao;
    bool defeitoSurpresa = false;
    bool sinalSimulado = false;
    bool arquivoSimulado = false;
    std::string nomeDoArquivo;
    std::filesystem::path caminhoDoArquivo;

    std::vector<nucleo::Perfil> perfisProntos;
    std::vector<nucleo::Perfil> perfisDoUsuario;
    nucleo::Perfil perfil;
    nucleo::Perfil perfilAnterior;
    nucleo::Perfil perfilAoVivo;
    bool temPerfilAnterior = false;

    bool rodando = true;
    bool modoRapido = false;
    double janelaNormal = 0.05;
    double janelaRapida = 0.00001;
    bool seguindo = true;
    bool aguardandoDisparoUnico = false;
    std::uint64_t amostraDoDisparoUnico = 0;
    std::uint64_t amostraDaVista = 0;
    bool vistaPosicionada = false;
    bool vistaNoDisparo = false;
    double inicioDaJanela = 0.0;
    double fimDaJanela = 0.0;

    bool editandoDisparo = false;
    bool canaisSobrepostos = false;
    bool canaisLadoALado = false;
    bool mostrarPaineis = true;
    bool janelaSobreAberta = false;
    bool reguasDeTempo = false;
    bool reguasDeTensao = false;
    bool medirEntreReguas = false;
    double reguaT1 = 0.0;
    double reguaT2 = 0.0;
    double reguaV1 = 0.0;
    double reguaV2 = 0.0;
    std::int32_t canalDaRegua = 1;
    bool limiteLigado = false;
    double nivelDoLimite = 0.0;
    std::int32_t canalDoLimite = 1;

    bool pref_grafico_claro = false;
    bool pref_lembrar_ultima = true;
    unsigned pref_canais_defeito = 0;

    std::vector<nucleo::Perfil> prontosOriginais;
    std::int32_t telaAtual = 0;

    std::vector<nucleo::Veiculo> veiculos;
    std::filesystem::path veiculoEmUso;

    bool recarregarArquivos = true;
    bool anotacaoAlterada = false;
    std::array<bool, totalDeGrupos> gruposAbertos{};

    std::string textoMensagem;
    bool mensagemDeErro = false;
    double fimDaMensagem = 0.0;

    std::int32_t quedasVistas = 0;
    std::int32_t perdasVistas = 0;
    std::int32_t reiniciosVistos = 0;
    std::deque<std::string> eventosRecentes;
};

}  // namespace tela
