// O barramento na tela sem a App: o plano da faixa decodificada, a decodificação em
// segundo plano com a cópia aos pedaços, os textos e o resumo da tabela.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analise/medidas/barramento_em_segundo_plano.h"
#include "analise/medidas/barramento_plano.h"
#include "analise/medidas/barramento_tabela.h"
#include "analise/medidas/barramento_textos.h"
#include "nucleo/tipo_analise.h"
#include "testes/analise/barramento_sinal.h"

using nucleo::DesfechoMensagem;
using nucleo::TipoCampo;
using tela::ChaveBarramento;
using tela::OrigemDoBarramento;
using tela::PlanoDoBarramento;

namespace {

constexpr double kMega = 1e6;

// Trecho de 1 MSa/s de 10 s, começando na amostra 1000, com os canais ligados pedidos.
nucleo::TrechoHist trecho(std::array<int, 4> ligados = {1, 1, 0, 0}, double taxa = kMega) {
    // With the default rate the excerpt covers samples 1000 to 10,001,000. It starts away from 0
    // so that a position counted from the excerpt cannot pass for one counted from the history.
    nucleo::TrechoHist g;
    g.primeiro = 1000;
    g.fim = 1000 + static_cast<std::uint64_t>(10 * taxa);
    g.taxa = taxa;
    for (std::size_t c = 0; c < 4; ++c) g.ajustes.canais[c].ligado = ligados[c];
    return g;
}

// A janela [primeira, fim) no trecho, análise nos canais 0 e 1.
OrigemDoBarramento origem(int tipo, const nucleo::TrechoHist& g, std::uint64_t primeira, std::uint64_t fim) {
    OrigemDoBarramento o;
    o.analise.tipo = tipo;
    o.analise.a = 0;
    o.analise.b = 1;
    // Keeps the address of g, so the excerpt must outlive the origin. Passing a temporary would
    // compile, since g is a const reference, and leave this pointer dangling once the full
    // expression ends.
    o.trecho = &g;
    o.temJanela = true;
    o.primeira = primeira;
    o.fim = fim;
    o.maisAntiga = 0;
    return o;
}

TEST(PlanoDoBarramento, CanalInversaoEChave) {
    struct Caso {
        const char* nome;
        int tipo;
        std::array<int, 4> ligados;
        std::array<bool, 4> ganhoNegativo;
        bool decodifica;
        int canal;
        bool invertido;
    };
    // Two things invert the signal: reading CAN-L in place of CAN-H, and a negative gain on the
    // channel in use. One alone sets invertido, both together cancel out. Falling back to the
    // second channel belongs to CAN; LIN with its channel off decodes nothing even though channel
    // 1 is on.
    const Caso casos[] = {
        {"CAN-H ligado", nucleo::analiseCan, {1, 1, 0, 0}, {}, true, 0, false},
        {"CAN-H desligado: o CAN-L, invertido", nucleo::analiseCan, {0, 1, 0, 0}, {}, true, 1, true},
        {"os dois desligados", nucleo::analiseCan, {0, 0, 1, 1}, {}, false, 0, false},
        {"CAN-H num canal invertido", nucleo::analiseCan, {1, 1, 0, 0}, {true, false}, true, 0, true},
        {"CAN-L num canal invertido: as duas inversões se anulam", nucleo::analiseCan, {0, 1, 0, 0},
         {false, true}, true, 1, false},
        {"LIN não troca de canal", nucleo::analiseLin, {0, 1, 0, 0}, {}, false, 0, false},
        {"linha K", nucleo::analiseLinhaK, {1, 0, 0, 0}, {}, true, 0, false},
        {"tipo que não é barramento", nucleo::analiseLinear, {1, 1, 1, 1}, {}, false, 0, false},
    };
    for (const Caso& c : casos) {
        const nucleo::TrechoHist g = trecho(c.ligados);
        OrigemDoBarramento o = origem(c.tipo, g, 500000, 510000);
        o.ganhoNegativo = c.ganhoNegativo;
        const PlanoDoBarramento p = tela::planejarBarramento(o);
        EXPECT_EQ(p.decodifica, c.decodifica) << c.nome;
        // Without decoding there is no key worth comparing, so these cases end at the flag.
        if (!p.decodifica) continue;
        EXPECT_EQ(p.chave.canal, c.canal) << c.nome;
        EXPECT_EQ(p.chave.invertido, c.invertido) << c.nome;
        EXPECT_EQ(p.chave.tipo, c.tipo) << c.nome;
        EXPECT_EQ(p.chave.primeiraDoTrecho, 1000u) << c.nome;
        EXPECT_EQ(p.taxa, kMega) << c.nome;
    }
    // Canal da análise fora de 0..3 vai para a borda.
    const nucleo::TrechoHist g = trecho({0, 0, 0, 1});
    OrigemDoBarramento o = origem(nucleo::analiseLin, g, 500000, 510000);
    // Channel 7 becomes 3, the one channel switched on in this excerpt.
    o.analise.a = 7;
    EXPECT_EQ(tela::planejarBarramento(o).chave.canal, 3);
}

TEST(PlanoDoBarramento, SemVistaOuSemJanelaNadaEDecodificado) {
    const nucleo::TrechoHist g = trecho();
    OrigemDoBarramento o = origem(nucleo::analiseCan, g, 500000, 510000);
    o.trecho = nullptr;
    EXPECT_FALSE(tela::planejarBarramento(o).decodifica);
    o = origem(nucleo::analiseCan, g, 500000, 510000);
    o.temJanela = false;
    EXPECT_FALSE(tela::planejarBarramento(o).decodifica);
}

TEST(PlanoDoBarramento, MargemDeCadaBarramentoELimitesDoTrecho) {
    const nucleo::TrechoHist g = trecho({1, 1, 0, 0});
    struct Caso {
        int tipo;
        std::uint64_t margem;  // amostras a 1 MSa/s
    };
    // The margin is a time, 1, 20, 30 or 60 ms, turned into samples by the rate. On the K line the
    // window 500000 to 510000 grows to 440000 to 570000, so messages cut by the edge of the screen
    // can still be read whole.
    for (const Caso c : {Caso{nucleo::analiseCan, 1000}, Caso{nucleo::analiseLin, 20000},
                         Caso{nucleo::analiseMut, 30000}, Caso{nucleo::analiseLinhaK, 60000}}) {
        const PlanoDoBarramento p = tela::planejarBarramento(origem(c.tipo, g, 500000, 510000));
        EXPECT_EQ(p.chave.inicio, 500000 - c.margem) << c.tipo;
        EXPECT_EQ(p.chave.fim, 510000 + c.margem) << c.tipo;
    }
    // Perto das bordas: o começo do trecho, ou a amostra mais antiga guardada, e o fim do trecho.
    PlanoDoBarramento p = tela::planejarBarramento(origem(nucleo::analiseLin, g, 1500, 11500));
    EXPECT_EQ(p.chave.inicio, g.primeiro);
    OrigemDoBarramento o = origem(nucleo::analiseLin, g, 30000, 40000);
    // The margin alone would start at 10000, but samples before 15000 are no longer kept. The
    // later of the two wins, while the end stays at 40000 + 20000.
    o.maisAntiga = 15000;
    p = tela::planejarBarramento(o);
    EXPECT_EQ(p.chave.inicio, 15000u);
    EXPECT_EQ(p.chave.fim, 60000u);
    p = tela::planejarBarramento(origem(nucleo::analiseLin, g, g.fim - 5000, g.fim));
    EXPECT_EQ(p.chave.fim, g.fim);
}

TEST(PlanoDoBarramento, JanelaLongaFicaComUmMilhaoEmVoltaDoMeio) {
    const nucleo::TrechoHist g = trecho();
    // 5 s a 1 MSa/s: o milhão em volta do meio da tela.
    const PlanoDoBarramento p = tela::planejarBarramento(origem(nucleo::analiseCan, g, 2'001'000, 7'001'000));
    EXPECT_EQ(p.chave.inicio, 4'001'000u);
    EXPECT_EQ(p.chave.fim, 5'001'000u);
    // Com o meio perto do começo do trecho, o milhão começa no começo da faixa.
    const PlanoDoBarramento q = tela::planejarBarramento(origem(nucleo::analiseLin, g, 1000, 990'000));
    EXPECT_EQ(q.chave.inicio, 1000u);
    EXPECT_EQ(q.chave.fim, 1'001'000u);
}

TEST(PlanoDoBarramento, AoVivoVaiAteAAmostraMaisNova) {
    const nucleo::TrechoHist g = trecho();
    OrigemDoBarramento o = origem(nucleo::analiseLin, g, 500000, 510000);
    // Live, the end of the range no longer follows the window but the end of the excerpt, still
    // held to a million samples from the start. With the window at the very end there is less than
    // a million left, and g.fim is the limit.
    o.aoVivo = true;
    const PlanoDoBarramento p = tela::planejarBarramento(o);
    EXPECT_EQ(p.chave.inicio, 480000u);
    EXPECT_EQ(p.chave.fim, 1'000'000u + 480000u);  // o milhão a partir do começo
    o.fim = g.fim;
    o.primeira = g.fim - 10000;
    EXPECT_EQ(tela::planejarBarramento(o).chave.fim, g.fim);
}

TEST(PlanoDoBarramento, MesmaOrigemIgnoraSoAFaixa) {
    // The key lists fim before inicio, so this range is 1500 to 2000. Swapping the last two values
    // would compile without complaint.
    ChaveBarramento a{nucleo::analiseCan, false, 1000, 0, 2000, 1500};
    ChaveBarramento b = a;
    b.inicio = 1700;
    b.fim = 9000;
    EXPECT_TRUE(tela::mesmaOrigem(a, b));
    EXPECT_FALSE(a == b);
    // The unary + turns each lambda into a plain function pointer. Without it the four would have
    // four different types and the braced list could not be deduced.
    for (auto mudar : {+[](ChaveBarramento& c) { c.tipo = nucleo::analiseLin; },
                       +[](ChaveBarramento& c) { c.invertido = true; },
                       +[](ChaveBarramento& c) { c.primeiraDoTrecho = 5; },
                       +[](ChaveBarramento& c) { c.canal = 1; }}) {
        ChaveBarramento c = a;
        mudar(c);
        EXPECT_FALSE(tela::mesmaOrigem(a, c));
    }
}

// Quadro CAN bom com o ID dado, 20 amostras por bit, depois de 15 bits parados.
std::vector<std::uint8_t> codigosCan(std::uint32_t id) {
    teste::QuadroCanTeste q;
    q.id = id;
    q.dados = {0x04, 0x7A};
    teste::Sinal s(20.0);
    // The 15 idle bits put the start of the frame at sample 300, a position that a later test
    // relies on. At 10 MSa/s, 20 samples per bit make 500 kbit/s.
    s.bitsCan(std::vector<std::uint8_t>(15, 1)).bitsCan(teste::bitsDoQuadro(q)).bitsCan(std::vector<std::uint8_t>(20, 1));
    return s.codigos;
}

TEST(DecodificarCodigos, InverteQuandoAChaveManda) {
    std::vector<std::uint8_t> invertidos = codigosCan(0x21);
    // Mirrors the codes around the middle of the 8-bit scale, as a reversed probe would. The key
    // with invertido set must undo it and find the frame; the same codes with the flag off must
    // give no message.
    for (std::uint8_t& c : invertidos) c = static_cast<std::uint8_t>(255 - c);
    ChaveBarramento chave{nucleo::analiseCan, true, 0, 1, 0, 0};
    const nucleo::LeituraBarramento r = tela::decodificarCodigos(chave, invertidos, 10e6);
    ASSERT_EQ(r.mensagens.size(), 1u);
    EXPECT_EQ(r.mensagens[0].descricao, "021");
    chave.invertido = false;
    EXPECT_TRUE(tela::decodificarCodigos(chave, invertidos, 10e6).mensagens.empty());
}

// Histórico de 2^21 amostras a 10 MSa/s no CH1: um quadro CAN a cada 4000 amostras.
struct HistoricoCan {
    // The argument is a power of two: the ring holds 2,097,152 samples, so the 1,500,000 written
    // by the constructor fit without overwriting the first ones.
    nucleo::Historico h{21};
    HistoricoCan() {
        nucleo::AjustesAquisicao a;
        a.canais[0].ligado = 1;
        h.novoTrecho(10e6, 0.0, 0, a);
        std::vector<std::uint8_t> padrao = codigosCan(0x130);
        // Pads the frame to the 4000-sample period. Frame n then starts at 4000n + 300, and a
        // range of 4000n samples that begins on a multiple of 4000 holds n whole frames.
        padrao.resize(4000, teste::kCodigoBaixo);  // parado: recessivo é o código baixo
        std::vector<std::uint8_t> v(1'500'000);
        for (std::size_t i = 0; i < v.size(); ++i) v[i] = padrao[i % padrao.size()];
        // Just the first channel is on, so the other three pointers are null.
        h.acrescentar({v.data(), nullptr, nullptr, nullptr}, v.size());
    }
    PlanoDoBarramento plano(std::uint64_t inicio, std::uint64_t fim, int tipo = nucleo::analiseCan) const {
        PlanoDoBarramento p;
        p.decodifica = true;
        p.taxa = 10e6;
        // The range goes in with fim first, following the field order of the key, although the
        // parameters come the other way round.
        p.chave = {tipo, false, 0, 0, fim, inicio};
        return p;
    }
};

// Avança quadros esperando a tarefa entre eles, até uma leitura chegar; -1 quando não chega.
int quadrosAteALeitura(tela::DecodificacaoDoBarramento& d, const PlanoDoBarramento& p, const ChaveBarramento& naTela,
                       const nucleo::Historico& h, std::optional<tela::LeituraDoTrecho>& lida) {
    // Waiting for the task after each frame makes the count depend on the copying steps and not on
    // the speed of the machine. The limit of 6 turns a reading that never comes into a failed test
    // instead of an endless loop.
    for (int q = 1; q <= 6; ++q) {
        lida = d.avancar(p, naTela, h);
        if (lida) return q;
        d.esperar();
    }
    return -1;
}

TEST(DecodificacaoDoBarramento, CopiaAosPedacosEDecodificaEmSegundoPlano) {
    const HistoricoCan c;
    tela::DecodificacaoDoBarramento d;
    std::optional<tela::LeituraDoTrecho> lida;
    // Cem mil códigos: copiados e lançados no primeiro quadro, colhidos no segundo.
    const PlanoDoBarramento pequeno = c.plano(0, 100000);
    // An empty key stands for nothing on screen yet. The 100,000 codes at one frame per 4000 give
    // the 25 messages.
    EXPECT_EQ(quadrosAteALeitura(d, pequeno, {}, c.h, lida), 2);
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->chave, pequeno.chave);
    EXPECT_EQ(lida->leitura.mensagens.size(), 25u);
    EXPECT_FALSE(d.ocupada());
    // A mesma chave na tela: nada começa.
    EXPECT_FALSE(d.avancar(pequeno, pequeno.chave, c.h));
    EXPECT_FALSE(d.ocupada());
    // Um milhão: dois quadros de cópia, e a leitura no terceiro.
    const PlanoDoBarramento grande = c.plano(200000, 1'200'000);
    EXPECT_EQ(quadrosAteALeitura(d, grande, pequeno.chave, c.h, lida), 3);
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->leitura.mensagens.size(), 250u);
    // The range starts at 200,000, yet the first message says 300: positions in a reading are
    // relative to chave.inicio, which has to be added to get back to the history.
    EXPECT_EQ(lida->leitura.mensagens.front().inicio, 300u);  // contada do começo da faixa
}

TEST(DecodificacaoDoBarramento, LeituraDeOutraOrigemNaoVale) {
    const HistoricoCan c;
    std::optional<tela::LeituraDoTrecho> lida;
    // Outra faixa da mesma origem ainda vale: ao vivo a vista anda a cada quadro.
    {
        tela::DecodificacaoDoBarramento d;
        EXPECT_FALSE(d.avancar(c.plano(0, 100000), {}, c.h));
        d.esperar();
        // This call does two things: it hands over the finished reading of 0 to 100000, whose
        // origin still matches, and starts on the range now wanted. That is why one wait and one
        // more call are enough to get the range that starts at 4000.
        lida = d.avancar(c.plano(4000, 104000), {}, c.h);
        ASSERT_TRUE(lida);
        EXPECT_EQ(lida->chave.inicio, 0u);
        d.esperar();
        lida = d.avancar(c.plano(4000, 104000), lida->chave, c.h);
        ASSERT_TRUE(lida);  // e a faixa nova já veio atrás
        EXPECT_EQ(lida->chave.inicio, 4000u);
    }
    // Outro tipo (ou canal, trecho, inversão) no plano: a leitura some e a do plano novo vem.
    {
        tela::DecodificacaoDoBarramento d;
        EXPECT_FALSE(d.avancar(c.plano(0, 100000), {}, c.h));
        d.esperar();
        const PlanoDoBarramento lin = c.plano(0, 100000, nucleo::analiseLin);
        // The finished CAN reading is dropped here because its type differs from the plan, and the
        // LIN one is started in the same call. The samples are still CAN frames, so the test looks
        // at the type in the key and not at messages.
        EXPECT_FALSE(d.avancar(lin, {}, c.h));
        d.esperar();
        lida = d.avancar(lin, {}, c.h);
        ASSERT_TRUE(lida);
        EXPECT_EQ(lida->chave.tipo, nucleo::analiseLin);
    }
    // Descartada: a tarefa em curso termina e o resultado dela não vale.
    {
        tela::DecodificacaoDoBarramento d;
        EXPECT_FALSE(d.avancar(c.plano(0, 100000), {}, c.h));
        // Discarding does not stop the task, so the wait still lets it end. What is checked is
        // that its result is gone when colher asks for it.
        d.descartar();
        d.esperar();
        EXPECT_FALSE(d.colher());
    }
}

TEST(DecodificacaoDoBarramento, ColherNoMesmoQuadroTrazALeituraLancada) {
    const HistoricoCan c;
    tela::DecodificacaoDoBarramento d;
    EXPECT_FALSE(d.avancar(c.plano(0, 100000), {}, c.h));
    d.esperar();
    const std::optional<tela::LeituraDoTrecho> lida = d.colher();
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->chave.fim, 100000u);
    // Collecting hands the reading over once; a second call finds nothing.
    EXPECT_FALSE(d.colher());
}

