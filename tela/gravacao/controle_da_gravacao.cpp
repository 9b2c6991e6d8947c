/*
 * Holds the decisions around a long recording as functions that keep no state between calls.
 * Before the start come the refusal reason, the folder name and the configuration; while it runs,
 * the current profile is compared with the one it began with; at the end the writer's state
 * becomes a message. An empty string means there is no objection, both for starting and for
 * carrying on.
 */
#include "tela/gravacao/controle_da_gravacao.h"

#include <system_error>

#include "nucleo/caminhos.h"
#include "tela/gravacao/textos_gravacao.h"

namespace tela {

namespace {

bool pontasOuInversaoMudaram(const nucleo::Perfil& a, const nucleo::Perfil& b) {
    for (std::size_t c = 0; c < a.canais.size(); ++c) {
        if (a.canais[c].ponta != b.canais[c].ponta || a.canais[c].inverter != b.canais[c].inverter) return true;
    }
    return false;
}

}  // namespace

std::string recusaDeGravar(bool arquivoAberto, bool modoRapido, bool carregando, const Gravador* anterior) {
    if (arquivoAberto) return "Feche o arquivo para gravar o sinal ao vivo";
    if (modoRapido) return "A gravação longa usa a captura contínua. Desligue o modo rápido";
    if (carregando) return "Espere terminar de carregar";
    // A stopped recorder may still be writing, so a new recording waits until its state says it
    // has finished.
    if (anterior && !anterior->estado().terminou) return "Espere a gravação anterior terminar de ir para o disco";
    return {};
}

std::string motivoDeParar(const nucleo::Perfil& perfil, const nucleo::Perfil& daGravacao, bool arquivoAberto,
                          bool rodando) {
    if (arquivoAberto) return "um arquivo foi aberto";
    if (!rodando) return "a captura parou";
    // The name is compared first, so the probe and inversion message appears only when the profile
    // is still the same one by name.
    if (perfil.nome != daGravacao.nome) return "o perfil mudou";
    if (pontasOuInversaoMudaram(perfil, daGravacao)) return "a ponta ou a inversão de um canal mudou";
    return {};
}

std::filesystem::path pastaDaGravacaoNova(const std::filesystem::path& raiz, bool simulado,
                                          const std::string& dataHora, const std::string& nomeDoPerfil) {
    // O nome do perfil vem de um arquivo: nomeParaArquivo troca o que não for UTF-8 por "-".
    const std::string perfil = nucleo::nomeParaArquivo(nomeDoPerfil);
    const std::string base = std::string(simulado ? "SIMULACAO_" : "") + dataHora + "_" + perfil;
    std::filesystem::path pasta = raiz / nucleo::utf8ParaCaminho(base);
    std::error_code erro;
    // If "X" and "X_2" exist, the result is "X_3". With an error code, exists() returns false on a
    // failed query instead of throwing, so the loop ends there. Nothing is created on disk here.
    for (int n = 2; std::filesystem::exists(pasta, erro); ++n) {
        pasta = raiz / nucleo::utf8ParaCaminho(base + "_" + std::to_string(n));
    }
    return pasta;
}

ConfigGravacao configDaGravacao(bool simulado, const std::filesystem::path& veiculoEmUso, double segundosPorParte) {
    ConfigGravacao c;
    c.simulado = simulado;
    // With no vehicle in use the field keeps its default value.
    if (!veiculoEmUso.empty()) nucleo::caminhoEmUtf8(veiculoEmUso.filename(), c.veiculo);
    c.segundosPorParte = segundosPorParte;
    c.reservaEmDisco = kReservaDaGravacao;
    return c;
}

MensagemDaGravacao mensagemFinal(const EstadoGravacao& e, const std::string& motivoDaParada) {
    // An error takes precedence over the stop reason, and the part count decides whether the text
    // says that something was kept.
    if (!e.erro.empty()) {
        return {"A gravação PAROU: " + e.erro + ". " +
                    (e.partes > 0 ? "O que já estava no disco ficou salvo: " + textoEmDisco(e.bytes)
                                  : std::string("Nada foi salvo")),
                true};
    }
    // A recording that ended without an error but wrote no part is still reported as an error,
    // since there is no file to show for it.
    if (e.partes == 0) return {"A gravação não recebeu sinal. Nada foi salvo", true};
    std::string texto = "Gravação salva: " + textoDuracao(e.segundos) + ", " + textoEmDisco(e.bytes);
    if (!motivoDaParada.empty()) texto += ". Parou porque " + motivoDaParada;
    return {texto, false};
}

}  // namespace tela
