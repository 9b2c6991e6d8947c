/*
 * Checks how commands are built and exchanged with the device, using a fake transport that records
 * each transfer before deciding whether it fails. The first tests cover the helpers that need no
 * transport: allowed codes, hex parsing and appending a 32-bit value. The others run an Aparelho
 * over a TransporteFalso and compare the recorded sequence (header, state query, command, then a
 * second query and the reply pieces when a reply is wanted) with the counters the Aparelho keeps.
 */
#include <gtest/gtest.h>

#include "aquisicao/motor_aparelho.h"
#include "aquisicao/motor_comandos.h"
#include "testes/aquisicao/motor_falso.h"

using teste::Transferencia;

TEST(MotorComandos, SoOsCodigosDaListaSaoPermitidos) {
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would
    // never end. Codes 9 and 10 fall in the gap between the two ranges, and 0x09 serves as the
    // refused command further down.
    for (int c = 0; c < 256; ++c) {
        const bool esperado = c <= 8 || (c >= 11 && c <= 18) || c == 30 || c == 48;
        EXPECT_EQ(motor::comandoPermitido(std::uint8_t(c)), esperado) << c;
    }
}

TEST(MotorComandos, BytesDeHex) {
    using V = std::vector<std::uint8_t>;
    // Parsing ends at the first invalid character, but a pair already begun still yields a byte:
    // "4g" gives 0x04, not 0x40, and "g4" gives 0x00.
    const std::pair<const char*, V> casos[] = {
        {"", {}},
        {"0f030303d910f900fcf6", {0x0F, 0x03, 0x03, 0x03, 0xD9, 0x10, 0xF9, 0x00, 0xFC, 0xF6}},
        {"ABc", {0xAB}},  // o caractere solto do fim fica de fora
        {"4g", {0x04}},   // só o dígito válido do começo
        {"g4", {0x00}},
        {"-1", {0x00}},
    };
    for (const auto& [texto, bytes] : casos) EXPECT_EQ(motor::bytesDeHex(texto), bytes) << texto;
}

TEST(MotorComandos, AnexarU32ComOMenorByteAntes) {
    motor::Comando c{0x0F, 0x00};
    motor::anexarU32(c, 0x12345678);
    EXPECT_EQ(c, (motor::Comando{0x0F, 0x00, 0x78, 0x56, 0x34, 0x12}));
}

TEST(MotorTroca, CabecalhoComEtiquetaEstadoEComando) {
    teste::TransporteFalso usb;
    motor::Aparelho aparelho(usb);
    ASSERT_TRUE(aparelho.executarComando(0x0CFC, {0x30, 0x00, 0x01, 0x00}));

    ASSERT_EQ(usb.registro.size(), 3u);
    const Transferencia& cab = usb.registro[0];
    EXPECT_EQ(cab.tipo, Transferencia::controle);
    EXPECT_EQ(cab.tipoPedido, 0x40);
    EXPECT_EQ(cab.pedido, 0xB3);
    EXPECT_EQ(cab.valor, 0);
    EXPECT_EQ(cab.indice, 0);
    // The tag 0x0CFC closes the header as 0c fc, high byte first, unlike the order anexarU32 uses.
    EXPECT_EQ(cab.dados, motor::bytesDeHex("0f030303d910f9000cfc"));
    const Transferencia& estado = usb.registro[1];
    EXPECT_EQ(estado.tipoPedido, 0xC0);
    EXPECT_EQ(estado.pedido, 0xB2);
    EXPECT_EQ(estado.comprimento, 10u);
    EXPECT_EQ(usb.registro[2].tipo, Transferencia::envio);
    EXPECT_EQ(usb.registro[2].dados, (motor::Comando{0x30, 0x00, 0x01, 0x00}));
    EXPECT_EQ(aparelho.transferencias(), 3u);
    EXPECT_EQ(aparelho.falhas(), 0u);
}

TEST(MotorTroca, RespostaEmPedacosDe512) {
    teste::TransporteFalso usb;
    std::vector<std::uint8_t> resposta(1300);
    for (std::size_t i = 0; i < resposta.size(); ++i) resposta[i] = std::uint8_t(i * 7);
    usb.responder = [&](const motor::Comando&) { return resposta; };
    motor::Aparelho aparelho(usb);
    std::vector<std::uint8_t> recebido(1300);
    ASSERT_TRUE(aparelho.executarComando(motor::tagMemoria, {0x05, 0x00, 0x8A, 0x02}, recebido.data(), 1300));

    EXPECT_EQ(recebido, resposta);
    // Three transfers up to the command, one more state query, then 1300 = 512 + 512 + 276 bytes
    // in three reads.
    ASSERT_EQ(usb.registro.size(), 7u);
    EXPECT_EQ(usb.registro[3].tipo, Transferencia::controle);  // nova consulta de estado
    EXPECT_EQ(usb.registro[3].pedido, 0xB2);
    EXPECT_EQ(usb.registro[4].comprimento, 512u);
    EXPECT_EQ(usb.registro[5].comprimento, 512u);
    EXPECT_EQ(usb.registro[6].comprimento, 276u);
    EXPECT_EQ(aparelho.bytesRecebidos(), 1300u);
    EXPECT_EQ(aparelho.transferencias(), 7u);
}

TEST(MotorTroca, FalhasQueDecidemEAsQueSoContam) {
    struct Caso {
        std::size_t falha;  // transferência que falha
        bool resultado;
        std::size_t feitas;
    };
    // 0 cabeçalho, 1 estado, 2 comando, 3 estado, 4 e 5 pedaços da resposta.
    const Caso casos[] = {{0, true, 6}, {1, true, 6}, {2, false, 3}, {3, true, 6}, {4, false, 5}, {5, false, 6}};
    for (const Caso& caso : casos) {
        teste::TransporteFalso usb;
        usb.falhar = [&](std::size_t n, const Transferencia&) { return n == caso.falha ? 31 : 0; };
        motor::Aparelho aparelho(usb);
        std::uint8_t resposta[600];
        EXPECT_EQ(aparelho.executarComando(motor::tagEstado, {0x06, 0x00}, resposta, sizeof resposta), caso.resultado)
            << caso.falha;
        EXPECT_EQ(usb.registro.size(), caso.feitas) << caso.falha;
        EXPECT_EQ(aparelho.falhas(), 1u) << caso.falha;
    }
}

TEST(MotorTroca, ComandoForaDaListaOuVazioNaoSai) {
    teste::TransporteFalso usb;
    motor::Aparelho aparelho(usb);
    EXPECT_FALSE(aparelho.executarComando(motor::tagAjustes, {0x09, 0x00}));
    EXPECT_FALSE(aparelho.executarComando(motor::tagAjustes, {}));
    EXPECT_TRUE(usb.registro.empty());
    // A refused command counts as a failure even though no transfer was made.
    EXPECT_EQ(aparelho.falhas(), 2u);
    EXPECT_EQ(aparelho.transferencias(), 0u);
}

TEST(MotorTroca, ConsultarEstadoDevolveOByteZero) {
    teste::TransporteFalso usb;
    usb.respostasControle[{0xB2, 0}] = {7, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    motor::Aparelho aparelho(usb);
    EXPECT_EQ(aparelho.consultarEstado(), 7);
    usb.falhar = [](std::size_t, const Transferencia&) { return 5; };
    // A failed query gives 0 rather than the 7 read before.
    EXPECT_EQ(aparelho.consultarEstado(), 0);
    EXPECT_EQ(aparelho.falhas(), 1u);
}