TEST(DecodificacaoDoBarramento, AnelQuePassouPorCimaDaFaixaDesisteDaCopia) {
    HistoricoCan c;
    tela::DecodificacaoDoBarramento d;
    // A million codes do not fit in one frame of copying, so the object stays busy with the rest
    // of the range still to be read from the history.
    EXPECT_FALSE(d.avancar(c.plano(0, 1'000'000), {}, c.h));
    EXPECT_TRUE(d.ocupada());
    // Dois milhões de amostras novas num anel de 2^21: o que faltava copiar já se foi.
    const std::vector<std::uint8_t> mais(1'200'000, teste::kCodigoBaixo);
    c.h.acrescentar({mais.data(), nullptr, nullptr, nullptr}, mais.size());
    // After 2,700,000 samples a ring of 2,097,152 can no longer hold anything before 602,848. This
    // guards the setup: the oldest sample must lie beyond 524288, or the next call could simply go
    // on copying and the test would prove nothing.
    ASSERT_GT(c.h.primeiro(), 524288u);
    // The copy is given up without a reading and without starting again for the same plan, since
    // its beginning has been overwritten too.
    EXPECT_FALSE(d.avancar(c.plano(0, 1'000'000), {}, c.h));
    EXPECT_FALSE(d.ocupada());
}

