/*
 * Saves a stretch of the signal history as a .csv or .vtl file. salvarJanela picks the sample
 * range and adjusts the profile; salvarIntervalo then extracts the capture, finds a free name,
 * fills in the annotation and queues the write. The queued task holds its data by value and does
 * not touch the App. The path is returned before the file is written, so names reserved in the
 * queue count as taken.
 */
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <system_error>

#include "nucleo/captura_historico.h"
#include "nucleo/caminhos.h"
#include "nucleo/csv.h"
#include "plataforma/relogio.h"
#include "tela/app.h"
#include "tela/nome_e_data.h"
#include "tela/nomes_de_arquivo.h"

namespace tela {

namespace {

constexpr const char* kFormatoDataHora = "%Y-%m-%d_%H-%M-%S";

}  // namespace

std::string dataHoraAgora() { return formatarDataHora(plataforma::instanteParede(), kFormatoDataHora); }

// Tries the plain name first, then "_2", "_3" and so on before the suffix, which carries the
// extension: a second save with the same date and profile ends in "_2.vtl".
std::filesystem::path App::nomeDeArquivoNovo(const std::string& sufixo, double instante) const {
    const bool simulado = historicoDoArquivo ? arquivoSimulado : sinalSimulado;
    // Um instante que não vira data (vindo de fora, longe demais) dá a data de agora: o nome
    // sempre começa pela data.
    std::string data = formatarDataHora(std::trunc(instante), kFormatoDataHora);
    if (data.empty()) data = dataHoraAgora();
    const std::string base =
        std::string(simulado ? "SIMULACAO_" : "") + data + "_" + nucleo::nomeParaArquivo(perfil.nome);
    const std::filesystem::path pasta = pastaParaSalvar();
    for (int n = 1;; ++n) {
        std::string nome = base;
        if (n > 1) nome.append("_").append(std::to_string(n));
        const std::filesystem::path candidato = pasta / nucleo::utf8ParaCaminho(nome + sufixo);
        std::error_code ec;
        // A queued file may not be on disk yet, so without the reservation test two saves in the
        // same second could get one name. A failed existence check reads as absent, so it ends the
        // search instead of throwing.
        if (!std::filesystem::exists(candidato, ec) && !filaDeSalvamento.reservado(candidato)) return candidato;
    }
}

void App::salvarJanela(bool csv, bool trechoInteiro) {
    const nucleo::Historico& h = historicoEmUso();
    const nucleo::TrechoHist* g = vistaPosicionada ? h.trechoDe(amostraDaVista) : nullptr;
    std::uint64_t primeira = 0;
    std::uint64_t fim = 0;
    if (!g || !amostrasNaTela(primeira, fim)) {
        mensagem("Não há sinal na janela para salvar", true);
        return;
    }
    nucleo::Perfil p = perfilDoTrecho(*g);
    if (trechoInteiro) {
        // The stretch may begin before the oldest sample in the history, so the start is raised to
        // that sample.
        primeira = std::max(g->primeiro, h.primeiro());
        fim = g->fim;
    } else {
        // The lower bound keeps the division below away from zero. A window from -0.002 to 0.008 s
        // gives janela 0.01 and pre_disparo 0.2; a window that starts after time zero gives a
        // negative share, clamped to 0.
        const double janela = std::clamp(fimDaJanela - inicioDaJanela, 5e-8, 100.0);
        p.janela_s = janela;
        p.pre_disparo = std::clamp(-inicioDaJanela / janela, 0.0, 1.0);
    }
    salvarIntervalo(primeira, fim, p, csv, nucleo::Anotacao{}, std::nullopt, "");
}

std::filesystem::path App::salvarIntervalo(std::uint64_t primeira, std::uint64_t fim, const nucleo::Perfil& p,
                                           bool csv, nucleo::Anotacao nota, std::optional<std::uint64_t> disparo,
                                           const std::string& sufixo) {
    verificarSalvamento();
    if (filaDeSalvamento.cheia()) {
        mensagem(FilaDeSalvamento::textoCheia, true);
        return {};
    }
    nucleo::Captura captura;
    if (!nucleo::extrairCaptura(historicoEmUso(), p, primeira, fim, disparo.value_or(amostraDaVista), captura)) {
        mensagem("Não foi possível separar a captura", true);
        return {};
    }
    captura.simulado = historicoDoArquivo ? arquivoSimulado : sinalSimulado;
    std::filesystem::path destino;
    try {
        destino = nomeDeArquivoNovo(sufixo + (csv ? ".csv" : ".vtl"), captura.instante);
    } catch (const std::range_error&) {
        mensagem("Falha ao salvar: o nome do perfil não serve para nome de arquivo", true);
        return {};
    }
    const nucleo::Veiculo* veiculo = veiculoDaPasta(destino.parent_path());
    // With a file open, the km and moment come from that file's own annotation, not from the
    // vehicle of the destination folder.
    if (historicoDoArquivo) {
        const nucleo::Anotacao doArquivo = nucleo::lerAnotacao(caminhoDoArquivo);
        nota.km = doArquivo.km;
        nota.momento = doArquivo.momento;
    } else if (veiculo) {
        nota.km = veiculo->km;
    }
    nota.marcas = marcasDoTrecho(primeira, fim, captura.taxa);
    const std::string emVeiculo = veiculo ? " em " + veiculo->nome : "";

    // Failure texts begin with "!", the success text does not. The signal is written first, so a
    // failed annotation still leaves the signal file.
    auto tarefa = [captura = std::move(captura), destino, csv, nota = std::move(nota), emVeiculo]() {
        std::string erro;
        if (!(csv ? nucleo::salvarCsv(captura, destino, erro) : nucleo::salvarCaptura(captura, destino, erro))) {
            return "!Falha ao salvar: " + erro;
        }
        if (!nota.vazia() && !nucleo::salvarAnotacao(destino, nota, erro)) {
            return "!O sinal foi salvo" + emVeiculo + ", mas a anotação não: " + erro;
        }
        return "Salvo" + emVeiculo + ": " + nucleo::caminhoParaMostrar(destino.filename());
    };
    iniciarSalvamento(std::move(tarefa), destino);
    return destino;
}

}  // namespace tela
