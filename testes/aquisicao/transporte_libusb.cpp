#include <gtest/gtest.h>

#include "aquisicao/transporte_libusb.h"

// Sem o osciloscópio ligado: a abertura diz por quê e nada mais quebra.
TEST(TransporteLibusb, SemAparelhoFalhaComMotivoEFechaSemProblema) {
    motor::TransporteLibusb usb;
    std::string motivo;
    const motor::AberturaUsb r = usb.abrir(motivo, 1000);
    if (r == motor::AberturaUsb::aberta) GTEST_SKIP() << "há um osciloscópio ligado neste computador";
    EXPECT_FALSE(motivo.empty());
    EXPECT_FALSE(usb.aberto());
    if (motivo.rfind("libusb_init", 0) != 0) {
        EXPECT_EQ(r, motor::AberturaUsb::semAparelho);
        EXPECT_EQ(motivo,
                  "osciloscópio com WinUSB não encontrado (o driver foi trocado com o Zadig? o cabo está ligado?)");
    }

    std::uint8_t dados[10] = {};
    EXPECT_NE(usb.controle(0xC0, 0xB2, 0, 0, dados, 10), 0);
    EXPECT_NE(usb.enviar(dados), 0);
    EXPECT_NE(usb.receber(dados), 0);
    usb.fechar();
    usb.fechar();
    EXPECT_NE(usb.abrir(motivo, 1000), motor::AberturaUsb::aberta);  // de novo, com o contexto já criado
}
