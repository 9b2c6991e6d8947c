#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "nucleo/disparador.h"
#include "nucleo/escala.h"
#include "nucleo/historico.h"

namespace tela {

// Uma cela do envelope: (menor, maior); vazia quando menor > maior.
struct CelaMascara {
    float menor = 0.0f;
    float maior = -1.0f;

    bool vazia() const { return menor > maior; }
};

inline constexpr std::int64_t kCelasDaMascara = 6000;
inline constexpr std::int64_t kMaximoDeAmostrasDosLimites = 4'000'000;
inline constexpr std::size_t kMaximoDeFalhasGuardadas = 5000;
inline constexpr int kAmostrasParaFalhar = 3;

// Escala de um canal no trecho em que foi adquirido (a App passa App::escalaDoCanal).
using EscalaDoTrecho = std::function<nucleo::Escala(const nucleo::TrechoHist& trecho, int canal)>;

// Envelope de tempo e valor em volta das ondas boas, num trecho fixo em torno do disparo.
// Tempos em segundos desde o disparo, valores na unidade de cada canal; a grade vai uns
// 30 % além do trecho dos dois lados; uma cela vazia dos limites aceita qualquer valor.
struct Mascara {
    Mascara(double inicio, double fim, const nucleo::Disparo& disparo);

    // Soma uma onda (códigos, tempo da primeira amostra, período) ao envelope do canal.
    void acrescentarOnda(int canal, std::span<const std::uint8_t> codigos, double primeiroTempo, double periodo,
                         const nucleo::Escala& escala);
    // Limites e utilidade de cada canal a partir do envelope e das folgas (frações).
    void construir(double folgaTempo, double folgaTensao);
    // Os ajustes dados são os do disparo com que a máscara foi feita (retenção e ponta não contam).
    bool mesmoDisparo(const nucleo::Disparo& outro) const;
    // A geração só muda quando o valor muda.
    void ativarCanal(int canal, bool ativo);
    // O envelope fica nos mesmos códigos com a escala nova; refaz com as folgas de antes.
    void reescalarCanal(int canal, const nucleo::Escala& antiga, const nucleo::Escala& nova);
    // O canal tem envelope e está sendo testado.
    bool testaCanal(int canal) const;

    std::string nome;
    bool simulado = false;
    nucleo::Disparo disparo;
    double inicio = 0.0;
    double fim = 0.0;
    double inicioGrade = 0.0;
    double fimGrade = 0.0;
    double passo = 0.0;
    std::int64_t celas = kCelasDaMascara;
    std::array<std::vector<CelaMascara>, 4> referencia;
    std::array<std::vector<CelaMascara>, 4> limites;
    std::array<double, 4> resolucao{};
    std::array<double, 4> inicioDaOnda{};
    std::array<double, 4> fimDaOnda{};
    std::array<bool, 4> ativo{};
    std::array<bool, 4> util{};
    double margemTempo = 0.1;
    double margemTensao = 0.1;
    std::int32_t geracao = 0;
};

// Uma onda fora da máscara.
struct FalhaMascara {
    std::uint64_t amostra = 0;  // disparo da onda
    std::int32_t canal = 0;
    double tempo = 0.0;    // do disparo ao começo do trecho fora
    double excesso = 0.0;  // maior excesso além dos limites, na unidade do canal
};

// Trecho de uma onda fora da máscara, para o desenho (segundos desde o disparo).
struct TrechoForaDaMascara {
    std::int32_t canal = 0;
    double inicio = 0.0;
    double fim = 0.0;
};

inline constexpr std::uint64_t kSemTrechoEmCache = ~std::uint64_t{0};

// Estado da conferência das ondas contra a máscara, com as contagens. Os limites em
// códigos ficam guardados por trecho, geração da máscara e escalas; a conferência das
// ondas novas recomeça do começo do histórico quando a máscara ou o histórico mudam.
struct ConferenciaMascara {
    // Volta ao estado limpo: nada em cache, escalas {1, 0}, contagens e vetores vazios.
    void limpar();
    void prepararLimites(const nucleo::TrechoHist& trecho, const Mascara& mascara, const EscalaDoTrecho& escala);
    // Uma onda, com disparo na amostra dada; verdadeiro quando sai da máscara por
    // kAmostrasParaFalhar amostras seguidas. `falha` é a mais cedo entre os canais;
    // `trechos`, quando dado, recebe os trechos fora de todos os canais.
    bool conferirOnda(const nucleo::Historico& h, const nucleo::TrechoHist& trecho, std::uint64_t disparo,
                      const Mascara& mascara, const EscalaDoTrecho& escala, FalhaMascara& falha,
                      std::vector<TrechoForaDaMascara>* trechos = nullptr);
    // As ondas ainda não vistas, até o prazo (ms); devolve quantas novas saíram da máscara.
    std::uint64_t conferirNovasOndas(const nucleo::Historico& h, const std::deque<std::uint64_t>& disparos,
                                     const Mascara& mascara, const EscalaDoTrecho& escala, double prazoMs);
    // Algum canal tem limites em cache.
    bool temLimites() const;

    std::uint64_t trechoEmCache = kSemTrechoEmCache;
    std::int32_t geracaoEmCache = -1;
    std::array<nucleo::Escala, 4> escalasEmCache{};
    std::int64_t inicio = 0;
    std::int64_t amostras = 0;
    std::array<std::vector<std::uint8_t>, 4> minimo;
    std::array<std::vector<std::uint8_t>, 4> maximo;
    std::int32_t geracaoContada = -1;
    std::uint64_t proxima = 0;
    std::uint64_t fimVisto = 0;
    std::uint64_t conferidas = 0;
    std::uint64_t fora = 0;
    std::deque<FalhaMascara> falhas;
    std::vector<std::uint8_t> rascunho;
};

}  // namespace tela
