#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "veiculos/arquivo_salvo.h"
#include "veiculos/veiculo.h"

// Os textos das linhas da tela dos veículos, sem desenhar nada: o subtítulo de um veículo,
// a linha da contagem da busca e a linha de um arquivo salvo.
namespace nucleo {

// A cor de um texto da lista, que a tela troca pela do tema.
enum class TomDaLinha { fraco, bom, ruim, aviso };

// Os três momentos da anotação, na ordem do número guardado.
inline constexpr std::array<const char*, 3> kMomentos = {"Sem marcar", "Antes do reparo", "Depois do reparo"};

// A descrição, a placa, o proprietário e o resumo da pasta (quando há), juntos por "  |  ";
// com rótulos, "achado em " + rótulos + " · " na frente.
std::string subtituloDoVeiculo(const Veiculo& veiculo, const std::string* resumo,
                               const std::vector<std::string>& rotulos);

// A linha embaixo da lista (com o botão de limpar a busca), só numa busca com algo além de brancos.
struct ContagemDaBusca {
    bool mostrar = false;
    std::string texto;
};
ContagemDaBusca contagemDaBusca(const std::string& busca, std::size_t achados, std::size_t total);

struct LinhaDoArquivo {
    bool captura = false;
    std::string titulo;
    std::string subtitulo;
    TomDaLinha tomDoSubtitulo = TomDaLinha::fraco;
    std::string etiqueta;
    TomDaLinha tomDaEtiqueta = TomDaLinha::fraco;
};
LinhaDoArquivo linhaDoArquivo(const ArquivoSalvo& arquivo);

}  // namespace nucleo
