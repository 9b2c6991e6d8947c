/*
 * Checks that a capture survives the trip to disk and back and that damaged files are refused with
 * the right message. A file is the line VOLTRA1, the header's size in decimal, the header as
 * key=value lines and then the codes of the channels that are on, one channel after another. Files
 * come from salvarCaptura or are built by hand, and go through three readers: lerCaptura brings
 * everything, lerCabecalhoCaptura leaves the codes out and lerCapturaNoHistorico sends them to a
 * Historico. The last test goes the opposite way, cutting a Captura out of a Historico with
 * extrairCaptura.
 */
#include "nucleo/captura.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "captura_pasta.h"
#include "nucleo/captura_historico.h"
#include "nucleo/chaves.h"
#include "nucleo/historico.h"
#include "nucleo/perfil_texto.h"

using namespace nucleo;

namespace {

// Captura com CH1 e CH3 ligados e todos os campos de parte preenchidos.
Captura capturaCompleta() {
    // Channels 0 and 2 are on with channel 1 off between them, so confusing the order in the file
    // with the channel index would show. Each channel that is on must carry exactly amostras
    // codes, and disparo must stay below amostras.
    Captura c;
    c.perfil.nome = "Sensor de rotação";
    c.perfil.canais[0].ligado = true;
    c.perfil.canais[0].volt_div = 9;
    c.perfil.canais[2].ligado = true;
    c.perfil.canais[2].nome = "Bico";
    c.perfil.diferenca.ligado = true;
    c.simulado = true;
    c.taxa = 1e6;
    c.instante = 1700000000.125;
    c.amostras = 5;
    c.disparo = 2;
    c.dados[0] = {0, 1, 2, 254, 255};
    c.dados[2] = {10, 20, 30, 40, 50};
    c.parte.numero = 7;
    c.parte.t0 = 12.5;
    c.parte.continua = true;
    c.parte.motivo = 6;  // bloco disparado
    c.parte.veiculo = "Gol 1.6";
    c.parte.resumo[0] = {0xF010, 0x0201};
    c.parte.resumo[2] = {0xFF00};
    return c;
}

// Arquivo feito à mão: mágica, tamanho, cabeçalho e os bytes dados.
std::string arquivo(const Chaves& chaves, const std::string& dados) {
    const std::string cabecalho = escreverChaves(chaves);
    return "VOLTRA1\n" + std::to_string(cabecalho.size()) + "\n" + cabecalho + dados;
}

// Cabeçalho válido mínimo: CH1 ligado, 4 amostras.
Chaves cabecalhoValido() {
    // With one channel on, 4 samples ask for exactly 4 bytes of data. Keys left out here, such as
    // the profile name and simulado, are optional to the readers.
    Chaves k;
    k["ch1_ligado"] = "1";
    k["taxa"] = "1000";
    k["instante"] = "100.5";
    k["disparo"] = "1";
    k["amostras"] = "4";
    return k;
}

}  // namespace

