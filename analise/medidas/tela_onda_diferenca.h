#pragma once
#include <array>
#include <functional>
#include <vector>

#include "nucleo/filtro_tela.h"
#include "tela/osciloscopio/decimacao.h"

// A curva do canal diferença no gráfico: cada trecho com A e B ligados, tirada dos dois
// caches da diferença (sem filtro e filtrado) em baldes de uns um por pixel.
namespace tela {

struct EstiloDaOnda;
struct VistaDoSinal;

// Orçamento de cada cache por quadro.
inline constexpr double kOrcamentoDaDiferencaMs = 3.0;

// Os caches e os buffers da curva, do dono e reusados de quadro a quadro.
struct BuffersDaDiferenca {
    std::array<nucleo::CacheFiltro, 2>* caches = nullptr;  // sem filtro (corte 0), filtrado
    std::vector<nucleo::PontoFiltro>* pontosFiltrados = nullptr;
    std::vector<double>* pontosX = nullptr;
    std::vector<double>* pontosY = nullptr;
    std::vector<TrechoNaJanela>* trechos = nullptr;
};

// Uma passada de um trecho: "##d<n>" sem filtro, "##d<n>f" filtrada. A sem filtro vem
// esmaecida quando a filtrada é desenhada por cima.
struct PassadaDaDiferenca {
    const char* rotulo = "";
    const std::vector<double>* xs = nullptr;  // segundos relativos à amostra da vista
    const std::vector<double>* ys = nullptr;  // volts, com a correção do zero
    bool filtrada = false;
    bool esmaecida = false;
};

// Põe os caches em dia e entrega as passadas na ordem de desenho. Com filtro, a passada sem
// filtro só vem quando `original` (a preferência de mostrar a curva bruta).
void passadasDaDiferenca(const VistaDoSinal& vista, bool original, const BuffersDaDiferenca& buffers, float largura,
                         const std::function<void(const PassadaDaDiferenca&)>& entregar);

// As passadas no gráfico atual, na cor da diferença, fora da legenda e do ajuste dos eixos.
void desenharDiferenca(const VistaDoSinal& vista, const EstiloDaOnda& estilo, const BuffersDaDiferenca& buffers,
                       float largura);

}  // namespace tela