nucleo::MensagemBarramento mensagem(std::string descricao, std::vector<std::uint8_t> dados, std::string estado,
                                    bool ok) {
    nucleo::MensagemBarramento m;
    m.descricao = std::move(descricao);
    m.dados = std::move(dados);
    m.estado = std::move(estado);
    m.ok = ok;
    return m;
}

TEST(TextosDoBarramento, ResumoDaMensagemEDetalheDaDica) {
    // The last argument puts "ID " in front of the description. An empty description becomes "sem
    // ID" without that prefix, and a message without data skips the middle part instead of leaving
    // an empty one between the dots.
    EXPECT_EQ(tela::textoDaMensagem(mensagem("21", {0x04, 0x7A}, "ok", true), true), "ID 21 · 04 7A · ok");
    EXPECT_EQ(tela::textoDaMensagem(mensagem("F1→10", {0x3E}, "soma errada", false), false), "F1→10 · 3E · soma errada");
    EXPECT_EQ(tela::textoDaMensagem(mensagem("", {}, "sem ID", false), true), "sem ID · sem ID");
    // The text of the bytes keeps a space after the last one, and a message with no data gives a
    // dash so that the cell is not blank.
    EXPECT_EQ(tela::textoDosBytes(mensagem("21", {0x04, 0x7A}, "ok", true)), "04 7A ");
    EXPECT_EQ(tela::textoDosBytes(mensagem("21", {}, "sem resposta", false)), "-");

    nucleo::MensagemBarramento can = mensagem("18DAF110", {1, 2, 3}, "ok", true);
    can.estendido = true;
    EXPECT_EQ(tela::detalheDaMensagem(nucleo::analiseCan, can), "ID estendido (29 bits), 3 bytes de dados");
    can.estendido = false;
    // The message still has its 3 data bytes, but a remote request is described as such and their
    // count is left out.
    can.rtr = true;
    EXPECT_EQ(tela::detalheDaMensagem(nucleo::analiseCan, can), "ID padrão (11 bits), pedido de dados (RTR)");
    nucleo::MensagemBarramento lin = mensagem("21", {4, 0x7A}, "ok", true);
    lin.somaAprimorada = true;
    EXPECT_EQ(tela::detalheDaMensagem(nucleo::analiseLin, lin), "2 bytes de dados, soma aprimorada (LIN 2)");
    lin.somaAprimorada = false;
    EXPECT_EQ(tela::detalheDaMensagem(nucleo::analiseLin, lin), "2 bytes de dados, soma clássica (LIN 1)");
    // The kind of checksum is named for a good message alone; with ok false the text stops at the
    // number of bytes.
    lin.ok = false;
    EXPECT_EQ(tela::detalheDaMensagem(nucleo::analiseLin, lin), "2 bytes de dados");
    EXPECT_EQ(tela::detalheDaMensagem(nucleo::analiseMut, lin), "Pedido e resposta, um byte cada");
    EXPECT_EQ(tela::detalheDaMensagem(nucleo::analiseLinhaK, lin), "2 bytes depois do cabeçalho");
}

