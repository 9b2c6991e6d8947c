#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>

#include "nucleo/escala.h"
#include "nucleo/historico.h"

namespace nucleo {

// Ajustes do disparo em vigor.
struct Disparo {
    std::int32_t canal = 1;
    double nivel = 1.0;      // volts como mostrados, ponta incluída
    bool subida = true;      // borda de subida do sinal mostrado
    double retencao = 0.0;   // segundos entre disparos (0 = sem retenção)
    double ponta = 1.0;
    bool inverter = false;
    bool naFalha = false;    // só no primeiro dente depois da falha da roda fônica
    std::int32_t largura = 0;  // 0 qualquer borda, 1 pulso mais curto que larguraS, 2 mais longo
    double larguraS = 0.0;

    // Comparação exata; um NaN sempre difere.
    bool operator==(const Disparo&) const = default;
};

// Disparo por software: varre o histórico aos poucos, a cada tique, e guarda as
// posições (índices absolutos) em que o canal cruza o nível na borda pedida.
class Disparador {
public:
    static constexpr std::size_t maximoDisparos = 1'000'000;
    static constexpr int histerese = 4;  // códigos

    // inicio != 0 limita a varredura ao que vem dele em diante; voltar a 0 refaz tudo.
    std::size_t atualizar(const Historico& h, const Disparo& ajustes, std::uint64_t inicio);
    // Primeira (última) posição p com de <= p <= ate.
    bool primeiroEntre(std::uint64_t de, std::uint64_t ate, std::uint64_t& saida) const;
    bool ultimoAte(std::uint64_t de, std::uint64_t ate, std::uint64_t& saida) const;

    const std::deque<std::uint64_t>& disparos() const { return disparos_; }
    const Disparo& ajustes() const { return ajustes_; }

private:
    struct Limiar {
        int nivel = 0;                    // em códigos
        std::uint64_t retencao = 0;       // em amostras
        double largura = 0.0;             // em amostras
    };

    void varrerTrecho(const Historico& h, const TrechoHist& g);
    template <bool Desce>
    void varrer(const std::uint8_t* p, std::uint64_t base, std::uint64_t n, const Limiar& l);
    template <bool Desce>
    void varrerBordas(const std::uint8_t* p, std::uint64_t base, std::uint64_t n, const Limiar& l);
    void cruzou(std::uint64_t i, const Limiar& l);
    void talvezNaFalha(std::uint64_t i, const Limiar& l);
    void registrar(std::uint64_t p, const Limiar& l);

    Disparo ajustes_;
    std::uint64_t posicao_ = 0;
    std::int64_t trecho_ = -1;
    std::uint64_t liberadoEm_ = 0;
    bool armado_ = false;
    bool desdeInicio_ = false;
    bool emPulso_ = false;
    std::uint64_t inicioPulso_ = 0;
    std::uint64_t ultimaBorda_ = 0;
    std::uint64_t intervalos_[3] = {0, 0, 0};
    std::int32_t contagem_ = -1;
    std::deque<std::uint64_t> disparos_;
};

}  // namespace nucleo
