#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// As ondas de uma captura no relatório, como um SVG de 1000 unidades de largura: uma
// faixa por canal gravado, de CH1 a CH4, com a grade dos valores, a do tempo, as linhas
// dos passos do teste guiado e os rótulos do tempo embaixo.
//
//     const tela::Trecho t = tela::trechoMostrado(captura);        // o que a tela mostrava
//     std::string svg = tela::ondasEmSvg(captura, nota.ciclos);     // vazio com menos de 2 amostras
namespace nucleo {
struct Captura;
}

namespace tela {

// Primeira amostra e fim (um depois da última) da parte mostrada.
struct Trecho {
    std::uint64_t primeira = 0;
    std::uint64_t fim = 0;
};

// Janela de 1 s ou mais: a captura inteira; senão a janela do perfil em volta do disparo,
// limitada à captura, ficando a captura inteira quando sobram menos de duas amostras.
Trecho trechoMostrado(const nucleo::Captura& captura);

// Curvas de no máximo 1796 pontos: o SVG não cresce com a captura. Passos de tempo que
// não são finitos ficam de fora, e os outros mantêm o seu número.
std::string ondasEmSvg(const nucleo::Captura& captura, const std::vector<double>& passos);

// Passo de grade de 1, 2 ou 5 vezes uma potência de 10 com no máximo `divisoes`
// divisões na faixa; 0 quando a faixa não é positiva e finita.
double passoRedondo(double faixa, int divisoes);

// O tempo em s, ms ou µs conforme o intervalo, com vírgula e sem zeros à direita:
// 0,25 s num intervalo de 1 s dá "250 ms".
std::string rotuloDeTempo(double tempo, double intervalo);

// "%.1f" com ponto decimal, em qualquer locale.
std::string numeroSvg(double valor);

// Uma faixa do desenho: y da borda de baixo e os valores que ela mostra (maximo > minimo).
struct FaixaSvg {
    double base = 0.0;
    double minimo = 0.0;
    double maximo = 1.0;

    double y(double valor) const { return base - (valor - minimo) / (maximo - minimo) * 150.0; }
};

// Um caminho em construção sobre uma faixa: "M" no primeiro ponto, "L" nos outros.
struct CaminhoSvg {
    std::string texto;
    FaixaSvg faixa;

    void ponto(double x, double valor);
};

// O menor e o maior código, num laço que o compilador vetoriza (255 e 0 sem códigos).
std::pair<int, int> extremosDosCodigos(std::span<const std::uint8_t> codigos);

}  // namespace tela
