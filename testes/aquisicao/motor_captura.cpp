/*
 * Reads blocks and rolling data from a fake instrument whose state answers, write address and
 * memory contents are set by each test. A block goes through start, state polls, header, position
 * and read, and lerBloco returns 0 for a block, 1 when the poll limit runs out and 2 for a
 * failure. Rolling is started once; after that each lerRolagem asks for the header and fetches
 * what was written since the last reference, returning samples per channel, or -1 if rolling was
 * not started.
 */
#include <gtest/gtest.h>

#include <bit>

#include "aquisicao/motor_aparelho.h"
#include "testes/aquisicao/motor_falso.h"

using motor::Comando;
using teste::Transferencia;

namespace {

struct Instrumento : teste::MemoriaFalsa {
    teste::TransporteFalso usb;
    motor::Aparelho aparelho{usb};
    std::string motivo;

    Instrumento() {
        teste::abrirDeTeste(usb, aparelho);
        ligar(usb);
    }

    void ajustar(std::uint8_t canais, std::uint32_t amostras, bool rolagem = false, bool normal = false) {
        motor::Ajustes a;
        a.canais = canais;
        // Picks the lowest channel that is on as the trigger source: 0b0110 gives 1, which is
        // channel 2. The mask must not be zero, since countr_zero would then return 32.
        a.fonteDisparo = std::countr_zero(unsigned(canais));
        a.amostras = amostras;
        a.rolagem = rolagem;
        a.disparoNormal = normal;
        // A failed ASSERT leaves this helper but not the test that called it, hence the reason in
        // the output.
        ASSERT_TRUE(aparelho.ajustar(a, motivo)) << motivo;
        usb.limpar();
    }
};

std::vector<std::uint8_t> codigos(const std::vector<std::uint8_t>& memoria, std::size_t inicio, std::size_t passo) {
    std::vector<std::uint8_t> c;
    // Channels are interleaved in memory, so a channel is every passo-th byte from its own
    // position, converted as the reader is expected to do.
    for (std::size_t i = inicio; i < memoria.size(); i += passo) c.push_back(motor::codigoDoBruto(memoria[i]));
    return c;
}

std::vector<std::uint8_t> memoriaCrescente(std::size_t n) {
    std::vector<std::uint8_t> m(n);
    // 37 is odd, so 256 bytes in a row are all different, and i / 256 shifts the pattern for the
    // next 256. A wrong offset, step or block order therefore shows up in the comparison.
    for (std::size_t i = 0; i < n; ++i) m[i] = std::uint8_t(i * 37 + i / 256);
    return m;
}

}  // namespace

TEST(MotorCaptura, BrutoParaCodigo) {
    // The cases fit (raw - 28) x 1.28, rounded and held to 0..255: 100 gives 92.16, so 92, and 226
    // gives 253.44, so 253. Raw 128 stays at 128.
    const std::pair<int, int> casos[] = {{0, 0}, {27, 0}, {28, 0}, {100, 92}, {128, 128}, {226, 253}, {227, 255},
                                         {228, 255}, {255, 255}};
    for (const auto& [bruto, codigo] : casos) EXPECT_EQ(motor::codigoDoBruto(std::uint8_t(bruto)), codigo) << bruto;
}

TEST(MotorCaptura, BlocoComCanais1e3) {
    Instrumento t;
    t.ajustar(0b0101, 512);
    // State 1 means not complete yet, so a second poll follows after a 1 ms pause. State 3 is a
    // complete block with a trigger, and state 2 in the next test is one without.
    t.estados = {1, 3};
    t.endereco = 0x0100;
    t.byte4 = 3;
    t.memoria = memoriaCrescente(1024);
    motor::Bloco b;
    ASSERT_EQ(t.aparelho.lerBloco(b, 150, t.motivo), 0) << t.motivo;

    EXPECT_EQ(b.canais, 0b0101);
    EXPECT_TRUE(b.disparou);
    EXPECT_EQ(b.posicoes, 2);
    // (0x0100 - (0 + 3 + 1 + 512) x 2 + 8) em 16 bits.
    EXPECT_EQ(b.inicio, 0xFD00);
    EXPECT_EQ(b.cabecalho[4], 3);
    EXPECT_EQ(b.cabecalho[15], 15);
    EXPECT_EQ(b.canal[0], codigos(t.memoria, 0, 2));
    EXPECT_EQ(b.canal[2], codigos(t.memoria, 1, 2));
    EXPECT_TRUE(b.canal[1].empty());
    EXPECT_TRUE(b.canal[3].empty());

    const std::vector<Comando> esperados = {
        {0x03, 0x00, 0x01, 0x00}, {0x06, 0x00}, {0x06, 0x00}, {0x0D, 0x00}, {0x0E, 0x00, 0x00, 0xFD},
        {0x05, 0x00, 0x00, 0x02},
    };
    EXPECT_EQ(t.usb.comandos(), esperados);
    std::vector<std::uint16_t> tags;
    for (const auto& c : t.usb.doTipo(Transferencia::controle))
        if (c.pedido == 0xB3) tags.push_back(std::uint16_t(c.dados[8] << 8 | c.dados[9]));
    EXPECT_EQ(tags, (std::vector<std::uint16_t>{0x74FE, 0x84FE, 0x84FE, 0xC0FD, 0xC4FD, 0x4CFD}));
    EXPECT_EQ(t.usb.esperas, (std::vector<unsigned>{1}));
    EXPECT_EQ(t.aparelho.esperas(), 2u);
}

