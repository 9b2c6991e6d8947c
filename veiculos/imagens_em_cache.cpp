/*
 * Keeps image lists per profile and fills in their previews a few at a time. listaDoCache hands
 * out a list tied to a generation number; tentarPrevia then starts or performs one decode per
 * call, and entregarPrevia attaches the result of a background one. Each texture belongs to a
 * single item, and textures leaving the cache are collected in `soltas` rather than freed here.
 */
#include "veiculos/imagens_em_cache.h"

namespace tela {

ImagemComPrevia comPrevia(const nucleo::ImagemPerfil& imagem) {
    ImagemComPrevia c;
    c.arquivo = imagem.arquivo;
    c.nome = imagem.nome;
    c.tipo = imagem.tipo;
    c.titulo = imagem.titulo;
    c.texto = imagem.texto;
    c.exemplo = imagem.exemplo;
    return c;
}

nucleo::ImagemPerfil semPrevia(const ImagemComPrevia& imagem) {
    // Positional initialisation: the order here must match the field order of ImagemPerfil.
    return {imagem.arquivo, imagem.nome, imagem.tipo, imagem.titulo, imagem.texto, imagem.exemplo};
}

void soltarTextura(Textura& textura, std::vector<Textura>& soltas) {
    if (textura) soltas.push_back(textura);
    textura = nullptr;
}

void soltarTexturas(std::vector<ImagemComPrevia>& itens, std::vector<Textura>& soltas) {
    for (ImagemComPrevia& item : itens) soltarTextura(item.textura, soltas);
}

ListaImagensPerfil& listaDoCache(CacheDeImagens& cache, const std::string& perfil, int geracao,
                                 const ListarImagens& listar, std::vector<Textura>& soltas) {
    const auto achada = cache.find(perfil);
    if (achada != cache.end() && achada->second.geracao == geracao) return achada->second;
    // The limit is tested before inserting, so with a limit of 3 the map can hold four profiles,
    // and the next rebuild empties it. That invalidates references returned earlier.
    if (cache.size() > kPerfisNoCache) {
        for (auto& [nome, lista] : cache) soltarTexturas(lista.itens, soltas);
        cache.clear();
    }
    ListaImagensPerfil& lista = cache[perfil];
    soltarTexturas(lista.itens, soltas);
    // Marked stale until `listar` finishes, so a list left half built by an exception is not taken
    // for generation `geracao`.
    lista.geracao = -1;
    lista.itens.clear();
    for (const nucleo::ImagemPerfil& imagem : listar()) lista.itens.push_back(comPrevia(imagem));
    lista.geracao = geracao;
    return lista;
}

bool tentarPrevia(ImagemComPrevia& imagem, int& noQuadro, int limite, const CarregarPrevia& carregar,
                  CargaDePrevias* fundo) {
    if (imagem.tentada || noQuadro >= limite) return false;
    if (fundo && fundo->ligada()) {
        // With no slot free the item stays untried and uncounted, so a later call can ask again.
        if (!fundo->comecar(imagem.arquivo)) return false;
        imagem.tentada = true;
        imagem.carregando = true;
        ++noQuadro;
        return true;
    }
    if (!carregar) return false;
    // Set before the result is known: a failed load keeps a null texture and is not repeated on
    // every frame.
    imagem.tentada = true;
    ++noQuadro;
    int largura = 0;
    int altura = 0;
    imagem.textura = carregar(imagem.arquivo, largura, altura);
    imagem.largura = imagem.textura ? largura : 0;
    imagem.altura = imagem.textura ? altura : 0;
    return true;
}

void entregarPrevia(const std::vector<ImagemComPrevia*>& esperando, CargaDePrevias::Pronta& pronta,
                    const std::function<Textura(const plataforma::ImagemRgba&)>& criarTextura) {
    Textura textura = nullptr;
    if (pronta.ok && !esperando.empty() && criarTextura) textura = criarTextura(pronta.imagem);
    for (ImagemComPrevia* item : esperando) {
        item->carregando = false;
        if (textura && item == esperando.front()) {
            item->textura = textura;
            item->largura = pronta.imagem.largura;
            item->altura = pronta.imagem.altura;
        } else if (textura) {
            // Sharing the pointer would put it in `soltas` twice, so the other items go back to
            // untried and load their own.
            item->tentada = false;
        }
    }
}

std::string textoDeImagens(std::size_t quantas) {
    if (quantas == 0) return "nenhuma";
    if (quantas == 1) return "1 imagem";
    return std::to_string(quantas) + " imagens";
}

void copiarNotasNoCache(CacheDeImagens& cache, const nucleo::ImagemPerfil& imagem) {
    for (auto& [nome, lista] : cache) {
        for (ImagemComPrevia& item : lista.itens) {
            // Matching by file rather than profile updates the entries in place, so their previews
            // survive and no list is rebuilt.
            if (item.arquivo != imagem.arquivo) continue;
            item.tipo = imagem.tipo;
            item.titulo = imagem.titulo;
            item.texto = imagem.texto;
        }
    }
}

}  // namespace tela