TEST(Captura, IdaEVoltaComTodasAsChaves) {
    PastaDeTeste pasta;
    const auto caminho = pasta / "c.vtl";
    const Captura original = capturaCompleta();
    std::string erro;
    ASSERT_TRUE(salvarCaptura(original, caminho, erro)) << erro;
    EXPECT_FALSE(std::filesystem::exists(pasta / "c.vtl.tmp"));

    const std::string bytes = PastaDeTeste::ler(caminho);
    ASSERT_EQ(bytes.compare(0, 8, "VOLTRA1\n"), 0);
    const std::size_t fimTamanho = bytes.find('\n', 8);
    const std::size_t tamanho = std::stoul(bytes.substr(8, fimTamanho - 8));
    const std::string cabecalho = bytes.substr(fimTamanho + 1, tamanho);
    // Códigos de CH1 e CH3 um depois do outro, nada depois deles.
    EXPECT_EQ(bytes.substr(fimTamanho + 1 + tamanho),
              std::string("\x00\x01\x02\xfe\xff\x0a\x14\x1e\x28\x32", 10));

    Chaves chaves = lerChaves(cabecalho);
    EXPECT_EQ(escreverChaves(chaves), cabecalho);  // em ordem de chave, LF no fim de cada linha
    EXPECT_EQ(chaves["taxa"], "1e+06");
    EXPECT_EQ(chaves["simulado"], "1");
    EXPECT_EQ(chaves["instante"], "1700000000.125");
    EXPECT_EQ(chaves["disparo"], "2");
    EXPECT_EQ(chaves["amostras"], "5");
    EXPECT_EQ(chaves["parte"], "7");
    EXPECT_EQ(chaves["parte_t0_s"], "12.5");
    EXPECT_EQ(chaves["parte_continua"], "1");
    EXPECT_EQ(chaves["parte_motivo"], "6");
    EXPECT_EQ(chaves["parte_veiculo"], "Gol 1.6");
    // Each 16-bit word goes out as four hex digits with the low byte first: 0xF010 becomes 10f0
    // and 0x0201 becomes 0102.
    EXPECT_EQ(chaves["parte_resumo_ch1"], "10f00102");
    EXPECT_EQ(chaves["parte_resumo_ch3"], "00ff");
    EXPECT_EQ(chaves.count("parte_resumo_ch2"), 0u);
    EXPECT_EQ(chaves["perfil"], "Sensor de rotação");
    EXPECT_EQ(chaves["ch3_nome"], "Bico");

    Captura lida;
    ASSERT_TRUE(lerCaptura(caminho, lida, erro)) << erro;
    EXPECT_EQ(lida.perfil, original.perfil);
    EXPECT_TRUE(lida.simulado);
    EXPECT_EQ(lida.taxa, original.taxa);
    EXPECT_EQ(lida.instante, original.instante);
    EXPECT_EQ(lida.disparo, 2u);
    EXPECT_EQ(lida.amostras, 5u);
    EXPECT_EQ(lida.dados, original.dados);
    EXPECT_EQ(lida.parte.numero, 7);
    EXPECT_EQ(lida.parte.t0, 12.5);
    EXPECT_TRUE(lida.parte.continua);
    EXPECT_EQ(lida.parte.motivo, 6);
    EXPECT_EQ(lida.parte.veiculo, "Gol 1.6");
    EXPECT_EQ(lida.parte.resumo, original.parte.resumo);

    Captura soCabecalho;
    ASSERT_TRUE(lerCabecalhoCaptura(caminho, soCabecalho, erro)) << erro;
    EXPECT_EQ(soCabecalho.amostras, 5u);
    for (const auto& d : soCabecalho.dados) EXPECT_TRUE(d.empty());
}

TEST(Captura, SemParteNaoGravaChavesDeParteEQuebraNoVeiculoViraEspaco) {
    PastaDeTeste pasta;
    Captura c = capturaCompleta();
    c.parte = InfoParte{};
    std::string erro;
    ASSERT_TRUE(salvarCaptura(c, pasta / "a.vtl", erro)) << erro;
    EXPECT_EQ(PastaDeTeste::ler(pasta / "a.vtl").find("\nparte"), std::string::npos);

    c = capturaCompleta();
    // Written as it is, this name would begin a second line, amostras=1, in the header and could
    // change the sample count. With the break turned into a space it stays on one line, and the
    // count read back is still 5.
    c.parte.veiculo = "Gol\namostras=1";
    ASSERT_TRUE(salvarCaptura(c, pasta / "b.vtl", erro)) << erro;
    Captura lida;
    ASSERT_TRUE(lerCaptura(pasta / "b.vtl", lida, erro)) << erro;
    EXPECT_EQ(lida.parte.veiculo, "Gol amostras=1");
    EXPECT_EQ(lida.amostras, 5u);
}

