/*
 * Loads and saves the profiles and panel settings kept in the data folder. Loading notes which
 * file each user profile came from, and saving writes back to that same file, choosing a new name
 * only for profiles without one. A panel file that exists but cannot be read sets painelIlegivel,
 * which keeps saving from touching it. Write failures do not stop the remaining files; the first
 * one is shown and returned.
 */
#include <algorithm>
#include <set>
#include <stdexcept>
#include <system_error>

#include "nucleo/caminhos.h"
#include "nucleo/perfil_texto.h"
#include "nucleo/tabelas_ponta.h"
#include "tela/app.h"
#include "tela/app_configuracao.h"
#include "tela/arquivo_de_perfil.h"

namespace tela {

namespace fs = std::filesystem;

void App::carregarConfiguracao() {
    const fs::path& dados = opcoes.pastaDeDados;
    lerAtenuacoes(dados / "atenuacoes.txt");
    lerTransdutores(dados / "transdutores.txt");
    lerArquivoPerfil(dados / "atual.txt", perfil);
    temPerfilAnterior = lerArquivoPerfil(dados / "anterior.txt", perfilAnterior);

    // Um painel.txt que existe e não se lê nunca é trocado pelos padrões: fica como está
    // nesta sessão.
    std::string texto;
    std::string motivo;
    const fs::path painel = dados / "painel.txt";
    if (lerArquivoInteiro(painel, texto, motivo)) {
        painelLido = true;
        aplicarPainel(nucleo::lerChaves(texto), *this);
    } else if (!arquivoAusente(painel)) {
        painelIlegivel = true;
        mensagem("As configurações não puderam ser lidas: " + nucleo::caminhoParaMostrar(painel) + ": " + motivo,
                 true);
    }
    // A vehicle that veiculoDaPasta does not find is forgotten instead of staying selected.
    if (!veiculoDaPasta(veiculoEmUso)) veiculoEmUso.clear();

    for (const fs::path& arquivo : arquivosDePerfil(dados / "prontos")) {
        nucleo::Perfil lido;
        if (!lerArquivoPerfil(arquivo, lido)) continue;
        // A file in this folder replaces the built-in profile of the same name but keeps that
        // profile's category; a name with no match is ignored.
        for (nucleo::Perfil& pronto : perfisProntos) {
            if (pronto.nome != lido.nome) continue;
            std::string categoria = std::move(pronto.categoria);
            pronto = lido;
            pronto.categoria = std::move(categoria);
            // One channel with demo at 0 or above is enough to leave the profile as read.
            if (std::all_of(pronto.canais.begin(), pronto.canais.end(),
                            [](const nucleo::CanalPerfil& c) { return c.demo < 0; })) {
                pronto = nucleo::perfilRemapeado(pronto, nucleo::mapaSemDefeito(pronto, 0));
            }
        }
    }

    // Um nome lido duas vezes (um arquivo copiado à mão, ou gravado por versões que
    // trocavam o nome do arquivo) fica com o primeiro arquivo.
    for (const fs::path& arquivo : arquivosDePerfil(dados / "perfis")) {
        nucleo::Perfil lido;
        if (!lerArquivoPerfil(arquivo, lido) || arquivosDosPerfis.contains(lido.nome)) continue;
        arquivosDosPerfis[lido.nome] = arquivo;
        perfisDoUsuario.push_back(std::move(lido));
    }
}

std::string App::salvarConfiguracao() {
    const fs::path& dados = opcoes.pastaDeDados;
    std::string falha;
    const auto gravar = [&falha](const fs::path& arquivo, const std::string& texto) {
        std::string erro;
        // Only the first failure is kept for the message, but later files are still attempted.
        if (!gravarSeMudou(arquivo, texto, erro) && falha.empty()) {
            falha = nucleo::caminhoParaMostrar(arquivo.filename()) + ": " + erro;
        }
    };

    // With a recording open, perfil describes the file, so the live profile is the one saved.
    nucleo::Perfil atual = historicoDoArquivo ? perfilAoVivo : perfil;
    // The fast window must not be stored as the normal one, so the window saved on entering the
    // fast mode is written.
    if (modoRapido) atual.janela_s = janelaNormal;
    gravar(dados / "atual.txt", textoDoPerfil(atual));
    if (!painelIlegivel) gravar(dados / "painel.txt", nucleo::escreverChaves(chavesDoPainel(*this)));
    if (temPerfilAnterior) gravar(dados / "anterior.txt", textoDoPerfil(perfilAnterior));

    // Cada perfil do usuário fica no arquivo de onde veio; um perfil novo ganha o nome
    // seguro, com "_2", "_3"... quando o nome já é de outro perfil.
    const fs::path pasta = dados / "perfis";
    std::set<fs::path> usados;
    // Files of known profiles are reserved up front, so a new profile cannot take one whose turn
    // in the loop has not come yet.
    for (const auto& [nome, arquivo] : arquivosDosPerfis) usados.insert(arquivo);
    for (const nucleo::Perfil& p : perfisDoUsuario) {
        auto it = arquivosDosPerfis.find(p.nome);
        if (it == arquivosDosPerfis.end()) {
            const std::string base = nucleo::nomeParaArquivo(p.nome);
            fs::path escolhido;
            try {
                for (int n = 1; escolhido.empty(); ++n) {
                    std::string nome = base;
                    if (n > 1) nome.append("_").append(std::to_string(n));
                    const fs::path candidato = pasta / nucleo::utf8ParaCaminho(nome + ".txt");
                    nucleo::Perfil noDisco;
                    std::error_code ec;
                    // A name is refused if another profile holds it, or if it exists on disk and
                    // does not read as this same profile. With moto.txt taken, the next try is
                    // moto_2.txt.
                    if (usados.contains(candidato) ||
                        (fs::exists(candidato, ec) &&
                         !(lerArquivoPerfil(candidato, noDisco) && noDisco.nome == p.nome))) {
                        continue;
                    }
                    escolhido = candidato;
                }
            } catch (const std::exception&) {
                // An exception while building the path skips this profile alone; the others are
                // still saved.
                if (falha.empty()) falha = p.nome + ": nome inválido para arquivo";
                continue;
            }
            usados.insert(escolhido);
            it = arquivosDosPerfis.emplace(p.nome, escolhido).first;
        }
        gravar(it->second, textoDoPerfil(p));
    }

    // An empty text tells the caller that nothing failed.
    if (falha.empty()) return falha;
    falha = "As configurações NÃO foram salvas: " + falha;
    mensagem(falha, true);
    return falha;
}

}  // namespace tela
