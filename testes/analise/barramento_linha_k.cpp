/*
 * Feeds synthetic K-line waveforms to nucleo::decodificarLinhaK and checks the messages, fields,
 * bit rate and warnings that come back. The samples come either from the demo signal, read at a
 * chosen rate and time, or from groups of bytes and pauses that sinalK draws at 10400 baud. Tests
 * on drawn groups mostly go through decodificar, while those that need odd levels between the
 * bytes join or build the samples themselves. Expected results are compared as short "description
 * state" strings from estados, plus the field texts of chosen messages. The last flag of the
 * decoder selects MUT II pairing instead of KWP framing.
 */
#include "analise/medidas/barramento_linha_k.h"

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
using teste::textosDosCampos;

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr double kPorBit = 10.0;
constexpr double kTaxa = 104000.0;  // 10400 baud com 10 amostras por bit
constexpr double kBaud = 10400.0;
// Sinal takes durations in bits, so pauses given in ms go through this factor of 10.4. A pause of
// 50 ms becomes 520 bits, which is 5200 samples at 10 samples per bit.
constexpr double kBitsPorMs = kBaud / 1000.0;

// Samples the demo line from t0 seconds onwards, so position 0 of the result is t0 and not the
// start of the demo. The tests pair variante false with KWP decoding and true with MUT II, and the
// two flags have to agree.
Bytes amostrarDemo(double t0, double segundos, double taxa, bool variante) {
    const auto alto = [=](double t) { return aquisicao::nivelLinhaK(t, variante) == 1; };
    return teste::amostrarNivel(alto, t0, segundos, taxa);
}

// Um grupo de bytes com a pausa (em ms) antes dele e entre os seus bytes.
struct GrupoK {
    // This pause is added to whatever high level came before it, so between two groups it is the
    // gap that the decoder sees. The first group's pause is the distance from the start of the
    // samples, which decides whether that group is read.
    double pausaAntes = 50.0;
    Bytes bytes;
    double entreBytes = 1.0;
};

// The pause between bytes is skipped before the first byte of a group, otherwise it would lengthen
// pausaAntes. The final high stretch matters as much as the bytes: with the default 60 ms the last
// group counts as finished, while a short one makes the decoder leave it out.
teste::Sinal sinalK(const std::vector<GrupoK>& grupos, double depois = 60.0) {
    teste::Sinal s(kPorBit);
    for (const GrupoK& g : grupos) {
        s.alto(g.pausaAntes * kBitsPorMs);
        for (std::size_t i = 0; i < g.bytes.size(); ++i) {
            if (i > 0) s.alto(g.entreBytes * kBitsPorMs);
            s.byteUart(g.bytes[i]);
        }
    }
    s.alto(depois * kBitsPorMs);
    return s;
}

LeituraBarramento decodificar(const std::vector<GrupoK>& grupos, bool mutII, double depois = 60.0) {
    return nucleo::decodificarLinhaK(sinalK(grupos, depois).codigos, kTaxa, mutII);
}

// An empty description still leaves the space in front of the state, which is why some expected
// strings start with a blank, such as " incompleta" or " ok".
std::vector<std::string> estados(const LeituraBarramento& r) {
    std::vector<std::string> e;
    for (const auto& m : r.mensagens) e.push_back(m.descricao + " " + m.estado);
    return e;
}

// Adds in unsigned and keeps the low 8 bits, as the frame checksum does: C1+33+F1+81 is 0x266,
// which gives 0x66.
unsigned somaDosBytes(const Bytes& b) {
    unsigned s = 0;
    for (const std::uint8_t x : b) s += x;
    return s & 0xFFu;
}