TEST(Captura, SalvarPorCimaTrocaOArquivo) {
    PastaDeTeste pasta;
    const auto caminho = pasta / "sub" / "c.vtl";
    std::string erro;
    Captura c = capturaCompleta();
    ASSERT_TRUE(salvarCaptura(c, caminho, erro)) << erro;
    c.amostras = 2;
    // The old trigger, 2, would not be valid with only 2 samples, since the readers demand disparo
    // below amostras.
    c.disparo = 0;
    c.dados[0] = {9, 8};
    c.dados[2] = {7, 6};
    ASSERT_TRUE(salvarCaptura(c, caminho, erro)) << erro;
    Captura lida;
    ASSERT_TRUE(lerCaptura(caminho, lida, erro)) << erro;
    EXPECT_EQ(lida.dados[0], (std::vector<std::uint8_t>{9, 8}));
}

TEST(Captura, DestinoQueNaoPodeSerTrocadoFicaComoEstava) {
    PastaDeTeste pasta;
    const auto destino = pasta / "ocupado.vtl";
    std::filesystem::create_directories(destino / "dentro");
    std::string erro;
    EXPECT_FALSE(salvarCaptura(capturaCompleta(), destino, erro));
    EXPECT_EQ(erro, "não foi possível concluir o arquivo (é uma pasta)");
    EXPECT_TRUE(std::filesystem::is_directory(destino / "dentro"));
}

TEST(Captura, ArquivosDanificados) {
    PastaDeTeste pasta;
    const std::string quatro = "\x01\x02\x03\x04";
    auto com = [](const char* chave, const char* valor) {
        Chaves k = cabecalhoValido();
        k[chave] = valor;
        return k;
    };
    auto sem = [](const char* chave) {
        Chaves k = cabecalhoValido();
        k.erase(chave);
        return k;
    };
    const std::string valido = arquivo(cabecalhoValido(), quatro);
    struct Caso {
        const char* nome;
        std::string bytes;
        const char* erro;
    };
    // The messages follow the stages of the reading: the magic line, then the header's size and
    // keys, then the length of the data. The accepted edges are a header of 1000000 bytes, 2^30
    // samples and a trigger one below the sample count. With ch2 also on, 2 channels of 4 samples
    // ask for 8 bytes and only 4 are there.
    const std::vector<Caso> casos = {
        {"vazio", "", "não é uma captura do Ondaris"},
        {"texto comum", "perfil=X\namostras=4\n", "não é uma captura do Ondaris"},
        {"mágica curta", "VOLTRA", "não é uma captura do Ondaris"},
        {"mágica sem LF", "VOLTRA1 12\n", "não é uma captura do Ondaris"},
        {"tamanho sem dígitos", "VOLTRA1\nabc\n", "cabeçalho inválido"},
        {"tamanho negativo", "VOLTRA1\n-5\n", "cabeçalho inválido"},
        {"tamanho acima do limite", "VOLTRA1\n1000001\n", "cabeçalho inválido"},
        {"tamanho enorme", "VOLTRA1\n99999999999999999999999999\n", "cabeçalho inválido"},
        {"cabeçalho cortado", valido.substr(0, 20), "cabeçalho inválido"},
        {"sem taxa", arquivo(sem("taxa"), quatro), "cabeçalho inválido"},
        {"sem instante", arquivo(sem("instante"), quatro), "cabeçalho inválido"},
        {"sem disparo", arquivo(sem("disparo"), quatro), "cabeçalho inválido"},
        {"sem amostras", arquivo(sem("amostras"), quatro), "cabeçalho inválido"},
        {"taxa zero", arquivo(com("taxa", "0"), quatro), "cabeçalho inválido"},
        {"taxa negativa", arquivo(com("taxa", "-1000"), quatro), "cabeçalho inválido"},
        {"taxa ilegível", arquivo(com("taxa", "x1"), quatro), "cabeçalho inválido"},
        {"taxa com +", arquivo(com("taxa", "+1000"), quatro), "cabeçalho inválido"},
        {"taxa infinita", arquivo(com("taxa", "inf"), quatro), "cabeçalho inválido"},
        {"taxa NaN", arquivo(com("taxa", "nan"), quatro), "cabeçalho inválido"},
        {"taxa fora do double", arquivo(com("taxa", "1e999"), quatro), "cabeçalho inválido"},
        {"instante infinito", arquivo(com("instante", "-inf"), quatro), "cabeçalho inválido"},
        {"instante NaN", arquivo(com("instante", "nan"), quatro), "cabeçalho inválido"},
        {"amostras zero", arquivo(com("amostras", "0"), ""), "cabeçalho inválido"},
        {"amostras acima de 2^30", arquivo(com("amostras", "1073741825"), quatro), "cabeçalho inválido"},
        {"amostras negativas", arquivo(com("amostras", "-4"), quatro), "cabeçalho inválido"},
        {"amostras estouram 64 bits", arquivo(com("amostras", "18446744073709551616"), quatro),
         "cabeçalho inválido"},
        {"disparo igual a amostras", arquivo(com("disparo", "4"), quatro), "cabeçalho inválido"},
        {"um byte a menos", arquivo(cabecalhoValido(), quatro.substr(0, 3)), "arquivo incompleto"},
        {"um byte a mais", valido + "x", "arquivo incompleto"},
        // 2^30 amostras anunciadas num arquivo de 4 bytes: recusado antes de alocar.
        {"amostras enormes sem dados", arquivo(com("amostras", "1073741824"), quatro), "arquivo incompleto"},
        {"canal a mais ligado", arquivo(com("ch2_ligado", "1"), quatro), "arquivo incompleto"},
    };
    // The three readers get the same bytes and must agree on the message. erro is emptied between
    // them, so that the text left by one reader cannot satisfy the check on the next.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const auto caminho = pasta / "d.vtl";
        PastaDeTeste::gravar(caminho, caso.bytes);
        Captura c;
        std::string erro;
        EXPECT_FALSE(lerCaptura(caminho, c, erro));
        EXPECT_EQ(erro, caso.erro);
        for (const auto& d : c.dados) EXPECT_TRUE(d.empty());
        erro.clear();
        EXPECT_FALSE(lerCabecalhoCaptura(caminho, c, erro));
        EXPECT_EQ(erro, caso.erro);
        erro.clear();
        std::unique_ptr<Historico> h;
        EXPECT_FALSE(lerCapturaNoHistorico(caminho, c, h, erro));
        EXPECT_EQ(erro, caso.erro);
        EXPECT_EQ(h, nullptr);
    }

    Captura c;
    std::string erro;
    EXPECT_FALSE(lerCaptura(pasta / "nao_existe.vtl", c, erro));
    EXPECT_EQ(erro, "não é uma captura do Ondaris");
    EXPECT_FALSE(lerCaptura(pasta.raiz, c, erro));
    EXPECT_EQ(erro, "não é uma captura do Ondaris");
}

