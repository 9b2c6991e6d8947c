/*
 * Tests the LIN decoder on signals with known content. A small description of each frame is laid
 * out as idle line, break, delimiter, sync, identifier and response, then decoded, and the
 * messages, fields, rate and warnings are compared. Demo captures sampled at several rates are
 * checked too. Built signals use 10 codes per bit unless a test asks for another width, so limits
 * expressed in bits can be probed to a tenth of a bit.
 */
#include "analise/medidas/barramento_lin.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "analise/medidas/barramento_somas.h"
#include "aquisicao/demo_barramentos.h"
#include "testes/analise/barramento_sinal.h"

using nucleo::DesfechoMensagem;
using nucleo::LeituraBarramento;
using nucleo::MensagemBarramento;
using nucleo::TipoCampo;
using teste::textosDosCampos;

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr double kPorBit = 10.0;
constexpr double kTaxa = 192000.0;  // 19200 bit/s com 10 amostras por bit

// Wire level 1 becomes the high code here, whereas in the CAN demo it is the dominant 0 that is
// high.
Bytes amostrarDemo(double t0, double segundos, double taxa, bool variante) {
    const auto alto = [=](double t) { return aquisicao::nivelLin(t, variante) == 1; };
    return teste::amostrarNivel(alto, t0, segundos, taxa);
}

struct QuadroLinTeste {
    Bytes resposta;
    // Identifier 0x21 with its parity bits: P0 = 1 in bit 6 and P1 = 0 in bit 7 give 0x61.
    std::uint8_t pid = 0x61;
    int paradaErrada = -1;  // 0 o PID, 1.. os bytes da resposta
    double bitsDeBreak = 13.0;
};

QuadroLinTeste quadro(Bytes resposta, std::uint8_t pid = 0x61, int paradaErrada = -1, double bitsDeBreak = 13.0) {
    return {std::move(resposta), pid, paradaErrada, bitsDeBreak};
}

// Quadros com 20 bits de repouso antes de cada um e 80 depois do último.
Bytes codigosLin(const std::vector<QuadroLinTeste>& quadros, double porBit = kPorBit) {
    teste::Sinal s(porBit);
    for (const QuadroLinTeste& q : quadros) {
        // The second argument of byteUart tells whether the stop bit is good. The PID is position
        // 0 and response byte i is position i + 1, so the default of -1 spoils none.
        s.alto(20).baixo(q.bitsDeBreak).alto(1).byteUart(0x55).byteUart(q.pid, q.paradaErrada != 0).alto(2);
        for (std::size_t i = 0; i < q.resposta.size(); ++i)
            s.byteUart(q.resposta[i], q.paradaErrada != static_cast<int>(i + 1));
    }
    // This idle time is longer than the 55-bit gap that DelimitadorEJanelasDaResposta reads as no
    // response, so a header left alone is not taken for a frame cut by the end of the capture.
    s.alto(80);
    return s.codigos;
}

TEST(DecodificarLin, DemoEmVariasTaxasDaOsQuadrosExatos) {
    struct Esperado {
        std::uint8_t id;
        int bytes;
        std::uint8_t soma;
    };
    const Esperado esperados[] = {{0x10, 4, 0x49}, {0x21, 2, 0x8A}, {0x32, 8, 0xA7}};
    // The slowest rate leaves about 5.2 codes per bit. The capture runs from -2 ms to 29.5 ms, so
    // the frames starting at 0, 10 and 20 ms are whole and the window at 30 ms stays out.
    for (const double taxa : {1e6, 200e3, 100e3}) {
        SCOPED_TRACE(taxa);
        const LeituraBarramento r = nucleo::decodificarLin(amostrarDemo(-2e-3, 31.5e-3, taxa, false), taxa);
        EXPECT_NEAR(r.taxaDeBits, 19200.0, 0.01 * 19200.0);
        EXPECT_EQ(r.comErro, 0);
        ASSERT_EQ(r.mensagens.size(), 3u);
        for (std::size_t s = 0; s < 3; ++s) {
            SCOPED_TRACE(s);
            const MensagemBarramento& m = r.mensagens[s];
            Bytes dados;
            for (int i = 0; i < esperados[s].bytes; ++i)
                dados.push_back(static_cast<std::uint8_t>(((i + 1) * s + 17 * i) % 256));
            EXPECT_EQ(m.id, esperados[s].id);
            EXPECT_EQ(m.descricao, nucleo::hex2(esperados[s].id));
            EXPECT_EQ(m.dados, dados);
            EXPECT_EQ(m.estado, "ok");
            EXPECT_TRUE(m.somaAprimorada);
            // Ties the decoded bytes to a fixed checksum. In window 1 the data are 0x01 and 0x13:
            // 0x61 + 0x01 + 0x13 = 0x75, whose inverse is the 0x8A of the table.
            EXPECT_EQ(nucleo::somaLin(nucleo::idProtegidoLin(esperados[s].id), m.dados, true), esperados[s].soma);
            EXPECT_NEAR(static_cast<double>(m.inicio), (2e-3 + 0.01 * static_cast<double>(s)) * taxa, 1.0);
        }
    }
}

