// As imagens do arranjo antigo, soltas na raiz das imagens, levadas às coleções dos perfis.
#include <algorithm>
#include <string_view>
#include <system_error>

#include "nucleo/caminhos.h"
#include "plataforma/arquivos.h"
#include "veiculos/imagens_do_perfil.h"

namespace nucleo {

namespace {

struct Antiga {
    std::filesystem::path arquivo;
    std::string perfil;
    bool exemplo = false;
};

std::vector<Antiga> antigasDaRaiz(const std::filesystem::path& raiz) {
    std::vector<Antiga> antigas;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(raiz, ec), fim; !ec && it != fim; it.increment(ec)) {
        std::error_code tipo;
        if (!it->is_regular_file(tipo) || !ehImagem(it->path())) continue;
        // Um nome que não é UTF-8 não tem perfil: fica onde está.
        std::string nome;
        if (!caminhoEmUtf8(it->path().stem(), nome)) continue;
        for (const std::string_view sufixo : {std::string_view("_exemplo"), std::string_view("_referencia")}) {
            if (nome.size() > sufixo.size() && nome.ends_with(sufixo)) {
                antigas.push_back({it->path(), nome.substr(0, nome.size() - sufixo.size()), sufixo == "_exemplo"});
            }
        }
    }
    // Por perfil, o exemplo antes da referência; o nome do arquivo desempata.
    std::sort(antigas.begin(), antigas.end(), [](const Antiga& a, const Antiga& b) {
        if (a.perfil != b.perfil) return a.perfil < b.perfil;
        if (a.exemplo != b.exemplo) return a.exemplo;
        return a.arquivo < b.arquivo;
    });
    return antigas;
}

}  // namespace

int migrarImagensAntigas(const std::filesystem::path& base) {
    int movidas = 0;
    for (const Antiga& a : antigasDaRaiz(pastaImagens(base))) {
        std::filesystem::path notas = a.arquivo.parent_path() / a.arquivo.stem();
        notas += "_notas.txt";
        // Notas que existem mas não se leem (grandes demais, por exemplo) não se perdem: tudo fica.
        std::string texto;
        std::string motivo;
        std::error_code ec;
        if (!plataforma::lerArquivoComum(notas, plataforma::limiteDeConfiguracao, texto, motivo) &&
            std::filesystem::exists(notas, ec)) {
            continue;
        }
        std::string erro;
        if (!acrescentarImagem(base, a.perfil, a.arquivo, correto, a.exemplo ? "Exemplo" : "Sinal bom", texto, erro)) {
            continue;
        }
        std::filesystem::remove(a.arquivo, ec);
        std::filesystem::remove(notas, ec);
        ++movidas;
    }
    return movidas;
}

}  // namespace nucleo
