// A mudança de um arquivo salvo, com a anotação, para outra pasta, sem nunca substituir nada.
#include <string>
#include <system_error>

#include "plataforma/arquivos.h"
#include "veiculos/arquivo_salvo.h"

namespace nucleo {

namespace {

constexpr const char* kNaoMudou = "o arquivo pode estar aberto em outro programa";
constexpr int kMaiorSufixo = 9999;

// `ocupado` makes the caller try another name, while `falhou` ends the search.
enum class Mudanca { feita, ocupado, falhou };

// Um nome novo no mesmo disco (que falha quando o destino existe), senão uma cópia que só
// cria o destino; a origem sai depois, e quando não sai o destino é desfeito.
Mudanca moverSemSubstituir(const std::filesystem::path& origem, const std::filesystem::path& destino) {
    std::error_code erro;
    // Creating the link tests for and takes the name in one step, so a file that appears after the
    // check in livre is not overwritten.
    std::filesystem::create_hard_link(origem, destino, erro);
    if (erro == std::errc::file_exists) return Mudanca::ocupado;
    // Any other error, such as a destination on another volume or a file system without hard
    // links, falls back to copying.
    if (erro) {
        const plataforma::CopiaNova copia = plataforma::copiarParaNomeNovo(origem, destino);
        if (copia == plataforma::CopiaNova::destinoOcupado) return Mudanca::ocupado;
        if (copia == plataforma::CopiaNova::falhou) return Mudanca::falhou;
    }
    std::error_code remocao;
    if (std::filesystem::remove(origem, remocao)) return Mudanca::feita;
    std::filesystem::remove(destino, remocao);
    return Mudanca::falhou;
}

// The annotation name must be free too, or the moved file would pick up a note that belongs to
// something else. Only `not_found` counts as free; a status that could not be determined does not.
bool livre(const std::filesystem::path& caminho, ConsultaDeCaminho consultar) {
    return consultar(caminho) == std::filesystem::file_type::not_found &&
           consultar(caminhoDaAnotacao(caminho)) == std::filesystem::file_type::not_found;
}

}  // namespace

// Moves the annotation first and the file second, so that a refusal at either step can be answered
// by putting the note back or trying another name. On failure `novo` is empty and `erro` is set;
// on success `erro` is left alone.
bool moverArquivoSalvo(const std::filesystem::path& arquivo, const std::filesystem::path& destino,
                       std::filesystem::path& novo, std::string& erro, ConsultaDeCaminho consultar) {
    const std::filesystem::path nota = caminhoDaAnotacao(arquivo);
    const bool temNota = tipoSemSeguir(nota) != std::filesystem::file_type::not_found;
    const std::filesystem::path nome = arquivo.filename();
    novo.clear();
    for (int n = 1; n <= kMaiorSufixo; ++n) {
        std::filesystem::path candidato = destino / nome;
        // The first attempt keeps the name; after that "a.vtl" becomes "a_2.vtl", "a_3.vtl" and so
        // on, up to 9999.
        if (n > 1) {
            candidato = destino / nome.stem();
            candidato += '_';
            candidato += std::to_string(n);
            candidato += nome.extension();
        }
        if (!livre(candidato, consultar)) continue;
        if (temNota) {
            const Mudanca m = moverSemSubstituir(nota, caminhoDaAnotacao(candidato));
            // The name can be taken between the check and the move; nothing has moved yet, so the
            // next number is tried.
            if (m == Mudanca::ocupado) continue;
            if (m == Mudanca::falhou) break;
        }
        const Mudanca m = moverSemSubstituir(arquivo, candidato);
        if (m == Mudanca::feita) {
            novo = std::move(candidato);
            return true;
        }
        // The note returns to its original path because the next attempt moves it from there
        // again.
        if (temNota) moverSemSubstituir(caminhoDaAnotacao(candidato), nota);
        if (m == Mudanca::falhou) break;
    }
    erro = kNaoMudou;
    return false;
}

}  // namespace nucleo