TEST(MotorCaptura, BlocoComCanais1e2e4UsaQuatroPosicoes) {
    Instrumento t;
    t.ajustar(0b1011, 512);
    t.estados = {2};
    t.memoria = memoriaCrescente(2048);
    motor::Bloco b;
    ASSERT_EQ(t.aparelho.lerBloco(b, 150, t.motivo), 0);
    EXPECT_FALSE(b.disparou);
    EXPECT_EQ(b.posicoes, 4);
    EXPECT_EQ(b.canal[0], codigos(t.memoria, 0, 4));
    EXPECT_EQ(b.canal[1], codigos(t.memoria, 1, 4));
    EXPECT_EQ(b.canal[3], codigos(t.memoria, 3, 4));
    // Position 2 exists in memory but belongs to a channel that is off, so its bytes are skipped.
    EXPECT_TRUE(b.canal[2].empty());
    // The read command counts pairs of bytes: 512 samples x 4 positions are 2048 bytes, so it asks
    // for 1024, or 0x0400.
    EXPECT_EQ(t.usb.comandos().back(), (Comando{0x05, 0x00, 0x00, 0x04}));
}

TEST(MotorCaptura, InicioDoBlocoA1GS) {
    // Um canal a 1 GS/s: k = 57,5 / 0,25 = 230 amostras de recuo a mais.
    Instrumento t;
    motor::Ajustes a;
    a.canais = 0b0001;
    a.fonteDisparo = 0;
    a.baseTempo = 0;
    a.amostras = 1024;
    ASSERT_TRUE(t.aparelho.ajustar(a, t.motivo));
    t.estados = {2};
    t.endereco = 0x1234;
    t.memoria = memoriaCrescente(1024);
    motor::Bloco b;
    ASSERT_EQ(t.aparelho.lerBloco(b, 150, t.motivo), 0);
    // 4660 - 1255 + 8 = 3413, or 0x0D55.
    EXPECT_EQ(b.inicio, std::uint16_t(0x1234 - (230 + 0 + 1 + 1024) + 8));
}

TEST(MotorCaptura, LimiteSemBlocoCompletoEDepoisNovoInicio) {
    Instrumento t;
    t.ajustar(0b0001, 512, false, true);
    t.estados = {1};
    motor::Bloco b;
    EXPECT_EQ(t.aparelho.lerBloco(b, 150, t.motivo), 1);
    // Running out of polls is not a failure, so no reason is given.
    EXPECT_TRUE(t.motivo.empty());
    const auto comandos = t.usb.comandos();
    EXPECT_EQ(comandos.front(), (Comando{0x03, 0x00, 0x00, 0x00}));  // disparo normal
    // One start and 151 polls: a limit of 150 allows one poll more than its number.
    EXPECT_EQ(comandos.size(), 1u + 151u);
    EXPECT_EQ(t.aparelho.esperas(), 151u);

    t.usb.limpar();
    t.estados = {2};
    t.memoria = memoriaCrescente(512);
    EXPECT_EQ(t.aparelho.lerBloco(b, 150, t.motivo), 0);
    // The next call starts a new capture instead of going on with the one that ran out.
    EXPECT_EQ(t.usb.comandos().front(), (Comando{0x03, 0x00, 0x00, 0x00}));
}

TEST(MotorCaptura, FalhasDoBloco) {
    const std::pair<std::uint8_t, const char*> casos[] = {
        {0x03, "falha ao iniciar"}, {0x06, "falha na consulta de estado"}, {0x0D, "falha no cabeçalho"},
        {0x0E, "falha na posição"}, {0x05, "falha ao ler"},
    };
    for (const auto& [codigo, motivo] : casos) {
        Instrumento t;
        t.ajustar(0b0001, 512);
        t.estados = {2};
        t.memoria = memoriaCrescente(512);
        t.usb.falhar = [c = codigo](std::size_t, const Transferencia& x) {
            // Refuses the send that carries this code and nothing else, so each step before it
            // succeeds and the reason names the step that failed.
            return x.tipo == Transferencia::envio && x.dados[0] == c ? 7 : 0;
        };
        motor::Bloco b;
        EXPECT_EQ(t.aparelho.lerBloco(b, 150, t.motivo), 2) << motivo;
        EXPECT_EQ(t.motivo, motivo);
    }

    Instrumento t;
    t.ajustar(0b0001, 512, true);
    motor::Bloco b;
    EXPECT_EQ(t.aparelho.lerBloco(b, 150, t.motivo), 2);
    EXPECT_EQ(t.motivo, "ajustado para rolagem: use lerRolagem");

    teste::TransporteFalso usb;
    motor::Aparelho fechado(usb);
    EXPECT_EQ(fechado.lerBloco(b, 150, t.motivo), 2);
    EXPECT_EQ(t.motivo, "aparelho não aberto");
    EXPECT_FALSE(fechado.iniciarRolagem(t.motivo));
    EXPECT_EQ(t.motivo, "aparelho não aberto");
}

