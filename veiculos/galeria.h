#pragma once
#include <functional>
#include <vector>

#include "veiculos/imagens_em_cache.h"

// As regras da galeria de um perfil sobre a lista do cache.
namespace tela {

// `atual` que manda a galeria para a última imagem (onde uma nova cai na ordem).
inline constexpr int kUltimaDaGaleria = 1 << 30;

// Índices das imagens do tipo do filtro (todas com -1), na ordem da lista.
std::vector<int> mostradosDaGaleria(const std::vector<ImagemComPrevia>& itens, int filtroTipo);
// `atual` preso a 0 .. total - 1 e, quando não está entre as mostradas, a primeira delas.
void prenderAtual(EstadoGaleria& galeria, std::size_t total, const std::vector<int>& mostrados);
// A mostrada antes (passo -1) ou depois (+1) de `atual`, sem dar a volta; ela mesma nas pontas.
int vizinhaNaGaleria(const std::vector<int>& mostrados, int atual, int passo);

// Salva a edição pendente (não o exemplo) com `salvar`: deu certo, as notas vão a todo item
// do cache do mesmo arquivo e `alterada` cai. Falso só quando `salvar` falhou (fica pendente).
bool salvarEdicaoDaGaleria(EstadoGaleria& galeria, CacheDeImagens& cache,
                           const std::function<bool(const nucleo::ImagemPerfil&)>& salvar);
// Quando a imagem `atual` não é a do editor: salva a edição e carrega a atual no editor. Se o
// salvamento falha e a imagem editada ainda está na lista, `atual` volta a ela (o filtro sai
// quando a escondia) e a edição fica, para não se perder. Falso quando o salvamento falhou.
bool acompanharAtual(EstadoGaleria& galeria, const std::vector<ImagemComPrevia>& itens, CacheDeImagens& cache,
                     const std::function<bool(const nucleo::ImagemPerfil&)>& salvar);

}  // namespace tela