TEST(DecodificarLinhaK, DemoKwpEmVariasTaxas) {
    // O init rápido da demonstração cai em t = 2 s, e uma troca começa a cada 0,1 s a partir
    // de 2,3 s. A resposta da troca de 2,9 s fica colada ao fim do trecho e não é lida.
    std::vector<std::string> esperados{"init init rápido"};
    // Seven full exchanges: one right after the init, at 2.05 s, and the six from 2.3 s to 2.8 s.
    // The request of 2.9 s is added after the loop without its answer, which gives 16 messages
    // with the init.
    for (int i = 0; i < 7; ++i) {
        esperados.push_back("F1→33 ok");
        esperados.push_back("10→F1 ok");
    }
    esperados.push_back("F1→33 ok");
    // The same signal must give the same messages from about 96 samples per bit at 1 MS/s down to
    // about 4.8 at 50 kS/s.
    for (const double taxa : {1e6, 100e3, 50e3}) {
        SCOPED_TRACE(taxa);
        const LeituraBarramento r = nucleo::decodificarLinhaK(amostrarDemo(1.99, 1.0, taxa, false), taxa, false);
        EXPECT_NEAR(r.taxaDeBits, 10400.0, 0.01 * 10400.0);
        EXPECT_EQ(r.comErro, 0);
        EXPECT_EQ(estados(r), esperados);
        ASSERT_EQ(r.mensagens.size(), esperados.size());
        // The id of a KWP message is the target address: 33 for the request F1→33 and F1 for the
        // answer 10→F1. The data leaves out header and checksum, which still appear among the
        // fields.
        EXPECT_EQ(r.mensagens[1].id, 0x33u);
        EXPECT_EQ(r.mensagens[2].id, 0xF1u);
        EXPECT_EQ(r.mensagens[2].dados, (Bytes{0xC1, 0xE9, 0x8F}));
        EXPECT_EQ(r.mensagens[6].dados, (Bytes{0x41, 0x05, 0x7B}));
        EXPECT_EQ(textosDosCampos(r, 1), (std::vector<std::string>{"C1", "33", "F1", "81", "soma ok"}));
        EXPECT_EQ(textosDosCampos(r, 2), (std::vector<std::string>{"83", "F1", "10", "C1", "E9", "8F", "soma ok"}));
        EXPECT_EQ(textosDosCampos(r, 6), (std::vector<std::string>{"83", "F1", "10", "41", "05", "7B", "soma ok"}));
        // The excerpt starts at 1.99 s and the first request at 2.05 s, so it lies 0.06 s in:
        // sample 6000 at 100 kS/s, give or take 2.
        EXPECT_NEAR(static_cast<double>(r.mensagens[1].inicio), 0.06 * taxa, 2.0);
    }
    // As somas conferidas são as dos quadros da demonstração.
    EXPECT_EQ(somaDosBytes({0xC1, 0x33, 0xF1, 0x81}), 0x66u);
    EXPECT_EQ(somaDosBytes({0x83, 0xF1, 0x10, 0xC1, 0xE9, 0x8F}), 0xBDu);
    EXPECT_EQ(somaDosBytes({0x83, 0xF1, 0x10, 0x41, 0x05, 0x7B}), 0x45u);
}

