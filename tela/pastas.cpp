/*
 * Decides where the program's folders sit, checks that the data folder accepts a file and moves
 * leftovers from older places into them. prepararPastas drives this in order: resolve, test,
 * migrate, so nothing moves before the write test passes. Moving works item by item and passes
 * over names already taken at the destination.
 */
#include "tela/pastas.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "nucleo/caminhos.h"
#include "plataforma/arquivos.h"
#include "plataforma/pastas_usuario.h"
#include "plataforma/processo.h"

namespace tela {

namespace fs = std::filesystem;

namespace {

// `dentro` é `pasta` ou fica abaixo dela (caminhos resolvidos, sem existir ainda).
bool dentroDe(const fs::path& dentro, const fs::path& pasta) {
    // Compares component by component, so /a/bc is not inside /a/b, which a text prefix test would
    // accept. When either path ends in an error the answer is false.
    std::error_code ea;
    std::error_code eb;
    const fs::path a = fs::weakly_canonical(fs::absolute(dentro, ea), ea);
    const fs::path b = fs::weakly_canonical(fs::absolute(pasta, eb), eb);
    if (ea || eb || b.empty()) return false;
    auto ia = a.begin();
    for (auto ib = b.begin(); ib != b.end(); ++ib, ++ia) {
        if (ib->empty()) continue;  // barra final
        if (ia == a.end() || *ia != *ib) return false;
    }
    return true;
}

// symlink_status does not follow links, so a link to a folder answers false and is not merged or
// removed as if it were the folder.
bool pastaDeVerdade(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(fs::symlink_status(p, ec));
}

// Renomeia; entre discos, copia e apaga a origem. Uma cópia pela metade é desfeita.
void moverItem(const fs::path& item, const fs::path& alvo) {
    std::error_code ec;
    fs::rename(item, alvo, ec);
    if (!ec) return;
    // Links are copied as links, not as the content they point to.
    fs::copy(item, alvo, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    if (ec) {
        fs::remove_all(alvo, ec);
        return;
    }
    // Reached only after a copy without error, so the source outlives a failed one.
    fs::remove_all(item, ec);
}

}  // namespace

bool resolverPastas(LinhaDeComando& linha, const fs::path& pastaDoPrograma) {
    OpcoesDeInicio& o = linha.opcoes;
    // Copied before pastaDeCapturas is overwritten below. With "--pasta /x" captures go to /x
    // itself and recordings to /x/Gravacoes.
    const fs::path pasta = o.pastaDeCapturas;  // "--pasta"
    o.pastaDoPrograma = pastaDoPrograma;
    o.pastaDeDados = linha.dados.empty() ? pastaDoPrograma / "Dados" : linha.dados;
    o.pastaDeGravacoes = (pasta.empty() ? pastaDoPrograma : pasta) / "Gravacoes";
    o.pastaDeCapturas = pasta.empty() ? pastaDoPrograma / "Capturas" : pasta;
    return pasta.empty() && linha.dados.empty() && !o.temporizado;
}

bool prepararPastas(LinhaDeComando& linha, std::string& erro) {
    return prepararPastas(linha, plataforma::caminhoDoPrograma().parent_path(), pastasAntigasDoUsuario(), erro);
}

bool prepararPastas(LinhaDeComando& linha, const fs::path& programa, const PastasAntigas& antigas,
                    std::string& erro) {
    // The folders are already filled in at this point; only the test and the move are skipped.
    if (!resolverPastas(linha, programa)) return true;
    const OpcoesDeInicio& o = linha.opcoes;
    if (!testeDeEscrita(o.pastaDeDados)) {
        erro = "Não consigo gravar na pasta do programa:\n" + nucleo::caminhoParaMostrar(programa) +
               "\n\nInstale o Ondaris em uma pasta com permissão de escrita, como ~/Ondaris.";
        return false;
    }
    migrarPastasAntigas(o.pastaDeDados, o.pastaDeCapturas, o.pastaDeGravacoes, antigas);
    return true;
}

bool testeDeEscrita(const fs::path& pastaDeDados) {
    std::error_code ec;
    fs::create_directories(pastaDeDados, ec);
    // Um arquivo novo: um FIFO ou um atalho deixado com esse nome não prende nem é seguido.
    const fs::path arquivo = pastaDeDados / ".teste_de_escrita";
    std::string motivo;
    plataforma::ArquivoNovo teste;
    const bool abriu = plataforma::tirarArquivoOuAtalho(arquivo, motivo) && teste.criar(arquivo, motivo);
    if (abriu) plataforma::tirarArquivoOuAtalho(arquivo, motivo);
    return abriu;
}

PastasAntigas pastasAntigasDoUsuario() {
    using plataforma::PastaConhecida;
    return {plataforma::pastaConhecida(PastaConhecida::dadosDeAplicativos),
            plataforma::pastaConhecida(PastaConhecida::documentos), plataforma::pastaConhecida(PastaConhecida::pessoal)};
}

void migrarPastasAntigas(const fs::path& dados, const fs::path& capturas, const fs::path& gravacoes,
                         const PastasAntigas& antigas) {
    // Pasta conhecida que o sistema não deu: nada a mudar de lá.
    auto mover = [](const fs::path& base, const char* nome, const fs::path& destino) {
        if (!base.empty()) moverConteudo(base / nome, destino);
    };
    // Order matters: if both old folders hold the same file name, the one from "Ondaris" takes the
    // place and the one from "voltrilha" stays where it was.
    for (const char* nome : {"Ondaris", "voltrilha"}) {
        mover(antigas.dadosDeAplicativos, nome, dados);
        mover(antigas.documentos, nome, capturas);
    }
    for (const char* nome : {"Ondaris-gravacoes", "voltrilha-gravacoes"}) mover(antigas.pessoal, nome, gravacoes);
}

void moverConteudo(const fs::path& origem, const fs::path& destino) {
    std::error_code ec;
    if (!fs::is_directory(origem, ec)) return;
    // Uma pasta antiga que contém a nova (o programa instalado dentro dela) não se muda para dentro de si.
    if (dentroDe(destino, origem)) return;
    fs::create_directories(destino, ec);

    // The list is complete before anything moves, because entries changed during a directory
    // iteration may or may not be seen.
    std::vector<fs::path> itens;
    for (fs::directory_iterator it(origem, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        itens.push_back(it->path());

    for (const fs::path& item : itens) {
        const fs::path alvo = destino / item.filename();
        std::error_code ea;
        // A broken link at the destination also counts as a taken name, since the link itself is
        // examined.
        const fs::file_status situacao = fs::symlink_status(alvo, ea);
        // A free name moves whole, a folder on both sides is merged by recursion, and the rest
        // stays in the origin.
        if (!fs::exists(situacao)) moverItem(item, alvo);
        else if (fs::is_directory(situacao) && pastaDeVerdade(item)) moverConteudo(item, alvo);
    }
    // remove fails on a folder that still has items, so what stayed behind is kept.
    if (pastaDeVerdade(origem)) fs::remove(origem, ec);
}

}  // namespace tela
