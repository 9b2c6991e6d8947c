/*
 * Joins the images of several profiles into one list and picks which of them to show. The list
 * comes from the caller's `listar`; filtering then returns positions in it instead of copies, so
 * those positions are good only while the list keeps its order. Searched text and query pass
 * through the same folding, so case and the tabled accents stop mattering. Nothing is kept between
 * calls.
 */
#include "veiculos/banco_de_imagens.h"

#include <algorithm>
#include <array>
#include <set>

#include "veiculos/imagens_em_cache.h"

namespace tela {

namespace {

struct Dobra {
    unsigned char primeiro, segundo;
    char letra;
};

// Os pares UTF-8 (0xC3 xx) das letras que a busca troca.
constexpr std::array<Dobra, 18> kDobras{{
    {0xC3, 0xA1, 'a'}, {0xC3, 0xA0, 'a'}, {0xC3, 0xA2, 'a'}, {0xC3, 0xA3, 'a'}, {0xC3, 0x81, 'a'},
    {0xC3, 0xA9, 'e'}, {0xC3, 0xAA, 'e'}, {0xC3, 0x89, 'e'},
    {0xC3, 0xAD, 'i'}, {0xC3, 0x8D, 'i'},
    {0xC3, 0xB3, 'o'}, {0xC3, 0xB4, 'o'}, {0xC3, 0xB5, 'o'}, {0xC3, 0x93, 'o'},
    {0xC3, 0xBA, 'u'}, {0xC3, 0x9A, 'u'},
    {0xC3, 0xA7, 'c'}, {0xC3, 0x87, 'c'},
}};

}  // namespace

std::string textoParaBusca(std::string_view texto) {
    std::string saida;
    saida.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const auto c = static_cast<unsigned char>(texto[i]);
        // A pair needs a second byte, so a 0xC3 at the very end is copied as it is. For "Á" (C3
        // 81) the table gives 'a', and the extra ++i skips the second byte so it is not copied
        // too.
        if (i + 1 < texto.size()) {
            const auto d = static_cast<unsigned char>(texto[i + 1]);
            const auto dobra = std::find_if(kDobras.begin(), kDobras.end(), [c, d](const Dobra& x) {
                return x.primeiro == c && x.segundo == d;
            });
            if (dobra != kDobras.end()) {
                saida.push_back(dobra->letra);
                ++i;
                continue;
            }
        }
        saida.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c));
    }
    return saida;
}

std::vector<ItemBancoImagens> juntarBanco(
    const std::vector<std::string>& prontos, const std::vector<std::string>& doUsuario,
    const std::function<std::vector<nucleo::ImagemPerfil>(const std::string&)>& listar) {
    std::vector<std::string> nomes = prontos;
    for (const std::string& nome : doUsuario) {
        if (std::find(nomes.begin(), nomes.end(), nome) == nomes.end()) nomes.push_back(nome);
    }
    std::vector<ItemBancoImagens> itens;
    std::set<std::filesystem::path> vistos;
    for (const std::string& nome : nomes) {
        for (const nucleo::ImagemPerfil& imagem : listar(nome)) {
            // The first profile to list a file keeps it. A name repeated inside `prontos` also
            // adds nothing the second time, as long as `listar` gives the same paths.
            if (!vistos.insert(imagem.arquivo).second) continue;
            itens.push_back({nome, comPrevia(imagem)});
        }
    }
    // The sort must be stable: it only separates user images from examples, and each group keeps
    // the profile and listing order built above.
    std::stable_sort(itens.begin(), itens.end(), [](const ItemBancoImagens& a, const ItemBancoImagens& b) {
        return !a.imagem.exemplo && b.imagem.exemplo;
    });
    return itens;
}

std::vector<int> mostradosDoBanco(const std::vector<ItemBancoImagens>& itens, int filtroTipo,
                                  const std::string& busca) {
    const std::string chave = textoParaBusca(busca);
    std::vector<int> mostrados;
    for (std::size_t i = 0; i < itens.size(); ++i) {
        const ItemBancoImagens& item = itens[i];
        // The type is shifted by one to leave 0 free for "no filter": filter 1 shows type 0.
        if (filtroTipo != 0 && filtroTipo != item.imagem.tipo + 1) continue;
        if (!chave.empty() && textoParaBusca(item.perfil).find(chave) == std::string::npos &&
            textoParaBusca(item.imagem.titulo).find(chave) == std::string::npos &&
            textoParaBusca(item.imagem.texto).find(chave) == std::string::npos) {
            continue;
        }
        mostrados.push_back(static_cast<int>(i));
    }
    return mostrados;
}

}  // namespace tela
