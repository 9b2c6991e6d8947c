/*
 * Stores each profile's images in its own folder, as numbered files with a text file of notes
 * under the same number. acrescentarImagem checks the source, picks the next number, copies the
 * image and then writes the notes. migrarImagensAntigas feeds images lying directly in the images
 * folder through that same path, and deletes an old file only after its copy succeeded.
 */
#include "veiculos/imagens_do_perfil.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>
#include <system_error>
#include <vector>

#include "nucleo/arquivo_atomico.h"
#include "nucleo/caminhos.h"
#include "nucleo/texto.h"
#include "plataforma/arquivos.h"

namespace nucleo {

namespace {

constexpr std::uintmax_t kMaiorImagem = 31'457'280;  // 30 MiB

// A value outside the three cases is written as "correto", so the notes always get a known word.
const char* palavraDoTipo(std::int32_t tipo) {
    switch (tipo) {
        case defeito: return "defeito";
        case nota: return "nota";
        case outro: return "outro";
        default: return "correto";
    }
}

}  // namespace

std::filesystem::path pastaImagens(const std::filesystem::path& base) { return base / "imagens"; }

std::filesystem::path pastaImagensDoPerfil(const std::filesystem::path& base, const std::string& perfil) {
    return pastaImagens(base) / utf8ParaCaminho(nomeParaArquivo(perfil));
}

bool ehImagem(const std::filesystem::path& caminho) {
    // Só bytes ASCII contam: um nome que não é UTF-8 também se compara.
    const std::string ext = minusculasAscii(caminho.extension().string());
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".bmp";
}

std::string proximoNomeImagem(const std::filesystem::path& pasta) {
    int maior = 0;
    std::error_code erro;
    for (std::filesystem::directory_iterator it(pasta, erro), fim; !erro && it != fim; it.increment(erro)) {
        const std::string nome = it->path().stem().string();
        // Exactly four digits are required, which also means stoi cannot throw. Notes files count
        // too: with 0001.png, 0001.txt and 0007.jpg the next name is "0008", and the gap is not
        // filled. A folder that cannot be listed gives "0001".
        if (nome.size() == 4 && std::all_of(nome.begin(), nome.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            maior = std::max(maior, std::stoi(nome));
        }
    }
    std::array<char, 16> texto{};
    std::snprintf(texto.data(), texto.size(), "%04d", maior + 1);
    return texto.data();
}

std::string lerArquivoInteiro(const std::filesystem::path& caminho) {
    return plataforma::conteudoDoArquivo(caminho, plataforma::limiteDeConfiguracao);
}

bool gravarNotasImagem(const std::filesystem::path& caminho, std::int32_t tipo, const std::string& titulo,
                       const std::string& notas, std::string& erro) {
    // The title has a single line in the format; a line break in it would spill into the lines
    // before "---".
    std::string linha = titulo;
    std::replace(linha.begin(), linha.end(), '\r', ' ');
    std::replace(linha.begin(), linha.end(), '\n', ' ');
    return gravarTexto(caminho, "tipo=" + std::string(palavraDoTipo(tipo)) + "\ntitulo=" + linha + "\n---\n" + notas,
                       erro);
}

bool acrescentarImagem(const std::filesystem::path& base, const std::string& perfil,
                       const std::filesystem::path& origem, std::int32_t tipo, const std::string& titulo,
                       const std::string& notas, std::string& erro) {
    if (!ehImagem(origem)) {
        erro = "Use uma imagem PNG, JPG ou BMP";
        return false;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(origem, ec)) {
        erro = "Arquivo não encontrado";
        return false;
    }
    const std::uintmax_t tamanho = std::filesystem::file_size(origem, ec);
    // A size that cannot be read is refused with the same message as one over the limit.
    if (ec || tamanho > kMaiorImagem) {
        erro = "Imagem grande demais (mais de 30 MB)";
        return false;
    }
    const std::filesystem::path pasta = pastaImagensDoPerfil(base, perfil);
    std::filesystem::create_directories(pasta, ec);
    // The number is chosen once, before anything is written, so the image and its notes share it:
    // 0008.png and 0008.txt.
    const std::string nome = proximoNomeImagem(pasta);
    const std::filesystem::path destino =
        pasta / utf8ParaCaminho(nome + minusculasAscii(origem.extension().string()));
    std::string bytes;
    std::string motivo;
    // The limit is passed again to the read because the file may have grown since its size was
    // checked.
    if (!plataforma::lerArquivoComum(origem, kMaiorImagem, bytes, motivo) || !gravarTexto(destino, bytes, motivo)) {
        erro = "Não consegui copiar a imagem: " + motivo;
        return false;
    }
    if (!gravarNotasImagem(pasta / utf8ParaCaminho(nome + ".txt"), tipo, titulo, notas, motivo)) {
        // Without its notes the new image is taken back, so a failed call does not leave half of
        // the pair behind.
        std::filesystem::remove(destino, ec);
        erro = "Não consegui guardar a imagem: " + motivo;
        return false;
    }
    return true;
}

int migrarImagensAntigas(const std::filesystem::path& base) {
    struct Antiga {
        std::filesystem::path arquivo;
        std::string perfil;
        bool exemplo = false;
    };
    std::vector<Antiga> antigas;
    std::error_code ec;
    // The files are gathered first and moved later, so the folder is not changed while it is being
    // walked.
    for (std::filesystem::directory_iterator it(pastaImagens(base), ec), fim; !ec && it != fim; it.increment(ec)) {
        std::error_code tipo;
        if (!it->is_regular_file(tipo) || !ehImagem(it->path())) continue;
        // Um nome que não é UTF-8 não tem perfil: fica onde está.
        std::string nome;
        if (!caminhoEmUtf8(it->path().stem(), nome)) continue;
        for (const std::string_view sufixo : {std::string_view("_exemplo"), std::string_view("_referencia")}) {
            // The name must be longer than the suffix, so that a profile name remains:
            // "Carro_exemplo.png" goes to "Carro", while "_exemplo.png" stays where it is.
            if (nome.size() > sufixo.size() && nome.ends_with(sufixo)) {
                antigas.push_back({it->path(), nome.substr(0, nome.size() - sufixo.size()), sufixo == "_exemplo"});
            }
        }
    }
    // Directory order is unspecified, so sorting fixes the numbering: within a profile the example
    // is added first and gets the lower number.
    std::sort(antigas.begin(), antigas.end(), [](const Antiga& a, const Antiga& b) {
        if (a.perfil != b.perfil) return a.perfil < b.perfil;
        return a.exemplo && !b.exemplo;
    });
    int movidas = 0;
    for (const Antiga& a : antigas) {
        // The notes sit beside the image under its full stem: "Carro_exemplo.png" pairs with
        // "Carro_exemplo_notas.txt".
        std::filesystem::path notas = a.arquivo.parent_path() / a.arquivo.stem();
        notas += "_notas.txt";
        std::string erro;
        // A failed copy leaves the old image and its notes in place and uncounted, so a later call
        // can try them again.
        if (!acrescentarImagem(base, a.perfil, a.arquivo, correto, a.exemplo ? "Exemplo" : "Sinal bom",
                               lerArquivoInteiro(notas), erro)) {
            continue;
        }
        std::filesystem::remove(a.arquivo, ec);
        std::filesystem::remove(notas, ec);
        ++movidas;
    }
    return movidas;
}

}  // namespace nucleo
