/*
 * Cuts the live signal into parts of fixed length and hands each finished one to a writer thread.
 * On the interface thread, alimentar copies new samples from the historico into the open part, and
 * fecharParte moves it to a queue guarded by trava_. trechos_ remembers which sample range each
 * part took and its recording time, which is how samples are later mapped to seconds. It is read
 * without the lock, so estado and tempoDaAmostra belong to the thread that calls alimentar.
 */
#include "tela/gravacao/gravador.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <system_error>
#include <utility>

#include "nucleo/captura_historico.h"
#include "plataforma/memoria_fisica.h"

namespace tela {

// The product is truncated: 30 s at 500 000 samples per second gives 15 000 000, if the file limit
// allows it. The result is at least 1, without which the loop in tomar would not advance.
std::uint64_t amostrasPorParte(double segundosPorParte, double taxa) {
    if (!std::isfinite(segundosPorParte) || segundosPorParte <= 0.0) return 1;
    const double l = segundosPorParte * taxa;
    // Written as a negation so that a NaN product also lands here.
    if (!(l >= 1.0)) return 1;
    if (l >= static_cast<double>(nucleo::kMaxAmostrasCaptura)) return nucleo::kMaxAmostrasCaptura;
    return static_cast<std::uint64_t>(l);
}

Gravador::Gravador(std::filesystem::path pasta, ConfigGravacao config, ConsultaDeEspaco espacoLivre)
    : pasta_(std::move(pasta)),
      simulado_(config.simulado),
      veiculo_(std::move(config.veiculo)),
      segundosPorParte_(config.segundosPorParte),
      reservaEmDisco_(config.reservaEmDisco),
      espacoLivre_(std::move(espacoLivre)) {
    std::error_code erro;
    std::filesystem::create_directories(pasta_, erro);
    if (erro || !std::filesystem::is_directory(pasta_, erro)) erro_ = "não foi possível criar a pasta da gravação";
    // Started even when the folder failed: erro_ is already set, so parts are dropped and the
    // thread still ends through parar.
    escritor_ = std::thread([this] { escrever(); });
}

Gravador::~Gravador() {
    parar();
    // Waits for the parts still queued, which the writer finishes before leaving unless an error
    // makes it drop them.
    escritor_.join();
}

void Gravador::alimentar(const nucleo::Historico& historico, const nucleo::Perfil& perfil) {
    if (parado_) return;
    if (!iniciado_) {
        iniciado_ = true;
        ultimaAmostra_ = historico.fim();
        return;
    }
    try {
        tomar(historico, perfil);
    } catch (const std::bad_alloc&) {
        // Sem memória para a parte: ela se perde e a gravação para com o erro.
        parteAberta_ = false;
        parte_ = nucleo::Captura{};
        // Skips what was not copied, so the next call does not retry the same samples.
        ultimaAmostra_ = historico.fim();
        guardarErro("memória insuficiente para a parte da gravação");
    }
}

void Gravador::tomar(const nucleo::Historico& historico, const nucleo::Perfil& perfil) {
    for (const nucleo::TrechoHist& trecho : historico.trechos()) {
        if (trecho.fim <= ultimaAmostra_) continue;
        std::uint64_t e = std::max(ultimaAmostra_, trecho.primeiro);
        // A part continues the previous one only if that one was closed for being full and the
        // signal stretch, identified by its first sample, is still the same.
        bool cont = continuar_ && trechoDaParte_ == trecho.primeiro;
        if (e < historico.primeiro()) {
            // O anel já passou por cima destas amostras.
            fecharParte();
            e = historico.primeiro();
            cont = false;
        }
        // A part never spans two stretches, since it carries a single rate and set of adjustments.
        if (trechoDaParte_ != trecho.primeiro) fecharParte();
        const std::uint64_t l = amostrasPorParte(segundosPorParte_, trecho.taxa);
        // With l = 100 and 250 new samples, two full parts are closed and a third stays open with
        // 50, to be completed by later calls.
        while (e < trecho.fim) {
            if (!parteAberta_) novaParte(trecho, perfil, e, cont);
            continuar_ = false;
            const std::uint64_t n = std::min(trecho.fim - e, l - parte_.amostras);
            for (int c = 0; c < nucleo::kCanais; ++c) {
                // Follows the profile stored when the part began, so switching a channel midway
                // does not leave the part with uneven channels.
                if (!parte_.perfil.canais[c].ligado) continue;
                historico.acrescentarCanal(c, e, e + n, parte_.dados[c]);
            }
            parte_.amostras += n;
            trechos_.back().fim = e + n;
            if (parte_.amostras >= l) {
                fecharParte();
                continuar_ = true;
                cont = true;
            }
            e += n;
        }
        ultimaAmostra_ = trecho.fim;
    }
}

void Gravador::novaParte(const nucleo::TrechoHist& trecho, const nucleo::Perfil& perfil, std::uint64_t e,
                         bool cont) {
    const double instante = trecho.tempoAbsoluto(e);
    double c = 0.0;
    if (trechos_.empty()) {
        inicioAbsoluto_ = instante;
    } else {
        const TrechoGravado& u = trechos_.back();
        c = u.t0 + static_cast<double>(u.fim - u.inicio) / u.taxa;
    }
    parte_ = nucleo::Captura{};
    parte_.perfil = perfil;
    nucleo::copiarAjustes(trecho, parte_);
    parte_.instante = instante;
    parte_.simulado = simulado_;
    parte_.parte.veiculo = veiculo_;
    parte_.parte.numero = ++numeroDaParte_;
    parte_.parte.continua = cont;
    parte_.parte.motivo = trecho.motivo;
    if (cont) {
        // Takes the exact end of the previous part instead of the clock, so rounding opens no gap
        // between them.
        parte_.parte.t0 = c;
    } else {
        // Uma pausa no sinal aparece como um salto de t0, nunca como volta no tempo.
        parte_.parte.t0 = std::max(instante - inicioAbsoluto_, c);
        if (!trechos_.empty()) ++interrupcoes_;
    }
    const std::uint64_t l = amostrasPorParte(segundosPorParte_, trecho.taxa);
    for (int k = 0; k < nucleo::kCanais; ++k) {
        if (!parte_.perfil.canais[k].ligado) continue;
        std::vector<std::uint8_t>& dados = parte_.dados[k];
        dados.reserve(static_cast<std::size_t>(l));
        // Uma parte de 15 milhões de amostras enche em páginas grandes: menos faltas no tique.
        plataforma::sugerirPaginasGrandes(dados.data(), dados.capacity());
    }
    // Added after the reservations, so running out of memory there leaves no entry for a part that
    // never opened.
    trechos_.push_back({e, e, parte_.parte.t0, trecho.taxa});
    trechoDaParte_ = trecho.primeiro;
    parteAberta_ = true;
}

void Gravador::fecharParte() {
    if (!parteAberta_) return;
    parteAberta_ = false;
    bool descartar = false;
    {
        std::lock_guard trava(trava_);
        if (!erro_.empty()) {
            descartar = true;
        } else if (fila_.size() < kFilaMaxima) {
            fila_.push_back(std::move(parte_));
            aviso_.notify_one();
        } else {
            // The queue is full, so the part is given up instead of making the interface thread
            // wait for the disk.
            erro_ = "o disco não acompanha o sinal";
            descartar = true;
        }
    }
    // A memória da parte perdida sai fora da trava.
    if (descartar) parte_ = nucleo::Captura{};
}

void Gravador::guardarErro(std::string erro) {
    std::lock_guard trava(trava_);
    if (erro_.empty()) erro_ = std::move(erro);
}

void Gravador::parar() {
    if (parado_) return;
    parado_ = true;
    // Must come before fim_: the writer leaves once it sees fim_ with an empty queue, and the last
    // part would be lost. It also takes trava_ itself, so the lock below comes after it.
    fecharParte();
    std::lock_guard trava(trava_);
    fim_ = true;
    aviso_.notify_one();
}

EstadoGravacao Gravador::estado() const {
    EstadoGravacao e;
    if (!trechos_.empty()) {
        const TrechoGravado& u = trechos_.back();
        e.segundos = u.t0 + static_cast<double>(u.fim - u.inicio) / u.taxa;
    }
    e.interrupcoes = interrupcoes_;
    std::lock_guard trava(trava_);
    e.bytes = bytesGravados_;
    e.partes = partesGravadas_;
    e.terminou = terminou_;
    e.erro = erro_;
    return e;
}

bool Gravador::tempoDaAmostra(std::uint64_t amostra, double& tempo) const {
    // Finds the first part that starts after the sample and steps back one. With parts [0, 100)
    // and [150, 250), sample 170 falls 20 samples into the second, while 120 lies in the gap and
    // gives false.
    const auto depois = std::upper_bound(trechos_.begin(), trechos_.end(), amostra,
                                         [](std::uint64_t a, const TrechoGravado& t) { return a < t.inicio; });
    if (depois == trechos_.begin()) return false;
    const TrechoGravado& t = *std::prev(depois);
    if (amostra >= t.fim) return false;
    tempo = t.t0 + static_cast<double>(amostra - t.inicio) / t.taxa;
    return true;
}

}  // namespace tela