TEST(DecodificarLin, DemoComAVarianteTemSomaErradaESemResposta) {
    // Janelas 3 (soma errada), 4 e 5 (cabeçalho sem resposta).
    const LeituraBarramento r = nucleo::decodificarLin(amostrarDemo(28e-3, 31e-3, 200e3, true), 200e3);
    ASSERT_EQ(r.mensagens.size(), 3u);
    EXPECT_EQ(r.mensagens[0].estado, "soma errada");
    EXPECT_EQ(r.mensagens[1].estado, "ok");
    EXPECT_EQ(r.mensagens[2].estado, "sem resposta");
    EXPECT_EQ(r.mensagens[2].desfecho, DesfechoMensagem::SemResposta);
    // A header without a response is a normal outcome on the bus and is not counted; the one error
    // is the wrong checksum.
    EXPECT_EQ(r.comErro, 1);
}

TEST(DecodificarLin, EstadosDeUmQuadro) {
    const Bytes dados{0x04, 0x7A};
    // The enhanced sum includes the PID: 0x61 + 0x04 + 0x7A = 0xDF, inverted to 0x20. The classic
    // one leaves it out: 0x7E, inverted to 0x81.
    const std::uint8_t aprimorada = nucleo::somaLin(0x61, dados, true);
    const std::uint8_t classica = nucleo::somaLin(0x61, dados, false);
    const Bytes diagnostico{0x10, 0x02, 0x3E, 0x00, 0xFF, 0xFF, 0xFF, 0xFF};
    const std::uint8_t diagAprimorada = nucleo::somaLin(0x3C, diagnostico, true);
    const std::uint8_t diagClassica = nucleo::somaLin(0x3C, diagnostico, false);
    // The two 0x3C rows differ only in this last byte. If both sums were equal, they could not
    // show that this identifier accepts the classic sum alone.
    ASSERT_NE(diagAprimorada, diagClassica);
    // Eight data bytes and a checksum make the longest response, so the tenth byte, 0x5A, must be
    // ignored.
    const Bytes nove{1, 2, 3, 4, 5, 6, 7, 8, nucleo::somaLin(0x61, Bytes{1, 2, 3, 4, 5, 6, 7, 8}, true), 0x5A};
    // A wrong checksum still delivers the data, but a parity error, a bad stop bit or a short
    // response leaves dados empty even when the bytes appear as fields. A false aprimorada can
    // mean a classic sum or no accepted sum, so it makes sense only together with estado.
    struct Caso {
        const char* nome;
        QuadroLinTeste q;
        const char* estado;
        Bytes dados;
        std::vector<std::string> campos;
        bool aprimorada;
        int comErro;
    };
    const Caso casos[] = {
        {"soma aprimorada", quadro({0x04, 0x7A, aprimorada}), "ok", dados,
         {"break", "sync", "ID 21", "04", "7A", "soma ok"}, true, 0},
        {"soma clássica", quadro({0x04, 0x7A, classica}), "ok", dados,
         {"break", "sync", "ID 21", "04", "7A", "soma ok"}, false, 0},
        {"soma errada", quadro({0x04, 0x7A, 0x00}), "soma errada", dados,
         {"break", "sync", "ID 21", "04", "7A", "soma 00 errada"}, false, 1},
        {"0x3C só na clássica", quadro({0x10, 0x02, 0x3E, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, diagAprimorada}, 0x3C),
         "soma errada", diagnostico, {}, false, 1},
        {"0x3C clássica", quadro({0x10, 0x02, 0x3E, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, diagClassica}, 0x3C),
         "ok", diagnostico, {}, false, 0},
        {"paridade errada", quadro({0x04, 0x7A, aprimorada}, 0x21), "paridade do ID errada", {},
         {"break", "sync", "ID 21", "04", "7A", nucleo::hex2(aprimorada)}, false, 1},
        {"parada do ID", quadro({0x04, 0x7A, aprimorada}, 0x61, 0), "bit de parada errado", {}, {},
         false, 1},
        {"parada do último byte", quadro({0x04, 0x7A, aprimorada}, 0x61, 3), "bit de parada errado", {},
         {"break", "sync", "ID 21", "04", "7A", nucleo::hex2(aprimorada)}, false, 1},
        {"um byte só", quadro({0x04}), "resposta incompleta", {}, {"break", "sync", "ID 21", "04"}, false, 1},
        {"sem resposta", quadro({}), "sem resposta", {}, {"break", "sync", "ID 21"}, false, 0},
        {"nove bytes e um décimo", quadro(nove), "ok", Bytes(nove.begin(), nove.begin() + 8), {}, true, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const LeituraBarramento r = nucleo::decodificarLin(codigosLin({c.q}), kTaxa);
        ASSERT_EQ(r.mensagens.size(), 1u);
        const MensagemBarramento& m = r.mensagens[0];
        EXPECT_EQ(m.estado, c.estado);
        EXPECT_EQ(m.dados, c.dados);
        EXPECT_EQ(m.somaAprimorada, c.aprimorada);
        EXPECT_EQ(r.comErro, c.comErro);
        // An empty list means that the row does not check the fields, not that none are expected.
        if (!c.campos.empty()) {
            EXPECT_EQ(textosDosCampos(r, 0), c.campos);
        }
        EXPECT_EQ(r.taxaDeBits, 19200.0);
    }
}

TEST(DecodificarLin, TiposEErrosDosCampos) {
    const Bytes resposta{0x04, 0x7A, nucleo::somaLin(0x61, Bytes{0x04, 0x7A}, true)};
    LeituraBarramento r = nucleo::decodificarLin(codigosLin({quadro(resposta)}), kTaxa);
    ASSERT_EQ(r.campos.size(), 6u);
    const TipoCampo tipos[] = {TipoCampo::Abertura, TipoCampo::Sincronia, TipoCampo::Identificador,
                               TipoCampo::Dado,     TipoCampo::Dado,      TipoCampo::Soma};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(r.campos[i].tipo, tipos[i]) << i;
        EXPECT_FALSE(r.campos[i].erro) << i;
    }
    EXPECT_EQ(r.campos[0].inicio, r.mensagens[0].inicio);
    EXPECT_EQ(r.campos[5].fim, r.mensagens[0].fim);
    // Paridade errada: o ID fica com erro, os bytes da resposta continuam desenhados.
    r = nucleo::decodificarLin(codigosLin({quadro(resposta, 0x21)}), kTaxa);
    ASSERT_EQ(r.campos.size(), 6u);
    EXPECT_TRUE(r.campos[2].erro);
    // The last byte keeps the checksum type even though, after a parity error, its text is the
    // bare hex value with no verdict.
    EXPECT_EQ(r.campos[5].tipo, TipoCampo::Soma);
}

