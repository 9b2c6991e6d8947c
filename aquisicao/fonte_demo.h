#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "aquisicao/demo_veiculo.h"
#include "aquisicao/fonte.h"

// Fonte de demonstração: o veículo simulado convertido em códigos de 8 bits como
// o aparelho os daria, em tempo real (rolagem) ou em blocos disparados.
namespace aquisicao {

class Demo : public Fonte {
public:
    // Segundos de um relógio contínuo; os testes passam um relógio próprio.
    using Relogio = std::function<double()>;

    static constexpr std::int32_t maximoPorLeitura = 65536;
    static constexpr std::int32_t minimoPorBloco = 512;
    static constexpr double fotosPadrao = 115.0;  // blocos por segundo sem limite pedido
    static constexpr double passoDaBusca = 2e-6;  // a busca do disparo anda a 500.000 amostras/s
    static constexpr double atrasoMaximoDaBusca = 0.2;
    static constexpr double esperaDoAuto = 0.1;  // Auto: bloco sem disparo depois disso

    explicit Demo(Relogio relogio = relogioContinuo);

    bool abrir(std::string& erro) override;
    void fechar() override;
    void definirEtapa(std::int32_t etapa) override;
    bool aplicar(const nucleo::AjustesAquisicao& ajustes, double& taxa, std::string& erro) override;
    ResultadoLeitura ler(Canais& canais) override;

    // Para os testes.
    const GeradorDemo& simulador() const { return gerador; }
    double taxaAtual() const { return taxa; }

    static double relogioContinuo();

private:
    // Volts em códigos de um canal, tirado dos ajustes em vigor.
    struct Conversao {
        std::size_t saida = 0;  // saída do gerador roteada ao canal
        double voltsPorCodigo = 1.0;
        double zero = 0.0;
    };

    ResultadoLeitura lerContinuo(Canais& canais);
    ResultadoLeitura lerBloco(Canais& canais);
    void prepararConversao();
    // Código de 8 bits da saída roteada pela conversão; sorteia o ruído de quantização.
    static std::uint8_t codigo(const Conversao& k, const std::array<double, 4>& saidas, std::uint32_t& semente);
    // Avança o gerador n passos de 1 / taxa e grava os códigos dos quatro canais em
    // destino[c][0..n), que já tem esse tamanho.
    void sintetizar(Canais& destino, std::size_t n);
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
};

}  // namespace aquisicao
