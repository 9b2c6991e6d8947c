/*
 * Builds the task that writes a captura to its file and turns the outcome into a message. The
 * closure owns what it needs through shared pointers and moved values, so it can run after the
 * caller has gone.
 */
#include "tela/gravacao/escrita_da_referencia.h"

#include <system_error>
#include <utility>

namespace tela {

std::function<std::string()> tarefaDeGravarReferencia(std::shared_ptr<const nucleo::Captura> captura,
                                                      std::filesystem::path destino, std::string nome,
                                                      std::shared_ptr<EscritaDaReferencia> escrita) {
    return [captura = std::move(captura), destino = std::move(destino), nome = std::move(nome),
            escrita = std::move(escrita)]() -> std::string {
        // Qualquer saída, até uma exceção, marca a escrita como terminada.
        struct Fim {
            // Starts as falhou, so an early return or an exception reports failure; the reference
            // stays valid because the closure holds escrita.
            EscritaDaReferencia& e;
            int situacao = EscritaDaReferencia::falhou;
            ~Fim() { e.situacao.store(situacao); }
        } fim{*escrita};
        std::error_code ec;
        // The error code is not consulted: the outcome rests on salvarCaptura.
        std::filesystem::create_directories(destino.parent_path(), ec);
        std::string erro;
        if (!nucleo::salvarCaptura(*captura, destino, erro)) return "!A referência NÃO foi salva em arquivo: " + erro;
        fim.situacao = EscritaDaReferencia::gravada;
        return "Referência salva: " + nome;
    };
}

}  // namespace tela
