/*
 * Tests the CAN decoder on sampled signals whose right answer is known. Frames come from the demo
 * generator or from a test builder that can spoil chosen bits; they are joined with recessive
 * gaps, turned into codes and decoded, and the messages, fields, bit rate and warning are
 * compared. Dominant is the high code and recessive the low one. Outside the demo captures a frame
 * bit takes 20 codes, so a position in bits becomes a code index by multiplication.
 */
#include "analise/medidas/barramento_can.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analise/medidas/barramento_somas.h"
#include "aquisicao/demo_barramentos.h"
#include "testes/analise/barramento_sinal.h"

using nucleo::LeituraBarramento;
using nucleo::MensagemBarramento;
using nucleo::TipoCampo;
using teste::textosDosCampos;

namespace {

constexpr double k10MSs = 10e6;
constexpr double kPorBit = 20.0;  // 500 kbit/s a 10 MS/s
using Bytes = std::vector<std::uint8_t>;

// O CAN da demonstração amostrado: dominante (0) vira o código alto.
Bytes amostrarDemo(double t0, double segundos, double taxa) {
    return teste::amostrarNivel([](double t) { return aquisicao::nivelCan(t) == 0; }, t0, segundos, taxa);
}

Bytes recessivos(int n) { return Bytes(static_cast<std::size_t>(n), 1); }

// Quadros separados por 20 bits recessivos, depois de 15 no começo.
Bytes codigosDosQuadros(const std::vector<Bytes>& quadros, int antes = 15) {
    teste::Sinal s(kPorBit);
    s.bitsCan(recessivos(antes));
    for (const Bytes& q : quadros) s.bitsCan(q).bitsCan(recessivos(20));
    return s.codigos;
}

Bytes quadroDemo(std::uint32_t id, bool estendido, const Bytes& dados) {
    Bytes bits;
    aquisicao::quadroCan(id, estendido, dados, bits);
    return bits;
}

// Returns the first field of that type in the message, or null. Data bytes have one field each, so
// this suits types that occur once. The pointer aims into r.campos and lasts only while that
// reading is unchanged.
const nucleo::CampoBarramento* campoDo(const LeituraBarramento& r, std::size_t mensagem, TipoCampo tipo) {
    for (const auto& c : r.campos)
        if (c.mensagem == static_cast<std::int32_t>(mensagem) && c.tipo == tipo) return &c;
    return nullptr;
}

TEST(DecodificarCan, DemoEmVariasTaxasDaOsQuadrosExatos) {
    struct Esperado {
        std::uint32_t id;
        bool estendido;
        int bytes;
        std::uint16_t crc;
    };
    const Esperado esperados[] = {
        {0x130, false, 8, 0x7135}, {0x10C, false, 4, 0x1AD8}, {0x2BC, false, 8, 0x0FC3}, {0x18DAF110, true, 3, 0x331F}};
    // At 500 kbit/s these rates give 20, 6.6, 5 and 2.6 codes per bit, so in two of them the bit
    // edges fall between samples.
    for (const double taxa : {10e6, 3.3e6, 2.5e6, 1.3e6}) {
        SCOPED_TRACE(taxa);
        // Da folga antes da janela 0 até o meio do quadro da janela 4, que fica de fora.
        const LeituraBarramento r = nucleo::decodificarCan(amostrarDemo(-60e-6, 1.64e-3, taxa), taxa);
        EXPECT_NEAR(r.taxaDeBits, 500000.0, 2500.0);
        EXPECT_EQ(r.comErro, 0);
        EXPECT_TRUE(r.aviso.empty());
        // The capture runs from -60 us to 1.58 ms. With a frame every 0.4 ms from time zero, the
        // starts at 0, 0.4, 0.8 and 1.2 ms fall inside it.
        ASSERT_EQ(r.mensagens.size(), 4u);
        for (std::size_t s = 0; s < 4; ++s) {
            SCOPED_TRACE(s);
            const MensagemBarramento& m = r.mensagens[s];
            const Esperado& e = esperados[s];
            Bytes dados;
            // Repeats the demo's payload rule; window 3 gives 9, 41 and 73. If the demo payload
            // changes, this line and the CRC constants above must change with it.
            for (int i = 0; i < e.bytes; ++i) dados.push_back(static_cast<std::uint8_t>(((i + 3) * s + 29 * i) % 256));
            EXPECT_EQ(m.id, e.id);
            EXPECT_EQ(m.estendido, e.estendido);
            EXPECT_EQ(m.descricao, nucleo::hexIdCan(e.id, e.estendido));
            EXPECT_EQ(m.dados, dados);
            EXPECT_EQ(m.estado, "ok");
            EXPECT_TRUE(m.ok);
            // O CRC aceito é o do quadro da demonstração.
            EXPECT_EQ(nucleo::crcCan(teste::cabecaDoQuadro({.id = e.id, .estendido = e.estendido, .dados = dados})),
                      e.crc);
            ASSERT_NE(campoDo(r, s, TipoCampo::Crc), nullptr);
            EXPECT_EQ(campoDo(r, s, TipoCampo::Crc)->texto, "CRC ok");
            // Começo no SOF: 0,4 ms por janela a partir de 60 us do começo do trecho.
            EXPECT_NEAR(static_cast<double>(m.inicio), (60e-6 + 0.4e-3 * static_cast<double>(s)) * taxa, 1.0);
        }
    }
}

// The fields tile the message: the first starts with it, the last ends with it and each begins
// where the previous one ended. The 15 recessive bits in front put the SOF at code 300.
TEST(DecodificarCan, CamposDeUmQuadroEmOrdem) {
    const Bytes codigos = codigosDosQuadros({quadroDemo(0x10C, false, {0xDE, 0xAD, 0xBE, 0xEF})});
    const LeituraBarramento r = nucleo::decodificarCan(codigos, k10MSs);
    ASSERT_EQ(r.mensagens.size(), 1u);
    EXPECT_EQ(textosDosCampos(r, 0),
              (std::vector<std::string>{"SOF", "ID 10C", "DLC 4", "DE", "AD", "BE", "EF", "CRC ok", "ACK", "EOF"}));
    const MensagemBarramento& m = r.mensagens[0];
    EXPECT_EQ(m.inicio, 15u * 20u);
    EXPECT_EQ(r.campos.front().inicio, m.inicio);
    EXPECT_EQ(r.campos.back().fim, m.fim);
    EXPECT_EQ(r.campos.back().tipo, TipoCampo::Eof);
    for (std::size_t i = 1; i < r.campos.size(); ++i) EXPECT_EQ(r.campos[i].inicio, r.campos[i - 1].fim) << i;
    EXPECT_EQ(r.taxaDeBits, 500000.0);
}

TEST(DecodificarCan, UmQuadroDeCadaForma) {
    // comErro counts messages, while camposComErro lists the field types that must carry the error
    // flag. A frame with a wrong CRC and no ACK therefore expects a count of 1 and two flagged
    // fields. A CAN FD frame is not ok, yet it adds nothing to the count.
    struct Caso {
        const char* nome;
        teste::QuadroCanTeste q;
        const char* estado;
        std::vector<std::string> campos;
        int comErro;
        std::vector<TipoCampo> camposComErro;
    };
    const Bytes dois{0x11, 0x22};
    const Bytes oito{1, 2, 3, 4, 5, 6, 7, 8};
    // Expected fields when both data bytes arrive intact. Flipping bit 22 changes the fourth bit
    // of the first byte, turning 0x11 into 0x01. The ten bits of cauda are the CRC delimiter, the
    // ACK slot, the ACK delimiter and seven EOF bits, so a 1 in second place means no
    // acknowledgement.
    const std::vector<std::string> bom{"SOF", "ID 123", "DLC 2", "11", "22", "CRC ok", "ACK", "EOF"};
    // Bits sem enchimento de um quadro padrão: SOF, 11 de ID, RTR, IDE, r0, 4 de DLC; os
    // dados começam no bit 19.
    const Caso casos[] = {
        {"ok", {.dados = dois}, "ok", bom, 0, {}},
        {"bit de dado trocado", {.dados = dois, .bitInvertido = 22}, "CRC errado",
         {"SOF", "ID 123", "DLC 2", "01", "22", "CRC errado", "ACK", "EOF"}, 1, {TipoCampo::Crc}},
        {"sem ACK", {.dados = dois, .cauda = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}, "sem ACK",
         {"SOF", "ID 123", "DLC 2", "11", "22", "CRC ok", "sem ACK", "EOF"}, 1, {TipoCampo::Ack}},
        {"delimitador do CRC dominante", {.dados = dois, .cauda = {0, 0, 1, 1, 1, 1, 1, 1, 1, 1}}, "forma errada", bom,
         1, {TipoCampo::Ack}},
        {"EOF com bit dominante", {.dados = dois, .cauda = {1, 0, 1, 1, 1, 1, 0, 1, 1, 1}}, "forma errada", bom, 1,
         {TipoCampo::Eof}},
        // O CRC errado vem antes da forma, e a forma antes da falta de ACK.
        {"CRC errado e sem ACK", {.dados = dois, .bitInvertido = 22, .cauda = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
         "CRC errado", {"SOF", "ID 123", "DLC 2", "01", "22", "CRC errado", "sem ACK", "EOF"}, 1,
         {TipoCampo::Crc, TipoCampo::Ack}},
        {"EOF errado e sem ACK", {.dados = dois, .cauda = {1, 1, 1, 1, 1, 1, 1, 0, 1, 1}}, "forma errada",
         {"SOF", "ID 123", "DLC 2", "11", "22", "CRC ok", "sem ACK", "EOF"}, 1, {TipoCampo::Ack, TipoCampo::Eof}},
        {"remoto com DLC 2", {.rtr = true, .dlc = 2}, "ok", {"SOF", "ID 123", "RTR DLC 2", "CRC ok", "ACK", "EOF"}, 0,
         {}},
        {"DLC 12 lê 8 bytes", {.dlc = 12, .dados = oito}, "ok",
         {"SOF", "ID 123", "DLC 12", "01", "02", "03", "04", "05", "06", "07", "08", "CRC ok", "ACK", "EOF"}, 0, {}},
        {"estendido", {.id = 0x1ABCDE0F, .estendido = true, .dados = dois}, "ok",
         {"SOF", "ID 1ABCDE0F", "DLC 2", "11", "22", "CRC ok", "ACK", "EOF"}, 0, {}},
        {"FD padrão", {.id = 0x7DF, .dados = dois, .fd = true}, "CAN FD (não lida)", {"SOF", "ID 7DF", "FD"}, 0, {}},
        // A marca do FD estendido fica no lugar do r1; o r0 é o bit reservado, dominante.
        {"FD estendido", {.id = 0x18DB33F1, .estendido = true, .dados = dois, .fd = true}, "CAN FD (não lida)",
         {"SOF", "ID 18DB33F1", "FD"}, 0, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const LeituraBarramento r = nucleo::decodificarCan(codigosDosQuadros({teste::bitsDoQuadro(c.q)}), k10MSs);
        ASSERT_EQ(r.mensagens.size(), 1u);
        const MensagemBarramento& m = r.mensagens[0];
        EXPECT_EQ(m.estado, c.estado);
        EXPECT_EQ(m.ok, std::string(c.estado) == "ok");
        EXPECT_EQ(m.id, c.q.id);
        EXPECT_EQ(m.estendido, c.q.estendido);
        EXPECT_EQ(m.rtr, c.q.rtr);
        EXPECT_EQ(textosDosCampos(r, 0), c.campos);
        EXPECT_EQ(r.comErro, c.comErro);
        for (const auto& campo : r.campos) {
            const auto& e = c.camposComErro;
            // Checks both directions: a listed type must be flagged, and a flag on any other field
            // fails too.
            EXPECT_EQ(campo.erro, std::find(e.begin(), e.end(), campo.tipo) != e.end()) << campo.texto;
        }
    }
}

TEST(DecodificarCan, CapturaA10MSsComQuadrosBonsUmBitTrocadoECanFd) {
    std::vector<Bytes> quadros;
    const std::uint32_t ids[] = {0x130, 0x10C, 0x2BC, 0x18DAF110};
    // Identifiers above 0x7FF do not fit the 11 bits of a standard frame, so only 0x18DAF110 goes
    // out as extended.
    for (const std::uint32_t id : ids) quadros.push_back(quadroDemo(id, id > 0x7FF, {0x00, 0x1D, 0x3A}));
    // Bit 27 is the first bit of the second data byte, so identifier and length stay right and the
    // CRC is what rejects the frame. The FD frame after it shows that decoding carries on.
    quadros.push_back(teste::bitsDoQuadro({.id = 0x2BC, .dados = {0x00, 0x1D, 0x3A}, .bitInvertido = 27}));
    quadros.push_back(
        teste::bitsDoQuadro({.id = 0x18DAF110, .estendido = true, .dados = {0x02, 0x01, 0x0C}, .fd = true}));
    const LeituraBarramento r = nucleo::decodificarCan(codigosDosQuadros(quadros), k10MSs);
    std::vector<std::string> linhas;
    for (const auto& m : r.mensagens) linhas.push_back(m.descricao + " " + m.estado);
    EXPECT_EQ(linhas, (std::vector<std::string>{"130 ok", "10C ok", "2BC ok", "18DAF110 ok", "2BC CRC errado",
                                                "18DAF110 CAN FD (não lida)"}));
    EXPECT_EQ(r.comErro, 1);
    EXPECT_EQ(r.mensagens[5].desfecho, nucleo::DesfechoMensagem::NaoLida);
}

// A frame at the start of the capture counts only after 10 recessive bits, since with fewer the
// decoder might be looking at the inside of a frame already under way. With 9 the first frame is
// dropped, and the second is still found after the gap between them.
TEST(DecodificarCan, QuadroNosDezPrimeirosBitsFicaDeFora) {
    const Bytes a = quadroDemo(0x111, false, {0xAA});
    const Bytes b = quadroDemo(0x222, false, {0xBB});
    const LeituraBarramento r = nucleo::decodificarCan(codigosDosQuadros({a, b}, 9), k10MSs);
    ASSERT_EQ(r.mensagens.size(), 1u);
    EXPECT_EQ(r.mensagens[0].id, 0x222u);
    EXPECT_EQ(nucleo::decodificarCan(codigosDosQuadros({a, b}, 10), k10MSs).mensagens.size(), 2u);
    // Os bits de um segmento saem arredondados: 9,5 bits recessivos contam 10, 9,4 contam 9.
    for (const auto& [antes, quadros] : {std::pair{9.4, 1u}, {9.5, 2u}}) {
        SCOPED_TRACE(antes);
        teste::Sinal s(kPorBit);
        // The low level is the recessive one; at 20 codes per bit the two cases are 188 and 190
        // codes.
        s.nivel(false, antes).bitsCan(a).bitsCan(recessivos(20)).bitsCan(b).bitsCan(recessivos(20));
        EXPECT_EQ(nucleo::decodificarCan(s.codigos, k10MSs).mensagens.size(), quadros);
    }
}

// A frame cut inside its EOF is kept, but one cut at the ACK or earlier leaves no message at all.
// fimDeB marks the end of the second frame itself, before the 20 recessive bits laid after it.
TEST(DecodificarCan, FimDoTrecho) {
    const Bytes a = quadroDemo(0x111, false, {0xAA});
    const Bytes b = quadroDemo(0x222, false, {0xBB, 0xCC});
    Bytes codigos = codigosDosQuadros({a, b});
    // Fim do trecho no meio do EOF do segundo (3 bits dele): o quadro fica, o EOF vai até o fim.
    const std::size_t fimDeB = (15 + a.size() + 20 + b.size()) * 20;
    codigos.resize(fimDeB - 4 * 20);
    LeituraBarramento r = nucleo::decodificarCan(codigos, k10MSs);
    ASSERT_EQ(r.mensagens.size(), 2u);
    EXPECT_EQ(r.mensagens[1].estado, "ok");
    EXPECT_EQ(r.mensagens[1].fim, codigos.size());
    EXPECT_EQ(campoDo(r, 1, TipoCampo::Eof)->fim, codigos.size());
    // Cortado antes do delimitador do ACK, ou no meio dos dados: só o primeiro fica.
    for (const std::size_t bitsATirar : {9u, 30u}) {
        SCOPED_TRACE(bitsATirar);
        // The cuts act on the same vector, so they must go from the shorter to the longer;
        // otherwise resize would grow it back with zeros. Nine bits remove the EOF, the ACK
        // delimiter and the ACK slot.
        codigos.resize(fimDeB - bitsATirar * 20);
        r = nucleo::decodificarCan(codigos, k10MSs);
        ASSERT_EQ(r.mensagens.size(), 1u);
        EXPECT_EQ(r.mensagens[0].id, 0x111u);
    }
}

TEST(DecodificarCan, BandeiraDeErroNoMeioDoQuadroESegueParaOProximo) {
    Bytes a = quadroDemo(0x111, false, {0x55, 0x55});
    // The first 25 bits, stuff bits included, end in a dominant bit of the first data byte. With
    // the six dominant bits added next they make a run of seven, while stuffing allows at most
    // five equal bits in a row.
    a.resize(25);
    const Bytes bandeira(6, 0);
    a.insert(a.end(), bandeira.begin(), bandeira.end());
    const Bytes b = quadroDemo(0x222, false, {0xBB});
    const LeituraBarramento r = nucleo::decodificarCan(codigosDosQuadros({a, b}), k10MSs);
    ASSERT_EQ(r.mensagens.size(), 2u);
    EXPECT_EQ(r.mensagens[0].estado, "erro de enchimento");
    const nucleo::CampoBarramento* falha = campoDo(r, 0, TipoCampo::Falha);
    ASSERT_NE(falha, nullptr);
    EXPECT_TRUE(falha->erro);
    EXPECT_EQ(falha->texto, "erro");
    // The failure field is as wide as that dominant run, 140 codes.
    EXPECT_EQ(falha->fim - falha->inicio, 7u * 20u);
    EXPECT_EQ(r.mensagens[1].id, 0x222u);
    EXPECT_EQ(r.mensagens[1].estado, "ok");
    EXPECT_EQ(r.comErro, 1);
}

TEST(DecodificarCan, Avisos) {
    Bytes poucasMudancas(5000, teste::kCodigoBaixo);
    for (std::size_t i = 1000; i < 1100; ++i) poucasMudancas[i] = teste::kCodigoAlto;
    struct Caso {
        const char* nome;
        Bytes codigos;
        double taxa;
        const char* aviso;
        double taxaDeBits;
    };
    // The zero-rate row reuses good demo samples, so the rate alone causes its warning. At 1 MS/s
    // a bit has 2 codes, below the 2.6 that still decode in the first test. The last row starts 20
    // us into the first frame and ends at 220 us, before the next frame at 0.4 ms, so the bit rate
    // is measured although no frame is whole.
    const Caso casos[] = {
        {"63 códigos", Bytes(63, 10), k10MSs, "Poucas amostras na tela.", 0.0},
        {"taxa zero", amostrarDemo(0.0, 1e-3, k10MSs), 0.0, "Poucas amostras na tela.", 0.0},
        {"linha parada", Bytes(5000, 128), k10MSs, "Sem mensagens: o fio não muda de nível no trecho.", 0.0},
        {"um pulso", poucasMudancas, k10MSs, "Sem mensagens: quase nenhuma mudança de nível no trecho.", 0.0},
        {"sem taxa", teste::corridasSemTaxa(), 100e6,
         "Velocidade não reconhecida: confira se a ponta está no CAN-H (ou CAN-L) e se há mensagens na tela.", 0.0},
        {"1 MS/s", amostrarDemo(0.0, 4e-3, 1e6), 1e6,
         "Poucas amostras por bit: aumente a amostragem (menu Mais) ou use 2 canais no máximo.", 0.0},
        {"só um pedaço de quadro", amostrarDemo(20e-6, 200e-6, k10MSs), k10MSs,
         "Nenhuma mensagem CAN inteira no trecho. Aumente o tempo da tela para caber uma mensagem com folga.",
         500000.0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const LeituraBarramento r = nucleo::decodificarCan(c.codigos, c.taxa);
        EXPECT_EQ(r.aviso, c.aviso);
        EXPECT_TRUE(r.mensagens.empty());
        // The tolerance scales with the expected rate, so rows that expect 0.0 accept exactly zero
        // only.
        EXPECT_NEAR(r.taxaDeBits, c.taxaDeBits, 1e-3 * c.taxaDeBits);
    }
}

}  // namespace