// A 0x00 byte already holds the line low for 9 bits, its start bit plus eight data bits, so a
// break has to last longer than that. At 10 codes per bit the two cases are 100 and 99 codes low.
TEST(DecodificarLin, BreakDe10BitsServeDe99Nao) {
    const Bytes resposta{0x04, 0x7A, nucleo::somaLin(0x61, Bytes{0x04, 0x7A}, true)};
    EXPECT_EQ(nucleo::decodificarLin(codigosLin({quadro(resposta, 0x61, -1, 10.0)}), kTaxa).mensagens.size(),
              1u);
    const LeituraBarramento r = nucleo::decodificarLin(codigosLin({quadro(resposta, 0x61, -1, 9.9)}), kTaxa);
    EXPECT_TRUE(r.mensagens.empty());
    EXPECT_EQ(r.aviso,
              "Nenhuma mensagem LIN reconhecida no trecho. Confira se a ponta está no fio LIN e se a tela mostra "
              "mensagens inteiras.");
    // Without a recognised header there is no bit time to measure, so the rate stays at zero.
    EXPECT_EQ(r.taxaDeBits, 0.0);
}

TEST(DecodificarLin, DelimitadorEJanelasDaResposta) {
    struct Caso {
        const char* nome;
        double delimitador;  // bits
        double espaco;       // bits entre o ID e a resposta
        double entreBytes;   // bits entre os bytes da resposta
        const char* estado;  // nulo: nenhum cabeçalho
    };
    // The rows come in pairs around each limit. A delimiter of 5 codes passes and one of 4 gives
    // no header; the wait for the response ends between 45 and 55 bits, and the wait between its
    // bytes ends between 25 and 35.
    const Caso casos[] = {
        {"delimitador de meio bit", 0.5, 2, 0, "ok"},
        {"delimitador curto", 0.4, 2, 0, nullptr},
        {"resposta a 45 bits", 1, 45, 0, "ok"},
        {"resposta a 55 bits", 1, 55, 0, "sem resposta"},
        {"25 bits entre bytes", 1, 2, 25, "ok"},
        {"35 bits entre bytes", 1, 2, 35, "resposta incompleta"},
    };
    const Bytes resposta{0x04, 0x7A, nucleo::somaLin(0x61, Bytes{0x04, 0x7A}, true)};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        teste::Sinal s(kPorBit);
        s.alto(20).baixo(13).alto(c.delimitador).byteUart(0x55).byteUart(0x61).alto(c.espaco);
        for (std::size_t i = 0; i < resposta.size(); ++i) {
            // The first byte gets no extra gap, as its distance from the ID is espaco alone.
            if (i > 0) s.alto(c.entreBytes);
            s.byteUart(resposta[i]);
        }
        s.alto(80);
        const LeituraBarramento r = nucleo::decodificarLin(s.codigos, kTaxa);
        // A delimiter that is too short loses the whole frame, so there is no message to index
        // below.
        if (c.estado == nullptr) {
            EXPECT_TRUE(r.mensagens.empty());
            continue;
        }
        ASSERT_EQ(r.mensagens.size(), 1u);
        EXPECT_EQ(r.mensagens[0].estado, c.estado);
    }
}

