#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "analise/medidas/barramento_em_segundo_plano.h"
#include "analise/medidas/barramento_tabela.h"
#include "analise/medidas/buscador.h"
#include "analise/medidas/leitura_barramento.h"
#include "analise/medidas/tela_tendencia_regras.h"
#include "analise/medidas/tendencia.h"
#include "analise/roda/tarefa_ciclos.h"
#include "analise/roda/tarefa_roda.h"
#include "analise/roda/graus_da_tela.h"
#include "analise/roda/tela_graus.h"
#include "configuracoes/pontas.h"
#include "configuracoes/riscos_de_terra.h"
#include "configuracoes/conteudo_da_atualizacao.h"
#include "configuracoes/tela_botao_atualizacao.h"
#include "configuracoes/tela_config.h"
#include "guia/catalogo_guias.h"
#include "guia/sessao_guia.h"
#include "guia/trecho_do_guia.h"
#include "nucleo/ajustes_aquisicao.h"
#include "nucleo/disparador.h"
#include "nucleo/formatacao.h"
#include "nucleo/historico.h"
#include "nucleo/opcoes_demo.h"
#include "nucleo/perfil.h"
#include "nucleo/tarefa.h"
#include "tela/acoes_da_tela.h"
#include "tela/confirmacao.h"
#include "tela/espaco_livre.h"
#include "analise/medidas/frequencias_em_segundo_plano.h"
#include "analise/medidas/frequencias_na_tela.h"
#include "tela/copia_da_medicao.h"
#include "tela/fila_de_salvamento.h"
#include "plataforma/manter_acordado.h"
#include "tela/gravacao/faixa_da_gravacao.h"
#include "tela/gravacao/gravador.h"
#include "tela/gravacao/indice_gravacao.h"
#include "tela/gravacao/desenho_da_mascara.h"
#include "tela/gravacao/mascara.h"
#include "tela/gravacao/recorte.h"
#include "tela/grupos_do_painel.h"
#include "tela/marca.h"
#include "tela/medicao.h"
#include "tela/modo_rapido.h"
#include "tela/opcoes_de_inicio.h"
#include "tela/osciloscopio/avisos.h"
#include "tela/osciloscopio/correcao_de_escala.h"
#include "tela/osciloscopio/escolha_de_perfil.h"
#include "tela/osciloscopio/anotacoes.h"
#include "tela/osciloscopio/rotulos.h"
#include "tela/osciloscopio/estado_do_grafico.h"
#include "tela/osciloscopio/estado_dos_cartoes.h"
#include "tela/osciloscopio/estado_editor_motor.h"
#include "tela/osciloscopio/linha_limite.h"
#include "tela/osciloscopio/rotulos_de_valor.h"
#include "tela/osciloscopio/ondas_acumuladas.h"
#include "tela/pedidos_da_janela.h"
#include "tela/perfil_vigente.h"
#include "tela/telas_do_programa.h"
#include "tela/vista_do_sinal.h"
#include "veiculos/anotacao.h"
#include "veiculos/arquivo_salvo.h"
#include "veiculos/carga_de_previas.h"
#include "veiculos/entradas_do_relatorio.h"
#include "veiculos/imagens_na_tela.h"
#include "veiculos/veiculo.h"

struct ImFont;
struct ImVec2;

namespace tela {
struct EstadoDoTeclado;
}

namespace nucleo {
class LigacaoAquisicao;
struct Captura;
}  // namespace nucleo

namespace tela {

// Guardados por ponteiro: os cabeçalhos só entram onde são usados.
class Atualizador;
class Referencia;
struct AutoAjusteAtivo;
struct CanaisNaTela;
struct EscritaDaReferencia;
struct PedidosDosVeiculos;
struct Vigia;

// Textura da interface (o ImTextureID da biblioteca) e as duas chamadas que a criam e liberam.
using Textura = void*;
using CarregarImagem = std::function<Textura(const std::filesystem::path& arquivo, int& largura, int& altura)>;
using LiberarTextura = std::function<void(Textura)>;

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

    // O sinal em vista e as ações que as telas podem pedir, montados a cada quadro.
    VistaDoSinal vistaDoSinal() const;
    AcoesDaTela acoesDaTela();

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
    bool pedirArquivoDeImagem = false;
    // A escolha de arquivo da entrada está aberta: a galeria cede o lugar até ela fechar.
    bool escolhendoArquivo = false;
    // Texturas que saíram das listas de imagens no quadro; a entrada as libera depois de desenhá-lo.
    std::vector<Textura> texturasSoltas;
    void liberarTexturasSoltas();
    // Prévias das imagens decodificadas em segundo plano (a entrada liga a leitura) e a
    // textura de uma imagem lida, criada na thread da interface.
    CargaDePrevias cargaDePrevias;
    std::function<Textura(const plataforma::ImagemRgba&)> criarTexturaDaImagem;
    // A cada quadro: as prévias que ficaram prontas viram texturas dos itens que as esperam.
    void colherPrevias();
    std::filesystem::path abrirNoWindows;
    std::filesystem::path mostrarNoExplorer;
    std::string secaoDoManual;
    std::filesystem::path instaladorBaixado;
    // Uma falha ao gravar as configurações na saída, onde o usuário ainda a vê (a entrada instala).
    std::function<void(const std::string&)> avisarAoSair;

    // Atualização pela internet: declarada cedo, sai perto do fim e espera a sua thread.
    std::unique_ptr<Atualizador> atualizador;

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
    std::int32_t telaAtual = kTelaOsciloscopio;  // NumeroDaTela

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

