#pragma once
#include <cstdint>

namespace nucleo {
struct CacheFiltro;
struct TrechoHist;
}  // namespace nucleo

namespace tela {

struct VistaDoSinal;

// Um valor como o gráfico o desenha e a resolução com que se escreve.
struct ValorNaAmostra {
    double valor = 0.0;
    double resolucao = 0.0;
};

// Acima disto (amostras lidas pelas duas médias) o valor filtrado vem do cache do
// gráfico, o bloco de 64 amostras que contém a amostra, e não de ler o histórico.
inline constexpr std::uint64_t kAmostrasDoFiltroDireto = 4097;

// O valor do canal na amostra n do trecho g, pelo filtro da tela do canal no perfil da
// vista (o automático segue a janela) e com a resolução mais fina que o filtro dá; sem
// filtro, o código bruto. O cache, quando dado, é o da curva filtrada do canal. Quem
// chama garante n dentro do trecho e do histórico em uso.
ValorNaAmostra valorNaAmostra(const VistaDoSinal& vista, nucleo::CacheFiltro* cache, const nucleo::TrechoHist& g,
                              int canal, std::uint64_t n);

}  // namespace tela