TEST(DecodificarLin, SemIdEDepoisUmQuadroBom) {
    teste::Sinal s(kPorBit);
    // After the sync the line stays idle for 30 bits plus the 20 that open the good frame, so the
    // wait for an ID runs out before the next break.
    s.alto(20).baixo(13).alto(1).byteUart(0x55).alto(30);
    const Bytes bom = codigosLin({quadro({0x04, 0x7A, nucleo::somaLin(0x61, Bytes{0x04, 0x7A}, true)})});
    s.codigos.insert(s.codigos.end(), bom.begin(), bom.end());
    const LeituraBarramento r = nucleo::decodificarLin(s.codigos, kTaxa);
    ASSERT_EQ(r.mensagens.size(), 2u);
    EXPECT_EQ(r.mensagens[0].estado, "sem ID");
    EXPECT_EQ(r.mensagens[0].id, nucleo::kSemIdentificador);
    EXPECT_EQ(textosDosCampos(r, 0), (std::vector<std::string>{"break", "sync", "sem ID"}));
    EXPECT_EQ(r.campos[2].tipo, TipoCampo::Falha);
    EXPECT_TRUE(r.campos[2].erro);
    // The missing ID is drawn as a failure field two bits wide, though no byte was there.
    EXPECT_EQ(r.campos[2].fim - r.campos[2].inicio, 20u);
    EXPECT_EQ(r.mensagens[1].estado, "ok");
    EXPECT_EQ(r.comErro, 1);
}