    // Aquisição ao vivo: tique, controle, vista, estado e medição em segundo plano
    using Resultado = ResultadoMedicao;
    void seguirAquisicao();
    const nucleo::Perfil& perfilDoTrecho(const nucleo::TrechoHist& trecho) const;
    const nucleo::Perfil& perfilDaVista() const;
    bool existeReferencia(const std::string& nome, bool simulado) const;
    void enviarPedidoAquisicao();
    // Pedido do perfil pela ligação, quando ela existe; só grava o que mudou.
    void enviarPedido(const nucleo::Perfil& p, bool rodar);
    void novaAquisicao();
    void recomecarAquisicao();
    void rodar(bool rodar);
    void disparoUnico();
    void pararParaGravacaoAberta();
    void mudarModoRapido(bool ligar);
    PlanoModoRapido planoModoRapido() const;
    void escolherSimulacao(const nucleo::OpcoesDemo& opcoes, bool oculto);
    nucleo::Disparo disparoAtual() const;
    double janelaMaxima() const;
    double janelaMinima() const;
    void mudarJanela(double segundos);
    double restaurarJanela();
    void irParaAmostra(std::uint64_t indice, bool procurarDisparo);
    void irParaDisparoVizinho(int direcao);
    void voltarAoAgora();
    const nucleo::TrechoHist* trechoDaVista() const;
    nucleo::Escala escalaDoCanal(const nucleo::TrechoHist& trecho, int canal) const;
    nucleo::Historico& historicoEmUso();
    const nucleo::Historico& historicoEmUso() const;
    const nucleo::Disparador& disparadorEmUso() const;
    bool amostrasNaTela(std::uint64_t& primeira, std::uint64_t& fim) const;
    void limparAnalises();
    // O que a troca de fonte, a aquisição nova e a troca do sinal na tela jogam fora.
    void limparDerivadosDoSinal();
    void limparEstadoDoSinal();
    void medirAgora();
    std::int32_t bitsDoPlano = 0;
    std::uint64_t trechosDoPlano = 0;
    std::int32_t geracaoAnalises = 0;
    Resultado resultado;
    nucleo::Tarefa<Resultado> tarefaMedicao;  // começa na geracaoAnalises em vigor
    double ultimaMedicao = 0.0;         // segundos do relógio monotônico
    CopiaDaMedicao copiaDaMedicao;      // os códigos da próxima medição, copiados aos poucos