// Direto no histórico, em pedaços, dá o mesmo que ler a captura e acrescentar os códigos.
TEST(Captura, LidaNoHistoricoIgualALidaEAcrescentada) {
    PastaDeTeste pasta;
    const auto caminho = pasta / "longa.vtl";
    Captura c = capturaCompleta();
    c.perfil.canais[3].ligado = true;
    c.amostras = (1u << 20) + 1000;  // mais de um pedaço
    c.disparo = 12345;
    for (int canal : {0, 2, 3}) {
        // The multipliers 3, 5 and 6 tell the channels apart, and i / 1000 keeps samples 2^20
        // apart from looking alike. In CH1, sample 0 is 0 while sample 1048576 is 24: the product
        // wraps to 0, the division adds 1048, and 1048 modulo 256 is 24. Without it, a piece read
        // twice could pass for the right one.
        c.dados[canal].resize(c.amostras);
        for (std::size_t i = 0; i < c.amostras; ++i)
            c.dados[canal][i] = static_cast<std::uint8_t>(i * (canal + 3) + i / 1000);
    }
    std::string erro;
    ASSERT_TRUE(salvarCaptura(c, caminho, erro)) << erro;

    Captura cabecalho;
    std::unique_ptr<Historico> h;
    ASSERT_TRUE(lerCapturaNoHistorico(caminho, cabecalho, h, erro)) << erro;
    ASSERT_NE(h, nullptr);
    for (const auto& d : cabecalho.dados) EXPECT_TRUE(d.empty());
    EXPECT_EQ(cabecalho.amostras, c.amostras);
    EXPECT_EQ(cabecalho.disparo, c.disparo);
    EXPECT_EQ(h->capacidade(), std::uint64_t{1} << bitsParaAmostras(c.amostras));
    ASSERT_EQ(h->trechos().size(), 1u);
    const TrechoHist& t = h->trechos().front();
    EXPECT_EQ(t.motivo, motivoArquivo);
    EXPECT_EQ(t.taxa, c.taxa);
    EXPECT_EQ(t.instante, c.instante);
    EXPECT_EQ(t.ajustes, cabecalho.perfil.ajustesAquisicao(false));
    EXPECT_EQ(h->fim(), c.amostras);
    for (int canal = 0; canal < 4; ++canal) {
        std::vector<std::uint8_t> v;
        h->copiarCanal(canal, 0, c.amostras, v);
        // A channel that was off has no codes in the capture but reads as zeros from the history.
        EXPECT_EQ(v, c.dados[canal].empty() ? std::vector<std::uint8_t>(c.amostras, 0) : c.dados[canal]) << canal;
    }
    EXPECT_EQ(h->minMax(1, 0, c.amostras).maximo, 0);
    // CH4's codes move in steps of 6, so within a group of one thousand samples they are all even
    // or all odd, depending on i / 1000. The range spans 300 such groups, hence both 0 and 255
    // appear.
    const MinMaxCodigo mm = h->minMax(3, 1000, 1000 + 300000);
    EXPECT_EQ(mm.minimo, 0);
    EXPECT_EQ(mm.maximo, 255);
}

