#pragma once
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "nucleo/historico.h"

// A linha do tempo do histórico: a conta do que ele guarda, o resumo de uma linha e a
// envoltória de um canal tirada dos resumos dos blocos (uma consulta por coluna).
namespace tela {

inline constexpr int kMotivoFotoRapida = 6;

// Segundos contínuos e fotos rápidas da parte guardada do histórico.
struct ContaDoHistorico {
    double segundos = 0.0;
    int fotos = 0;
    double inicioDasFotos = 0.0;  // tempo absoluto
    double fimDasFotos = 0.0;
};
ContaDoHistorico contarHistorico(const nucleo::Historico& h);

// "Histórico vazio", ou "Histórico: " / "Parte carregada: " com os segundos, as fotos e os
// disparos; `antesDoFim` (s), quando há, acrescenta "   |   ... antes do fim".
std::string resumoDoHistorico(const ContaDoHistorico& conta, bool vazio, bool gravacaoAberta, std::size_t disparos,
                              std::optional<double> antesDoFim);

// Uma coluna da envoltória: a primeira amostra do balde e os códigos menor e maior.
struct ColunaDaEnvoltoria {
    std::uint64_t amostra = 0;
    std::uint8_t menor = 0;
    std::uint8_t maior = 0;
};

// Tamanho do balde: cerca de uma coluna de pixel para `amostras` em `largura` pixels.
std::uint64_t amostrasPorBalde(std::uint64_t amostras, double largura);

// Os baldes alinhados a múltiplos de `balde` no índice absoluto, dentro da parte guardada
// de cada trecho com o canal ligado: fn(trecho, começo do balde, de, até).
bool canalLigadoNoTrecho(const nucleo::TrechoHist& t, int canal);
template <class Fn>
void paraCadaBalde(const nucleo::Historico& h, int canal, std::uint64_t balde, Fn&& fn) {
    if (balde == 0) return;
    for (const nucleo::TrechoHist& t : h.trechos()) {
        const std::uint64_t de = std::max(h.primeiro(), t.primeiro);
        if (de >= t.fim || !canalLigadoNoTrecho(t, canal)) continue;
        for (std::uint64_t b = de - de % balde; b < t.fim; b += balde) fn(t, b, std::max(b, de), std::min(b + balde, t.fim));
    }
}

// A envoltória pelos baldes de paraCadaBalde; o canal invertido sai espelhado.
void envoltoria(const nucleo::Historico& h, int canal, bool invertido, std::uint64_t balde,
                std::vector<ColunaDaEnvoltoria>& saida);

// Retângulo da janela na faixa [x0, x1]: no mínimo `minima` de largura, centrado.
struct FaixaDaJanela {
    float a = 0.0f;
    float b = 0.0f;
};
FaixaDaJanela faixaDaJanela(float a, float b, float x0, float x1, float minima);

// Tira as amostras antes de `primeira` e as que ficariam a menos de `pixels` da anterior
// mantida, numa faixa de `largura` pixels para `amostras` amostras.
void afastarNaFaixa(std::vector<std::uint64_t>& lista, std::uint64_t primeira, std::uint64_t amostras, double largura,
                    double pixels);

// O que a faixa desenha, em índices absolutos de amostra.
struct DadosDaLinhaDoTempo {
    std::uint64_t primeira = 0;  // F, a primeira guardada
    std::uint64_t fim = 0;       // E
    const std::vector<ColunaDaEnvoltoria>* envoltoria = nullptr;
    std::vector<std::pair<std::uint64_t, bool>> bordas;  // início do trecho; true: dados perdidos
    std::vector<std::uint64_t> falhas;                   // marcas vermelhas no alto
    std::vector<std::uint64_t> acimaDoLimite;            // começo de cada balde acima, marcas âmbar embaixo
    std::vector<std::pair<std::uint64_t, bool>> marcas;  // amostra; true: de falha
    std::optional<std::pair<double, double>> janela;     // amostras (fracionárias) do início e do fim
    bool botaoAgora = false;
};

struct PedidoDaLinhaDoTempo {
    std::optional<double> arrasto;  // fração 0..1 da faixa sob o mouse, enquanto arrasta
    bool agora = false;
};

// A região "tempo" do tamanho dado com a faixa, as camadas e o botão "agora".
PedidoDaLinhaDoTempo desenharLinhaDoTempo(const DadosDaLinhaDoTempo& dados, float largura, float altura);

}  // namespace tela