TEST(MotorCaptura, RolagemSegueOEnderecoDeEscrita) {
    Instrumento t;
    t.ajustar(0b0001, 4096, true);
    motor::Canais canais;
    EXPECT_EQ(t.aparelho.lerRolagem(canais, t.motivo), -1);
    EXPECT_EQ(t.motivo, "rolagem não iniciada");

    ASSERT_TRUE(t.aparelho.iniciarRolagem(t.motivo));
    // The third byte is 3 for rolling; block captures above use 1, or 0 with the normal trigger.
    EXPECT_EQ(t.usb.comandos(), (std::vector<Comando>{{0x03, 0x00, 0x03, 0x00}}));

    // A primeira leitura só toma a referência.
    t.usb.limpar();
    t.endereco = 0xFFF0;
    EXPECT_EQ(t.aparelho.lerRolagem(canais, t.motivo), 0);
    EXPECT_EQ(t.usb.comandos(), (std::vector<Comando>{{0x0D, 0x00}}));

    // De 0xFFF0 a 0x0010: 32 bytes, lidos a partir de 0xFFF0 + 8.
    t.usb.limpar();
    t.endereco = 0x0010;
    t.memoria = memoriaCrescente(32);
    // The distance is taken in 16 bits, so passing the end of the address range does no harm:
    // 0x0010 - 0xFFF0 = 0x20. The read asks for 16 pairs of bytes.
    EXPECT_EQ(t.aparelho.lerRolagem(canais, t.motivo), 32);
    EXPECT_EQ(t.usb.comandos(),
              (std::vector<Comando>{{0x0D, 0x00}, {0x0E, 0x00, 0xF8, 0xFF}, {0x05, 0x00, 0x10, 0x00}}));
    EXPECT_EQ(canais[0], codigos(t.memoria, 0, 1));
    for (int c = 1; c < 4; ++c) EXPECT_TRUE(canais[c].empty());

    // Sem endereço novo, nada.
    EXPECT_EQ(t.aparelho.lerRolagem(canais, t.motivo), 0);
    // The channels are emptied even when nothing is new, so a caller cannot take the same samples
    // twice.
    EXPECT_TRUE(canais[0].empty());
}

TEST(MotorCaptura, RolagemComDoisCanaisEsperaOPar) {
    Instrumento t;
    t.ajustar(0b0110, 4096, true);
    ASSERT_TRUE(t.aparelho.iniciarRolagem(t.motivo));
    motor::Canais canais;
    t.endereco = 0x0100;
    ASSERT_EQ(t.aparelho.lerRolagem(canais, t.motivo), 0);

    t.usb.limpar();
    t.endereco = 0x0106;  // 6 não é múltiplo de 4: a referência fica
    EXPECT_EQ(t.aparelho.lerRolagem(canais, t.motivo), 0);
    EXPECT_EQ(t.usb.comandos().size(), 1u);

    t.usb.limpar();
    t.endereco = 0x0108;
    t.memoria = memoriaCrescente(8);
    // The reference is still 0x0100, so the 6 bytes left waiting are included: 8 bytes are 4
    // samples for each of the two channels, read from 0x0100 + 8.
    EXPECT_EQ(t.aparelho.lerRolagem(canais, t.motivo), 4);
    EXPECT_EQ(t.usb.comandos()[1], (Comando{0x0E, 0x00, 0x08, 0x01}));
    EXPECT_EQ(canais[1], codigos(t.memoria, 0, 2));
    EXPECT_EQ(canais[2], codigos(t.memoria, 1, 2));
    EXPECT_TRUE(canais[0].empty());
    EXPECT_TRUE(canais[3].empty());
}

TEST(MotorCaptura, RolagemPedeAjusteDeRolagemEUmNovoAjusteAPara) {
    Instrumento t;
    t.ajustar(0b0001, 512);
    EXPECT_FALSE(t.aparelho.iniciarRolagem(t.motivo));
    EXPECT_EQ(t.motivo, "ajuste com Ajustes::rolagem = true antes");

    t.ajustar(0b0001, 512, true);
    t.usb.falhar = [](std::size_t, const Transferencia& x) { return x.tipo == Transferencia::envio ? 7 : 0; };
    EXPECT_FALSE(t.aparelho.iniciarRolagem(t.motivo));
    EXPECT_EQ(t.motivo, "falha ao iniciar a rolagem");
    t.usb.falhar = nullptr;

    // The failed start does not undo the settings, so a second try works without a new ajustar.
    ASSERT_TRUE(t.aparelho.iniciarRolagem(t.motivo));
    EXPECT_TRUE(t.aparelho.rolando());
    // Even the same rolling settings stop it, so iniciarRolagem has to be called again after any
    // successful ajustar.
    t.ajustar(0b0001, 512, true);
    EXPECT_FALSE(t.aparelho.rolando());
}
