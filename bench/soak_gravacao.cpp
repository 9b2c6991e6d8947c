// Prova longa da gravação em disco: o "aquisicao" desta pasta em modo demo, puxado para um
// histórico vivo a cada 50 ms como o programa principal faz, e um gravador alimentado a cada
// puxada. No fim confere, pelo índice da pasta e pelo histórico, que nenhuma amostra se
// perdeu e que o disco acompanhou; mostra partes, megabytes e quanto o escritor levou.
// Uso: soak_gravacao [segundos=600] [segundos por parte=30] [pasta=temporária]
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "bench/prova_longa.h"
#include "nucleo/captura.h"
#include "nucleo/historico.h"
#include "nucleo/ligacao_aquisicao.h"
#include "plataforma/processo.h"
#include "plataforma/relogio.h"
#include "tela/gravacao/gravador.h"
#include "tela/gravacao/indice_gravacao.h"

namespace {

// Records the live history to disk and returns 0 only if what is read back agrees with it. main
// pulls samples until the first ones arrive, starts the recorder at the history's end, then
// alternates pull and feed until time runs out or the recorder reports an error. Once the recorder
// has stopped and finished writing, the folder is reopened through its index and conferirAmostras
// compares the parts with the history. The sample position noted at the start of recording anchors
// both the count and the comparison.
constexpr int kModelo = 8;
constexpr int kBaseTempo = 15;

// As partes lidas de volta, em ordem, juntas dão o histórico desde o início da gravação.
bool conferirAmostras(const tela::IndiceGravacao& indice, const nucleo::Historico& h, std::uint64_t inicio) {
    // Parts carry only their length here, so positions are summed: with inicio 1000 and parts of
    // 300 and 200 samples, they cover [1000, 1300) and [1300, 1500).
    std::uint64_t de = inicio;
    std::vector<std::uint8_t> vivo;
    for (const tela::ParteGravacao& parte : indice.partes) {
        const std::uint64_t ate = de + parte.cabecalho.amostras;
        // The history keeps a limited number of samples. A part that starts before the oldest one
        // kept has nothing complete to be compared with, so it is not read, but its length still
        // moves the position on.
        if (de >= h.primeiro()) {
            nucleo::Captura lida;
            std::string erro;
            if (!nucleo::lerCaptura(parte.caminho, lida, erro)) {
                std::printf("parte %d ilegível: %s\n", parte.cabecalho.parte.numero, erro.c_str());
                return false;
            }
            for (int c = 0; c < nucleo::kCanais; ++c) {
                h.copiarCanal(c, de, ate, vivo);
                // The vectors differ if their lengths differ too, so a channel cut short in the
                // file also fails here.
                if (lida.dados[c] != vivo) {
                    std::printf("parte %d, CH%d: amostras diferentes das do histórico\n", parte.cabecalho.parte.numero,
                                c + 1);
                    return false;
                }
            }
        }
        de = ate;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int segundos = 600, porParte = 30;
    if ((argc > 1 && !lerInteiro(argv[1], 1, 86400, segundos)) || (argc > 2 && !lerInteiro(argv[2], 1, 3600, porParte)) ||
        argc > 4) {
        std::fprintf(stderr, "uso: soak_gravacao [segundos=600] [segundos por parte 1..3600=30] [pasta]\n");
        return 2;
    }
    // The process id in the default name keeps two simultaneous runs from writing to the same
    // folder.
    const std::filesystem::path pasta =
        argc > 3 ? std::filesystem::path(argv[3])
                 : std::filesystem::temp_directory_path() /
                       ("ondaris_soak_gravacao_" + std::to_string(plataforma::idDoProcesso()));

    nucleo::LigacaoAquisicao ligacao(nucleo::LigacaoAquisicao::programaPadrao(), true);
    if (!ligacao.aberta()) {
        std::fprintf(stderr, "soak_gravacao: memória compartilhada indisponível\n");
        return 1;
    }
    nucleo::Historico historico(26);
    ligacao.enviarAjustes(ajustesDaProva(kModelo, kBaseTempo));
    // The wait for the first sample ends after 20 s. Recording starts only when the history has
    // samples, so the time this takes is not part of the test's duration.
    for (std::uint64_t limite = plataforma::tiquesMs() + 20000; historico.fim() == 0;) {
        if (plataforma::tiquesMs() > limite) {
            std::fprintf(stderr, "soak_gravacao: nenhuma amostra em 20 s\n");
            return 1;
        }
        ligacao.atualizar(historico);
        plataforma::dormirMs(50);
    }

    nucleo::Perfil perfil;
    perfil.nome = "Prova da gravacao";
    tela::ConfigGravacao config;
    config.simulado = true;
    config.segundosPorParte = porParte;
    tela::Gravador gravador(pasta, config);
    // This first feed sets where recording begins. No pull may come between it and the reading of
    // inicio below, or the two positions would differ and the final count would not match.
    gravador.alimentar(historico, perfil);
    const std::uint64_t inicio = historico.fim();
    const std::uint64_t comeco = plataforma::tiquesMs();
    const std::uint64_t fim = comeco + static_cast<std::uint64_t>(segundos) * 1000;
    std::uint64_t proximoRelato = comeco + 60000;
    std::string erro;
    // A recorder error ends the loop early; the closing steps and the report still run, and the
    // error makes the result fail.
    for (std::uint64_t agora = comeco; agora < fim && erro.empty(); agora = plataforma::tiquesMs()) {
        ligacao.atualizar(historico);
        gravador.alimentar(historico, perfil);
        erro = gravador.estado().erro;
        if (agora >= proximoRelato) {
            const tela::EstadoGravacao e = gravador.estado();
            std::printf("andamento: %.0f s gravados, %d partes, %.1f MB\n", e.segundos, e.partes, e.bytes / 1e6);
            std::fflush(stdout);
            // Advancing from the planned time, not from the current one, keeps late reports from
            // pushing back the next ones.
            proximoRelato += 60000;
        }
        plataforma::dormirMs(50);
    }
    // The last pull must be followed by a feed: the final count runs up to historico.fim(), so
    // samples pulled but not fed would count as lost. From here on the history is not updated
    // again.
    ligacao.atualizar(historico);
    gravador.alimentar(historico, perfil);
    const std::uint64_t parou = plataforma::tiquesMs();
    gravador.parar();
    tela::EstadoGravacao e = gravador.estado();
    // parar does not mean the data is on disk yet. The index may be opened only after terminou,
    // and the wait is timed as the writer's remaining backlog, in steps of about 5 ms.
    while (!e.terminou) {
        plataforma::dormirMs(5);
        e = gravador.estado();
    }
    const double esvaziou = (plataforma::tiquesMs() - parou) / 1000.0;

    tela::IndiceGravacao indice;
    std::string motivo;
    const bool abriu = indice.abrir(pasta, motivo);
    std::uint64_t gravadas = 0;
    for (const tela::ParteGravacao& p : indice.partes) gravadas += p.cabecalho.amostras;
    const nucleo::EstadoAquisicao a = ligacao.estado();
    const double taxa = historico.trechos().empty() ? 0.0 : historico.trechos().back().taxa;
    std::printf("fim: %.1f s gravados a %.0f amostras/s em 4 canais, %d partes, %.1f MB, %d interrupções, "
                "erro \"%s\", última parte no disco %.2f s depois de parar\n",
                e.segundos, taxa, e.partes, e.bytes / 1e6, indice.interrupcoes, e.erro.c_str(), esvaziou);
    std::printf("amostras: chegaram %llu, gravadas %llu; trechos no histórico %zu; perdas da ligação %d\n",
                static_cast<unsigned long long>(historico.fim() - inicio), static_cast<unsigned long long>(gravadas),
                historico.trechos().size(), a.perdas);
    // Só um trecho novo do histórico (ajustes, perda na aquisição) pode interromper a gravação.
    std::int32_t trechosNovos = 0;
    // A stretch starting exactly at inicio was already there when recording began, so only later
    // ones count: with starts 0, 5000 and 9000 and inicio 5000, the result is 1.
    for (const nucleo::TrechoHist& t : historico.trechos()) trechosNovos += t.primeiro > inicio ? 1 : 0;
    // The cheap checks come first and && stops at the first failure, so the parts are read back
    // only when the error, index, interruption, part and sample counts all agree.
    const bool certo = e.erro.empty() && abriu && indice.deFora == 0 && indice.interrupcoes == trechosNovos &&
                       static_cast<std::size_t>(e.partes) == indice.partes.size() &&
                       gravadas == historico.fim() - inicio && conferirAmostras(indice, historico, inicio);
    std::printf("%s\n", certo ? "nenhuma amostra perdida" : "FALHOU");
    // On failure the folder stays on disk, so the parts can be examined.
    if (certo) {
        std::error_code ec;
        std::filesystem::remove_all(pasta, ec);
    }
    return certo ? 0 : 1;
}