TEST(TextosDoBarramento, RotuloCurtoECorDeCadaTipo) {
    struct Caso {
        TipoCampo tipo;
        const char* texto;
        bool erro;
        const char* curto;
        std::uint32_t cor;
    };
    // The error flag wins over the type for the colour: all errors here share 0xB8473A. For the
    // label it depends on the type: CRC and ACK shrink to "!", while a data byte keeps its value,
    // so 55 is still readable. Prefixes such as "ID ", "pedido " and "RTR " are cut, and a type
    // value with no rule of its own keeps its text and takes the colour of data.
    const Caso casos[] = {
        {TipoCampo::Abertura, "break", false, "B", 0x4A535C},
        {TipoCampo::Eof, "EOF", false, "E", 0x4A535C},
        {TipoCampo::Sincronia, "sync", false, "S", 0x3D5A73},
        {TipoCampo::Sof, "SOF", false, "S", 0x3D5A73},
        {TipoCampo::Identificador, "ID 18DAF110", false, "18DAF110", 0x6A55A8},
        {TipoCampo::Identificador, "pedido 21", false, "21", 0x6A55A8},
        {TipoCampo::Controle, "RTR DLC 2", false, "DLC 2", 0x7A6A3A},
        {TipoCampo::Controle, "FD", false, "FD", 0x7A6A3A},
        {TipoCampo::Dado, "7A", false, "7A", 0x2A7A6C},
        {TipoCampo::Soma, "soma ok", false, "ok", 0x3F7F45},
        {TipoCampo::Crc, "CRC errado", true, "!", 0xB8473A},
        {TipoCampo::Ack, "sem ACK", true, "!", 0xB8473A},
        {TipoCampo::Ack, "ACK", false, "ok", 0x3F7F45},
        {TipoCampo::Falha, "erro", true, "erro", 0xB8473A},
        {TipoCampo::Dado, "55", true, "55", 0xB8473A},
        {static_cast<TipoCampo>(11), "?", false, "?", 0x2A7A6C},
    };
    for (const Caso& c : casos) {
        nucleo::CampoBarramento campo;
        campo.tipo = c.tipo;
        campo.texto = c.texto;
        campo.erro = c.erro;
        EXPECT_EQ(tela::rotuloCurto(campo), c.curto) << c.texto;
        EXPECT_EQ(tela::corDoCampo(campo), c.cor) << c.texto;
    }
}

