/*
 * Looks for a newer version of the program, downloads its installer and checks it, on a worker
 * thread. The interface calls consultar, then baixar, and follows the progress through the copies
 * estadoAtual returns. trava_ guards estado_, trabalhando_ and downloadPedido_. The accepted
 * answer (instalador_, sha256_, tamanho_) is written by the worker before the new state is
 * published, and baixar reads it only in states that come after.
 */
#include "configuracoes/atualizador.h"

#include <utility>

#include "configuracoes/destino_do_download.h"
#include "plataforma/pasta_privada.h"
#include "plataforma/pastas_usuario.h"

namespace tela {

namespace {

constexpr std::size_t kLimiteDaVersao = 65'536;
constexpr std::size_t kLimiteDasNovidades = 1'048'576;
constexpr const char* kParcial = ".parcial";
constexpr const char* kIncompleta = "a resposta do servidor de atualizações veio incompleta";
constexpr const char* kSemPasta = "não consegui gravar na pasta temporária";
constexpr const char* kTamanhoErrado = "o download veio com tamanho errado";
constexpr const char* kOutroResumo = "o arquivo baixado não confere (SHA-256 diferente)";
constexpr const char* kSemInstalador = "não consegui preparar o instalador na pasta temporária";

// O corpo inteiro num texto; pára quando chega ao limite ou quando pedem para cancelar.
std::string baixarTexto(const std::string& url, std::size_t limite, const std::atomic<bool>& cancelar,
                        std::string& corpo) {
    return baixarUrl(
        url,
        [&](const char* dados, std::size_t quantos, std::uint64_t) {
            // The block is added before the test, so corpo can end up past the limit by part of
            // one block.
            corpo.append(dados, quantos);
            return corpo.size() < limite && !cancelar.load();
        },
        &cancelar);
}

bool maisNova(std::string_view remota, std::string_view atual) {
    return partesDaVersao(remota) > partesDaVersao(atual);
}

char minuscula(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Ignores ASCII letter case, since a hexadecimal digest may come as "AB" or "ab". Different
// lengths never match.
bool mesmoResumo(std::string_view recebido, std::string_view esperado) {
    if (recebido.size() != esperado.size()) return false;
    for (std::size_t i = 0; i < recebido.size(); ++i) {
        if (minuscula(recebido[i]) != minuscula(esperado[i])) return false;
    }
    return true;
}

}  // namespace

std::filesystem::path pastaDaAtualizacao() {
    const std::filesystem::path cache = plataforma::pastaConhecida(plataforma::PastaConhecida::cache);
    // An empty cache path is returned as it is; joining the names to it would give a path relative
    // to the current folder.
    return cache.empty() ? cache : cache / "Ondaris" / "atualizacao";
}

Atualizador::Atualizador(std::string enderecoBase) : enderecoBase_(std::move(enderecoBase)) {}

Atualizador::~Atualizador() {
    // The flag goes up before the wait, so a running download is told to stop; the worker uses
    // this object and has to end first.
    cancelar = true;
    trabalhador_.esperar();
}

// Call with trava_ held. It leaves falhas and the accepted answer untouched.
void Atualizador::limparResultado() {
    estado_.estado = atualizacao::parado;
    estado_.mostrar = false;
    estado_.versaoRemota.clear();
    estado_.novidades.clear();
    estado_.erro.clear();
    estado_.baixados = 0;
    estado_.total = 0;
    estado_.caminhoInstalador.clear();
}

// Call with trava_ held. The counter grows with each failure, so two identical errors in a row can
// still be told apart.
void Atualizador::falhar(std::string erro) {
    estado_.estado = atualizacao::falhou;
    estado_.erro = std::move(erro);
    ++estado_.falhas;
}

void Atualizador::consultar(std::string versaoAtual, bool mostrar) {
    {
        std::lock_guard trava(trava_);
        const std::int32_t e = estado_.estado;
        if (e == atualizacao::procurando || e == atualizacao::baixando) return;
        if (e == atualizacao::haVersaoNova || e == atualizacao::instaladorPronto) {
            estado_.mostrar = estado_.mostrar || mostrar;
            return;
        }
        limparResultado();
        estado_.estado = atualizacao::procurando;
        estado_.mostrar = mostrar;
    }
    // Waits with trava_ released: a worker that is finishing needs the lock to clear trabalhando_,
    // and holding it here would block both. The members below are changed only once that thread is
    // gone.
    trabalhador_.esperar();
    versaoAtual_ = std::move(versaoAtual);
    cancelar = false;
    iniciarTrabalhador(true);
}

void Atualizador::baixar() {
    {
        std::lock_guard trava(trava_);
        const std::int32_t e = estado_.estado;
        // After a failure a new attempt needs an installer name from an accepted answer; without
        // one, the check itself has to be repeated.
        if (e != atualizacao::haVersaoNova && (e != atualizacao::falhou || instalador_.empty())) return;
        estado_.estado = atualizacao::baixando;
        estado_.baixados = 0;
        estado_.total = tamanho_;
        estado_.erro.clear();
        cancelar = false;
        // A consulta ainda busca as novidades: a mesma thread baixa depois, sem esperar aqui.
        if (trabalhando_) {
            downloadPedido_ = true;
            return;
        }
    }
    iniciarTrabalhador(false);
}

void Atualizador::iniciarTrabalhador(bool consulta) {
    trabalhador_.esperar();
    {
        std::lock_guard trava(trava_);
        // Set before the thread starts, so a baixar call made right afterwards leaves a request
        // instead of starting a second worker.
        trabalhando_ = true;
    }
    trabalhador_.iniciar([this, consulta] { trabalhar(consulta); });
}

void Atualizador::trabalhar(bool consulta) {
    try {
        if (consulta) consultarAgora();
        else baixarAgora();
        for (;;) {
            {
                std::lock_guard trava(trava_);
                // Looking for a request and clearing trabalhando_ happen under one lock. Otherwise
                // baixar could leave its request just after the look and no thread would pick it
                // up.
                if (!downloadPedido_) {
                    trabalhando_ = false;
                    return;
                }
                downloadPedido_ = false;
            }
            baixarAgora();
        }
    } catch (...) {
        std::lock_guard trava(trava_);
        falhar("erro inesperado");
        trabalhando_ = false;
        downloadPedido_ = false;
    }
}

EstadoAtualizacao Atualizador::estadoAtual() const {
    std::lock_guard trava(trava_);
    return estado_;
}

void Atualizador::descartar() {
    std::lock_guard trava(trava_);
    // A version already found or an installer ready to run is kept, as is work in progress.
    if (estado_.estado == atualizacao::emDia || estado_.estado == atualizacao::falhou) limparResultado();
}

std::string Atualizador::endereco(std::string_view nome) const { return enderecoBase_ + std::string(nome); }

void Atualizador::consultarAgora() {
    std::string corpo;
    const std::string falha = baixarTexto(endereco("versao.json"), kLimiteDaVersao, cancelar, corpo);
    const RespostaDaVersao resposta = lerRespostaDaVersao(corpo);
    // Só uma resposta aceita fica para o download: uma recusada não se baixa nem depois.
    const bool aceita = falha.empty() && respostaCompleta(resposta);
    instalador_ = aceita ? resposta.instalador : std::string();
    sha256_ = aceita ? resposta.sha256 : std::string();
    tamanho_ = aceita ? resposta.tamanho : 0;

    bool nova = false;
    {
        std::lock_guard trava(trava_);
        if (!falha.empty()) {
            falhar(falha);
        } else if (!aceita) {
            falhar(kIncompleta);
        } else {
            estado_.versaoRemota = resposta.versao;
            nova = maisNova(resposta.versao, versaoAtual_);
            if (nova) estado_.total = tamanho_;
            estado_.estado = nova ? atualizacao::haVersaoNova : atualizacao::emDia;
        }
    }
    // The new version is already published here, so the user can press download while the news
    // text is still arriving.
    if (!nova) return;
    std::string novidades;
    // A failure here is not reported: the news text stays empty and the update remains available.
    if (baixarTexto(endereco("novidades.md"), kLimiteDasNovidades, cancelar, novidades).empty()) {
        std::lock_guard trava(trava_);
        estado_.novidades = std::move(novidades);
    }
}

void Atualizador::baixarAgora() {
    const std::string parcial = instalador_ + kParcial;
    plataforma::PastaPrivada pasta;
    std::string falha;
    if (cancelar) {
        falha = "cancelado";
    } else if (!pasta.abrir(pastaDaAtualizacao())) {
        falha = kSemPasta;
    } else {
        pasta.remover(parcial);
        plataforma::ArquivoNovo arquivo = pasta.criar(parcial);
        if (!arquivo.aberto()) {
            falha = kSemPasta;
        } else {
            // The progress callback runs on the worker while the interface copies the state, hence
            // the lock. The size announced by the server fills the total only when the answer gave
            // none.
            DestinoDoDownload destino(arquivo, tamanho_, cancelar, [this](std::uint64_t baixados, std::uint64_t anunciado) {
                std::lock_guard trava(trava_);
                estado_.baixados = baixados;
                if (estado_.total == 0) estado_.total = anunciado;
            });
            falha = baixarUrl(
                endereco(instalador_),
                [&](const char* dados, std::size_t quantos, std::uint64_t total) {
                    return destino.receber(dados, quantos, total);
                },
                &cancelar);
            // Replaces whatever error baixarUrl returned, so the user sees the wrong size as the
            // cause.
            if (destino.passouDoTamanho()) falha = kTamanhoErrado;
            const std::string resumo = destino.resumo();
            // A tamanho_ of 0 means the size is unknown, and then only the digest decides.
            if (falha.empty() && tamanho_ != 0 && destino.bytes() != tamanho_) falha = kTamanhoErrado;
            if (falha.empty() && !mesmoResumo(resumo, sha256_)) falha = kOutroResumo;
            // Conferido: só o dono executa, e só então ele ganha o nome final.
            if (falha.empty() && !arquivo.tornarExecutavel()) falha = kSemInstalador;
            std::string motivo;
            // concluir comes first in the condition so that it runs even after an earlier failure,
            // whose message is kept.
            if (!arquivo.concluir(motivo) && falha.empty()) falha = kSemInstalador;
            if (falha.empty()) {
                // An installer left from an earlier download gives way to the new one only after
                // every check has passed.
                pasta.remover(instalador_);
                if (!pasta.renomear(parcial, instalador_)) falha = kSemInstalador;
            }
            if (!falha.empty()) pasta.remover(parcial);
        }
    }
    std::lock_guard trava(trava_);
    if (!falha.empty()) {
        falhar(std::move(falha));
        return;
    }
    // State and path change under the same lock, so nobody sees a ready installer without its
    // path.
    estado_.estado = atualizacao::instaladorPronto;
    estado_.caminhoInstalador = pasta.caminho() / instalador_;
}

}  // namespace tela
