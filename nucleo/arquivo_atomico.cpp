#include "nucleo/arquivo_atomico.h"

#include <fstream>
#include <system_error>

#include "plataforma/arquivos.h"

namespace nucleo {

namespace {

// Apaga o temporário, mas nunca uma pasta que esteja no caminho dele.
void apagarTemporario(const std::filesystem::path& temporario) {
    std::error_code ec;
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(temporario, ec)))
        std::filesystem::remove(temporario, ec);
}

bool gravarTemporario(const std::filesystem::path& temporario, const EscritorArquivo& escrever) {
    std::ofstream saida(temporario, std::ios::binary | std::ios::trunc);
    if (!saida) return false;
    try {
        escrever(saida);
    } catch (...) {
        saida.close();
        apagarTemporario(temporario);
        throw;
    }
    saida.close();
    // Sem o conteúdo no disco, uma queda logo após a troca deixaria o destino vazio.
    return saida.good() && plataforma::sincronizarNoDisco(temporario);
}

}  // namespace

bool gravarArquivoAtomico(const std::filesystem::path& destino, const EscritorArquivo& escrever,
                          std::string& erro) {
    std::error_code ec;
    const std::filesystem::path pasta = destino.parent_path();
    if (!pasta.empty()) std::filesystem::create_directories(pasta, ec);

    std::filesystem::path temporario = destino;
    temporario += ".tmp";
    if (!gravarTemporario(temporario, escrever)) {
        apagarTemporario(temporario);
        erro = "não foi possível gravar o arquivo";
        return false;
    }
    std::filesystem::rename(temporario, destino, ec);
    if (ec) {
        erro = "não foi possível concluir o arquivo";
        return false;
    }
    if (!pasta.empty()) plataforma::sincronizarNoDisco(pasta);
    return true;
}

bool gravarTexto(const std::filesystem::path& caminho, std::string_view texto, std::string& erro) {
    const auto escrever = [texto](std::ostream& saida) {
        saida.write(texto.data(), static_cast<std::streamsize>(texto.size()));
    };
    return gravarArquivoAtomico(caminho, escrever, erro);
}

}  // namespace nucleo
