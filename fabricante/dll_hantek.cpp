/*
 * Drives one device through the vendor library's function table. abrir finds the device and loads
 * its zero calibration, ajustar validates the settings, fills the register structures and sizes
 * the buffers, and then either lerBloco or iniciarRolagem followed by repeated lerRolagem calls
 * fetches samples. These steps share controle and buffers, so ajustar has to succeed before any
 * capture. Guard words at the end of each buffer are checked after each read to detect the library
 * writing too far.
 */
#include "fabricante/dll_hantek.h"

#include <algorithm>
#include <bit>

#include "fabricante/cache_handle.h"
#include "fabricante/segundos.h"
#include "plataforma/relogio.h"

namespace fabricante {

namespace {

constexpr int indicesProcurados = 32;
constexpr std::uint32_t memoriaBloco = 65024;
constexpr std::uint32_t memoriaRolagem = 65536;
constexpr Palavra estadoPronto = 2;
constexpr Palavra inicioBloco = 1;
constexpr Palavra inicioRolagem = 3;

// 3 canais ocupam a memória como 4.
std::uint32_t posicoes(int canais) { return canais == 3 ? 4u : std::uint32_t(canais); }

// The fewer the channels and the lower the time base index, the lower the mode: one channel gives
// 1 up to index 6, 2 at index 7 and 4 from 8 on; two channels give 2 up to index 7, then 4.
Palavra modoDosCanais(int canais, int baseTempo) {
    if (canais >= 3) return 4;
    if (canais == 2) return baseTempo <= 7 ? 2 : 4;
    if (baseTempo <= 6) return 1;
    return baseTempo == 7 ? 2 : 4;
}

}  // namespace

const char* nomeStatusCaptura(int status) {
    switch (status) {
        case capturaOk: return "ok";
        case capturaTempoEsgotado: return "tempo esgotado";
        case capturaFalhaUsb: return "falha de USB";
        case capturaBufferInvadido: return "buffer invadido pela DLL";
        case capturaCancelada: return "cancelado";
        default: return "?";
    }
}

// Only the first failure is kept, so a chain of calls can run to its end and still report where
// the trouble began.
void DllHantek::erroDaChamada(Palavra resultado, const char* rotulo, std::string& motivo) {
    if (resultado == 0 && motivo.empty()) motivo = std::string(rotulo) + " falhou";
}

bool DllHantek::aindaResponde() {
    // Dropping the cached descriptor first keeps the connect call from being answered through a
    // descriptor opened before the failure.
    soltarHandleCache();
    return indice >= 0 && funcoes->dsoHTDeviceConnect(dispositivo()) != 0;
}

bool DllHantek::abrir(std::string& motivo) {
    soltarHandleCache();
    // The index stays at -1 until the device, its start and its calibration have all passed, so a
    // failed opening leaves the object marked as having no device.
    indice = -1;
    int achado = -1;
    for (int i = 0; i < indicesProcurados && achado < 0; ++i)
        if (funcoes->dsoHTDeviceConnect(Palavra(i)) != 0) achado = i;
    if (achado < 0) {
        motivo = "aparelho não encontrado";
        return false;
    }
    const Palavra d = Palavra(achado);
    if (funcoes->dsoInitHard(d) == 0) {
        motivo = "falha ao iniciar o aparelho";
        return false;
    }
    // A successful read is not enough: the last word of the table must also hold the expected
    // mark.
    if (funcoes->dsoHTReadCalibrationData(d, tabelaZero.data(), palavrasCalibracao) == 0 ||
        tabelaZero.back() != marcaCalibracao) {
        motivo = "calibração de zero ausente ou inválida no aparelho";
        return false;
    }
    tabelaGanho.fill(1024);
    indice = achado;
    return true;
}

bool DllHantek::ajustar(const AjustesDll& novos, std::string& motivo) {
    const int n = std::popcount(std::uint32_t(novos.canais) & 15u);
    // The memory is shared between channels: three channels in block mode count as four, so each
    // gets 65024 / 4 = 16256 samples. The n == 0 case avoids a division by zero and is refused
    // just below.
    const std::uint32_t limite = n == 0 ? 0 : (novos.rolagem ? memoriaRolagem : memoriaBloco) / posicoes(n);
    if (indice < 0 || n == 0 || novos.canais < 1 || novos.canais > 15) {
        motivo = "aparelho ou canais inválidos";
        return false;
    }
    if (novos.amostras < 512 || novos.amostras > limite) {
        motivo = "amostras fora da memória disponível";
        return false;
    }
    if (novos.baseTempo < 0 || novos.baseTempo > 35) {
        motivo = "tempo/div inválido";
        return false;
    }
    if (novos.fonteDisparo < 0 || novos.fonteDisparo > 3) {
        motivo = "fonte de disparo inválida";
        return false;
    }
    if (std::any_of(novos.vdiv.begin(), novos.vdiv.end(), [](std::int32_t v) { return v < 0 || v > 11; })) {
        motivo = "volt/div inválido";
        return false;
    }

    // Nothing is stored before all checks pass, so refused settings leave the previous ones in
    // place. If a library call fails further down, the new settings are already stored.
    ajustes = novos;
    rele = ReleDll{};
    controle = ControleDll{};
    for (int c = 0; c < canaisDll; ++c) {
        // One bit per channel: canais = 5 (binary 0101) switches on the channels at index 0 and 2.
        rele.ligado[c] = (std::uint32_t(novos.canais) >> c) & 1u;
        rele.vdiv[c] = std::uint16_t(novos.vdiv[c]);
        rele.acoplamento[c] = std::uint16_t(novos.acoplamento[c]);
    }
    rele.canalDisparo = std::uint16_t(novos.fonteDisparo);
    controle.mascara = std::uint16_t(novos.canais);
    controle.baseTempo = std::uint16_t(novos.baseTempo);
    controle.canalDisparo = std::uint16_t(novos.fonteDisparo);
    controle.preDisparo = std::uint16_t(novos.preDisparo);
    controle.nivelDisparo = std::uint16_t(novos.nivelDisparo);
    controle.bordaDescida = std::uint16_t(novos.bordaDescida);
    controle.comprimento = novos.amostras;
    controle.leitura = novos.rolagem ? memoriaRolagem : novos.amostras;
    // Sized here because the capture methods hand these buffers to the library without resizing
    // them.
    prepararBuffers(novos.amostras);

    const Palavra d = dispositivo();
    const Palavra modo = modoDosCanais(n, novos.baseTempo);
    const Palavra base = Palavra(novos.baseTempo);
    motivo.clear();
    erroDaChamada(funcoes->dsoHTADCCHModGain(d, modo), "ganho", motivo);
    erroDaChamada(funcoes->dsoHTSetSampleRate(d, tabelaGanho.data(), novos.rolagem ? 2 : 0, &rele, &controle),
                  "amostragem", motivo);
    erroDaChamada(funcoes->dsoHTSetCHAndTrigger(d, &rele, base), "canais", motivo);
    erroDaChamada(funcoes->dsoHTSetRamAndTrigerControl(d, base, controle.mascara, controle.canalDisparo, 0),
                  "memória", motivo);
    // All four channels are positioned, including those switched off. The position is mirrored: a
    // zero of 100 is sent as 155.
    for (int c = 0; c < canaisDll; ++c)
        erroDaChamada(funcoes->dsoHTSetCHPos(d, tabelaZero.data(), rele.vdiv[c], Palavra(255 - novos.zero[c]),
                                             Palavra(c), modo),
                      "posição", motivo);
    erroDaChamada(funcoes->dsoHTSetVTriggerLevel(d, controle.nivelDisparo, 4), "nível de disparo", motivo);
    erroDaChamada(funcoes->dsoHTSetTrigerMode(d, 0, controle.bordaDescida, 0), "modo de disparo", motivo);
    return motivo.empty();
}

void DllHantek::prepararBuffers(std::uint32_t amostras) {
    for (auto& b : buffers) {
        // With 512 samples a buffer has 512 + 8256 = 8768 words and the guard takes the last 64,
        // from 8704 on. That is 512 + 8192, just past the overrun the library is allowed.
        b.assign(std::size_t(amostras) + folgaBuffer, 0);
        std::fill(b.end() - palavrasGuarda, b.end(), palavraGuarda);
    }
}

bool DllHantek::guardasIntactas() const {
    return std::all_of(buffers.begin(), buffers.end(), [](const std::vector<Palavra>& b) {
        // A buffer too short to hold a guard, such as one never prepared, counts as intact; this
        // also keeps the subtraction below within range.
        return b.size() < palavrasGuarda ||
               std::all_of(b.end() - palavrasGuarda, b.end(), [](Palavra p) { return p == palavraGuarda; });
    });
}

// Starts a capture, polls the ready bit about once per millisecond, then reads all four buffers.
// Cancelling and the time limit are checked only while waiting, not during the transfer, and
// tempos is filled only once the transfer has been attempted.
int DllHantek::lerBloco(double limiteSegundos, TemposBloco& tempos, const std::atomic<bool>* cancelar) {
    const double t0 = segundosAgora();
    controle.jaLidas = 0;
    controle.ultimoEndereco = 0;
    const Palavra d = dispositivo();
    if (funcoes->dsoHTStartCollectData(d, inicioBloco) == 0) return capturaFalhaUsb;
    while ((funcoes->dsoHTGetState(d) & estadoPronto) == 0) {
        if (cancelar != nullptr && cancelar->load()) return capturaCancelada;
        // A device that still answers just had no trigger in time; one that does not is reported
        // as a USB failure.
        if (segundosAgora() - t0 > limiteSegundos) return aindaResponde() ? capturaTempoEsgotado : capturaFalhaUsb;
        plataforma::dormirMs(1);
    }
    const double t1 = segundosAgora();
    const Palavra leu = funcoes->dsoHTGetData(d, buffers[0].data(), buffers[1].data(), buffers[2].data(),
                                              buffers[3].data(), &controle);
    const double t2 = segundosAgora();
    tempos.espera = t1 - t0;
    tempos.transferencia = t2 - t1;
    // Checked before the library's own result, since damaged guards make the data unusable even
    // when the call reports success.
    if (!guardasIntactas()) return capturaBufferInvadido;
    return leu != 0 ? capturaOk : capturaFalhaUsb;
}

bool DllHantek::iniciarRolagem() {
    controle.ultimoEndereco = 0;
    controle.jaLidas = 0;
    // Zero marks that there is no earlier reading, so the first one cannot count as a gap.
    ultimaLeitura = 0.0;
    lacunas = 0;
    return funcoes->dsoHTStartCollectData(dispositivo(), inicioRolagem) != 0;
}

int DllHantek::lerRolagem() {
    // iniciarRolagem leaves jaLidas at 0, which is how the first reading is recognised; its
    // samples are not reported.
    const bool primeira = controle.jaLidas == 0;
    if (!primeira) controle.jaLidas = 1;
    // Taken before the transfer, so the interval to the next reading includes the time this one
    // takes.
    const double t = segundosAgora();
    const Palavra d = dispositivo();
    const Palavra leu = funcoes->dsoHTGetRollData(d, buffers[0].data(), buffers[1].data(), buffers[2].data(),
                                                  buffers[3].data(), &controle);
    if (!guardasIntactas()) return -2;
    const double taxa = funcoes->dsoGetSampleRate(d);
    // Passou mais que uma volta do anel da biblioteca desde a leitura anterior: perdeu amostras.
    if (taxa > 0.0 && ultimaLeitura > 0.0 && t - ultimaLeitura > 0.95 * double(ajustes.amostras) / taxa) ++lacunas;
    // For 10000 samples at 1000 per second the ring lasts 10 s, and a gap is counted when more
    // than 9.5 s passed. A late reading adds one, however many turns were missed.
    ultimaLeitura = t;
    if (primeira) return 0;
    // A zero result alone does not mean the device is lost; it is asked again before giving up.
    if (leu == 0) return aindaResponde() ? 0 : -1;
    return int(controle.jaLidas);
}

}  // namespace fabricante
