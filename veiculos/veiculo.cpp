#include "veiculos/veiculo.h"

#include <algorithm>
#include <system_error>

#include "nucleo/caminhos.h"
#include "nucleo/chaves.h"

namespace nucleo {

namespace {

// Só as letras A a Z viram minúsculas; os outros bytes ficam como estão.
std::string chaveDeOrdem(const std::string& nome) {
    std::string chave = nome;
    for (char& c : chave) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return chave;
}

// A pasta com nome em UTF-8 (o nome da pasta é o que as configurações guardam).
Veiculo lerFicha(const std::filesystem::path& pasta, const std::string& nomeDaPasta) {
    std::error_code erro;
    std::filesystem::path arquivo = pasta / "veiculo.txt";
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
    v.tipo = tipo == "moto" ? 1 : tipo == "carro" ? 2 : 0;
    v.marca = lerTexto(chaves, "marca");
    v.ano = lerTexto(chaves, "ano");
    v.proprietario = lerTexto(chaves, "proprietario");
    if (v.nome.empty()) {
        v.nome = nomeDaPasta;
        std::replace(v.nome.begin(), v.nome.end(), '_', ' ');
    }
    return v;
}

}  // namespace

std::filesystem::path pastaDosVeiculos(const std::filesystem::path& base) {
    const std::filesystem::path raiz = base / "Veiculos";
    const std::filesystem::path antiga = base / "Motos";
    std::error_code erro;
    if (std::filesystem::exists(std::filesystem::symlink_status(raiz, erro)) ||
        !std::filesystem::exists(antiga, erro)) {
        return raiz;
    }
    std::filesystem::rename(antiga, raiz, erro);
    return erro ? antiga : raiz;
}

std::vector<Veiculo> lerVeiculos(const std::filesystem::path& raiz, std::vector<std::string>& ignoradas) {
    std::vector<Veiculo> veiculos;
    ignoradas.clear();
    std::error_code erro;
    std::filesystem::directory_iterator it(raiz, erro);
    for (; !erro && it != std::filesystem::directory_iterator(); it.increment(erro)) {
        std::error_code tipo;
        if (!it->is_directory(tipo)) continue;
        std::string nome;
        if (caminhoEmUtf8(it->path().filename(), nome)) {
            veiculos.push_back(lerFicha(it->path(), nome));
        } else {
            ignoradas.push_back(caminhoParaMostrar(it->path().filename()));
        }
    }
    std::stable_sort(veiculos.begin(), veiculos.end(), [](const Veiculo& a, const Veiculo& b) {
        return chaveDeOrdem(a.nome) < chaveDeOrdem(b.nome);
    });
    return veiculos;
}

std::vector<Veiculo> lerVeiculos(const std::filesystem::path& raiz) {
    std::vector<std::string> ignoradas;
    return lerVeiculos(raiz, ignoradas);
}

}  // namespace nucleo
