#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Vista em dois níveis de um trecho de códigos, com histerese entre dois limiares.
// transicoes[0] é sempre 0 (o começo do trecho) e as demais crescem estritamente;
// o segmento k vai de transicoes[k] ao seguinte (o último até total) e alterna de nível.
namespace nucleo {

using HistogramaCodigos = std::array<std::uint64_t, 256>;

HistogramaCodigos histogramaDosCodigos(std::span<const std::uint8_t> codigos);

// Menor código cuja contagem acumulada passa de floor(total x fracao); 255 se nenhum.
int percentilDoHistograma(const HistogramaCodigos& histograma, std::uint64_t total, double fracao);

class LinhaDigital {
public:
    // Um código maior que o limiar baixo mantém a linha alta; um código maior ou igual ao
    // limiar alto levanta a linha baixa.
    LinhaDigital(std::span<const std::uint8_t> codigos, int limiarBaixo, int limiarAlto);

    std::vector<std::uint64_t> transicoes;
    bool nivelInicial = false;  // nível do segmento 0 (true = alto)
    std::uint64_t total = 0;

    bool nivelDoSegmento(std::size_t k) const { return (k % 2 == 0) == nivelInicial; }
    std::size_t segmentos() const { return transicoes.size(); }
    // Nível na posição x (truncada; antes do começo conta o começo).
    bool nivelEm(double x) const;
    // Índice do primeiro segmento baixo que começa em ceil(x) ou depois; segmentos() se nenhum.
    std::size_t proximaDescida(double x) const;
    std::uint64_t duracao(std::size_t k) const;
    std::uint64_t fimDoSegmento(std::size_t k) const {
        return k + 1 < transicoes.size() ? transicoes[k + 1] : total;
    }
};

// A linha dos códigos com os níveis baixo e alto tirados do histograma nas duas frações
// e os limiares a 40 % e 60 % entre eles; nada quando os níveis ficam a menos de 8 códigos.
std::optional<LinhaDigital> linhaDosCodigos(std::span<const std::uint8_t> codigos, double fracaoBaixa,
                                            double fracaoAlta);

// A linha que um decodificador usa. Sem ela, o motivo vai para aviso: "Poucas amostras na
// tela." com menos de 64 códigos ou taxa inválida, ou avisoDaLinhaParada.
std::optional<LinhaDigital> linhaParaDecodificar(std::span<const std::uint8_t> codigos, double taxaDeAmostragem,
                                                 double fracaoBaixa, double fracaoAlta,
                                                 const char* avisoDaLinhaParada, std::string& aviso);

// Durações dos segmentos 1 a n-2: o primeiro e o último, parciais, ficam de fora.
std::vector<double> duracoesInternas(const LinhaDigital& linha);

}  // namespace nucleo