TEST(TextosDoBarramento, ColunasEAjudaDeCadaBarramento) {
    struct Caso {
        int tipo;
        const char* segunda;
        float peso;
        const char* terceira;
        float pesoDoEstado;
        const char* fimDaAjuda;
    };
    const Caso casos[] = {
        {nucleo::analiseCan, "ID", 0.95f, "Dados", 0.7f, "SOF, ID, DLC (quantos bytes), dados, CRC, ACK e EOF."},
        {nucleo::analiseLin, "ID", 0.45f, "Dados", 1.0f, "break, sync, ID, dados e soma."},
        {nucleo::analiseLinhaK, "De→para", 0.8f, "Dados", 1.0f, "F1 é o scanner; 10 ou 33, a central."},
        {nucleo::analiseMut, "Pedido", 0.45f, "Resposta", 1.0f, "O significado de cada pedido depende da central."},
    };
    for (const Caso& c : casos) {
        const auto colunas = tela::colunasDoBarramento(c.tipo);
        EXPECT_STREQ(colunas[0].rotulo, "Tempo");
        EXPECT_FLOAT_EQ(colunas[0].peso, 0.9f);
        EXPECT_STREQ(colunas[1].rotulo, c.segunda);
        EXPECT_FLOAT_EQ(colunas[1].peso, c.peso);
        EXPECT_STREQ(colunas[2].rotulo, c.terceira);
        EXPECT_FLOAT_EQ(colunas[2].peso, 1.6f);
        EXPECT_STREQ(colunas[3].rotulo, "Estado");
        EXPECT_FLOAT_EQ(colunas[3].peso, c.pesoDoEstado);
        const std::string ajuda = tela::ajudaDoBarramento(c.tipo);
        // Calling rfind with position 0 tries the match at the start alone, so a result of 0 means
        // that the text begins with this sentence. The ending is what changes from bus to bus.
        EXPECT_EQ(ajuda.rfind("Clique numa linha para levar a mensagem ao meio da tela. A faixa embaixo da onda "
                              "mostra cada parte: ",
                              0),
                  0u);
        EXPECT_TRUE(ajuda.ends_with(c.fimDaAjuda)) << ajuda;
    }
}

