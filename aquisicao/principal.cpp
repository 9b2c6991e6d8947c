// Processo de aquisição: liga-se à memória criada pelo programa principal, toma
// a trava do aparelho (fora da demonstração) e roda o laço até o fim.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "aquisicao/fonte.h"
#include "aquisicao/laco.h"
#include "aquisicao/opcoes.h"
#include "nucleo/ajustes_aquisicao.h"
#include "nucleo/protocolo_memoria.h"
#include "plataforma/memoria_compartilhada.h"
#include "plataforma/prioridade.h"
#include "plataforma/processo_vigiado.h"
#include "plataforma/trava_dispositivo.h"

namespace {

// Writes the reason to stderr and hands the code back, so main can report and return in one
// statement.
int sair(aquisicao::CodigoSaida codigo, const std::string& motivo) {
    std::fprintf(stderr, "aquisicao: %s\n", motivo.c_str());
    return codigo;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace aquisicao;
    const OpcoesAquisicao opcoes = lerOpcoes(std::vector<std::string>(argv, argv + argc));
    // lerOpcoes gives 0 for a malformed id, so a missing and an invalid parent end here alike.
    if (opcoes.memoria.empty() || opcoes.pai == 0)
        return sair(saidaSemOpcoes, "uso: aquisicao --memoria <nome> --pai <id do processo> [--demo]");

    std::string erro;
    plataforma::ProcessoVigiado pai;
    if (!pai.abrir(opcoes.pai, erro)) return sair(saidaSemAcesso, "pai " + std::to_string(opcoes.pai) + ": " + erro);
    // Existence is tested apart from opening so that absent memory exits with 3, while a mapping
    // or content problem exits with 4.
    if (!plataforma::memoriaExiste(opcoes.memoria))
        return sair(saidaSemAcesso, "memória compartilhada não encontrada: " + opcoes.memoria);
    plataforma::MemoriaCompartilhada mapa;
    if (!mapa.abrir(opcoes.memoria, nucleo::tamanhoMemoria, erro)) return sair(saidaMemoriaInvalida, erro);
    auto& memoria = *static_cast<nucleo::MemoriaAquisicao*>(mapa.dados());
    // The cast above checks nothing; the contents must pass this test before the wait or the loop
    // uses them.
    if (!nucleo::conferirMemoria(memoria, erro)) return sair(saidaMemoriaInvalida, erro);

    // Fica com a trava até o processo acabar.
    std::optional<plataforma::TravaDispositivo> trava;
    if (!opcoes.demo) {
        trava.emplace();
        // This exit prints no message, because being asked to leave while waiting is not an error
        // to report.
        if (!esperarAparelho(memoria, pai, *trava)) return saidaAntesDoAparelho;
    }
    plataforma::elevarPrioridade();

    // Declared after trava, so it is destroyed first and the lock is still held while the source
    // goes away.
    const std::unique_ptr<Fonte> fonte = opcoes.demo ? criarDemo() : criarAutomatica();
    lacoPrincipal(memoria, pai, *fonte);
    fonte->fechar();
    return saidaNormal;
}