TEST(DecodificarLinhaK, DemoMutIIComInitDe5BaudERespostaAoInit) {
    constexpr double taxa = 100e3;
    const LeituraBarramento r = nucleo::decodificarLinhaK(amostrarDemo(2.95, 2.505, taxa, true), taxa, true);
    EXPECT_NEAR(r.taxaDeBits, 15625.0, 0.01 * 15625.0);
    // Ten messages are the 5 baud init, the reply to it and eight exchanges, so exchange i sits at
    // index i + 2.
    ASSERT_EQ(r.mensagens.size(), 10u);
    EXPECT_EQ(r.mensagens[0].estado, "init 5 baud, endereço 00");
    EXPECT_EQ(r.mensagens[0].dados, Bytes{0x00});
    EXPECT_EQ(textosDosCampos(r, 0), std::vector<std::string>{"init 5 baud: 00"});
    EXPECT_EQ(r.mensagens[1].descricao, "sync");
    EXPECT_EQ(r.mensagens[1].estado, "resposta ao init");
    EXPECT_EQ(r.mensagens[1].dados, (Bytes{0xEF, 0x85}));
    EXPECT_EQ(textosDosCampos(r, 1), (std::vector<std::string>{"55", "EF", "85"}));
    const std::uint8_t pedidos[] = {0x21, 0x14, 0x07, 0x06};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const MensagemBarramento& m = r.mensagens[static_cast<std::size_t>(i + 2)];
        const std::uint8_t q = pedidos[i % 4];
        std::uint8_t resposta = 0x1A;
        // With the requests repeating every 4, 0x21 comes at i = 0 and 4 and is answered by 1A and
        // 1B. 0x06 comes at i = 3 and 7, both odd, so its answer is 15 both times.
        if (q == 0x21) resposta = static_cast<std::uint8_t>(0x1A + i % 3);
        if (q == 0x07) resposta = 0x3C;
        if (q == 0x06) resposta = static_cast<std::uint8_t>(0x14 + i % 2);
        EXPECT_EQ(m.id, q);
        EXPECT_EQ(m.estado, "ok");
        EXPECT_EQ(m.dados, Bytes{resposta});
        EXPECT_EQ(textosDosCampos(r, static_cast<std::size_t>(i + 2)),
                  (std::vector<std::string>{"pedido " + nucleo::hex2(q), nucleo::hex2(resposta)}));
    }
    EXPECT_EQ(r.comErro, 0);
}

