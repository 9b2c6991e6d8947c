#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "nucleo/escala.h"
#include "nucleo/historico.h"

// Linha de limite: os trechos do histórico em que um canal passa de um nível, pelos
// códigos brutos e pelos resumos de 256 amostras do histórico; as faixas do gráfico e
// a busca do trecho anterior ou seguinte.
namespace tela {

// O maior dos dois extremos convertidos passa (estritamente) do nível; vale também
// para o canal invertido. Um trecho vazio ({255, 0}) não passa.
bool extremosAcimaDoNivel(const nucleo::MinMaxCodigo& mm, const nucleo::Escala& escala, double nivel);

// O canal passa do nível em [de, ate) do trecho g (os códigos que o histórico guarda);
// falso com o intervalo vazio ou o canal desligado nos ajustes de g.
bool trechoAcimaDoNivel(const nucleo::Historico& h, const nucleo::TrechoHist& g, const nucleo::Escala& escala,
                        int canal, double nivel, std::uint64_t de, std::uint64_t ate);

// As faixas acima do limite em [a, b): pedaços de `passo` amostras alinhados ao índice,
// cortados a [a, b) e testados por `acima`; pedaços acima seguidos formam uma faixa, que
// termina no começo do primeiro que não está acima, ou em b.
using TesteDoLimite = std::function<bool(std::uint64_t de, std::uint64_t ate)>;
void faixasAcimaDoLimite(std::uint64_t a, std::uint64_t b, std::uint64_t passo, const TesteDoLimite& acima,
                         std::vector<std::pair<std::uint64_t, std::uint64_t>>& faixas);

// Um trecho do histórico como a busca o vê.
struct TrechoDaBusca {
    std::uint64_t primeiro = 0;
    std::uint64_t fim = 0;
    nucleo::Escala escala;
    bool ligado = false;
};

// Cópia do que a busca em segundo plano precisa: o mínimo e o máximo de cada bloco de
// 256 amostras (só a parte dentro do trecho da primeira amostra do bloco e do que o
// histórico guarda), os trechos e o nível. Blocos do índice primeiroBloco em diante.
struct CopiaDoLimite {
    std::uint64_t primeiraAmostra = 0;  // a mais antiga guardada
    std::uint64_t primeiroBloco = 0;
    std::vector<nucleo::MinMaxCodigo> blocos;
    std::vector<TrechoDaBusca> trechos;  // em ordem
    double nivel = 0.0;
};

// Copia do canal os resumos dos blocos guardados e refaz só os blocos das pontas e os
// que um trecho corta; o trabalho segue os trechos, não as amostras.
CopiaDoLimite copiarParaOLimite(const nucleo::Historico& h, int canal, const std::vector<TrechoDaBusca>& trechos,
                                double nivel);

// O bloco (número absoluto, índice / 256) acima do limite.
bool blocoAcima(const CopiaDoLimite& copia, std::uint64_t bloco);

// A busca a partir do bloco de início: para trás (direcao < 1) o primeiro bloco do trecho
// acima anterior ao que contém o início (o do próprio trecho quando ele chega ao bloco
// mais antigo); para frente o primeiro bloco do próximo trecho acima. Vazio: nenhum.
std::optional<std::uint64_t> buscarBlocoAcima(const CopiaDoLimite& copia, std::uint64_t blocoInicial, int direcao);

// No bloco achado, a primeira amostra cujo valor bruto passa do nível; a primeira usável
// do bloco quando nenhuma passa. Vazio quando o bloco não está mais no histórico.
std::optional<std::uint64_t> amostraAcimaNoBloco(const nucleo::Historico& h, const nucleo::TrechoHist& g,
                                                 const nucleo::Escala& escala, int canal, double nivel,
                                                 std::uint64_t bloco);

// O que a busca em segundo plano devolve, com o canal e o nível com que começou: a
// colheita descarta um resultado de ajustes que mudaram desde então.
struct ResultadoDaBusca {
    std::optional<std::uint64_t> bloco;
    int direcao = 1;
    int canal = 0;
    double nivel = 0.0;
};

}  // namespace tela