TEST(TabelaDoBarramento, MensagensQueTocamAJanelaEContagens) {
    // A 1 kSa/s, leitura começando na amostra 100 e vista na 1000: a posição p fica em (p - 900) ms.
    nucleo::LeituraBarramento r;
    const auto por = [&](std::uint64_t inicio, std::uint64_t fim, DesfechoMensagem d) {
        nucleo::MensagemBarramento m;
        m.inicio = inicio;
        m.fim = fim;
        m.desfecho = d;
        m.ok = d == DesfechoMensagem::Ok;
        r.mensagens.push_back(m);
    };
    por(800, 890, DesfechoMensagem::Erro);         // acaba antes da janela
    por(880, 905, DesfechoMensagem::SemResposta);  // começa antes e entra
    por(920, 940, DesfechoMensagem::Erro);
    por(950, 960, DesfechoMensagem::NaoLida);
    por(990, 1010, DesfechoMensagem::Ok);          // sai depois da janela
    por(1011, 1020, DesfechoMensagem::Erro);       // começa depois
    // The window from 0 to 0.1 s corresponds to positions 900 to 1000. Message 1 spans -20 to 5 ms
    // and enters by its end, message 4 spans 90 to 110 ms and enters by its start, and message 5
    // starts at 111 ms and stays out.
    const tela::LeituraNaTela l{&r, nucleo::analiseCan, 100, 1000.0};
    EXPECT_DOUBLE_EQ(tela::tempoNoEixo(l, 0, 1000), -0.9);
    const tela::ResumoDasMensagens resumo = tela::resumirMensagens(l, 1000, 0.0, 0.1);
    EXPECT_EQ(resumo.naTela, (std::vector<std::size_t>{1, 2, 3, 4}));
    // The counts cover the messages in the window: of the three errors just the one at 920 is
    // counted, and the NaoLida message goes into neither count.
    EXPECT_EQ(resumo.semResposta, 1);
    EXPECT_EQ(resumo.comErro, 1);
    EXPECT_TRUE(tela::resumirMensagens(l, 1000, 0.2, 0.3).naTela.empty());
}

