#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "plataforma/estatisticas_processo.h"
#include "tela/automacao_roteiro.h"
#include "tela/opcoes_de_inicio.h"

namespace plataforma {
class Janela;
}

// Ganchos das execuções sem ninguém na tela: tempo marcado com a imagem final,
// roteiro de entrada, "monitor.txt" e "pedido.txt", e o relatório de estatísticas.
// Cada linha gravada termina com CR LF; cada arquivo é aberto e fechado por linha.
namespace tela {

class App;

// Código de saída de uma execução temporizada cuja imagem final ("--captura") não foi gravada.
inline constexpr int kSaidaSemImagemFinal = 2;

// Quadros apresentados; os 60 primeiros não são medidos.
struct ContagemDeQuadros {
    std::uint64_t quadros = 0;
    std::uint64_t lentos = 0;  // acima de 25 ms
    double pior = 0.0;         // segundos
};

// Pedido lido de "pedido.txt".
struct PedidoDeImagem {
    std::filesystem::path imagem;  // vazio: nada a gravar
    std::string recusa;            // motivo de um pedido recusado
};

// "hh:mm:ss estado" com CR LF.
std::string linhaDoMonitor(int horas, int minutos, int segundos, std::string_view estado);
// "N s; N MB; N handles; N quadros; N acima de 25 ms; pior N ms; estado" com CR LF.
std::string linhaDoRelatorio(double decorrido, const plataforma::EstatisticasDoProcesso& processo,
                             const ContagemDeQuadros& quadros, std::string_view estado);
// Lê a primeira linha de "pedido.txt" na pasta e apaga o arquivo. Só um nome de
// arquivo terminado em ".png", sem pasta, é aceito, e a imagem fica na pasta do monitor.
PedidoDeImagem lerPedido(const std::filesystem::path& pastaDoMonitor);

// Executa um passo do roteiro: entrada injetada na janela, ou o pedido de imagem na App.
void executarPasso(const PassoRoteiro& passo, plataforma::Janela& janela, App& app);

// O estado dos ganchos durante a execução; os instantes são segundos do mesmo
// relógio monotônico que deu `inicio`.
class Automacao {
public:
    Automacao(const LinhaDeComando& linha, double inicio);

    // A cada 2 s, a linha do monitor e o "pedido.txt" (a imagem pedida vai para
    // App::capturaDeTelaPedida; um pedido recusado vira mensagem de erro).
    void servirMonitor(double agora, App& app);
    // O tempo de "--segundos" acabou.
    bool tempoEsgotado(double agora) const;
    // A linha de estatísticas quando vence o prazo ou o tempo acabou.
    void servirRelatorio(double agora, bool esgotado, const App& app);
    // Antes do novo quadro: os passos do roteiro que já venceram, cada um com sua linha.
    void servirRoteiro(double agora, plataforma::Janela& janela, App& app);

    // "--captura"; vazio quando não foi pedida.
    const std::filesystem::path& imagemFinal() const { return imagemFinal_; }
    // No fim do tempo: se a imagem final pedida foi gravada (falso também quando a janela
    // minimizada ou encoberta não desenhou). Sem gravar, anota no relatório e muda o código de saída.
    void resultadoDaImagemFinal(bool gravada);
    int codigoDeSaida() const { return codigoDeSaida_; }

    // Depois de apresentar: conta o quadro e começa a medir o próximo.
    void quadroApresentado(double agora);
    // Passada sem quadro (janela minimizada ou encoberta): o próximo quadro começa agora.
    void quadroPulado(double agora) { inicioDoQuadro_ = agora; }
    const ContagemDeQuadros& quadros() const { return quadros_; }

    // As partes de cada gancho, sem a App.
    bool monitorDevido(double agora) const;
    PedidoDeImagem monitor(double agora, std::string_view estado);
    bool relatorioDevido(double agora, bool esgotado) const;
    void relatorio(double agora, std::string_view estado);
    const PassoRoteiro* proximoPasso(double agora);
    void registrarPasso(const PassoRoteiro& passo, std::string_view estado);

private:
    void anotarNoRelatorio(std::string_view linha) const;

    double inicio_;
    double segundos_;
    std::filesystem::path imagemFinal_;
    std::filesystem::path relatorio_;
    std::filesystem::path monitor_;
    std::vector<PassoRoteiro> roteiro_;
    std::size_t proximo_ = 0;
    double proximoMonitor_;
    double proximoRelatorio_;
    double periodoRelatorio_;
    double inicioDoQuadro_;
    ContagemDeQuadros quadros_;
    int codigoDeSaida_ = 0;
};

}  // namespace tela
