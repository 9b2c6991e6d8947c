/*
 * Keeps the gallery's current image, its filter and its editor in step. Positions always refer to
 * the full list, even when a filter hides part of it, while the editor remembers its image by
 * path. Before another image is loaded into the editor, the pending edit goes through `salvar`,
 * and a failed save can send the gallery back to the edited image.
 */
#include "veiculos/galeria.h"

#include <algorithm>

#include "nucleo/caminhos.h"

namespace tela {

std::vector<int> mostradosDaGaleria(const std::vector<ImagemComPrevia>& itens, int filtroTipo) {
    std::vector<int> mostrados;
    for (std::size_t i = 0; i < itens.size(); ++i) {
        if (filtroTipo < 0 || itens[i].tipo == filtroTipo) mostrados.push_back(static_cast<int>(i));
    }
    return mostrados;
}

void prenderAtual(EstadoGaleria& galeria, std::size_t total, const std::vector<int>& mostrados) {
    // An index past the end becomes the last one: with 5 images, kUltimaDaGaleria turns into 4. An
    // empty list leaves `atual` as it was, since clamp needs a valid range.
    if (total > 0) galeria.atual = std::clamp(galeria.atual, 0, static_cast<int>(total) - 1);
    if (!mostrados.empty() && std::find(mostrados.begin(), mostrados.end(), galeria.atual) == mostrados.end()) {
        galeria.atual = mostrados.front();
    }
}

int vizinhaNaGaleria(const std::vector<int>& mostrados, int atual, int passo) {
    const auto aqui = std::find(mostrados.begin(), mostrados.end(), atual);
    if (aqui == mostrados.end()) return atual;
    // The step is taken among the shown positions, not the list: with {2, 5, 9} shown, +1 from 5
    // gives 9, and +1 from 9 stays at 9. The signed type lets -1 be tested as out of range.
    const auto posicao = aqui - mostrados.begin() + passo;
    if (posicao < 0 || posicao >= static_cast<std::ptrdiff_t>(mostrados.size())) return atual;
    return mostrados[static_cast<std::size_t>(posicao)];
}

bool salvarEdicaoDaGaleria(EstadoGaleria& galeria, CacheDeImagens& cache,
                           const std::function<bool(const nucleo::ImagemPerfil&)>& salvar) {
    if (!galeria.alterada || galeria.edicao.exemplo) return true;
    if (!salvar(galeria.edicao)) return false;
    copiarNotasNoCache(cache, galeria.edicao);
    galeria.alterada = false;
    return true;
}

bool acompanharAtual(EstadoGaleria& galeria, const std::vector<ImagemComPrevia>& itens, CacheDeImagens& cache,
                     const std::function<bool(const nucleo::ImagemPerfil&)>& salvar) {
    if (galeria.atual < 0 || galeria.atual >= static_cast<int>(itens.size())) return true;
    const ImagemComPrevia& imagem = itens[static_cast<std::size_t>(galeria.atual)];
    const std::string caminho = nucleo::caminhoParaUtf8(imagem.arquivo);
    // The path is compared, not the index, so an edit in progress is not reloaded while the same
    // image stays current.
    if (galeria.caminhoEmEdicao == caminho) return true;
    if (!salvarEdicaoDaGaleria(galeria, cache, salvar)) {
        const auto editada = std::find_if(itens.begin(), itens.end(), [&](const ImagemComPrevia& i) {
            return i.arquivo == galeria.edicao.arquivo;
        });
        if (editada != itens.end()) {
            galeria.atual = static_cast<int>(editada - itens.begin());
            // Escondida pelo filtro, ela voltaria a sair da vista e a gravação a falhar a cada quadro.
            if (galeria.filtroTipo >= 0 && editada->tipo != galeria.filtroTipo) galeria.filtroTipo = -1;
            return false;
        }
    }
    galeria.edicao = semPrevia(imagem);
    galeria.caminhoEmEdicao = caminho;
    galeria.alterada = false;
    return true;
}

}  // namespace tela