TEST(DecodificarLin, FimDoTrechoDescartaOQuadroCortado) {
    const Bytes resposta{0x04, 0x7A, nucleo::somaLin(0x61, Bytes{0x04, 0x7A}, true)};
    const QuadroLinTeste q = quadro(resposta);
    const Bytes dois = codigosLin({q, q});
    // Idle, break, delimiter, sync, PID, gap and three response bytes add up to 86 bits, or 860
    // codes. The cuts below therefore fall at codes 1350 and 1550.
    const std::size_t umQuadro = (20 + 13 + 1 + 10 + 10 + 2 + 30) * 10;
    // Corte no meio do ID do segundo quadro, e no meio do segundo byte da resposta dele.
    for (const std::size_t corte :
         {umQuadro + (20 + 14 + 10 + 5) * 10, umQuadro + (20 + 14 + 10 + 10 + 2 + 10 + 3) * 10}) {
        SCOPED_TRACE(corte);
        // The cut frame vanishes instead of becoming an incomplete response, a state meant for a
        // line that goes quiet within the capture.
        const LeituraBarramento r = nucleo::decodificarLin(Bytes(dois.begin(), dois.begin() + corte), kTaxa);
        ASSERT_EQ(r.mensagens.size(), 1u);
        EXPECT_EQ(r.mensagens[0].estado, "ok");
    }
}

TEST(DecodificarLin, AvisosEPoucasAmostrasPorBit) {
    const Bytes resposta{0x04, 0x7A, nucleo::somaLin(0x61, Bytes{0x04, 0x7A}, true)};
    const QuadroLinTeste q = quadro(resposta);
    // The sampling rate follows the bit width, so the bus stays at 19200 bit/s and only the codes
    // per bit change: 3.5 are refused and 4 are enough.
    LeituraBarramento r = nucleo::decodificarLin(codigosLin({q, q, q}, 3.5), 3.5 * 19200.0);
    EXPECT_TRUE(r.mensagens.empty());
    EXPECT_EQ(r.aviso, "Poucas amostras por bit: aumente a amostragem (menu Mais) para ler as mensagens.");
    r = nucleo::decodificarLin(codigosLin({q, q, q}, 4.0), 4.0 * 19200.0);
    EXPECT_EQ(r.mensagens.size(), 3u);
    EXPECT_EQ(nucleo::decodificarLin(Bytes(63, 0), kTaxa).aviso, "Poucas amostras na tela.");
    EXPECT_EQ(nucleo::decodificarLin(Bytes(1000, 200), kTaxa).aviso, "Sem mensagens: o fio não muda de nível no trecho.");
}

TEST(DecodificarLin, TaxaPelaMedianaDosTemposDeBit) {
    // Três quadros a 10, 10,4 e 11 amostras por bit: a mediana é 10,4.
    const Bytes resposta{0x04, 0x7A, nucleo::somaLin(0x61, Bytes{0x04, 0x7A}, true)};
    Bytes codigos;
    // The widest frame sits in the middle, so taking the second value without sorting would give
    // 1e6 / 11, about 5.5% too low and outside the 1% tolerance. The median gives about 96154
    // bit/s.
    for (const double porBit : {10.0, 11.0, 10.4}) {
        const Bytes um = codigosLin({quadro(resposta)}, porBit);
        codigos.insert(codigos.end(), um.begin(), um.end());
    }
    const LeituraBarramento r = nucleo::decodificarLin(codigos, 1e6);
    ASSERT_EQ(r.mensagens.size(), 3u);
    EXPECT_NEAR(r.taxaDeBits, 1e6 / 10.4, 1e6 / 10.4 * 0.01);
}

}  // namespace