TEST(DecodificarLinhaK, FormasDoQuadroKwp) {
    const Bytes f83{0x83, 0xF1, 0x10, 0x41, 0x05, 0x7B, 0x45};
    struct Caso {
        const char* nome;
        std::vector<GrupoK> grupos;
        std::vector<std::string> mensagens;
        std::vector<std::string> camposDaPrimeira;
    };
    // The first byte sets the frame length: 0x83 carries 3 data bytes, so 3 header bytes, 3 data
    // bytes and the checksum make 7. With 0x80 the length is in the fourth byte, and 0x02 has no
    // addresses. A checksum field can read "soma ok" in a message marked "incompleta": 83+F1 is
    // 0x174, which matches the 74 that follows, but 3 bytes are not the 7 announced.
    const Caso casos[] = {
        // 0x83: endereços e 3 bytes de dados; de um grupo de 9 bytes os 2 que sobram são
        // outra mensagem, mais curta do que o 0x01 anuncia e com a soma por acaso certa.
        {"grupo cortado",
         {{50, {0x83, 0xF1, 0x10, 0x41, 0x05, 0x7B, 0x45, 0x01, 0x01}}},
         {"10→F1 ok", " incompleta"},
         {"83", "F1", "10", "41", "05", "7B", "soma ok"}},
        {"forma ISO 9141",
         {{50, {0x48, 0x6B, 0x10, 0x41, 0x0C, 0x10}}},
         {"10→6B ok"},
         {"48", "6B", "10", "41", "0C", "soma ok"}},
        {"tamanho no byte seguinte",
         {{50, {0x80, 0x10, 0xF1, 0x02, 0x21, 0x01, 0xA5, 0x11}}},
         {"F1→10 ok", "- byte avulso"},
         {"80", "10", "F1", "02", "21", "01", "soma ok"}},
        {"sem endereços", {{50, {0x02, 0x21, 0x01, 0x24}}}, {" ok"}, {"02", "21", "01", "soma ok"}},
        {"soma errada",
         {{50, {0xC1, 0x33, 0xF1, 0x81, 0x00}}},
         {"F1→33 soma errada"},
         {"C1", "33", "F1", "81", "soma 00 errada"}},
        {"cabeçalho pela metade", {{50, {0x83, 0xF1, 0x74}}}, {" incompleta"}, {"83", "F1", "soma ok"}},
        {"byte avulso", {{50, {0x7E}}, {50, {0xC1, 0x33, 0xF1, 0x81, 0x66}}}, {"- byte avulso", "F1→33 ok"}, {"7E"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const LeituraBarramento r = decodificar(c.grupos, false);
        EXPECT_EQ(estados(r), c.mensagens);
        ASSERT_FALSE(r.mensagens.empty());
        EXPECT_EQ(textosDosCampos(r, 0), c.camposDaPrimeira);
    }
    EXPECT_EQ(decodificar({{50, f83}}, false).mensagens[0].dados, (Bytes{0x41, 0x05, 0x7B}));
}

TEST(DecodificarLinhaK, BytesDoComecoEFimDoTrecho) {
    const Bytes pedido{0xC1, 0x33, 0xF1, 0x81, 0x66};
    // Bytes a menos de 22 ms do começo continuam uma mensagem de antes do trecho.
    LeituraBarramento r = decodificar({{5, {0x12, 0x34}}, {50, pedido}}, false);
    EXPECT_EQ(estados(r), std::vector<std::string>{"F1→33 ok"});
    r = decodificar({{30, {0x12}}, {50, pedido}}, false);
    EXPECT_EQ(estados(r), (std::vector<std::string>{"- byte avulso", "F1→33 ok"}));
    // O último grupo a até 22 ms do fim pode continuar depois do trecho: não é lido.
    r = decodificar({{50, pedido}, {50, pedido}}, false, 20.0);
    EXPECT_EQ(estados(r), std::vector<std::string>{"F1→33 ok"});
    // The values 20 and 23 lie on both sides of the 22 ms limit, so the same two groups give one
    // message and then two.
    r = decodificar({{50, pedido}, {50, pedido}}, false, 23.0);
    EXPECT_EQ(estados(r), (std::vector<std::string>{"F1→33 ok", "F1→33 ok"}));
}

TEST(DecodificarLinhaK, InitsRapidoE5Baud) {
    const Bytes pedido{0xC1, 0x33, 0xF1, 0x81, 0x66};
    // Init rápido: 25 ms baixo e 25 ms alto são uma entrada só.
    teste::Sinal s = sinalK({{50, pedido}}, 30);
    // The low and high stretches are drawn on the first signal and the second request is appended
    // as samples. That request has a pause of 0, so its first start bit comes right after the 25
    // ms high.
    s.baixo(25 * kBitsPorMs).alto(25 * kBitsPorMs);
    const teste::Sinal depois = sinalK({{0, pedido}});
    s.codigos.insert(s.codigos.end(), depois.codigos.begin(), depois.codigos.end());
    LeituraBarramento r = nucleo::decodificarLinhaK(s.codigos, kTaxa, false);
    EXPECT_EQ(estados(r), (std::vector<std::string>{"F1→33 ok", "init init rápido", "F1→33 ok"}));
    // The first request takes fields 0 to 4 (C1, 33, F1, 81 and the checksum), so the init is
    // field 5.
    EXPECT_EQ(r.campos[5].tipo, nucleo::TipoCampo::Abertura);
    EXPECT_EQ(r.campos[5].texto, "init rápido");
    EXPECT_EQ(r.campos[5].fim - r.campos[5].inicio, static_cast<std::uint64_t>(50 * kBitsPorMs * kPorBit));

    // Um init de 5 baud cujos 2 s passam do fim do trecho encerra a leitura dos bytes.
    teste::Sinal t = sinalK({{50, pedido}}, 30);
    // Half a second low is far longer than a byte at 10400 baud. What follows lasts well under the
    // remaining 1.5 s, so the second request falls inside the init and must not come out as a
    // message.
    t.baixo(0.5 * kBaud).alto(30 * kBitsPorMs);
    const teste::Sinal resto = sinalK({{0, pedido}}, 100);
    t.codigos.insert(t.codigos.end(), resto.codigos.begin(), resto.codigos.end());
    r = nucleo::decodificarLinhaK(t.codigos, kTaxa, false);
    EXPECT_EQ(estados(r), std::vector<std::string>{"F1→33 ok"});
}

TEST(DecodificarLinhaK, TrocasDaMutII) {
    // Pausas regulares (1 ms dentro da troca, 20 ms entre trocas): a regra dos quartis separa.
    std::vector<GrupoK> comEco;
    // Request, echo and answer: a second byte equal to the request is shown as "eco" and stays out
    // of the data. The 13 bytes of this signal have 12 pauses between them, 4 long and 8 short.
    for (int i = 0; i < 3; ++i) comEco.push_back({20, {0x21, 0x21, 0x1A}});
    comEco.push_back({20, {0x14}});
    comEco.push_back({20, {0x07, 0x3C, 0x3D}});
    LeituraBarramento r = decodificar(comEco, true);
    EXPECT_EQ(estados(r),
              (std::vector<std::string>{"21 ok", "21 ok", "21 ok", "14 sem resposta", "07 ok (mais de 1 byte)"}));
    EXPECT_EQ(textosDosCampos(r, 0), (std::vector<std::string>{"pedido 21", "eco", "1A"}));
    EXPECT_EQ(r.mensagens[0].dados, Bytes{0x1A});
    EXPECT_EQ(r.mensagens[3].desfecho, DesfechoMensagem::SemResposta);
    EXPECT_EQ(r.mensagens[4].dados, (Bytes{0x3C, 0x3D}));
    // A request without an answer, or with two answer bytes, is told apart by its state and does
    // not add to the error count.
    EXPECT_EQ(r.comErro, 0);

    // Menos de 4 pausas: cada pedido fica com o byte seguinte.
    r = decodificar({{20, {0x21, 0x1A, 0x14, 0x1B}, 2.0}}, true);
    // Four bytes have just 3 pauses, too few to tell a long one from a short one, so they are
    // taken two by two: 21 with 1A, 14 with 1B.
    EXPECT_EQ(estados(r), (std::vector<std::string>{"21 ok", "14 ok"}));
    EXPECT_EQ(r.mensagens[1].dados, Bytes{0x1B});
}

TEST(DecodificarLinhaK, Avisos) {
    // Pulsos altos de 1 bit entre baixos de 12: a taxa aparece, mas nenhum baixo é um byte.
    teste::Sinal semByte(kPorBit);
    // A byte needs a high stop bit 9 bits after its start bit begins, and here the line is still
    // low at that point.
    for (int i = 0; i < 30; ++i) semByte.alto(1).baixo(12);
    // A 4 kS/s nenhuma taxa da tabela tem 2,2 amostras por bit.
    teste::Sinal rapido(2.0);
    for (int i = 0; i < 40; ++i) rapido.alto(3).byteUart(static_cast<std::uint8_t>(0x35 + i));
    struct Caso {
        const char* nome;
        Bytes codigos;
        double taxa;
        const char* aviso;
    };
    const Caso casos[] = {
        {"63 códigos", Bytes(63, 10), kTaxa, "Poucas amostras na tela."},
        {"linha parada", Bytes(5000, 200), kTaxa,
         "Sem mensagens: o fio não muda de nível no trecho. A central só fala quando o scanner pergunta."},
        {"nenhum byte inteiro", semByte.codigos, kTaxa, "Nenhum byte inteiro no trecho: aumente o tempo da tela."},
        {"poucas amostras por bit", rapido.codigos, 4e3, "Poucas amostras por bit: aumente a amostragem (menu Mais)."},
        {"sem taxa", teste::corridasSemTaxa(), 1e6,
         "Nenhum byte reconhecido: confira se a ponta está no fio K e se o scanner está conversando."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const LeituraBarramento r = nucleo::decodificarLinhaK(c.codigos, c.taxa, false);
        EXPECT_EQ(r.aviso, c.aviso);
        EXPECT_TRUE(r.mensagens.empty());
    }
}

}  // namespace
