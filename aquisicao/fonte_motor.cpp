/*
 * Acquires through the project's own USB engine, over a transport handed in as a PortaUsb. abrir
 * opens the port and then the device object from a script file, aplicar sends the settings and,
 * for a roll, starts it, and ler follows the mode chosen there. Samples leave through entregar,
 * which gives the four channels one length and applies the gain correction. The device object
 * exists only from a successful abrir until the next fechar, so aplicar and both read paths check
 * for it.
 */
#include "aquisicao/fonte_motor.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include "aquisicao/transporte_libusb.h"
#include "plataforma/processo.h"

namespace aquisicao {

namespace {

constexpr unsigned tempoDosTubosMs = 1000;
constexpr unsigned limiteDoBlocoMs = 150;
constexpr unsigned pausaDepoisDoAjusteMs = 60;
// Ganho dos conversores intercalados a 500 MS/s e 1 GS/s.
constexpr double ganhoIntercalado = 152.0 / 137.0;
constexpr double bytesDaMemoria = 65536.0;
constexpr std::int32_t maxBytesDoBloco = 65024;
constexpr double semDadosS = 2.0;
constexpr std::uint8_t codigoDoCanalDesligado = 128;

// Scales the distance from the channel's zero, so a code at zero does not move. With zero 128 and
// the interleaved gain, 200 becomes 208, while 250 would reach 263 and is held at 255.
std::uint8_t esticar(std::uint8_t codigo, std::int32_t zero, double ganho) {
    const long v = std::lround((double(codigo) - zero) * ganho + zero);
    return std::uint8_t(std::clamp(v, 0L, 255L));
}

// Copia os canais que têm `n` códigos; os demais (desligados) recebem 128.
void entregar(const motor::Canais& origem, std::size_t n, Canais& destino, double ganho,
              const std::array<std::int32_t, 4>& zeros) {
    for (int c = 0; c < 4; ++c) {
        std::vector<std::uint8_t>& saida = destino[c];
        if (origem[c].size() != n) {
            // Exact comparison works because the gain is either the literal 1.0 or
            // ganhoIntercalado, never an accumulated result.
            saida.assign(n, codigoDoCanalDesligado);
        } else if (ganho == 1.0) {
            saida.assign(origem[c].begin(), origem[c].end());
        } else {
            saida.resize(n);
            std::transform(origem[c].begin(), origem[c].end(), saida.begin(),
                           [&](std::uint8_t b) { return esticar(b, zeros[c], ganho); });
        }
    }
}

}  // namespace

PortaUsb portaDoAparelho() {
    auto usb = std::make_unique<motor::TransporteLibusb>();
    motor::TransporteLibusb* p = usb.get();
    PortaUsb porta;
    porta.transporte = std::move(usb);
    // Both closures hold a bare pointer to the transport that the port owns. Moving the port keeps
    // that address, but the closures must not be called once the transport is gone.
    porta.abrir = [p](std::string& motivo, unsigned tempoMs) { return p->abrir(motivo, tempoMs); };
    porta.fechar = [p] { p->fechar(); };
    porta.roteiro = plataforma::caminhoDoPrograma().parent_path() / motor::nomeDoRoteiro;
    return porta;
}

Motor::Motor(PortaUsb porta) : usb(std::move(porta)) {}

Motor::~Motor() { fechar(); }

double Motor::agora() const { return double(usb.transporte->relogioMs()) / 1000.0; }

bool Motor::abrir(std::string& erro) {
    fechar();
    // Reset on each attempt, so the reason for an earlier failure does not outlive it.
    falha = FalhaDeAbertura::outra;
    if (const motor::AberturaUsb r = usb.abrir(erro, tempoDosTubosMs); r != motor::AberturaUsb::aberta) {
        if (r == motor::AberturaUsb::semAparelho) falha = FalhaDeAbertura::foraDoWinUsb;
        return false;
    }
    motor::Roteiro roteiro;
    std::string motivo;
    if (motor::lerRoteiro(usb.roteiro, roteiro, motivo)) {
        // Held locally until it opens, so a non-null aparelho means a device that opened
        // successfully.
        auto novo = std::make_unique<motor::Aparelho>(*usb.transporte);
        if (novo->abrir(roteiro, motivo)) {
            aparelho = std::move(novo);
            return true;
        }
    }
    erro = "Motor: " + motivo;
    // novo was destroyed on leaving the block above, so nothing uses the transport when the port
    // closes.
    usb.fechar();
    return false;
}

void Motor::fechar() {
    // The device object was built on a reference to the transport, so it goes before the port
    // closes. Repeating this is harmless for aparelho, as resetting an empty pointer does nothing.
    aparelho.reset();
    usb.fechar();
}

bool Motor::aplicar(const nucleo::AjustesAquisicao& a, double& taxa, std::string& erro) {
    if (!aparelho) {
        erro = "Motor: aparelho não aberto";
        return false;
    }
    motor::Ajustes m;
    m.canais = 0;
    for (int i = 0; i < 4; ++i) {
        const nucleo::CanalAquisicao& c = a.canais[i];
        if (c.ligado) m.canais |= std::uint8_t(1u << i);
        m.vdiv[i] = std::clamp(c.vdiv, 0, 11);
        m.acoplamento[i] = c.acoplamento != 0;
        m.zero[i] = std::clamp(c.zero, 0, 255);
    }
    if (m.canais == 0) {
        erro = "Ligue pelo menos um canal";
        return false;
    }
    const int primeiro = std::countr_zero(unsigned(m.canais));
    m.fonteDisparo = primeiro;
    m.baseTempo = a.baseTempo;
    m.rolagem = a.modoRapido == 0;
    modoBloco = !m.rolagem;

    const motor::PlanoAmostragem plano = motor::planoAmostragem(m.baseTempo, m.canais);
    const int posicoes = motor::posicoesPorCanais(m.canais);
    // Only block mode with an exponent of 2 or more is corrected; a roll keeps its codes as read.
    ganho = modoBloco && plano.expoente >= 2 ? ganhoIntercalado : 1.0;
    zeros = m.zero;
    proximoBloco = 0.0;
    limiteBlocos = std::max(a.fotosPorSegundo, 0);

    if (modoBloco) {
        const std::int32_t maximo = maxBytesDoBloco / posicoes;
        std::int32_t n = a.amostras / 512 * 512;
        if (n == 0) n = 512;
        // A multiple of 512 within the limit: 1300 gives 1024, 300 gives 512, and a negative
        // request gives the maximum.
        m.amostras = std::uint32_t(a.amostras < 0 || n > maximo ? maximo : n);
        m.preDisparo = std::clamp(a.preDisparo, 0, 100);
        m.fonteDisparo = std::clamp(a.fonteDisparo, 0, 3);
        if (!(m.canais & (1u << m.fonteDisparo))) m.fonteDisparo = primeiro;
        m.bordaDescida = a.bordaDescida != 0;
        m.disparoNormal = a.disparoNormal != 0;
        const double z = m.zero[m.fonteDisparo];
        const double nivel = std::clamp(a.nivelDisparo, 0, 255);
        // The requested level is on the scale of the delivered codes, so the gain is undone around
        // zero first and the result is then compressed around 128. With zero 128 and level 192,
        // gain 1 gives 64 / 1.28 + 128 = 178, and the interleaved gain gives 173.
        const long bruto = std::lround(((nivel - z) / ganho + z - 128.0) / 1.28 + 128.0);
        m.nivelDisparo = std::int32_t(std::clamp(bruto, 0L, 255L));
    }

    std::string motivo;
    if (!aparelho->ajustar(m, motivo)) {
        erro = "Motor: " + motivo;
        return false;
    }
    usb.transporte->esperar(pausaDepoisDoAjusteMs);
    taxa = plano.taxa;
    if (modoBloco) {
        descartarBloco = true;
        return true;
    }
    // Seconds until the ring's memory fills: four positions at 1000 samples/s take 65536 / 4000 =
    // 16.384 s.
    tempoAnel = bytesDaMemoria / (posicoes * plano.taxa);
    motor::Canais referencia;
    // This first read only sets the starting point; its samples are dropped and the clocks start
    // after it.
    if (!aparelho->iniciarRolagem(motivo) || aparelho->lerRolagem(referencia, motivo) < 0) {
        erro = "Motor: " + motivo;
        return false;
    }
    ultimaLeitura = ultimoDado = agora();
    return true;
}

ResultadoLeitura Motor::ler(Canais& canais) { return modoBloco ? lerBloco(canais) : lerRolagem(canais); }

ResultadoLeitura Motor::lerBloco(Canais& canais) {
    if (!aparelho) return {aparelhoPerdido, 0};
    const double t = agora();
    if (proximoBloco > t) return {leituraVazia, 0};
    std::string motivo;
    const int r = aparelho->lerBloco(bloco, limiteDoBlocoMs, motivo);
    if (r == 2) return {aparelhoPerdido, 0};
    if (r == 1) return {leituraVazia, 0};
    // Only a completed block uses up the flag, since a wait without one returned above. The first
    // block after each adjustment is therefore never delivered.
    if (descartarBloco) {
        descartarBloco = false;
        return {leituraVazia, 0};
    }
    std::size_t n = 0;
    // The longest channel sets the block's length; entregar fills any channel of another length
    // with 128.
    for (const auto& c : bloco.canal) n = std::max(n, c.size());
    if (n == 0) return {leituraVazia, 0};
    entregar(bloco.canal, n, canais, ganho, zeros);
    if (limiteBlocos > 0) {
        const double p = 1.0 / limiteBlocos;
        // With a limit of 50, a block due at 3.000 and read at 3.005 puts the next at 3.020; one
        // read at 3.100 puts it at 3.100, without a burst to catch up.
        proximoBloco = std::max(t - p, proximoBloco) + p;
    }
    return {leituraBloco, std::int32_t(n)};
}

ResultadoLeitura Motor::lerRolagem(Canais& canais) {
    const double t = agora();
    if (!aparelho) return {aparelhoPerdido, 0};
    std::string motivo;
    const int n = aparelho->lerRolagem(vetores, motivo);
    if (n < 0) return {aparelhoPerdido, 0};
    const double passou = t - ultimaLeitura;
    // Updated before the test below, so one late read reports one loss and the next interval
    // starts afresh.
    ultimaLeitura = t;
    // Close to a full turn of the ring, unread samples may have been overwritten, so the data is
    // not passed off as continuous. A 16.384 s ring gives a limit of about 15.56 s.
    if (passou > 0.95 * tempoAnel) {
        ultimoDado = t;
        return {leituraPerdida, 0};
    }
    // Empty reads are normal until more than 2 s have passed since the last data or loss.
    if (n == 0) return {t - ultimoDado > semDadosS ? aparelhoPerdido : leituraVazia, 0};
    ultimoDado = t;
    entregar(vetores, std::size_t(n), canais, 1.0, zeros);
    return {leituraContinua, n};
}

std::unique_ptr<Fonte> criarMotor() { return std::make_unique<Motor>(portaDoAparelho()); }

}  // namespace aquisicao
