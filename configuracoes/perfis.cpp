/*
 * Rules of the profile list and editor, written as functions over the two lists passed in.
 * Ready-made and user profiles share one index, with the user's starting at prontos.size(). Name
 * clashes are judged by the file-safe form of a name, not by the name itself, because that form
 * names the file; checks on disk come in through the callbacks.
 */
#include "configuracoes/perfis.h"

#include <algorithm>

#include "nucleo/caminhos.h"
#include "nucleo/chaves.h"
#include "nucleo/perfil_texto.h"
#include "nucleo/tipo_analise.h"

namespace tela {

namespace {

// Um nome de cópia ainda livre depois de tantas tentativas não aparece mais: o nome seguro
// cortado em 80 bytes não muda com o número.
constexpr int kTentativasDaCopia = 1000;

constexpr double kMenorJanelaMs = 0.02;
constexpr double kMaiorJanelaMs = 100000.0;

// The profile as it would be written out, so that comparing two of these ignores differences the
// text does not keep.
nucleo::Chaves chavesDe(const nucleo::Perfil& p) {
    nucleo::Chaves chaves;
    nucleo::escreverPerfil(p, chaves);
    return chaves;
}

// `excluido` is an index in `lista` to skip, so that a profile does not clash with itself; -1
// skips none.
bool nomeSeguroEmUso(const std::string& seguro, const std::vector<nucleo::Perfil>& lista, int excluido = -1) {
    for (std::size_t k = 0; k < lista.size(); ++k) {
        if (static_cast<int>(k) != excluido && nucleo::nomeParaArquivo(lista[k].nome) == seguro) return true;
    }
    return false;
}

}  // namespace

// Os mesmos campos dão o mesmo texto: só os perfis que diferem em algum campo passam pelo
// texto, que iguala o que ele não distingue.
bool perfisIguais(const nucleo::Perfil& a, const nucleo::Perfil& b) { return a == b || chavesDe(a) == chavesDe(b); }

int totalDePerfis(const std::vector<nucleo::Perfil>& prontos, const std::vector<nucleo::Perfil>& doUsuario) {
    return static_cast<int>(prontos.size() + doUsuario.size());
}

const nucleo::Perfil& perfilPorIndice(const std::vector<nucleo::Perfil>& prontos,
                                      const std::vector<nucleo::Perfil>& doUsuario, int indice) {
    // With 3 ready-made profiles, index 4 is doUsuario[1]. There is no bounds check: a negative
    // index becomes a huge one and reads outside the second list.
    const auto i = static_cast<std::size_t>(indice);
    return i < prontos.size() ? prontos[i] : doUsuario[i - prontos.size()];
}

int primeiraSelecao(const std::vector<nucleo::Perfil>& prontos, const std::vector<nucleo::Perfil>& doUsuario,
                    const std::string& nome) {
    // Walks backwards so that a user profile wins over a ready-made one of the same name. The 0
    // returned at the end also comes with both lists empty, when it is not a valid index.
    for (int i = totalDePerfis(prontos, doUsuario) - 1; i >= 0; --i) {
        if (perfilPorIndice(prontos, doUsuario, i).nome == nome) return i;
    }
    return 0;
}

bool buscaLigada(const std::string& busca) { return busca.find_first_not_of(' ') != std::string::npos; }

LinhasDaLista linhasDaLista(const std::vector<nucleo::Perfil>& prontos, const std::vector<nucleo::Perfil>& doUsuario,
                            const std::vector<nucleo::Perfil>& originais, const std::string& busca) {
    const bool buscando = buscaLigada(busca);
    const auto listado = [&](const nucleo::Perfil& p) { return !buscando || p.combinaComBusca(busca); };
    LinhasDaLista linhas;
    // Category of the last profile listed. A heading goes in only when it changes, and only for a
    // profile that passed the search, so no heading is left without profiles. Profiles of one
    // category must be adjacent in `prontos`, or its heading repeats.
    const std::string* categoria = nullptr;
    for (std::size_t i = 0; i < prontos.size(); ++i) {
        const nucleo::Perfil& p = prontos[i];
        if (!listado(p)) continue;
        if (!categoria || *categoria != p.categoria) {
            linhas.prontos.push_back({true, p.categoria.empty() ? "Sem categoria" : p.categoria});
            categoria = &p.categoria;
        }
        // A ready-made profile with no original at its index counts as unchanged.
        const bool alterado = i < originais.size() && !perfisIguais(p, originais[i]);
        linhas.prontos.push_back({false, alterado ? p.nome + "  (alterado)" : p.nome, static_cast<int>(i)});
    }
    linhas.nenhumPronto = buscando && linhas.prontos.empty();
    for (std::size_t j = 0; j < doUsuario.size(); ++j) {
        if (listado(doUsuario[j])) {
            // The index is shifted to the joined list, even when the search hides earlier rows.
            linhas.doUsuario.push_back({false, doUsuario[j].nome, static_cast<int>(prontos.size() + j)});
        }
    }
    linhas.semPerfisDoUsuario = doUsuario.empty();
    linhas.nenhumDoUsuario = buscando && !doUsuario.empty() && linhas.doUsuario.empty();
    return linhas;
}

std::string semEspacosNasPontas(const std::string& nome) {
    const std::size_t inicio = nome.find_first_not_of(' ');
    if (inicio == std::string::npos) return {};
    return nome.substr(inicio, nome.find_last_not_of(' ') - inicio + 1);
}

std::string recusaDoNome(const std::vector<nucleo::Perfil>& prontos, const std::vector<nucleo::Perfil>& doUsuario,
                         int j, const std::string& nome) {
    if (nome.empty()) return "O perfil precisa de um nome";
    // A `j` outside the user's list means a profile not saved there yet, so its name counts as new
    // and is checked.
    const bool mudou = j < 0 || static_cast<std::size_t>(j) >= doUsuario.size() ||
                       doUsuario[static_cast<std::size_t>(j)].nome != nome;
    const std::string seguro = nucleo::nomeParaArquivo(nome);
    if (mudou && (nomeSeguroEmUso(seguro, prontos) || nomeSeguroEmUso(seguro, doUsuario, j))) {
        return "Já existe um perfil com esse nome";
    }
    return {};
}

std::optional<std::string> nomeDaCopia(const std::string& nome, const std::vector<nucleo::Perfil>& prontos,
                                       const std::vector<nucleo::Perfil>& doUsuario, const ArquivoExiste& existe) {
    const std::string base = nome + " (cópia)";
    for (int n = 1; n <= kTentativasDaCopia; ++n) {
        // The first try has no number: "X (cópia)", then "X (cópia) 2", "X (cópia) 3".
        std::string candidato = n == 1 ? base : base + " " + std::to_string(n);
        const std::string seguro = nucleo::nomeParaArquivo(candidato);
        // The lists are searched as well as the folder, since a profile's file may bear a
        // different name from its safe name. `existe` is asked last, only when both lists are
        // free.
        if (!nomeSeguroEmUso(seguro, prontos) && !nomeSeguroEmUso(seguro, doUsuario) && !existe(seguro)) {
            return candidato;
        }
    }
    return std::nullopt;
}

std::filesystem::path arquivoLivre(const std::filesystem::path& pasta, const std::string& nome,
                                   const CaminhoOcupado& ocupado) {
    const std::string seguro = nucleo::nomeParaArquivo(nome);
    // There is no limit on tries: the loop ends only when `ocupado` answers false. The number goes
    // after the safe name is computed, so shortening the name cannot cut it off and each try gives
    // a different path.
    for (int n = 1;; ++n) {
        std::string arquivo = seguro;
        if (n > 1) arquivo.append("_").append(std::to_string(n));
        std::filesystem::path caminho = pasta / nucleo::utf8ParaCaminho(arquivo.append(".txt"));
        if (!ocupado(caminho)) return caminho;
    }
}

void guardarNumero(const std::optional<double>& digitado, double& valor, double minimo, double maximo) {
    if (digitado) valor = std::clamp(*digitado, minimo, maximo);
}

void guardarJanelaEmMs(const std::optional<double>& ms, double& janela_s) {
    // The limits are in milliseconds, so the clamp comes before the division: 0.001 ms becomes
    // 0.02 ms and is stored as 0.00002 s.
    if (ms) janela_s = std::clamp(*ms, kMenorJanelaMs, kMaiorJanelaMs) / 1000.0;
}

int itemDoModo(int disparo_modo) { return std::clamp(disparo_modo, 0, 2); }

int canaisDaAnalise(int tipo) {
    switch (tipo) {
        case nucleo::analiseNenhuma: return 0;
        case nucleo::analiseFasesDoGerador:
        case nucleo::analiseResolver: return 3;
        case nucleo::analiseDuasTrilhas:
        case nucleo::analiseCan: return 2;
        default: return 1;
    }
}

std::string textoDasImagens(std::size_t quantas) {
    if (quantas == 0) return "nenhuma";
    if (quantas == 1) return "1 imagem";
    return std::to_string(quantas) + " imagens";
}

}  // namespace tela
