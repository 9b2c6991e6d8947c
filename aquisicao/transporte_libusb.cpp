/*
 * Implements the motor's transport on libusb, with one context and at most one open device handle.
 * abrir finds, opens and claims the device; the transfer calls then use that handle and report 0
 * or a positive code. fechar releases the handle but keeps the context for the next abrir, and the
 * destructor ends both. Without an open device, transfers fail at once instead of passing a null
 * handle to libusb.
 */
#include "aquisicao/transporte_libusb.h"

#include <libusb.h>

#include "plataforma/relogio.h"

namespace motor {

namespace {

constexpr int interfaceDoAparelho = 0;
// O mesmo tempo limite que o tubo de controle tem por padrão no Windows.
constexpr unsigned tempoControleMs = 5000;

// Códigos do libusb são negativos; o transporte devolve o número positivo.
int codigo(int erro) { return erro < 0 ? -erro : 1; }

std::string textoDoErro(const char* chamada, int erro) {
    std::string texto = std::string(chamada) + " falhou, erro " + std::to_string(erro) + " (" +
                        libusb_error_name(erro) + ")";
    if (erro == LIBUSB_ERROR_ACCESS) texto += ": sem permissão no USB (falta a regra 60-ondaris.rules do udev?)";
    return texto;
}

// Walks the null-terminated list and returns the first match, or null. The pointer is borrowed: it
// must be opened before the list is freed with its references.
libusb_device* acharAparelho(libusb_device* const* lista) {
    for (; *lista; ++lista) {
        libusb_device_descriptor d{};
        if (libusb_get_device_descriptor(*lista, &d) == 0 && d.idVendor == fabricanteDoAparelho &&
            d.idProduct == produtoDoAparelho)
            return *lista;
    }
    return nullptr;
}

}  // namespace

TransporteLibusb::~TransporteLibusb() {
    // libusb needs device handles closed before their context is ended.
    fechar();
    if (contexto_) libusb_exit(contexto_);
}

AberturaUsb TransporteLibusb::abrir(std::string& motivo, unsigned tempoMs) {
    fechar();
    if (!contexto_) {
        const int r = libusb_init(&contexto_);
        if (r != 0) {
            // Left null so that the next abrir initialises again and the destructor has nothing to
            // end.
            contexto_ = nullptr;
            motivo = textoDoErro("libusb_init", r);
            return AberturaUsb::falhou;
        }
    }
    libusb_device** lista = nullptr;
    // A listing error is treated as an empty list, so it ends as semAparelho.
    if (libusb_get_device_list(contexto_, &lista) < 0) lista = nullptr;
    libusb_device* achado = lista ? acharAparelho(lista) : nullptr;
    int r = LIBUSB_ERROR_NOT_FOUND;
    if (achado) r = libusb_open(achado, &aparelho_);
    // Freed on success and failure alike; an opened handle keeps its own reference to the device.
    if (lista) libusb_free_device_list(lista, 1);
    // Tested before r, which keeps an absent device distinct from one that was found but could not
    // be opened.
    if (!achado) {
        motivo = "osciloscópio com WinUSB não encontrado (o driver foi trocado com o Zadig? o cabo está ligado?)";
        return AberturaUsb::semAparelho;
    }
    if (r != 0) {
        aparelho_ = nullptr;
        motivo = textoDoErro("libusb_open", r);
        return AberturaUsb::falhou;
    }
    // Must precede the claim, which is when libusb detaches the kernel driver; releasing the
    // interface attaches it again. The result is ignored because some platforms lack this feature,
    // and the claim below decides anyway.
    libusb_set_auto_detach_kernel_driver(aparelho_, 1);
    r = libusb_claim_interface(aparelho_, interfaceDoAparelho);
    if (r != 0) {
        // Closed without a release, as the interface was never claimed.
        libusb_close(aparelho_);
        aparelho_ = nullptr;
        motivo = textoDoErro("libusb_claim_interface", r);
        return AberturaUsb::falhou;
    }
    tempoMs_ = tempoMs;
    return AberturaUsb::aberta;
}

void TransporteLibusb::fechar() {
    // Makes repeated calls harmless, which abrir and the destructor rely on.
    if (!aparelho_) return;
    libusb_release_interface(aparelho_, interfaceDoAparelho);
    libusb_close(aparelho_);
    aparelho_ = nullptr;
}

int TransporteLibusb::controle(std::uint8_t tipoPedido, std::uint8_t pedido, std::uint16_t valor,
                               std::uint16_t indice, std::uint8_t* dados, std::uint16_t comprimento) {
    if (!aparelho_) return codigo(LIBUSB_ERROR_NO_DEVICE);
    const int r =
        libusb_control_transfer(aparelho_, tipoPedido, pedido, valor, indice, dados, comprimento, tempoControleMs);
    // libusb returns the number of bytes moved here, so any non-negative count becomes 0; -7, a
    // timeout, becomes 7.
    return r >= 0 ? 0 : codigo(r);
}

int TransporteLibusb::enviar(std::span<const std::uint8_t> dados) {
    if (!aparelho_) return codigo(LIBUSB_ERROR_NO_DEVICE);
    int escritos = 0;
    // O libusb não escreve no buffer de uma transferência de saída.
    const int r = libusb_bulk_transfer(aparelho_, tuboSaida, const_cast<std::uint8_t*>(dados.data()),
                                       int(dados.size()), &escritos, tempoMs_);
    if (r != 0) return codigo(r);
    // Code 1 marks a short write that libusb itself did not report as an error.
    return std::size_t(escritos) == dados.size() ? 0 : 1;
}

int TransporteLibusb::receber(std::span<std::uint8_t> destino) {
    if (!aparelho_) return codigo(LIBUSB_ERROR_NO_DEVICE);
    int lidos = 0;
    const int r = libusb_bulk_transfer(aparelho_, tuboEntrada, destino.data(), int(destino.size()), &lidos, tempoMs_);
    if (r == 0 && std::size_t(lidos) == destino.size()) return 0;
    // Clears a stalled endpoint after a failed or short read, so the halt does not carry over to
    // the next one. Its own result is ignored, and the caller gets the error of the read.
    libusb_clear_halt(aparelho_, tuboEntrada);
    return r != 0 ? codigo(r) : 1;
}

void TransporteLibusb::esperar(unsigned ms) { plataforma::dormirMs(ms); }

std::uint64_t TransporteLibusb::relogioMs() { return plataforma::tiquesMs(); }

}  // namespace motor
