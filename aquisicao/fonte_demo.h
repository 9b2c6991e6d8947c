#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "aquisicao/demo_veiculo.h"
#include "aquisicao/fonte.h"

// Fonte de demonstração: o veículo simulado convertido em códigos de 8 bits como
// o aparelho os daria, em tempo real (rolagem) ou em blocos disparados.
namespace aquisicao {

class Demo : public Fonte {
public:
    // Segundos de um relógio contínuo; os testes podem passar um relógio próprio.
    using Relogio = std::function<double()>;

    static constexpr std::int32_t maximoPorLeitura = 65536;
    static constexpr std::int32_t minimoPorBloco = 512;
    static constexpr double fotosPadrao = 115.0;  // blocos por segundo sem limite pedido
    static constexpr double passoDaBusca = 2e-6;  // a busca do disparo anda a 500.000 amostras/s
    static constexpr double atrasoMaximoDaBusca = 0.2;
    static constexpr double esperaDoAuto = 0.1;  // Auto: bloco sem disparo depois disso
    // Passos do gerador que uma leitura de bloco dá no máximo, busca incluída (a busca
    // sozinha anda no máximo atrasoMaximoDaBusca / passoDaBusca): um bloco que pede mais
    // que isso para ser refeito e sintetizado sai ao fim de várias leituras, e o laço de
    // aquisição pulsa e atende o pedido de saída entre elas.
    static constexpr std::size_t passosPorLeitura = std::size_t{1} << 19;

    explicit Demo(Relogio relogio = relogioContinuo);

    bool abrir(std::string& erro) override;
    void fechar() override;
    void definirEtapa(std::int32_t etapa) override;
    bool aplicar(const nucleo::AjustesAquisicao& ajustes, double& taxa, std::string& erro) override;
    ResultadoLeitura ler(Canais& canais) override;

    // Para os testes.
    const GeradorDemo& simulador() const { return gerador; }
    double taxaAtual() const { return taxa; }
    std::size_t passosDaUltimaLeitura() const { return passosNaLeitura; }

    // O relógio monotônico da plataforma, em segundos (o relógio falso dos testes vale aqui).
    static double relogioContinuo();

private:
    // Volts em códigos de um canal, tirado dos ajustes em vigor.
    struct Conversao {
        std::size_t saida = 0;  // saída do gerador roteada ao canal
        double voltsPorCodigo = 1.0;
        double zero = 0.0;
    };

    // O bloco que as leituras disparadas estão montando.
    struct Montagem {
        bool ativa = false;
        std::size_t amostras = 0;  // do bloco entregue
        std::size_t pre = 0;       // amostras antes do cruzamento
        std::size_t canal = 0;     // canal do disparo
        std::size_t extra = 0;     // amostras a mais para o acerto fino; 0 no bloco do Auto
        std::size_t feitas = 0;    // já sintetizadas em `bloco`
        double comeco = 0.0;       // instante em que o bloco disparado começa
        double t0 = 0.0;           // instante em que o gerador está
    };

    ResultadoLeitura lerContinuo(Canais& canais);
    ResultadoLeitura lerBloco(Canais& canais);
    // Procura o disparo até agora e, com ele (ou com o Auto vencido), começa a montagem.
    bool comecarBloco(double agora);
    // Avança a montagem dentro dos passos que restam à leitura; verdadeiro quando acabou.
    bool montarBloco();
    ResultadoLeitura entregarBloco(Canais& saida, double agora);
    // As duas fotos passam a ser o gerador como está, no instante do cursor.
    void tirarFotos();
    std::size_t passosQueRestam() const;
    void prepararConversao();
    // Os códigos dos quatro canais das saídas dadas em destino[c][de..].
    void converter(std::span<const std::array<double, 4>> saidas, Canais& destino, std::size_t de);
    // Avança o gerador (contando os passos da leitura) e dá as saídas de cada passo.
    void avancarGerador(double dt, std::span<std::array<double, 4>> saidas);
    // Avança o gerador de 1 / taxa e grava os códigos dos quatro canais em
    // destino[c][de..ate), que já tem esse tamanho.
    void sintetizar(Canais& destino, std::size_t de, std::size_t ate);
    // Avança o gerador n passos de dt sem converter nada.
    void avancarSemGuardar(std::size_t n, double dt);
    bool cruzou(int anterior, int atual) const;

    Relogio relogio;
    nucleo::AjustesAquisicao ajustes;
    std::array<Conversao, nucleo::canaisAquisicao> conversao;
    GeradorDemo gerador;
    double taxa = 1.0;
    double inicio = 0.0;
    std::uint64_t produzidas = 0;
    std::uint32_t sementeRuido = 12345;
    GeradorDemo fotoA;
    GeradorDemo fotoB;
    Canais bloco;
    double cursor = 0.0;
    double tempoA = 0.0;
    double tempoB = 0.0;
    double proximoBloco = 0.0;
    bool primeiraBusca = true;  // a primeira leitura de bloco depois de aplicar tira as fotos
    double ultimoBloco = 0.0;
    std::int32_t codigoAnterior = 128;
    Montagem montagem;
    std::size_t passosNaLeitura = 0;
};

}  // namespace aquisicao