    // Configurações guardadas (painel.txt, atual.txt, anterior.txt, perfis, prontos)
    void carregarConfiguracao();
    std::string salvarConfiguracao();  // a falha, também mostrada; vazio quando gravou
    bool painelLido = false;
    bool painelIlegivel = false;  // existe e não se leu: não é regravado nesta sessão
    bool menu_telas = false;
    bool painel_direito = true;
    std::string novidades_vista;
    nucleo::MotorPerfil motorGuia{4, {1, 3, 4, 2}, {}};
    std::array<nucleo::MotorPerfil, 2> motoresPartida{{{1, {}, {}}, {4, {1, 3, 4, 2}, {}}}};
    std::int32_t acumulado_ondas = 100;
    bool mascara_som = true;
    bool vigia_som = true;
    bool vigia_salvar = true;
    bool pref_original = true;
    float pref_intensidade = 0.28f;
    float pref_espessura = 1.5f;
    bool pref_pontos = true;
    bool pref_valores = true;
    bool pref_valor_mouse = true;
    bool pref_corrigir_sozinho = false;
    bool pref_ajuste_mantem_vdiv = false;
    bool pref_graus_toda_tela = false;
    std::array<std::int32_t, nucleo::kCanais> pref_cor_ch{-1, -1, -1, -1};  // 0xRRGGBB, -1 cor do tema
    std::array<std::int32_t, 10> pref_cor_regua_{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::uint32_t anot_cor = 0xFF4F4DFF;
    std::vector<std::uint32_t> anot_recentes;
    bool pref_escala_tempo = true;
    bool pref_escala_tensao = true;
    bool pref_grade = true;
    bool pref_botoes_vdiv = true;
    bool pref_inverter_vdiv = false;
    bool pref_dicas_ao_abrir = true;
    bool pref_dicas_perfil = true;
    std::map<std::string, std::vector<nucleo::ParMedida>> medidasNaBarra;  // nome do perfil -> (canal, TipoMedida)
    std::int32_t dica_proxima = 0;
    bool pref_procurar_atualizacoes = true;
    float pref_tamanho_mini = 1.0f;
    bool pref_confirmar_perfil = true;
    std::int32_t pref_fotos_s = 0;
    std::int32_t pref_segundos_fotos = 10;
    std::map<std::string, std::filesystem::path> arquivosDosPerfis;  // perfil do usuário -> arquivo em "perfis"

    // Troca de perfil
    void trocarPerfil(const nucleo::Perfil& escolhido, std::function<void()> depois);
    // Menu de perfis e janela de escolha antes de aplicar
    void aplicarPerfilEscolhido(const nucleo::Perfil& escolhido, bool pronto);
    std::string buscaDoMenuPerfil;
    EscolhaPerfil escolhaDePerfil;
    void aplicarPerfil(const nucleo::Perfil& novo, bool manterHistorico);
    std::vector<PerfilVigente> perfisVigentes;

    // Arquivo de captura aberto
    void abrirCaptura(const std::filesystem::path& caminho);
    void fecharArquivo();
    void carregarMarcas(const nucleo::Anotacao& nota, double taxa, std::uint64_t amostras);
    std::vector<nucleo::MarcaAnotacao> marcasDoTrecho(std::uint64_t primeira, std::uint64_t fim, double taxa) const;
    std::vector<nucleo::LinhaResultado> linhasDoArquivo;  // linhas do resultado do teste guiado da anotação
    std::vector<Marca> marcas;
    std::vector<Marca> marcasDoArquivo;
    std::int64_t marcaDestacada = -1;

    // Salvamento em segundo plano
    void salvarJanela(bool csv, bool trechoInteiro);
    // O destino entregue ao salvamento em segundo plano; vazio quando nada foi entregue.
    std::filesystem::path salvarIntervalo(std::uint64_t primeira, std::uint64_t fim, const nucleo::Perfil& p, bool csv,
                                          nucleo::Anotacao nota, std::optional<std::uint64_t> disparo,
                                          const std::string& sufixo);
    std::filesystem::path nomeDeArquivoNovo(const std::string& sufixo, double instante) const;
    std::filesystem::path caminhoDaReferencia(const std::string& nome, bool simulado) const;
    void listarReferencias();
    void gravarReferencia();
    void verificarSalvamento();
    // Começa já, ou espera na fila o salvamento em curso terminar; o destino fica reservado.
    void iniciarSalvamento(FilaDeSalvamento::Tarefa tarefa, std::filesystem::path destino);
    nucleo::Tarefa<std::string> tarefaSalvamento;
    std::filesystem::path destinoDoSalvamento;
    FilaDeSalvamento filaDeSalvamento;
    // A captura da referência na tela enquanto ela é provisória, e a que espera o diálogo
    // "Salvar como referência"; a escrita do arquivo divide a mesma captura.
    std::shared_ptr<const nucleo::Captura> capturaDaReferencia;
    std::shared_ptr<const nucleo::Captura> capturaASalvar;
    bool salvarReferenciaDaTela = false;
    std::string nomeDaReferencia;
    std::vector<std::filesystem::path> referenciasSalvas;

    // Osciloscópio: gráfico, ondas, escala na tela e marcadores de 0 V
    void graficos(float largura, float altura);
    void onda(int canal, bool sobreposto, float largura);
    void decimarOnda(const nucleo::Historico& historico, int canal, std::uint64_t primeira, std::uint64_t fim,
                     double amostrasPorPixel, const MapaLinear& x, const MapaLinear& y);
    nucleo::Escala escalaNaTela(int canal) const;
    nucleo::Escala aplicarVdivDaTela(int canal, const nucleo::Escala& escala) const;
    std::pair<double, double> faixaDeCodigos() const;
    std::pair<double, double> faixaDeVolts(int canal) const;
    double voltsPorDivisaoNaTela(int canal) const;
    const nucleo::TrechoHist* trechoEmVista() const;
    void zoomDeVolts(ZoomDeEscala& zoom, double extensao, double minimo, double maximo, int id, double ganho,
                     double deslocamento);
    void marcadoresDeZero(int canal, bool sobreposto, bool registrar);
    AjustesDaTela ajustesDaTela;
    EstadoDoGrafico estadoDoGrafico;
    EstadoDaBarraDeStatus estadoDaBarraDeStatus;
    int previasNoQuadro = 0;
    bool capturarTelaParaImagem = false;

    // Regiões da tela do osciloscópio, uma por arquivo em tela/osciloscopio/app_*.cpp
    void barra();
    // Menus e janelas que a barra de cima chama a cada quadro logo depois do seu botão;
    // cada um desenha só enquanto o seu popup ou janela está aberto.
    void menuPerfil();
    void menuSalvar();
    void menuMais();
    void menuDemo();
    void popupNovoPerfil();
    void janelaRecorte();
    void menuAbrir();
    void botaoGravar();
    void botaoAtualizacao();
    void popupPerfilDoCanal(int canal);
    void itemPerfilDoCanal(int canal, const nucleo::Perfil& fonte);
    void trazerAjustesDoCanal(int canal, const nucleo::Perfil& fonte, int canalDaFonte);
    void converterValoresDoCanal(int canal, const nucleo::CanalPerfil& antes);
    void avisos();
    void menuDeTelas(bool seloEmbaixo);
    bool mostraPainelDeCanais() const;
    float larguraDoPainelDeCanais() const;
    void painelCanais(float largura);
    void linhaDoTempo(float largura, float altura);
    void painelDireito(float largura, float altura);
    void barraDeStatus(float altura);
    void tratarAtalhos();
    void janelaDeAtalhos();
    void janelaEscolhaPerfil();
    void desenharOndasAcumuladas(int canal, bool sobreposto);
    void sobreposicoesDoGrafico(int canal, bool sobreposto, bool primeiro);
    void leituraSobOMouse(const std::vector<int>& canais, bool sobreposto, bool comTempo);
    void marcarLimite(int canal);
    void rotulosNaTela(const ImVec2& canto, const ImVec2& tamanho);
    bool mouseSobreRotulos() const;
    // Rótulos de medida sobre o gráfico
    bool escolherMedida(int& canal, nucleo::TipoMedida& medida);
    std::vector<RotuloNaTela> rotulos;
    std::vector<Retangulo> retangulosDosRotulos;
    int rotuloArrastado = -1;
    std::array<float, 2> arrasteDoRotulo{};
    int rotuloDoMenu = -1;
    int anotacaoDoMenu = -1;
    std::array<float, 2> posicaoDoMenu{};
    // Anotações sobre o gráfico
    int anotacoesNoGrafico(const ImVec2& canto, const ImVec2& tamanho, bool reageAoMouse);
    bool anotacoesMostradas() const;
    void menuNovaAnotacao(const std::array<float, 2>& ponto, const ImVec2& tamanho);
    void adicionarAnotacao(TipoAnotacao tipo, const std::array<float, 2>& ponto, const ImVec2& tamanho);
    void editarAnotacao();
    bool menuDaAnotacao(int indice);
    void removerAnotacao(int indice);
    bool seletorCorAnotacao(std::array<float, 4>& cor, float largura);
    void lembrarCorRecente(const std::array<float, 4>& cor);
    std::vector<AnotacaoNaTela> anotacoes;
    int anotacaoSelecionada = -1;
    int anotacaoEmEdicao = -1;
    bool abrirEdicaoAnotacao = false;
    bool mouseNasAnotacoes = false;
    int arrasteDaAnotacao = kSemArraste;
    std::array<float, 2> deslocamentoDaAnotacao{};
    float tamanhoNoArraste = 0.0f;

    // Painel da direita: cabeçalhos dos grupos, disparo, atraso entre canais e medições da janela
    bool cabecalhoDeGrupo(int grupo, const char* titulo, const std::string& resumo, const Cor& corDoResumo);
    void painelDisparo();
    void painelAtraso();
    void painelMedicoes();
    void removerMedicao(int canal, nucleo::TipoMedida tipo);

    // Cartões dos canais, V/div e zeros comparáveis, e a gravação guardada das configurações
    void miniCartao(int canal, const ImVec2& tamanho);
    void cartaoDiferenca(const ImVec2& tamanho);
    void cliqueNoCartao(int cartao);
    void cartaoCompleto(float largura);
    void passoVdivDoCartao(int canal, bool ampliar);
    std::string textoVdivDoCartao(int canal);
    void cartao(int canal, const ImVec2& tamanho);
    void mesmoVdivEmTodos(int canal);
    void alinharZeros(int canal);
    void salvarConfiguracaoSePersistente();
    // O perfil, os ajustes da tela e a vista dada, como os cartões os mudam.
    CanaisNaTela canaisNaTela(const VistaDoSinal& vista);
    EstadoDosCartoes cartoes;

    // Gravações longas, referência e máscara (tela/gravacao)
    bool gravandoEmDisco() const;
    void pararGravacao(const std::string& motivo);
    void passoGravacao();
    void salvarMarcasDaGravacaoEmCurso();
    void abrirGravacao(const std::filesystem::path& pasta);
    void carregarParte(double tempo);
    void instalarCarga();
    void marcasDoTrechoCarregado();
    void salvarMarcasDaGravacao();
    void alternarGravacao();
    void mesclarMarcasDaGravacao();
    void marcarFalhaNaGravacao(std::uint64_t amostra, const std::string& texto);
    void irParaTempoDaGravacao(double tempo);
    void irParaMarcaDaGravacao(int direcao);
    void abrirReferencia(const std::filesystem::path& caminho);
    void definirReferencia(std::unique_ptr<Referencia> nova, std::shared_ptr<const nucleo::Captura> provisoria);
    bool definirReferenciaProvisoria(std::shared_ptr<const nucleo::Captura> captura, const std::string& nome);
    void confirmarDescarteDaReferencia(std::string pergunta, std::string botao, std::function<void()> acao);
    std::unique_ptr<Gravador> gravador;
    std::vector<MarcaDaGravacao> marcasDaGravacao;
    bool marcasDaGravacaoAlteradas = false;
    bool mensagemFinalDada = false;
    std::string motivoDaParada;
    nucleo::Perfil perfilDaGravacao;
    std::unique_ptr<IndiceGravacao> gravacaoAberta;
    std::unique_ptr<IndiceGravacao> indiceEmCarga;
    JanelaGravacao janelaGravacao;
    std::vector<nucleo::MarcaAnotacao> marcasDaGravacaoAberta;
    nucleo::Tarefa<CargaGravacao> tarefaCarga;
    double tempoPedido = 0.0;
    std::vector<ItemGravacao> listaDeGravacoes;
    std::uint64_t espacoLivreGravacoes = 0;  // 0 quando a consulta falhou
    bool pedidoJanelaGravacoes = false;
    bool janelaGravacoesAberta = false;
    std::uint64_t marcasAnteriores = 0;  // marcas da gravação aberta antes do trecho carregado
    FaixaDaGravacao faixaDaGravacao;
    plataforma::ManterAcordado acordado;  // o computador acordado enquanto grava
    std::unique_ptr<Referencia> referencia;
    std::int32_t geracaoReferencia = 0;
    Resultado resultadoReferencia;
    std::unique_ptr<Mascara> mascara;
    ConferenciaMascara conferenciaMascara;
    ConferenciaMascara conferenciaDaTela;
    std::vector<TrechoForaDaMascara> trechosForaDaMascara;
    bool refazerMascara = false;

    // Recorte do arquivo aberto (tela/gravacao): o diálogo, o trecho e a gravação em segundo plano
    bool trechoDoRecorte(std::uint64_t& de, std::uint64_t& ate) const;
    void recortar(bool substituir, bool lixeiraDaGravacao);
    void colherRecorte();
    EstadoDoRecorte recorte;
    nucleo::Tarefa<ResultadoDoRecorte> tarefaRecorte;

    // Referência: salvar, tirar, medir, ajustes dela e o teste com máscara (tela/gravacao)
    void tirarReferencia();
    bool separarSinalDaTela(nucleo::Captura& captura);
    void salvarTelaComoReferencia();
    void concluirEscritaDaReferencia();
    void menuReferencias();
    void painelReferencia();
    void usarAjustesDaReferencia();
    void igualarRotacao();
    void iniciarMascara();
    void pararMascara();
    void removerMascara();
    void criarMascaraDaReferencia();
    void passoMascara();
    void refazerMascaraSePreciso();
    void painelMascara();
    std::string resumoDaMascara(Cor& cor) const;
    void aceitarOndaDaTela();
    void irParaOndaFora(int direcao);
    std::string textoDaFalha(const FalhaMascara& falha) const;
    std::string calcularAssinaturaDaMascara() const;
    std::shared_ptr<EscritaDaReferencia> escritaDaReferencia;  // a última escrita de referência pedida
    nucleo::Tarefa<Resultado> tarefaReferencia;                // começa na geracaoReferencia em vigor
    double ultimaMedidaDaReferencia = -1.0;                    // segundos do relógio monotônico
    nucleo::Perfil perfilAntesDaReferencia;
    bool usandoAjustesDaReferencia = false;
    std::string avisoDePontas;
    double folgaNoTempo = 0.1;
    double folgaNaTensao = 0.1;
    bool pararNaPrimeira = false;
    bool salvarOndasFora = false;
    std::int32_t ondasSalvas = 0;
    std::int32_t ondasAceitas = 0;
    std::string assinaturaDaMascara;
    std::uint64_t inicioDaContagem = 0;
    double ultimoAvisoDaMascara = -1.0e9;
    double ultimaConferenciaDaTela = -1.0e9;
    PontosDaMascara pontosDaMascara;

    // Réguas, linha de limite e valores sobre o gráfico (tela/osciloscopio)
    void painelReguas();
    void valoresNasReguas();
    std::string resumoDasReguas() const;
    double valorNaAmostra(const nucleo::TrechoHist& trecho, int canal, std::uint64_t amostra, double& resolucao);
    void painelLimite();
    bool blocoAcimaDoLimite(const nucleo::TrechoHist& trecho, std::uint64_t de, std::uint64_t ate) const;
    void buscarLimite(int direcao);
    void colherBuscaDoLimite();
    void marcadoresDasReguas(int canal, bool sobreposto);
    std::array<bool, 2> reguaMovida{};        // T1 / T2 presa pelo mouse
    std::array<std::string, 2> reguaPresaEm;  // a borda de pulso em que T1 / T2 foi solta
    bool reguasNoCiclo = false;               // as réguas presas ao ciclo [inicioDoCiclo, fimDoCiclo]
    double inicioDoCiclo = 0.0;
    double fimDoCiclo = 0.0;
    std::uint64_t amostraDoLimite = ~std::uint64_t{0};  // onde a última busca pôs a vista; todos os bits: nenhuma
    nucleo::Tarefa<ResultadoDaBusca> tarefaDoLimite;  // começa na geracaoDoLimite em vigor
    std::int32_t geracaoDoLimite = 0;
    std::vector<RotuloDeValor> rotulosDeValor;  // rascunho dos rótulos sob o mouse, reaproveitado
    std::vector<std::pair<std::uint64_t, std::uint64_t>> faixasDoLimite;  // rascunho das faixas

    // Avisos do alto do painel da direita (tela/osciloscopio)
    void avisosDoPainel();
    std::uint32_t quedasCientes = 0;
    std::uint32_t perdasCientes = 0;

    // Medidas: busca de falhas, vigia, tendências e barramento (analise/medidas)
    void pararVigia(const std::string& motivo);
    void passoVigia();
    void tocarAlarme();
    // Busca de falhas na tela e vigia: o canal buscado, a ida a uma falha, os tempos
    // das falhas mostradas (para as marcas da linha do tempo) e o trecho do vigia
    int canalDaBusca() const;
    void irParaFalha(const nucleo::Falha& falha);
    void irParaFalhaVizinha(int direcao);
    std::vector<double> momentosDasFalhas() const;
    void armarVigia();
    void novasFalhasDoVigia(const nucleo::TrechoHist& trecho, double agora);
    void salvarTrechoDoVigia();
    // Um salvamento terminou: conta o trecho do vigia que foi gravado sem erro. O de um
    // vigia que parou põe o motivo da parada antes do texto; verdadeiro quando a mensagem
    // fica de alarme por isso.
    bool trechoDoVigiaGravado(const std::filesystem::path& destino, bool erro, std::string& texto);
    // Os trechos ainda em gravação quando o vigia parou, com o motivo da parada
    std::map<std::filesystem::path, std::string> trechosDoVigiaParado;
    void painelVigia();
    nucleo::Buscador buscador;
    std::array<bool, 10> tiposDeFalhaVisiveis{};
    double falhaSelecionada = -1.0;
    double falhaSelecionadaAntes = -1.0;
    std::vector<nucleo::Tendencia> tendencias;
    // Medida no tempo: as tendências no orçamento do quadro, o período mostrado e o
    // momento que um clique abre no osciloscópio
    void atualizarTendencias(const nucleo::TrechoHist& trecho);
    void irParaMomento(const nucleo::TrechoHist& trecho, double tempo, double largura);
    bool tendenciasCalculando = false;
    bool tendenciaTudo = false;
    double periodoDaTendencia = 30.0;
    double inicioDaTendencia = 0.0;
    double fimDaTendencia = 30.0;
    TrechoDaTendencia trechoDaTendencia;
    std::uint64_t amostraDaTendencia = 0;
    std::unique_ptr<Vigia> vigia;
    LeituraBarramento barramento;
    std::int32_t canalDoBarramento = -1;
    ChaveBarramento chaveDoBarramento;
    // Barramento decodificado na tela: a leitura começa na amostra inicioDoBarramento
    std::uint64_t inicioDoBarramento = 0;
    double taxaDoBarramento = 1.0;
    std::uint64_t mensagemSelecionada = kNenhumaMensagem;  // início da mensagem escolhida na tabela
    DecodificacaoDoBarramento decodificacaoDoBarramento;

    // Testes guiados (guia)
    SessaoGuia sessaoGuia;
    std::int32_t tipoDeVeiculoDoGuia = 0;
    nucleo::Tarefa<nucleo::ResultadoGuia> tarefaGuia;
    nucleo::Perfil perfilDoGuia;
    std::vector<double> ciclosDoArquivo;  // instantes dos ciclos da nota do arquivo aberto
    nucleo::CopiaDoGuia copiaDoGuia;      // os códigos do trecho a avaliar, copiados aos poucos
    void escolherGuia(int posicao);
    int tipoDeVeiculo() const;
    void definirTipoDeVeiculo(int tipo);
    const nucleo::Perfil* montarPerfilDoGuia();
    nucleo::MapaCanais mapaDoGuia();
    nucleo::MotorPerfil& motorDoGuia();
    void comecarGuia();
    void terminarGuia();
    void avaliarTrecho(std::uint64_t primeira, std::uint64_t fim);
    void continuarAvaliacao();  // um pedaço da cópia por quadro; no fim, a tarefa
    void listaDeGuias();
    void telaSegurancaGuia(const nucleo::Guia& guia);
    void telaLigacaoGuia(const nucleo::Guia& guia);
    void telaMedicaoGuia(const nucleo::Guia& guia);
    void telaResultadoGuia(const nucleo::Guia& guia);
    void salvarCapturaDoGuia();

    // Anotações e imagens dos perfis (veiculos)
    // Grava as anotações por salvar; devolve a mensagem da falha (vazia quando gravou tudo).
    std::string salvarAnotacaoAberta();
    void salvarMarcas();
    void limparCacheImagens();
    void liberarBancoImagens();
    void descartarImagemNova();
    void imagemSolta(const std::filesystem::path& caminho);
    // Pede a tela do próximo quadro como imagem do perfil (e, com o sinal, também como referência).
    void pedirImagemDaTela(const std::string& perfilDaTela, bool tambemReferencia);
    void imagemDaTelaPronta(bool ok);
    // "Guardar" do diálogo: copia a imagem para o perfil; verdadeiro quando o diálogo fecha.
    bool guardarImagemNova();
    bool marcasAlteradas = false;
    std::vector<nucleo::ArquivoSalvo> arquivosDaPasta;
    std::int32_t vistaVeiculos = 0;      // 0 a lista, 1 a ficha de pastaMostrada, 2 os arquivos sem veículo
    std::filesystem::path pastaMostrada;  // vazia: "Sem veículo"
    std::filesystem::path arquivoSelecionado;
    std::vector<std::string> resumosDasPastas;  // um por veículo, na ordem, e o da pasta de capturas
    std::string buscaVeiculos;
    std::string buscaDaMarca;  // a busca do combo da marca, esvaziada quando ele abre
    // As anotações que não se gravaram: ficam guardadas, sobre as listas relidas, até gravar.
    std::vector<nucleo::ArquivoSalvo> anotacoesPorSalvar;
    void usarVeiculo(const std::filesystem::path& pasta);
    void resumoDaPasta(const std::filesystem::path& pasta);
    // O clique numa linha de arquivosDaPasta: escolhe, desescolhe ou abre a captura.
    void clicarNoArquivo(std::size_t indice);
    void moverArquivo(const std::filesystem::path& arquivo, const std::filesystem::path& destino);
    void atenderVeiculos(const PedidosDosVeiculos& pedidos);
    std::map<std::string, ListaImagensPerfil> imagensEmCache;
    std::int32_t geracaoDasImagens = 0;
    EstadoBancoImagens bancoDeImagens;
    ImagemNova imagemNova;
    std::string perfilDaImagem;
    bool capturaParaImagemPendente = false;
    bool tambemComoReferencia = false;

    // Configurações, dicas, novidades e atualização (configuracoes)
    void procurarAtualizacoes(bool pedido);
    void novidadesAoAbrir();
    void dicaAoAbrir();
    void dicasDoPerfil(const std::string& nome);
    void telaConfig(const ImVec2& tamanho);
    bool janelaDicaAberta = false;
    std::string perfilDaDica;
    std::int32_t dicaMostrada = 0;
    std::set<std::string> perfisComDicaVista;
    bool janelaNovidadesAberta = false;
    bool boasVindas = false;
    std::string novidadesDesde;
    std::int32_t abaConfigPedida = -1;
    EstadoAbasConfig abasConfig;
    // Abas de preferências, atenuações e transdutores, com os formulários das entradas novas
    void telaPreferencias(const ImVec2& tamanho);
    void telaAtenuacoes(const ImVec2& tamanho);
    void telaTransdutores(const ImVec2& tamanho);
    void removerAtenuacao(int indice);
    void removerTransdutor(int indice);
    FormulariosDasPontas formulariosDasPontas;
    // Aba "Perfis" e o editor de perfil: a cópia de trabalho só chega a uma lista ou a um
    // arquivo por uma das ações.
    void telaConfigPerfis(const ImVec2& tamanho);
    void editorDePerfil();
    const nucleo::Perfil& perfilPorIndice(int indice) const;
    void editarPerfil(int indice);
    bool salvarPerfilEditado();
    void novoPerfilAPartirDoEditado();
    void voltarPerfilAoOriginal(int indice);
    void apagarPerfilEditado(int indice, int prontos);
    std::int32_t indicePerfilEmEdicao = -1;
    std::int32_t trocaPendenteDePerfil = -1;
    nucleo::Perfil perfilEmEdicao;
    std::string buscaDaTelaPerfis;
    const std::vector<nucleo::Perfil>& perfisOriginais = prontosOriginais;  // os prontos do programa
    bool preferenciasPorGravar = false;  // mudaram com um controle ainda preso
    bool janelaAtualizacaoAberta = false;
    // Atualização: o que o botão lembra, e "Instalar agora" (só o instalador conferido, sem bloqueio)
    MemoriaDoBotaoAtualizacao memoriaDoBotaoAtualizacao;
    NovidadesDaAtualizacao novidadesDaAtualizacao;  // as novidades do servidor já lidas, na janela
    bool instalacaoBloqueada() const;
    void instalarAtualizacao();

    // Gravação, referência e máscara na tela do osciloscópio (tela/gravacao)
    void medirReferencia();
    void barraDaGravacao(float largura, float altura);
    void janelaReferencia();
    void janelaGravacoes();
    void conferirOndaDaTela();
    void mascaraNoGrafico(int canal, bool sobreposto);
    void ondaReferencia(int canal, bool sobreposto, float largura);

    // Medidas na tela do osciloscópio (analise/medidas)
    void telaTendencia(float largura, float altura);
    void painelBusca(float largura, float altura);
    void falhasNoGrafico(int canal);
    void decodificarBarramento();
    void faixaDoBarramento(int canal);
    void tabelaBarramento();
    // A leitura e as chaves voltam ao vazio; a decodificação em curso não vale mais.
    void limparBarramento();
    // Até onde a vista que segue a aquisição pode ir: o fim da leitura do barramento
    // desse trecho ao vivo, para que a faixa acompanhe a onda; sem leitura, sem limite.
    std::uint64_t fimDaLeituraAoVivo(const nucleo::TrechoHist& trecho) const;
    void faixaDaDiferenca(double& minimo, double& maximo) const;
    // A faixa automática da diferença guardada de uma chamada à outra
    mutable nucleo::FaixaDiferenca faixaAutomaticaDaDiferenca{};
    void ondaDiferenca(float largura);
    // Curva da diferença: cache sem filtro (corte 0) e cache filtrado
    std::array<nucleo::CacheFiltro, 2> cachesDiferenca;
    void graficoEspectro(float largura, float altura);
    bool diferencaLigada() const;
    nucleo::Escala escalaDaDiferenca() const;
    void alternarDiferenca();
    void seloDoVigia(float largura, bool alinharADireita);
    // Grupos "Diferença" e "Frequências" do painel da direita
    double resolucaoDaDiferenca() const;
    void painelDiferenca();
    // "Zerar" da diferença: o erro entre A e B com as duas pontas no mesmo ponto
    void zerarDiferenca();
    void painelEspectro();
    // O espectro ligado ou desligado pelo teclado
    void alternarEspectro();
    // Espectro do canal na janela, calculado em segundo plano sob as ondas
    using ResultadoEspectro = tela::ResultadoEspectro;
    int canalDoEspectro() const;
    void calcularEspectroAgora();
    ResultadoEspectro resultadoEspectro;
    CalculoDoEspectro tarefaEspectro;  // a cópia em pedaços e a tarefa, uma de cada vez
    double horaDoEspectro = 0.0;
    EixoDoEspectro eixoEspectro;  // limites do eixo das frequências, a duração ajustada e o pedido de ajuste

    // Veículos e imagens na tela do osciloscópio (veiculos)
    void telaVeiculos(float largura, float altura);
    void janelaEditarFicha();
    // Relê as fichas, os resumos das pastas e os arquivos da pasta mostrada.
    void recarregarVeiculos();
    void janelaRelatorio();
    void prepararRelatorio();
    // "Criar e abrir": a tarefa sobre cópias das marcadas; nunca espera uma tarefa pendente.
    void criarRelatorio();
    // O relatório em segundo plano: o caminho e o erro (vazio quando deu certo)
    nucleo::Tarefa<std::pair<std::filesystem::path, std::string>> tarefaRelatorio;
    void janelaGaleria();
    void janelaBancoImagens();
    void janelaGuardarImagem();
    // As imagens de um perfil com as prévias, refeita quando geracaoDasImagens muda.
    ListaImagensPerfil& listaImagensDoPerfil(const std::string& perfil);
    // A faixa de miniaturas de um perfil com os seus botões.
    void imagensDoPerfil(const std::string& perfil, bool comBotaoDaTela);
    bool linhaDeLista(const std::string& titulo, const std::string& subtitulo, const Cor& corDoSubtitulo,
                      const std::string& etiqueta, const Cor& corDaEtiqueta, bool destacada);
    EstadoGaleria galeria;
    void abrirGaleria(const std::string& perfilDaGaleria, int indice);
    // Salva a edição pendente da galeria; falso (com a mensagem) quando não deu.
    bool salvarEdicaoDaGaleria();
    void abrirBancoImagens(const std::string& perfilDestino);
    // Grupo "Imagens do perfil" do painel da direita
    void grupoImagens();
    // Ficha e relatório abertos desligam os atalhos do teclado
    void mostrarVeiculo(const std::filesystem::path& pasta);
    std::optional<nucleo::Veiculo> veiculoEmEdicao;
    std::vector<EntradaRelatorio> entradasDoRelatorio;  // vazia: diálogo do relatório fechado

    // Janelas de ajuda e cores das linhas do gráfico (configuracoes)
    void janelaSobre();
    void janelaNovidades();
    void janelaAtualizacao();
    void janelaDica();
    Cor corRegua(int item, bool etiqueta) const;

    // Graus do motor, roda fônica e ciclos (analise/roda) e testes guiados (guia) na tela
    void telaRoda(float largura, float altura);
    // Roda fônica: o canal do virabrequim, a análise em segundo plano e a tabela dos dentes
    using ResultadoRoda = nucleo::ResultadoRoda;
    int canalDoVirabrequim() const;
    void analisarRodaAgora();
    void exportarRodaCsv();
    ResultadoRoda resultadoRoda;
    nucleo::Tarefa<ResultadoRoda> tarefaRoda;
    nucleo::CopiaDaRoda copiaDaRoda;  // o trecho copiado em pedaços antes da tarefa
    double inicioDaTarefaRoda = 0.0;  // segundos do relógio monotônico
    double periodoDaRoda = 4.0;       // 1, 2, 4, 10 ou 30 s
    std::int32_t canalDoVirabrequimEscolhido = -1;  // -1 automático
    std::int32_t desvioDaVolta = 0;                 // voltas entre a mostrada e a base
    std::uint64_t vistaDaRodaAnterior = 0;
    void telaCiclos(float largura, float altura);
    // Ciclos empilhados: o canal mostrado, a análise em segundo plano e a ida aos ciclos
    using ResultadoCiclos = nucleo::ResultadoCiclos;
    int canalDosCiclos() const;
    void analisarCiclosAgora();
    void irParaCiclo(int indice, bool abrir);
    void irParaCicloDiferente(int direcao);  // -1 anterior, +1 seguinte
    ResultadoCiclos resultadoCiclos;
    nucleo::Tarefa<ResultadoCiclos> tarefaCiclos;
    nucleo::CopiaDosCiclos copiaDosCiclos;  // o trecho copiado em pedaços antes da tarefa
    double inicioDaTarefaCiclos = 0.0;      // segundos do relógio monotônico
    std::int32_t canalDosCiclosEscolhido = -1;  // -1 automático
    std::int32_t grausDoCiclo = 720;            // 720 ou 360
    double periodoDosCiclos = 10.0;             // 4, 10 ou 30 s
    std::int32_t cicloSelecionado = -1;         // linha a centrar na lista uma vez, -1 nenhuma
    void calcularGrausDaTela();
    void cicloNaTela();
    void grausNoGrafico(bool primeiro);
    bool grausDaRegua(double tempo, double& graus, int modo) const;
    bool grausNoInstante(double tempo, double& graus) const;
    void bordaDePulsoDaRegua(int regua, double tolerancia);
    void temposNoGrafico(bool primeiro);
    void passoGuia();
    void painelGuia(float largura, float altura);
    // Grupo "Graus do motor" do painel da direita e a escala de graus da tela
    void painelGraus();
    // Réguas de ângulo e marcas manuais do grupo "Graus do motor"
    void reguasDeAngulo();
    void reguaNoAngulo(int regua, double angulo);
    void posicionarMarcasGraus();
    std::string rotuloDoCanalDeFase(int canal) const;
    bool prenderNasBordas = false;
    nucleo::CacheGraus cacheGraus;
    // Escala de graus da tela: as marcas manuais (segundos da vista) e a análise em curso
    double marcaGrausInicio = 0.0;
    double marcaGrausFim = 0.0;
    nucleo::GrausEmCurso grausEmCurso;
    // Marcas de grau e de cilindro de um gráfico, com o estado do desenho dele
    void desenharMarcaDeGrau(const nucleo::MarcaDeGrau& marca, DesenhoDosGraus& desenho);
    void desenharMarcaDeCilindro(const nucleo::MarcaDeCilindro& marca, DesenhoDosGraus& desenho);
    // Grupo da análise do perfil no painel da direita (analise/perfil)
    void painelAnalise();
    bool umPulsoSoNaAnalise = true;  // a caixa do pulso só sob a curva média; nunca salva

    // Serviços do osciloscópio no tique: ajuste automático, correção de escala,
    // canal do disparo, ondas acumuladas e marcas antigas
    void alternarAjuste();
    void desfazerAjuste();
    void cancelarAjuste(const std::string& motivo);
    void passoAjuste();
    void passoCorrecao();
    void conferirCanalDoDisparo();
    void acumularOndas();
    void descartarMarcasAntigas();
    // Depois de o ajuste ou a correção mudar o perfil: vista seguindo, medição e janela
    // de novo, pedido enviado.
    void aplicarAjustesNovos();
    bool podeCorrigir() const;
    void iniciarCorrecao(int canal, bool automatica);
    bool passoCorrecaoDoCanal(int canal);
    void alternarOndasAcumuladas();
    void painelOndasAcumuladas();
    std::unique_ptr<AutoAjusteAtivo> autoAjuste;
    nucleo::Perfil perfilAntesDoAjuste;  // os ajustes que o "Desfazer##ajuste" traz de volta
    bool podeDesfazerAjuste = false;
    std::array<CorrecaoDeEscala, nucleo::kCanais> correcaoDeEscala{};
    std::int32_t ultimoModoDisparo = 1;  // modo em vigor quando o disparo foi desligado
    OndasAcumuladas ondasAcumuladas;
    bool acumuladoLigado = false;
    std::vector<TomDaColuna> tonsDasAcumuladas;  // rascunho do desenho, reaproveitado

    // Marcas, linha do tempo, barra de status, atalhos do teclado e coluna das telas
    void adicionarMarca();
    void painelMarcas();
    void marcasNoGrafico(bool comTexto);
    void menuStatus();
    // As teclas de um quadro sobre o teclado dado (o do Dear ImGui em tratarAtalhos()).
    void tratarAtalhos(const EstadoDoTeclado& teclado);
    bool atalhosDesligados() const;
    std::int32_t marcaParaEditar = -1;
    bool marcasPorSalvar = false;  // a última escrita das marcas falhou: tenta de novo
    std::uint64_t trocasDaListaDeMarcas = 0;  // sobe quando um arquivo abre ou fecha
    bool janelaAtalhos = false;
    EspacoLivreGuardado espacoLivreDaBarra;  // o disco das gravações, de 2 em 2 s

    // Faixa de avisos e riscos de terra
    void botaoCorrigir(int canal);
    std::set<std::string> avisosOcultos;   // chaves ocultas até trocar de perfil
    std::vector<Aviso> avisosMostrados;    // a última lista não vazia
    double avisosAte = 0.0;                // segundos da interface até quando ela fica
    RiscosDeTerra riscosDeTerra;
    double ultimaVerificacaoDeTerra = -1e9;  // segundos da interface; negativa: verifica no primeiro quadro

    // Menus da barra de cima
    std::string nomeDoNovoPerfil;

    // Editor dos dados do motor e a escolha do canal da faísca, para as telas que pedem
    bool editorMotor(const std::string& id, nucleo::MotorPerfil& motor);
    bool escolherCanalSinc(const std::string& id, int& canal, int excluido);
    std::map<std::string, EstadoEditorMotor> estadoEditoresMotor;  // um estado por identificador
};

}  // namespace tela
