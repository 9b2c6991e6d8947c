#pragma once
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "analise/medidas/tendencia.h"
#include "nucleo/historico.h"

// Históricos sintéticos para as tendências: um canal (CH1) em trechos.
namespace teste {

struct HistoricoSintetico {
    nucleo::Historico h;
    nucleo::AjustesAquisicao ajustes;

    explicit HistoricoSintetico(unsigned bits = 20) : h(bits) { ajustes.canais[0].ligado = 1; }
    void trecho(double taxa) { h.novoTrecho(taxa, 0.0, 0, ajustes); }
    void acrescentar(const std::uint8_t* codigos, std::size_t n) { h.acrescentar({codigos, nullptr, nullptr, nullptr}, n); }
    void acrescentar(const std::vector<std::uint8_t>& v) { acrescentar(v.data(), v.size()); }
    const nucleo::TrechoHist& atual() const { return h.trechos().back(); }
};

// Passos até não haver mais trabalho, esperando a análise da roda em segundo plano.
inline void concluir(nucleo::Tendencia& t, const HistoricoSintetico& s, const nucleo::Escala& escala,
                     std::uint64_t passo = nucleo::Tendencia::amostrasPorPasso) {
    while (true) {
        if (t.atualizar(s.h, s.atual(), escala, passo)) continue;
        if (!t.analisando()) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Códigos baixo, com pulsos de codigoAlto que começam nas amostras dadas.
inline std::vector<std::uint8_t> pulsos(std::size_t n, const std::vector<std::size_t>& inicios, std::size_t largura,
                                        std::uint8_t codigoAlto, std::uint8_t codigoBaixo) {
    std::vector<std::uint8_t> v(n, codigoBaixo);
    for (std::size_t i : inicios)
        for (std::size_t k = i; k < i + largura && k < n; ++k) v[k] = codigoAlto;
    return v;
}

// Pulsos a cada periodo amostras, o primeiro em fase.
inline std::vector<std::size_t> iniciosRegulares(std::size_t fase, std::size_t periodo, std::size_t quantos) {
    std::vector<std::size_t> v;
    for (std::size_t k = 0; k < quantos; ++k) v.push_back(fase + k * periodo);
    return v;
}

}  // namespace teste