TEST(Captura, BitsDoHistoricoDaCaptura) {
    EXPECT_EQ(bitsParaAmostras(1), 12u);
    // At this edge 512 positions stay spare: 3584 samples plus 512 make exactly 4096, or 12 bits,
    // and one sample more goes to 13. A single sample also gets 12 bits, not fewer.
    EXPECT_EQ(bitsParaAmostras(4096 - 512), 12u);
    EXPECT_EQ(bitsParaAmostras(4096 - 511), 13u);
    EXPECT_EQ(bitsParaAmostras(kMaxAmostrasCaptura), 31u);
}

TEST(Captura, LimitesAceitosELeituraTolerante) {
    PastaDeTeste pasta;
    const auto caminho = pasta / "l.vtl";
    const std::string quatro = "\x01\x02\x03\x04";
    std::string erro;
    Captura c;

    // Cabeçalho de exatamente 1.000.000 bytes.
    Chaves k = cabecalhoValido();
    // The empty value goes in first so that the key's own bytes are already counted in the
    // subtraction; the x characters then fill just what is missing to 1000000. A key unknown to
    // the readers does not stop the reading.
    k["zz"] = "";
    k["zz"] = std::string(1000000 - escreverChaves(k).size(), 'x');
    ASSERT_EQ(escreverChaves(k).size(), 1000000u);
    PastaDeTeste::gravar(caminho, arquivo(k, quatro));
    EXPECT_TRUE(lerCaptura(caminho, c, erro)) << erro;

    // Espaços antes do tamanho são pulados; o caractere depois dele é consumido, seja qual for.
    const std::string cabecalho = escreverChaves(cabecalhoValido());
    PastaDeTeste::gravar(caminho, "VOLTRA1\n  " + std::to_string(cabecalho.size()) + "X" + cabecalho + quatro);
    EXPECT_TRUE(lerCaptura(caminho, c, erro)) << erro;
    EXPECT_EQ(c.dados[0], (std::vector<std::uint8_t>{1, 2, 3, 4}));

    k = cabecalhoValido();
    // Numbers are read from their beginning and what follows is ignored, so 2e6abc gives 2e6 and
    // the 3 with a space gives 3, whereas x1 in the damaged cases has no number at the start.
    // simulado must be exactly 1, so 01 counts as false.
    k["taxa"] = "2e6abc";
    k["simulado"] = "01";
    k["disparo"] = "3 ";
    PastaDeTeste::gravar(caminho, arquivo(k, quatro));
    ASSERT_TRUE(lerCaptura(caminho, c, erro)) << erro;
    EXPECT_EQ(c.taxa, 2e6);
    EXPECT_FALSE(c.simulado);
    EXPECT_EQ(c.disparo, 3u);
    EXPECT_EQ(c.instante, 100.5);
}

