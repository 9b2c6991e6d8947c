// A aba "Perfis" sobre as listas da App, e as ações dela com os arquivos de "perfis" e de
// "prontos" na pasta de dados. Um arquivo novo é escrito (temporário e troca de nome)
// antes de o antigo sair; uma falha aparece e deixa a lista e a edição como estavam.
#include <algorithm>
#include <system_error>

#include "configuracoes/perfis.h"
#include "configuracoes/tela_perfis.h"
#include "nucleo/caminhos.h"
#include "tela/app.h"
#include "tela/arquivo_de_perfil.h"
#include "veiculos/imagens_do_perfil.h"

namespace tela {

namespace fs = std::filesystem;

namespace {

// Um arquivo que já não existe conta como removido; uma pasta no lugar não sai.
bool removerArquivo(const fs::path& arquivo, std::string& erro) {
    if (arquivoAusente(arquivo)) return true;
    std::error_code ec;
    // symlink_status looks at the link itself, so a link to a folder is removed as a link while a
    // real folder is refused. The remove call resets ec, so the last test sees its error and not
    // one from the status query.
    if (fs::is_directory(fs::symlink_status(arquivo, ec)) || !fs::remove(arquivo, ec) || ec) {
        erro = "não foi possível apagar " + nucleo::caminhoParaMostrar(arquivo.filename());
        return false;
    }
    return true;
}

// Os arquivos da pasta com esse perfil, fora `fica` (vazio: todos). Um arquivo copiado à mão
// ou de uma versão antiga traria de volta, na leitura seguinte, o perfil apagado ou renomeado,
// ou passaria por cima de um pronto salvo.
bool removerArquivosDoPerfil(const fs::path& pasta, const std::string& nome, const fs::path& fica,
                             std::string& erro) {
    for (const fs::path& arquivo : arquivosDePerfil(pasta)) {
        nucleo::Perfil lido;
        // Matches by the name stored inside the file, not by the file name, since a hand-made copy
        // may be called anything. A file that cannot be read as a profile is left alone.
        if (arquivo == fica || !lerArquivoPerfil(arquivo, lido) || lido.nome != nome) continue;
        if (!removerArquivo(arquivo, erro)) return false;
    }
    return true;
}

fs::path arquivoDoPronto(const fs::path& dados, const std::string& nome) {
    return dados / "prontos" / nucleo::utf8ParaCaminho(nucleo::nomeParaArquivo(nome) + ".txt");
}

// Livre: o arquivo do próprio perfil (`proprio`, vazio num perfil novo), ou um caminho de
// que nenhum outro perfil do usuário se lembra e onde nada existe.
fs::path arquivoNovoDoUsuario(const App& app, const std::string& nome, const fs::path& proprio) {
    // The lambda answers "is this path taken?". The profile's own file does not count as taken,
    // which lets a save reuse it.
    return arquivoLivre(app.opcoes.pastaDeDados / "perfis", nome, [&app, &proprio](const fs::path& caminho) {
        if (!proprio.empty() && caminho == proprio) return false;
        return !arquivoAusente(caminho) ||
               std::any_of(app.arquivosDosPerfis.begin(), app.arquivosDosPerfis.end(),
                           [&caminho](const auto& par) { return par.second == caminho; });
    });
}

std::string textoDasQueFicaram(int ficaram) {
    return ficaram == 1 ? "1 imagem ficou" : std::to_string(ficaram) + " imagens ficaram";
}

}  // namespace

// One index runs over both lists, ready-made profiles first: with 4 of them, index 3 is the last
// ready-made and index 4 the user's first.
const nucleo::Perfil& App::perfilPorIndice(int indice) const {
    return tela::perfilPorIndice(perfisProntos, perfisDoUsuario, indice);
}

void App::editarPerfil(int indice) {
    const int total = totalDePerfis(perfisProntos, perfisDoUsuario);
    // Out-of-range indexes go to the nearest end: 9 with 5 profiles gives 4. With no profiles the
    // index is 0 and the edit copy stays as it was.
    indicePerfilEmEdicao = std::clamp(indice, 0, std::max(total - 1, 0));
    if (total > 0) perfilEmEdicao = perfilPorIndice(indicePerfilEmEdicao);
    trocaPendenteDePerfil = -1;
}

void App::telaConfigPerfis(const ImVec2& tamanho) {
    EdicaoDosPerfis edicao{indicePerfilEmEdicao, trocaPendenteDePerfil, perfilEmEdicao, buscaDaTelaPerfis};
    const AcoesDosPerfis acoes{
        [this](int i) { editarPerfil(i); },
        [this] { return salvarPerfilEditado(); },
        [this] {
            const bool pronto = indicePerfilEmEdicao < static_cast<int>(perfisProntos.size());
            // Applies the profile stored in the list, not the edit copy, so unsaved changes do not
            // reach the oscilloscope.
            aplicarPerfilEscolhido(perfilPorIndice(indicePerfilEmEdicao), pronto);
            telaAtual = kTelaOsciloscopio;
        },
        [this] { novoPerfilAPartirDoEditado(); },
        [this] {
            // The index is captured by value because the confirmation arrives later;
            // voltarPerfilAoOriginal ignores it if another profile is being edited by then.
            const int indice = indicePerfilEmEdicao;
            pedirConfirmacao("Voltar ao original",
                             "Todas as mudanças salvas no perfil pronto " + perfilPorIndice(indice).nome +
                                 " serão desfeitas.",
                             "Desfazer as mudanças", [this, indice] { voltarPerfilAoOriginal(indice); });
        },
        [this] {
            const int indice = indicePerfilEmEdicao;
            // The count is captured with the index, so the position in the user's list is worked
            // out from the same moment as the question.
            const int prontos = static_cast<int>(perfisProntos.size());
            pedirConfirmacao("Apagar o perfil",
                             "O perfil " + perfilPorIndice(indice).nome + " e as imagens dele serão apagados do programa.",
                             "Apagar o perfil", [this, indice, prontos] { apagarPerfilEditado(indice, prontos); });
        },
        [this] { editorDePerfil(); }};
    desenharTelaPerfis({perfisProntos, perfisDoUsuario, perfisOriginais, perfil.nome}, edicao, acoes, fonteNegrito,
                       tamanho);
}

void App::editorDePerfil() {
    const int total = totalDePerfis(perfisProntos, perfisDoUsuario);
    if (indicePerfilEmEdicao < 0 || indicePerfilEmEdicao >= total) return;
    // The name comes from the stored profile, because the images are filed under the saved name
    // while the one in the edit copy may be half typed.
    const std::string nome = perfilPorIndice(indicePerfilEmEdicao).nome;
    PartesDoEditor partes{listaImagensDoPerfil(nome).itens.size(), [this, &nome] { imagensDoPerfil(nome, false); },
                          [this](nucleo::MotorPerfil& motor) { return editorMotor("perfil", motor); },
                          [this](int& canal, int excluido) { return escolherCanalSinc("perfil", canal, excluido); }};
    desenharEditorDePerfil(perfilEmEdicao, indicePerfilEmEdicao < static_cast<int>(perfisProntos.size()), partes);
}

// Saves the edit copy over the profile it came from. A ready-made profile lives in a file with a
// fixed name, removed when the content is back to the original; a user profile may change name,
// which also moves its file and images. The lists change only after the disk work succeeds, so on
// a false return the old entry is still there. Without persistence only the lists change.
bool App::salvarPerfilEditado() {
    const int i = indicePerfilEmEdicao;
    const int prontos = static_cast<int>(perfisProntos.size());
    if (i < 0 || i >= totalDePerfis(perfisProntos, perfisDoUsuario)) return false;
    const fs::path& dados = opcoes.pastaDeDados;
    std::string erro;
    const auto falhou = [this, &erro] {
        mensagem("O perfil NÃO foi salvo: " + erro, true);
        return false;
    };

    if (i < prontos) {
        const auto k = static_cast<std::size_t>(i);
        if (opcoes.persistir) {
            const std::string& nome = perfisProntos[k].nome;
            const fs::path arquivo = arquivoDoPronto(dados, nome);
            // A profile equal to its original needs no file: the file is deleted instead of
            // written, and the empty path passed below makes the clean-up spare no copy.
            const bool original = k < perfisOriginais.size() && perfisIguais(perfilEmEdicao, perfisOriginais[k]);
            if (original ? !removerArquivo(arquivo, erro) : !salvarArquivoPerfil(arquivo, perfilEmEdicao, erro)) {
                return falhou();
            }
            if (!removerArquivosDoPerfil(dados / "prontos", nome, original ? fs::path() : arquivo, erro)) {
                return falhou();
            }
        }
        perfisProntos[k] = perfilEmEdicao;
        mensagem("Perfil salvo: " + perfilEmEdicao.nome, false);
        return true;
    }

    const auto j = static_cast<std::size_t>(i - prontos);
    // Trimmed before the check, so the name that is validated is exactly the one that gets saved.
    perfilEmEdicao.nome = semEspacosNasPontas(perfilEmEdicao.nome);
    const std::string& nome = perfilEmEdicao.nome;
    if (const std::string recusa = recusaDoNome(perfisProntos, perfisDoUsuario, i - prontos, nome); !recusa.empty()) {
        mensagem(recusa, true);
        return false;
    }
    const std::string antigo = perfisDoUsuario[j].nome;
    int ficaram = 0;
    if (opcoes.persistir) {
        const auto lembrado = arquivosDosPerfis.find(antigo);
        const fs::path velho = lembrado == arquivosDosPerfis.end() ? fs::path() : lembrado->second;
        // An unchanged name rewrites the remembered file. A new name, or a profile with no
        // remembered file, asks for a free path; velho counts as free, so two names that lead to
        // the same file name keep the same file.
        const fs::path destino = nome == antigo && !velho.empty() ? velho : arquivoNovoDoUsuario(*this, nome, velho);
        if (!salvarArquivoPerfil(destino, perfilEmEdicao, erro)) return falhou();
        // O novo já está no disco: só agora o antigo sai e as imagens passam.
        if (destino != velho && !velho.empty() &&
            !(removerArquivo(velho, erro) && removerArquivosDoPerfil(dados / "perfis", antigo, destino, erro))) {
            // Not a failed save, since the new file is already written. The filled erro also
            // suppresses the plain success message further down.
            mensagem("O perfil foi salvo, mas o arquivo do nome antigo ficou: " + erro, true);
        }
        // The old entry goes before the new one is added: the iterator is still valid here, and
        // when the name has not changed this order keeps the fresh entry from being erased.
        if (lembrado != arquivosDosPerfis.end()) arquivosDosPerfis.erase(lembrado);
        arquivosDosPerfis[nome] = destino;
        if (nome != antigo) {
            // Returns how many images could not be moved to the new name; the save still stands
            // and the final message reports the number.
            ficaram = nucleo::renomearImagensDoPerfil(dados, antigo, nome);
            ++geracaoDasImagens;
        }
    }
    perfisDoUsuario[j] = perfilEmEdicao;
    if (ficaram > 0) {
        mensagem("Perfil salvo: " + nome + ", mas " + textoDasQueFicaram(ficaram) + " com o nome antigo", true);
    } else if (erro.empty()) {
        mensagem("Perfil salvo: " + nome, false);
    }
    return true;
}

void App::novoPerfilAPartirDoEditado() {
    const fs::path pasta = opcoes.pastaDeDados / "perfis";
    const std::optional<std::string> nome =
        nomeDaCopia(perfilEmEdicao.nome, perfisProntos, perfisDoUsuario, [this, &pasta](const std::string& seguro) {
            // The file test matters only with persistence on; otherwise a name just has to be free
            // among the profiles in memory.
            return opcoes.persistir && !arquivoAusente(pasta / nucleo::utf8ParaCaminho(seguro + ".txt"));
        });
    if (!nome) {
        mensagem("Não há nome livre para a cópia: encurte o nome do perfil", true);
        return;
    }
    // The copy takes the unsaved edits with it, while the source profile stays in the list as it
    // was last saved.
    nucleo::Perfil copia = perfilEmEdicao;
    copia.nome = *nome;
    if (opcoes.persistir) {
        const fs::path destino = arquivoNovoDoUsuario(*this, copia.nome, {});
        std::string erro;
        if (!salvarArquivoPerfil(destino, copia, erro)) {
            mensagem("O perfil NÃO foi salvo: " + erro, true);
            return;
        }
        arquivosDosPerfis[copia.nome] = destino;
        // As imagens são as do perfil guardado: um nome mudado e ainda não salvo não tem nenhuma.
        nucleo::copiarImagensDoPerfil(opcoes.pastaDeDados, perfilPorIndice(indicePerfilEmEdicao).nome, copia.nome);
        ++geracaoDasImagens;
    }
    perfisDoUsuario.push_back(std::move(copia));
    // The copy was added at the end, so its index is the total minus one: 4 ready-made plus 3 of
    // the user gives 6. This also loads it into perfilEmEdicao, whose name the message uses.
    editarPerfil(totalDePerfis(perfisProntos, perfisDoUsuario) - 1);
    mensagem("Novo perfil: " + perfilEmEdicao.nome + ". Mude o nome e os ajustes e salve", false);
}

void App::voltarPerfilAoOriginal(int indice) {
    // Runs after a confirmation, so the index must still be the one being edited. The size check
    // also turns away user profiles with an index beyond the originals.
    if (indice != indicePerfilEmEdicao || indice < 0 || static_cast<std::size_t>(indice) >= perfisOriginais.size())
        return;
    perfilEmEdicao = perfisOriginais[static_cast<std::size_t>(indice)];
    // With the edit copy equal to the original, the save takes the branch that deletes the
    // profile's file.
    salvarPerfilEditado();
}

void App::apagarPerfilEditado(int indice, int prontos) {
    // Position in the user's list: index 7 with 4 ready-made profiles gives 3. A ready-made
    // profile gives a negative number and is refused.
    const int j = indice - prontos;
    if (indice != indicePerfilEmEdicao || j < 0 || static_cast<std::size_t>(j) >= perfisDoUsuario.size()) return;
    // A copy, because the erase below destroys the entry while the name is still needed for the
    // message.
    const std::string nome = perfisDoUsuario[static_cast<std::size_t>(j)].nome;
    if (opcoes.persistir) {
        const auto lembrado = arquivosDosPerfis.find(nome);
        std::string erro;
        // A profile with no remembered file goes straight to the folder search. Any failure
        // returns before the list or the images are touched, so the profile stays visible and can
        // be deleted again.
        if (!(lembrado == arquivosDosPerfis.end() || removerArquivo(lembrado->second, erro)) ||
            !removerArquivosDoPerfil(opcoes.pastaDeDados / "perfis", nome, {}, erro)) {
            mensagem("O perfil NÃO foi apagado: " + erro, true);
            return;
        }
        if (lembrado != arquivosDosPerfis.end()) arquivosDosPerfis.erase(lembrado);
        nucleo::apagarImagensDoPerfil(opcoes.pastaDeDados, nome);
        ++geracaoDasImagens;
    }
    perfisDoUsuario.erase(perfisDoUsuario.begin() + j);
    // The erase shifted the later indexes, so editing restarts from the first profile.
    editarPerfil(0);
    mensagem("Perfil apagado: " + nome, false);
}

}  // namespace tela
