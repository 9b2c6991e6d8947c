#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <memory>
#include <vector>

#include "nucleo/ajustes_aquisicao.h"

namespace nucleo {

// Menor e maior código de um trecho; vazio = {255, 0}.
struct MinMaxCodigo {
    std::uint8_t minimo = 255;
    std::uint8_t maximo = 0;
};

// Junta a `menor` e `maior` o menor e o maior de n códigos seguidos.
void faixaDosCodigos(const std::uint8_t* codigos, std::uint64_t n, std::uint8_t& menor, std::uint8_t& maior);

// Maior taxa que entra de fora (arquivo, processo de aquisição): a do aparelho, 1 GS/s,
// com folga de mil vezes. Acima disso as contas de amostras por pixel perdem o sentido.
inline constexpr double kTaxaMaxima = 1e12;
// Positiva, finita e abaixo de kTaxaMaxima (NaN não passa).
inline bool taxaAceita(double taxa) { return taxa > 0.0 && taxa < kTaxaMaxima; }

// Parte inteira de segundos x taxa, sem estourar a conversão: NaN, negativo e menos de uma
// amostra dão 0; de 2^64 para cima, o máximo.
inline std::uint64_t amostrasEmSegundos(double segundos, double taxa) {
    const double n = (segundos > 0.0 ? segundos : 0.0) * taxa;
    if (!(n >= 1.0)) return 0;
    if (n >= 0x1p64) return UINT64_MAX;
    return static_cast<std::uint64_t>(n);
}

// Motivo do trecho que veio de um arquivo (os outros vêm dos eventos da aquisição).
inline constexpr int motivoArquivo = 5;

// Trecho do histórico com taxa e ajustes constantes.
struct TrechoHist {
    std::uint64_t primeiro = 0;
    std::uint64_t fim = 0;
    double taxa = 0.0;
    double instante = 0.0;
    std::int32_t motivo = 0;
    AjustesAquisicao ajustes{};

    // Segundos de parede da amostra i; tempoRelativo conta do início do trecho.
    double tempoAbsoluto(std::uint64_t i) const { return instante + tempoRelativo(i); }
    double tempoRelativo(std::uint64_t i) const {
        return (static_cast<double>(i) - static_cast<double>(primeiro)) / taxa;
    }
};

// Quatro anéis de códigos de 8 bits, 2^n amostras por canal, endereçados pelo
// índice absoluto da amostra; resumo mínimo/máximo por bloco de 256 amostras e
// por grupo de 64, e a lista de trechos. Só a thread da interface mexe nele.
class Historico {
public:
    static constexpr int canais = 4;
    static constexpr std::uint64_t amostrasPorBloco = 256;
    static constexpr std::uint64_t amostrasPorGrupo = 64;  // quatro por bloco
    // Memória por índice de amostra: os quatro anéis e os resumos dos grupos e dos blocos.
    static constexpr double bytesPorAmostra =
        canais * (1.0 + 2.0 / static_cast<double>(amostrasPorGrupo) + 2.0 / static_cast<double>(amostrasPorBloco));
    static constexpr unsigned bitsMinimos = 8;    // um bloco
    static constexpr unsigned bitsMaximos = 40;   // acima disso "aumentar" falha
    static constexpr std::uint64_t limitePadraoTrechos = 6000;

    explicit Historico(unsigned bits);

    void novoTrecho(double taxa, double instante, int motivo, const AjustesAquisicao& ajustes);
    // Ponteiro nulo grava zeros naquele canal; num canal que nunca recebeu códigos nada é
    // escrito (o anel ainda não escrito já lê zeros) e, sem tocarPaginas, nada ocupa memória.
    void acrescentar(const std::array<const std::uint8_t*, canais>& codigos, std::uint64_t n);
    void copiarCanal(int canal, std::uint64_t de, std::uint64_t ate, std::vector<std::uint8_t>& saida) const;
    // Acrescenta ao fim de saida os códigos guardados de [de, ate) (para copiar em pedaços).
    void acrescentarCanal(int canal, std::uint64_t de, std::uint64_t ate, std::vector<std::uint8_t>& saida) const;
    MinMaxCodigo minMax(int canal, std::uint64_t de, std::uint64_t ate) const;
    // minMax de cada balde de g amostras, presos a múltiplos de g, que toca [de, ate), recortado
    // a [de, ate): o mesmo que minMax balde a balde, com as pontas pedidas adiantado.
    void minMaxEmBaldes(int canal, std::uint64_t de, std::uint64_t ate, std::uint64_t g,
                        std::vector<MinMaxCodigo>& saida) const;
    // Os resumos guardados dos blocos [blocoDe, blocoAte) (número do bloco = índice / 256),
    // como estão: quem chama refaz com minMax os blocos que o histórico guarda só em parte.
    void copiarResumos(int canal, std::uint64_t blocoDe, std::uint64_t blocoAte,
                       std::vector<MinMaxCodigo>& saida) const;
    // Falso quando falta memória; o histórico segue como estava.
    bool aumentar(unsigned bits);
    // Ocupa já todas as páginas dos anéis e dos resumos, sem mudar o que guardam: a primeira
    // volta do anel não paga as faltas de página dentro dos tiques. Para o histórico vivo, que
    // vai encher; o de um arquivo ocupa só o que recebe.
    void tocarPaginas();
    void descartarAntigos();
    void limpar();
    void recomecar();
    const TrechoHist* trechoDe(std::uint64_t indice) const;

    std::uint64_t primeiro() const { return primeiro_; }
    std::uint64_t fim() const { return fim_; }
    std::uint64_t mascara() const { return mascara_; }
    std::uint64_t capacidade() const { return mascara_ + 1; }
    // Código da amostra i do canal c: anel(c)[i & mascara()].
    const std::uint8_t* anel(int canal) const { return memoria_.aneis[static_cast<std::size_t>(canal)]; }
    const std::deque<TrechoHist>& trechos() const { return trechos_; }
    std::uint64_t limiteTrechos() const { return limiteTrechos_; }
    void definirLimiteTrechos(std::uint64_t limite) { limiteTrechos_ = limite; }

private:
    struct LiberarC {
        void operator()(void* p) const { std::free(p); }
    };
    template <class T>
    using Bloco = std::unique_ptr<T[], LiberarC>;
    // Uma alocação por canal: o anel e, logo depois, os resumos dos grupos e dos blocos.
    struct Memoria {
        std::array<Bloco<std::uint8_t>, canais> donos;
        std::array<std::uint8_t*, canais> aneis{};
        std::array<std::uint16_t*, canais> grupos{};
        std::array<std::uint16_t*, canais> resumos{};
    };

    static Memoria alocar(unsigned bits);

    std::uint64_t mascara_ = 0;
    std::uint64_t primeiro_ = 0;
    std::uint64_t fim_ = 0;
    Memoria memoria_;
    std::array<bool, canais> escrito_{};  // o anel já recebeu códigos (não só zeros)
    std::deque<TrechoHist> trechos_;
    std::uint64_t limiteTrechos_ = limitePadraoTrechos;
};

}  // namespace nucleo