TEST(Captura, ChavesDeParte) {
    PastaDeTeste pasta;
    const auto caminho = pasta / "p.vtl";
    auto ler = [&](const Chaves& extras) {
        Chaves k = cabecalhoValido();
        for (const auto& [chave, valor] : extras) k[chave] = valor;
        PastaDeTeste::gravar(caminho, arquivo(k, "\x01\x02\x03\x04"));
        Captura c;
        std::string erro;
        // A bad part key does not refuse the file: the reading must succeed with the extras used
        // here, and the problem shows only in c.parte.
        EXPECT_TRUE(lerCabecalhoCaptura(caminho, c, erro)) << erro;
        return c.parte;
    };

    // A part number counts only along with a usable start time; without parte_t0_s it falls back
    // to 0.
    EXPECT_EQ(ler({{"parte", "3"}}).numero, 0);
    // The negative time still ends up in t0, so it is numero, not t0, that tells whether there is
    // a part.
    InfoParte negativo = ler({{"parte", "3"}, {"parte_t0_s", "-1.5"}});
    EXPECT_EQ(negativo.numero, 0);
    EXPECT_EQ(negativo.t0, -1.5);
    EXPECT_EQ(ler({{"parte", "0"}, {"parte_t0_s", "1"}}).numero, 0);
    EXPECT_EQ(ler({{"parte", "3"}, {"parte_t0_s", "inf"}}).numero, 0);
    EXPECT_EQ(ler({{"parte", "3"}, {"parte_t0_s", "nan"}}).numero, 0);
    EXPECT_EQ(ler({{"parte", "3"}, {"parte_t0_s", "1e12"}}).numero, 0);  // 31 mil anos de gravação
    EXPECT_EQ(ler({{"parte", "3"}, {"parte_t0_s", "999999999999"}}).numero, 3);

    InfoParte minima = ler({{"parte", "3"}, {"parte_t0_s", "0"}});
    EXPECT_EQ(minima.numero, 3);
    EXPECT_FALSE(minima.continua);
    EXPECT_EQ(minima.motivo, 0);
    EXPECT_TRUE(minima.veiculo.empty());

    struct Motivo {
        const char* texto;
        int esperado;
    };
    // The reason is held between 0 and 6: 9 comes down to 6, -2 goes up to 0, and text with no
    // number gives 0.
    for (const Motivo& m : {Motivo{"9", 6}, Motivo{"-2", 0}, Motivo{"6", 6}, Motivo{"5", 5}, Motivo{"x", 0}}) {
        SCOPED_TRACE(m.texto);
        EXPECT_EQ(ler({{"parte", "1"}, {"parte_t0_s", "0"}, {"parte_motivo", m.texto}}).motivo, m.esperado);
    }
    EXPECT_FALSE(ler({{"parte", "1"}, {"parte_t0_s", "0"}, {"parte_continua", "2"}}).continua);

    InfoParte resumo = ler({{"parte", "1"},
                            {"parte_t0_s", "0"},
                            {"parte_resumo_ch1", "10f0zz"},
                            {"parte_resumo_ch2", "zz0gAbCd"},
                            {"parte_resumo_ch3", "abc"}});
    // Words take four digits, so the zz left after 10f0 is an incomplete group and drops out.
    EXPECT_EQ(resumo.resumo[0], (std::vector<std::uint16_t>{0xF010}));
    // An unreadable byte does not drop its group: zz in the low byte becomes FF and 0g in the high
    // byte becomes 00. AbCd shows that upper and lower case both work and gives 0xCDAB, low byte
    // first.
    EXPECT_EQ(resumo.resumo[1], (std::vector<std::uint16_t>{0x00FF, 0xCDAB}));
    EXPECT_TRUE(resumo.resumo[2].empty());
}