TEST(TabelaDoBarramento, TextosDaTabela) {
    nucleo::LeituraBarramento r;
    // Three answers in order of priority: a warning from the decoder replaces the rest, then
    // messages that exist but lie outside the window suggest more time on screen, and an empty
    // reading gets the plain sentence.
    EXPECT_EQ(tela::textoSemMensagens(r), "Nenhuma mensagem na tela.");
    r.mensagens.emplace_back();
    EXPECT_EQ(tela::textoSemMensagens(r), "Nenhuma mensagem inteira na tela: aumente o tempo da tela.");
    r.aviso = "Poucas amostras na tela.";
    EXPECT_EQ(tela::textoSemMensagens(r), "Poucas amostras na tela.");
    EXPECT_EQ(tela::textoDaContagem(1, 500000), "1 mensagem na tela, a 500 kbit/s.");
    // Rates are given in bit/s and shown in kbit/s with a decimal comma, so 19200 becomes 19,2 and
    // 500000 loses its decimals.
    EXPECT_EQ(tela::textoDaContagem(3, 19200), "3 mensagens na tela, a 19,2 kbit/s.");
    EXPECT_EQ(tela::textoDosErros(0), "Nenhuma com erro.");
    EXPECT_EQ(tela::textoDosErros(1), "1 com erro.");
    EXPECT_EQ(tela::textoSemResposta(2), "2 sem resposta: o módulo ou a central chamada não respondeu.");
    EXPECT_EQ(tela::textoDoTempo(-0.00125), "-1,25 ms");
}

TEST(TabelaDoBarramento, CliqueCentraAMensagem) {
    // 2 ms com a janela de 1 ms: a janela vira 3 ms, a mensagem no meio.
    tela::JanelaDaMensagem j = tela::centrarMensagem(0.002, 0.001);
    EXPECT_DOUBLE_EQ(j.inicio, -0.0005);
    EXPECT_DOUBLE_EQ(j.fim, 0.0025);
    // Janela de pelo menos 1,2 vez a mensagem: fica, centrada.
    j = tela::centrarMensagem(0.002, 0.0024);
    EXPECT_DOUBLE_EQ(j.fim - j.inicio, 0.0024);
    EXPECT_NEAR(j.inicio, -0.0002, 1e-15);
}

}  // namespace
