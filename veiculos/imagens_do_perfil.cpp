#include "veiculos/imagens_do_perfil.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <system_error>

#include "nucleo/caminhos.h"
#include "nucleo/texto.h"
#include "plataforma/arquivos.h"

namespace nucleo {

namespace {

constexpr std::uintmax_t kMaiorImagem = 31'457'280;  // 30 MiB
constexpr int kUltimoNumero = 9999;

// O número de um nome de exatamente quatro algarismos ASCII; -1 nos outros.
int numeroDoNome(const std::string& nome) {
    if (nome.size() != 4 || !std::all_of(nome.begin(), nome.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return -1;
    }
    return std::stoi(nome);
}

int maiorNumero(const std::filesystem::path& pasta) {
    int maior = 0;
    std::error_code erro;
    for (std::filesystem::directory_iterator it(pasta, erro), fim; !erro && it != fim; it.increment(erro)) {
        maior = std::max(maior, numeroDoNome(it->path().stem().string()));
    }
    return maior;
}

std::string nomeDoNumero(int numero) {
    std::array<char, 16> texto{};
    std::snprintf(texto.data(), texto.size(), "%04d", numero);
    return texto.data();
}

bool ocupado(const std::filesystem::path& caminho) {
    std::error_code erro;
    return std::filesystem::symlink_status(caminho, erro).type() != std::filesystem::file_type::not_found;
}

// Um nome de arquivo só, em UTF-8: nunca leva para fora da pasta do perfil.
bool nomeDaPasta(const std::string& nome) {
    std::string utf8;
    return !nome.empty() && nome != "." && nome != ".." && nome.find('/') == std::string::npos &&
           caminhoEmUtf8(std::filesystem::path(nome), utf8);
}

std::filesystem::path notasDe(const std::filesystem::path& pasta, const std::string& nome) {
    return pasta / utf8ParaCaminho(nome + ".txt");
}

// As imagens e o ".txt" de nome `nome`, com a extensão da imagem em qualquer caixa.
std::vector<std::filesystem::path> arquivosDoNome(const std::filesystem::path& pasta, const std::string& nome) {
    std::vector<std::filesystem::path> arquivos;
    std::error_code erro;
    for (std::filesystem::directory_iterator it(pasta, erro), fim; !erro && it != fim; it.increment(erro)) {
        const std::filesystem::path& p = it->path();
        if (p.stem() == nome && (ehImagem(p) || p.extension() == ".txt")) arquivos.push_back(p);
    }
    return arquivos;
}

void apagar(const std::vector<std::filesystem::path>& arquivos) {
    std::error_code erro;
    for (const std::filesystem::path& p : arquivos) {
        if (std::filesystem::symlink_status(p, erro).type() != std::filesystem::file_type::directory) {
            std::filesystem::remove(p, erro);
        }
    }
}

}  // namespace

const char* nomeTipoImagem(std::int32_t tipo) {
    switch (tipo) {
        case correto: return "Sinal correto";
        case defeito: return "Sinal com defeito";
        case nota: return "Nota técnica";
        default: return "Outro";
    }
}

std::filesystem::path pastaImagens(const std::filesystem::path& base) { return base / "imagens"; }

std::filesystem::path pastaImagensDoPerfil(const std::filesystem::path& base, const std::string& perfil) {
    return pastaImagens(base) / utf8ParaCaminho(nomeParaArquivo(perfil));
}

std::filesystem::path exemploDoPerfil(const std::filesystem::path& pastaDoPrograma, const std::string& perfil) {
    const std::filesystem::path exemplo =
        pastaDoPrograma / "manual" / "exemplos" / utf8ParaCaminho(nomeParaArquivo(perfil) + "_exemplo.png");
    std::error_code erro;
    return std::filesystem::is_regular_file(exemplo, erro) ? exemplo : std::filesystem::path();
}

bool ehImagem(const std::filesystem::path& caminho) {
    // Só bytes ASCII contam: um nome que não é UTF-8 também se compara.
    const std::string ext = minusculasAscii(caminho.extension().string());
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".bmp";
}

std::vector<ImagemPerfil> imagensDoPerfil(const std::filesystem::path& base,
                                          const std::filesystem::path& pastaDoPrograma, const std::string& perfil) {
    std::vector<ImagemPerfil> imagens;
    std::error_code erro;
    const std::filesystem::path pasta = pastaImagensDoPerfil(base, perfil);
    for (std::filesystem::directory_iterator it(pasta, erro), fim; !erro && it != fim; it.increment(erro)) {
        std::error_code tipo;
        ImagemPerfil imagem;
        if (!it->is_regular_file(tipo) || !ehImagem(it->path()) || !caminhoEmUtf8(it->path().stem(), imagem.nome)) {
            continue;
        }
        imagem.arquivo = it->path();
        lerNotasImagem(notasDe(pasta, imagem.nome), imagem);
        imagens.push_back(std::move(imagem));
    }
    std::sort(imagens.begin(), imagens.end(),
              [](const ImagemPerfil& a, const ImagemPerfil& b) { return a.nome < b.nome; });
    if (pastaDoPrograma.empty()) return imagens;
    const std::filesystem::path exemplo = exemploDoPerfil(pastaDoPrograma, perfil);
    if (exemplo.empty()) return imagens;
    ImagemPerfil primeira;
    primeira.arquivo = exemplo;
    primeira.titulo = "Exemplo do programa (simulado)";
    primeira.texto =
        "Sinal simulado, com valores típicos. Como ler a onda: Mais > Manual de uso, seção Sinais de referência.";
    primeira.exemplo = true;
    imagens.insert(imagens.begin(), std::move(primeira));
    return imagens;
}

std::string proximoNomeImagem(const std::filesystem::path& pasta) { return nomeDoNumero(maiorNumero(pasta) + 1); }

std::string lerArquivoInteiro(const std::filesystem::path& caminho) {
    return plataforma::conteudoDoArquivo(caminho, plataforma::limiteDeConfiguracao);
}

bool salvarNotasImagem(const std::filesystem::path& base, const std::string& perfil, const ImagemPerfil& imagem) {
    if (imagem.exemplo || !nomeDaPasta(imagem.nome)) return false;
    return gravarNotasImagem(notasDe(pastaImagensDoPerfil(base, perfil), imagem.nome), imagem.tipo, imagem.titulo,
                             imagem.texto);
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
    if (ec || tamanho > kMaiorImagem) {
        erro = "Imagem grande demais (mais de 30 MB)";
        return false;
    }
    const std::filesystem::path pasta = pastaImagensDoPerfil(base, perfil);
    std::filesystem::create_directories(pasta, ec);
    const std::string extensao = minusculasAscii(origem.extension().string());
    // Um nome ocupado (que a contagem não viu) passa ao seguinte: nada é substituído.
    for (int numero = maiorNumero(pasta) + 1; numero <= kUltimoNumero; ++numero) {
        const std::string nome = nomeDoNumero(numero);
        const std::filesystem::path notasDaImagem = notasDe(pasta, nome);
        if (ocupado(notasDaImagem)) continue;
        const std::filesystem::path destino = pasta / (nome + extensao);
        const plataforma::CopiaNova copia = plataforma::copiarParaNomeNovo(origem, destino);
        if (copia == plataforma::CopiaNova::destinoOcupado) continue;
        if (copia == plataforma::CopiaNova::falhou) {
            erro = "Não consegui copiar a imagem";
            return false;
        }
        if (!gravarNotasImagem(notasDaImagem, tipo, titulo, notas)) {
            std::filesystem::remove(destino, ec);
            erro = "Não consegui guardar a imagem";
            return false;
        }
        return true;
    }
    erro = "A coleção deste perfil já tem 9999 imagens";
    return false;
}

void apagarImagem(const std::filesystem::path& base, const std::string& perfil, const std::string& nome) {
    if (!nomeDaPasta(nome)) return;
    const std::filesystem::path pasta = pastaImagensDoPerfil(base, perfil);
    apagar(arquivosDoNome(pasta, nome));
    std::error_code erro;
    if (std::filesystem::is_empty(pasta, erro) && !erro) std::filesystem::remove(pasta, erro);
}

void apagarImagensDoPerfil(const std::filesystem::path& base, const std::string& perfil) {
    std::error_code erro;
    std::filesystem::remove_all(pastaImagensDoPerfil(base, perfil), erro);
}

int copiarImagensDoPerfil(const std::filesystem::path& base, const std::string& origem, const std::string& destino) {
    if (nomeParaArquivo(origem) == nomeParaArquivo(destino)) return 0;
    int falharam = 0;
    for (const ImagemPerfil& imagem : imagensDoPerfil(base, {}, origem)) {
        std::string erro;
        if (!acrescentarImagem(base, destino, imagem.arquivo, imagem.tipo, imagem.titulo, imagem.texto, erro)) {
            ++falharam;
        }
    }
    return falharam;
}

int renomearImagensDoPerfil(const std::filesystem::path& base, const std::string& antigo, const std::string& novo) {
    if (nomeParaArquivo(antigo) == nomeParaArquivo(novo)) return 0;
    std::vector<ImagemPerfil> passaram;
    std::vector<std::string> ficaram;
    for (ImagemPerfil& imagem : imagensDoPerfil(base, {}, antigo)) {
        std::string erro;
        if (acrescentarImagem(base, novo, imagem.arquivo, imagem.tipo, imagem.titulo, imagem.texto, erro)) {
            passaram.push_back(std::move(imagem));
        } else {
            ficaram.push_back(imagem.nome);
        }
    }
    const std::filesystem::path pasta = pastaImagensDoPerfil(base, antigo);
    if (ficaram.empty()) {
        apagarImagensDoPerfil(base, antigo);
        return 0;
    }
    // Da que passou sai o arquivo; o ".txt" só quando nenhuma que ficou tem o mesmo nome.
    std::vector<std::filesystem::path> sobras;
    for (const ImagemPerfil& imagem : passaram) {
        sobras.push_back(imagem.arquivo);
        if (std::find(ficaram.begin(), ficaram.end(), imagem.nome) == ficaram.end()) {
            sobras.push_back(notasDe(pasta, imagem.nome));
        }
    }
    apagar(sobras);
    return static_cast<int>(ficaram.size());
}

}  // namespace nucleo