TEST(Captura, RecorteDoHistorico) {
    Historico h(12);
    AjustesAquisicao ajustes;
    ajustes.canais[0] = {1, 5, 100, 1};
    ajustes.canais[2] = {1, 9, 30, 0};
    ajustes.baseTempo = 18;
    h.novoTrecho(1000.0, 100.0, 0, ajustes);
    std::vector<std::uint8_t> a(1000), b(1000);
    for (int i = 0; i < 1000; ++i) {
        a[i] = static_cast<std::uint8_t>(i);
        b[i] = static_cast<std::uint8_t>(255 - i % 256);
    }
    h.acrescentar({a.data(), nullptr, b.data(), nullptr}, 1000);
    // The second stretch starts at position 1000 and, with 500 samples, ends at 1500; positions go
    // on counting from one stretch to the next.
    h.novoTrecho(2000.0, 200.0, 1, AjustesAquisicao{});
    h.acrescentar({a.data(), a.data(), a.data(), a.data()}, 500);

    Perfil perfil;
    perfil.nome = "P";
    perfil.canais[1].ligado = true;  // o trecho manda: CH2 estava desligado
    Captura c;
    // The end is exclusive, so 100 to 300 gives 200 samples. The trigger is counted from the start
    // of the cut, 150 - 100 = 50, and the instant moves on by 100 samples at 1000 per second, 0.1
    // s past the stretch's 100.0.
    ASSERT_TRUE(extrairCaptura(h, perfil, 100, 300, 150, c));
    EXPECT_EQ(c.perfil.nome, "P");
    EXPECT_EQ(c.amostras, 200u);
    EXPECT_EQ(c.disparo, 50u);
    EXPECT_EQ(c.taxa, 1000.0);
    EXPECT_DOUBLE_EQ(c.instante, 100.1);
    EXPECT_EQ(c.perfil.time_div, 18);
    EXPECT_TRUE(c.perfil.canais[0].ligado);
    EXPECT_EQ(c.perfil.canais[0].volt_div, 5);
    EXPECT_EQ(c.perfil.canais[0].zero, 100);
    EXPECT_EQ(c.perfil.canais[0].acoplamento, 1);
    EXPECT_FALSE(c.perfil.canais[1].ligado);
    EXPECT_EQ(c.dados[0], std::vector<std::uint8_t>(a.begin() + 100, a.begin() + 300));
    EXPECT_TRUE(c.dados[1].empty());
    EXPECT_EQ(c.dados[2], std::vector<std::uint8_t>(b.begin() + 100, b.begin() + 300));

    // Position 300 is one past the last sample of the cut and 99 is one before the first. A
    // trigger outside the range does not refuse the cut; it becomes 0.
    ASSERT_TRUE(extrairCaptura(h, perfil, 100, 300, 300, c));
    EXPECT_EQ(c.disparo, 0u);
    ASSERT_TRUE(extrairCaptura(h, perfil, 100, 300, 99, c));
    EXPECT_EQ(c.disparo, 0u);
    EXPECT_FALSE(extrairCaptura(h, perfil, 900, 1100, 950, c));  // dois trechos
    EXPECT_FALSE(extrairCaptura(h, perfil, 300, 300, 300, c));
    EXPECT_FALSE(extrairCaptura(h, perfil, 1400, 1600, 1400, c));  // passa do fim
    // Starting on the second stretch's first sample, the cut takes that stretch's rate and its
    // instant with no shift. Its settings have no channel on, so the resulting profile has none
    // either, and the cut still succeeds.
    ASSERT_TRUE(extrairCaptura(h, perfil, 1000, 1500, 1000, c));
    EXPECT_EQ(c.taxa, 2000.0);
    EXPECT_EQ(c.instante, 200.0);
    EXPECT_EQ(c.perfil.canaisLigados(), 0);
}
