/*
 * Moves files and folders to the user's trash and back. Going in, the path is made absolute, a
 * free name is reserved by creating its note, the note is written, and only then does the item
 * move; a failed move removes the note again, unless the copy is already in the trash. Coming
 * back, the item moves first and its note is deleted last. The item in "files" and its note in
 * "info" are tied only by their name, so both must use the one reservarNome chose.
 */
#include "plataforma/lixeira.h"

#include <cerrno>
#include <ctime>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plataforma/arquivos.h"
#include "plataforma/escrita_linux.h"
#include "plataforma/pastas_usuario.h"
#include "plataforma/shell.h"
#include "plataforma/texto_do_erro.h"

namespace fs = std::filesystem;

namespace plataforma {

namespace {

fs::path pastaDaLixeira() {
    const fs::path dados = pastaConhecida(PastaConhecida::dadosDeAplicativos);
    return dados.empty() ? fs::path() : dados / "Trash";
}

// Only a newly created folder gets mode 0700; an existing one keeps its permissions, and a link to
// a folder is accepted too.
bool criarPastaPrivada(const fs::path& pasta) {
    if (::mkdir(pasta.c_str(), 0700) == 0) return true;
    std::error_code ec;
    return errno == EEXIST && fs::is_directory(pasta, ec);
}

std::string dataLocal() {
    const std::time_t agora = std::time(nullptr);
    std::tm t{};
    ::localtime_r(&agora, &t);
    char texto[32];
    return std::string(texto, std::strftime(texto, sizeof texto, "%Y-%m-%dT%H:%M:%S", &t));
}

// Nome livre na lixeira: reserva a nota com O_EXCL, para dois pedidos ao mesmo
// tempo nunca ficarem com o mesmo nome.
int reservarNome(const fs::path& lixeira, const fs::path& nome, fs::path& escolhido) {
    // The number goes before the last extension: "foto.jpg" becomes "foto.2.jpg" and
    // "dados.tar.gz" becomes "dados.tar.2.gz".
    const std::string tronco = nome.stem().string(), extensao = nome.extension().string();
    for (int n = 1; n < 10000; ++n) {
        escolhido = n == 1 ? nome : fs::path(tronco + "." + std::to_string(n) + extensao);
        std::error_code ec;
        // An item can sit in "files" without a note, so both places are checked. symlink_status
        // does not follow links, so a broken link also counts as taken.
        if (fs::exists(fs::symlink_status(lixeira / "files" / escolhido, ec))) continue;
        const fs::path info = lixeira / "info" / (escolhido.string() + ".trashinfo");
        const int fd = ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        // Only a note that already exists leads to the next number. Other failures, such as a lack
        // of permission, would repeat for each name, so they return at once with errno intact for
        // the message. The caller must close the descriptor.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// O caminho absoluto sem seguir o próprio alvo: um atalho vai para a lixeira como atalho.
// Vazio quando não dá para fazê-lo.
fs::path absolutoSemSeguir(const fs::path& alvo) {
    std::error_code ec;
    fs::path limpo = alvo.lexically_normal();
    // A path such as "pasta/" has an empty last name after normalising, so the slash is dropped.
    // The root still has none after that and is refused.
    if (limpo.filename().empty()) limpo = limpo.parent_path();
    if (limpo.filename().empty() || limpo.filename() == "..") return {};
    // Only the parent folder has its links resolved; the last name is added back untouched.
    const fs::path pasta = fs::weakly_canonical(fs::absolute(limpo, ec).parent_path(), ec);
    return ec ? fs::path() : pasta / limpo.filename();
}

}  // namespace

bool moverParaLixeira(const fs::path& alvo, std::string& erro) {
    fs::path naLixeira;
    return moverParaLixeira(alvo, erro, naLixeira);
}

bool moverParaLixeira(const fs::path& alvo, std::string& erro, fs::path& naLixeira) {
    std::error_code ec;
    const fs::path absoluto = absolutoSemSeguir(alvo);
    if (absoluto.empty() || !fs::exists(fs::symlink_status(absoluto, ec))) {
        erro = "arquivo não encontrado";
        return false;
    }
    const fs::path lixeira = pastaDaLixeira();
    if (lixeira.empty()) {
        erro = "pasta pessoal não encontrada";
        return false;
    }
    // mkdir creates a single level, so the parent must exist first. An error here is not checked
    // because criarPastaPrivada would then fail and report it.
    fs::create_directories(lixeira.parent_path(), ec);
    if (!criarPastaPrivada(lixeira) || !criarPastaPrivada(lixeira / "files") || !criarPastaPrivada(lixeira / "info")) {
        erro = "não foi possível criar a lixeira (" + textoDoErro(errno) + ")";
        return false;
    }

    fs::path nome;
    const int fd = reservarNome(lixeira, absoluto.filename(), nome);
    if (fd < 0) {
        erro = "não foi possível anotar na lixeira (" + textoDoErro(errno) + ")";
        return false;
    }
    const fs::path info = lixeira / "info" / (nome.string() + ".trashinfo");
    const fs::path destino = lixeira / "files" / nome;
    const std::string nota =
        "[Trash Info]\nPath=" + codificarCaminhoUrl(absoluto.string()) + "\nDeletionDate=" + dataLocal() + "\n";
    const bool anotado = gravarTudo(fd, nota.data(), nota.size());
    // close comes first in the test so that the descriptor is released even when the write failed.
    // It can also report a write error that only appears at the end.
    if (::close(fd) != 0 || !anotado) {
        fs::remove(info, ec);
        erro = "não foi possível anotar na lixeira";
        return false;
    }

    // Set before the move, so the caller knows where the copy is even when the result is false
    // because the original could not be deleted.
    naLixeira = destino;
    const Mudanca mudanca = moverCaminho(absoluto, destino);
    switch (mudanca.passo) {
        case Mudanca::feita: return true;
        // Returns without reaching the removal of the note below: the copy stays in the trash and
        // needs its note to be restored.
        case Mudanca::remocaoDaOrigem:
            erro = "foi copiado para a lixeira, mas o original não pôde ser apagado";
            return false;
        case Mudanca::copia:
            erro = "não foi possível copiar para a lixeira (" + textoDoErro(mudanca.codigo) + ")";
            break;
        case Mudanca::trocaDeNome:
            erro = "não foi possível mover para a lixeira (" + textoDoErro(mudanca.codigo) + ")";
            break;
    }
    fs::remove(info, ec);
    return false;
}

bool tirarDaLixeira(const fs::path& naLixeira, const fs::path& original, std::string& erro) {
    const fs::path absoluto = absolutoSemSeguir(original);
    std::error_code ec;
    if (absoluto.empty() || naLixeira.filename().empty()) {
        erro = "caminho inválido";
        return false;
    }
    // Even a broken link at the original place counts as occupied, since the link itself is
    // examined and not its target.
    if (fs::exists(fs::symlink_status(absoluto, ec))) {
        erro = "o lugar de origem está ocupado";
        return false;
    }
    // Uma origem que não se deixou apagar fica na lixeira: o item já voltou ao lugar.
    const Mudanca mudanca = moverCaminho(naLixeira, absoluto);
    if (mudanca.passo == Mudanca::trocaDeNome) {
        erro = "não foi possível tirar da lixeira (" + textoDoErro(mudanca.codigo) + ")";
        return false;
    }
    if (mudanca.passo == Mudanca::copia) {
        erro = "não foi possível copiar de volta da lixeira (" + textoDoErro(mudanca.codigo) + ")";
        return false;
    }
    // Goes up two levels, from Trash/files/foto.2.jpg to Trash, to find info/foto.2.jpg.trashinfo.
    // Failing to delete the note does not change the result, as the item is already back.
    const fs::path lixeira = naLixeira.parent_path().parent_path();
    fs::remove(lixeira / "info" / (naLixeira.filename().string() + ".trashinfo"), ec);
    return true;
}

}  // namespace plataforma
