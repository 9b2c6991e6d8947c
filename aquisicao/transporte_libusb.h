#pragma once
#include <cstdint>
#include <string>

#include "aquisicao/transporte.h"

struct libusb_context;
struct libusb_device_handle;

// Transporte do motor pelo libusb-1.0: acha o osciloscópio (04B5:6CDE), tira
// dele o driver do núcleo, toma a interface e faz as transferências.
namespace motor {

inline constexpr std::uint16_t fabricanteDoAparelho = 0x04B5;
inline constexpr std::uint16_t produtoDoAparelho = 0x6CDE;

class TransporteLibusb final : public Transporte {
public:
    TransporteLibusb() = default;
    ~TransporteLibusb() override;
    TransporteLibusb(const TransporteLibusb&) = delete;
    TransporteLibusb& operator=(const TransporteLibusb&) = delete;

    // Fecha o que estiver aberto e abre o primeiro aparelho achado; `tempoMs` é o
    // tempo limite dos tubos bulk. Sem abrir, diz o motivo.
    AberturaUsb abrir(std::string& motivo, unsigned tempoMs);
    void fechar();
    bool aberto() const { return aparelho_ != nullptr; }

    int controle(std::uint8_t tipoPedido, std::uint8_t pedido, std::uint16_t valor, std::uint16_t indice,
                 std::uint8_t* dados, std::uint16_t comprimento) override;
    int enviar(std::span<const std::uint8_t> dados) override;
    int receber(std::span<std::uint8_t> destino) override;
    void esperar(unsigned ms) override;
    std::uint64_t relogioMs() override;

private:
    libusb_context* contexto_ = nullptr;
    libusb_device_handle* aparelho_ = nullptr;
    unsigned tempoMs_ = 1000;
};

}  // namespace motor
