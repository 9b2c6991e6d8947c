// Leitor de capturas ".vtl": os três caminhos de leitura concordam entre si e com o cabeçalho.
#include <memory>
#include <string>
#include <vector>

#include "nucleo/captura.h"
#include "nucleo/captura_historico.h"
#include "nucleo/historico.h"
#include "testes/fuzz/entrada.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t n) {
    using fuzz::exigir;
    const std::filesystem::path caminho = fuzz::gravar(dados, n, "entrada.vtl");
    nucleo::Captura captura;
    std::string erro;
    const bool lida = nucleo::lerCaptura(caminho, captura, erro);
    nucleo::Captura cabecalho;
    std::string erroDoCabecalho;
    // The header may read well in a file whose full read fails, so this result is demanded only
    // after the early return below.
    const bool cabecalhoLido = nucleo::lerCabecalhoCaptura(caminho, cabecalho, erroDoCabecalho);
    nucleo::Captura doHistorico;
    std::unique_ptr<nucleo::Historico> historico;
    std::string erroDoHistorico;
    const bool noHistorico = nucleo::lerCapturaNoHistorico(caminho, doHistorico, historico, erroDoHistorico);

    // The history pointer has to be set exactly when the read succeeds.
    exigir(lida == noHistorico && lida == (historico != nullptr));
    // A refusal needs a message, and the same one from both full readers.
    exigir(lida || (!erro.empty() && erro == erroDoHistorico));
    if (!lida) return 0;
    exigir(cabecalhoLido && cabecalho.amostras == captura.amostras && doHistorico.amostras == captura.amostras);
    exigir(nucleo::taxaAceita(captura.taxa) && captura.disparo < captura.amostras);
    // A file loaded at once forms a single stretch that ends at its sample count.
    exigir(historico->fim() == captura.amostras && historico->trechos().size() == 1);
    std::vector<std::uint8_t> canal;
    for (int c = 0; c < 4; ++c) {
        const auto& codigos = captura.dados[static_cast<std::size_t>(c)];
        exigir(codigos.size() == (captura.perfil.canais[c].ligado ? captura.amostras : 0));
        historico->copiarCanal(c, 0, captura.amostras, canal);
        // A channel that is off stores no codes, and its copy from the history must hold nothing
        // but zeros, whatever its length; a channel that is on must match byte for byte.
        exigir(codigos.empty() ? canal == std::vector<std::uint8_t>(canal.size(), 0) : canal == codigos);
    }
    return 0;
}
