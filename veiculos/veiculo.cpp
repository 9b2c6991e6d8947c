/*
 * Keeps vehicles on disk as one folder each, with a text file of keys inside. pastaDosVeiculos
 * finds the root, moving the old "Motos" folder to its new name when it can; lerVeiculos turns the
 * subfolders into a sorted list; salvarVeiculo writes one back, choosing a folder if it has none.
 * The old file name "moto.txt" is still read and gives way to "veiculo.txt" on the next save.
 */
#include "veiculos/veiculo.h"

#include <algorithm>
#include <system_error>

#include "nucleo/arquivo_atomico.h"
#include "nucleo/caminhos.h"
#include "nucleo/chaves.h"
#include "plataforma/arquivos.h"

namespace nucleo {

namespace {

// Last number tried for a repeated folder name; it keeps the search in pastaNovaDeVeiculo finite.
constexpr int kMaiorSufixo = 9999;

// As dez chaves, sempre todas.
Chaves chavesDoVeiculo(const Veiculo& v) {
    return {{"ano", escapar(v.ano)},     {"defeito", escapar(v.defeito)}, {"feito", escapar(v.feito)},
            {"km", escapar(v.km)},       {"marca", escapar(v.marca)},     {"modelo", escapar(v.modelo)},
            {"nome", escapar(v.nome)},   {"placa", escapar(v.placa)},     {"proprietario", escapar(v.proprietario)},
            {"tipo", palavraDoTipoDeVeiculo(v.tipo)}};
}

// A pasta com nome em UTF-8 (o nome da pasta é o que as configurações guardam).
Veiculo lerFicha(const std::filesystem::path& pasta, const std::string& nomeDaPasta) {
    std::error_code erro;
    std::filesystem::path arquivo = pasta / "veiculo.txt";
    // The old file counts only when the new one is absent, so one left behind by a failed removal
    // can't override newer data.
    if (!std::filesystem::exists(arquivo, erro)) arquivo = pasta / "moto.txt";
    const Chaves chaves = lerArquivoChaves(arquivo);
    Veiculo v;
    v.pasta = pasta;
    v.nome = lerTexto(chaves, "nome");
    v.modelo = lerTexto(chaves, "modelo");
    v.placa = lerTexto(chaves, "placa");
    v.km = lerTexto(chaves, "km");
    v.defeito = lerTexto(chaves, "defeito");
    v.feito = lerTexto(chaves, "feito");
    const std::string tipo = lerTexto(chaves, "tipo");
    // The reverse of palavraDoTipoDeVeiculo: "moto" gives 1, "carro" gives 2, and a missing or
    // unknown word gives 0.
    v.tipo = tipo == palavraDoTipoDeVeiculo(1) ? 1 : tipo == palavraDoTipoDeVeiculo(2) ? 2 : 0;
    v.marca = lerTexto(chaves, "marca");
    v.ano = lerTexto(chaves, "ano");
    v.proprietario = lerTexto(chaves, "proprietario");
    // A vehicle without a name takes the folder's, with underscores as spaces: "Moto_azul" becomes
    // "Moto azul". This stays in memory until the vehicle is saved.
    if (v.nome.empty()) {
        v.nome = nomeDaPasta;
        std::replace(v.nome.begin(), v.nome.end(), '_', ' ');
    }
    return v;
}

}  // namespace

// These words are written to the files, so changing one would make existing vehicles of that type
// read back as 0.
const char* palavraDoTipoDeVeiculo(std::int32_t tipo) { return tipo == 1 ? "moto" : tipo == 2 ? "carro" : ""; }

std::filesystem::path pastaDosVeiculos(const std::filesystem::path& base) {
    const std::filesystem::path raiz = base / "Veiculos";
    const std::filesystem::path antiga = base / "Motos";
    std::error_code erro;
    // symlink_status looks at the link itself, so even a broken link named "Veiculos" counts as
    // present and nothing is moved onto it. With neither folder there, the new path is returned
    // without being created.
    if (std::filesystem::exists(std::filesystem::symlink_status(raiz, erro)) ||
        !std::filesystem::exists(antiga, erro)) {
        return raiz;
    }
    // Copiada mas não toda apagada, a pasta nova já tem tudo.
    const plataforma::Mudanca mudanca = plataforma::moverCaminho(antiga, raiz);
    // If the move didn't get that far, the old folder stays in use and its vehicles still appear.
    return mudanca.passo == plataforma::Mudanca::feita || mudanca.passo == plataforma::Mudanca::remocaoDaOrigem
               ? raiz
               : antiga;
}

std::vector<Veiculo> lerVeiculos(const std::filesystem::path& raiz, std::vector<std::string>& ignoradas) {
    std::vector<Veiculo> veiculos;
    ignoradas.clear();
    std::error_code erro;
    std::filesystem::directory_iterator it(raiz, erro);
    // The error code replaces exceptions: a root that can't be opened gives an empty list, and a
    // failure halfway keeps what was already read.
    for (; !erro && it != std::filesystem::directory_iterator(); it.increment(erro)) {
        std::error_code tipo;
        // Uses its own error code, so an entry that can't be examined is skipped without ending
        // the walk.
        if (!it->is_directory(tipo)) continue;
        std::string nome;
        if (caminhoEmUtf8(it->path().filename(), nome)) {
            veiculos.push_back(lerFicha(it->path(), nome));
        } else {
            ignoradas.push_back(caminhoParaMostrar(it->path().filename()));
        }
    }
    // Stable, so vehicles whose names differ only in ASCII case keep the order in which the
    // folders were read.
    std::stable_sort(veiculos.begin(), veiculos.end(), [](const Veiculo& a, const Veiculo& b) {
        return menorSemCaixaAscii(a.nome, b.nome);
    });
    return veiculos;
}

std::vector<Veiculo> lerVeiculos(const std::filesystem::path& raiz) {
    std::vector<std::string> ignoradas;
    return lerVeiculos(raiz, ignoradas);
}

// A link is reported as a link, not as its target. On failure the type is `none`, not `not_found`,
// so a path that can't be checked doesn't pass for a free one.
std::filesystem::file_type tipoSemSeguir(const std::filesystem::path& caminho) {
    std::error_code erro;
    return std::filesystem::symlink_status(caminho, erro).type();
}

// Only chooses the path and creates nothing. For a name that becomes "Ana" it tries "Ana",
// "Ana_2", "Ana_3" and so on up to "Ana_9999", and returns an empty path if all are taken.
std::filesystem::path pastaNovaDeVeiculo(const std::filesystem::path& raiz, const std::string& nome,
                                         ConsultaDeCaminho consultar) {
    const std::string base = nomeParaArquivo(nome);
    for (int n = 1; n <= kMaiorSufixo; ++n) {
        const std::filesystem::path candidato =
            raiz / utf8ParaCaminho(n == 1 ? base : base + "_" + std::to_string(n));
        if (consultar(candidato) == std::filesystem::file_type::not_found) return candidato;
    }
    return {};
}

// Trims the caller's name even when the save then fails, and puts the reason in `erro`.
bool salvarVeiculo(const std::filesystem::path& raiz, Veiculo& veiculo, std::string& erro) {
    veiculo.nome = aparar(veiculo.nome);
    if (veiculo.nome.empty()) {
        erro = "falta o nome";
        return false;
    }
    std::filesystem::path pasta = veiculo.pasta;
    // Only a vehicle without a folder gets a new one; renaming an existing vehicle leaves its
    // folder as it was.
    if (pasta.empty()) pasta = pastaNovaDeVeiculo(raiz, veiculo.nome);
    if (pasta.empty()) {
        erro = "nenhuma pasta livre para o veículo";
        return false;
    }
    // Written before the old file is removed, so a failed write leaves the old data readable.
    if (!gravarTexto(pasta / "veiculo.txt", escreverChaves(chavesDoVeiculo(veiculo)), erro)) return false;
    // A ficha antiga sai, mas nunca uma pasta que tenha esse nome.
    const std::filesystem::path antiga = pasta / "moto.txt";
    std::error_code ec;
    if (tipoSemSeguir(antiga) != std::filesystem::file_type::directory) std::filesystem::remove(antiga, ec);
    // Set only after the write succeeds: a new vehicle whose save failed still has no folder and
    // looks for a free one on the next attempt.
    veiculo.pasta = pasta;
    return true;
}

}  // namespace nucleo
