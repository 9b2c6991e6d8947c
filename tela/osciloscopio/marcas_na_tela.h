#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "nucleo/paleta.h"
#include "tela/marca.h"

struct ImFont;

// As marcas no gráfico em vigor e o corpo do grupo "Marcas" do painel da direita.
namespace tela {

struct MarcasNoGrafico {
    const std::vector<Marca>* marcas = nullptr;
    std::uint64_t anteriores = 0;      // somado ao número mostrado
    std::uint64_t amostraDaVista = 0;  // o 0 s do eixo do tempo
    std::uint64_t primeira = 0;        // o trecho em vista: só as marcas dele
    std::uint64_t fim = 0;
    double taxa = 1.0;
    Cor linha;  // a cor da linha "marcas"
    Cor falha;  // a das marcas cujo texto começa por "FALHA"
    Cor textoDoRotulo;
    ImFont* fonte = nullptr;
};

// A cor do texto do rótulo: com uma cor escolhida pelo usuário, quase preto sobre cor
// clara (luminância acima de 0,55) e branco sobre escura; sem escolha, a da paleta.
Cor corDoTextoDaMarca(bool corEscolhida, const Cor& linha, const Cor& daPaleta);

// As linhas das marcas dentro do trecho e, com `comTexto`, os rótulos numerados.
void desenharMarcasNoGrafico(const MarcasNoGrafico& dados, bool comTexto);

// O que um quadro do grupo "Marcas" pede.
struct PedidoDasMarcas {
    bool marcar = false;
    std::optional<std::size_t> mostrar;  // índice da marca a pôr na tela
    std::optional<std::size_t> apagar;   // o último "x" apertado
    bool editada = false;
};

// `editar`: índice do campo que recebe o teclado neste quadro (-1 nenhum; volta a -1).
PedidoDasMarcas desenharPainelDeMarcas(std::vector<Marca>& marcas, std::uint64_t anteriores, std::int32_t& editar,
                                       bool arquivoAberto);

}  // namespace tela
