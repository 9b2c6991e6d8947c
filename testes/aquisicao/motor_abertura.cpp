/*
 * Replays an opening script, given as text lines, against a fake USB transport and checks the
 * transfers, pauses, calibration tables and error texts that come out. Most tests change one
 * thing, either a script line or the falhar hook, and look at motivo and at how many transfers
 * were recorded. A refused transfer lets the script run to its end, while a line that cannot be
 * accepted stops it on the spot. The last tests read the script itself from disk.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "aquisicao/motor_aparelho.h"
#include "aquisicao/motor_roteiro.h"
#include "plataforma/arquivos.h"
#include "testes/aquisicao/motor_falso.h"

using teste::Transferencia;

namespace {

// Como o aparelho real: recusa as duas linhas marcadas "STALL".
int recusarStall(std::size_t, const Transferencia& t) { return t.pedido == 0xEA || t.pedido == 0xED ? 32 : 0; }

struct Abertura {
    // Has to stay above aparelho, which is initialised from it: members are built in declaration
    // order.
    teste::TransporteFalso usb;
    motor::Aparelho aparelho{usb};
    std::string motivo;

    Abertura() {
        teste::responderCalibracao(usb);
        // There is a single hook, so a test that installs its own must repeat these two refusals
        // to keep the other lines behaving as usual.
        usb.falhar = recusarStall;
    }
    bool abrir(const motor::Roteiro& r) { return aparelho.abrir(r, motivo); }
};

// Takes the script by value and returns the changed copy. The new line ends up at index posicao,
// which may not exceed the number of lines.
motor::Roteiro comLinha(motor::Roteiro r, std::size_t posicao, const std::string& linha) {
    r.insert(r.begin() + std::ptrdiff_t(posicao), linha);
    return r;
}

}  // namespace

TEST(MotorAbertura, RepeteORoteiroEGuardaAsTabelas) {
    Abertura a;
    ASSERT_TRUE(a.abrir(teste::roteiroDeTeste())) << a.motivo;
    EXPECT_TRUE(a.aparelho.aberto());
    EXPECT_EQ(a.aparelho.tabelaZero(), teste::zeroDeTeste());
    EXPECT_EQ(a.aparelho.tabelaGanho(), teste::ganhoDeTeste());
    EXPECT_EQ(a.aparelho.transferencias(), 11u);
    EXPECT_EQ(a.aparelho.falhas(), 0u);  // as duas recusas esperadas não contam

    // Atrasos abaixo de 1 ms não esperam; 44,7 vira 45 e 282,9 para em 200.
    EXPECT_EQ(a.usb.esperas, (std::vector<unsigned>{45, 1, 200}));

    // Transfers are recorded in script order, counting from zero, which is why the tests below can
    // remove or mark a calibration read by the same index.
    const auto& r = a.usb.registro;
    ASSERT_EQ(r.size(), 11u);
    EXPECT_EQ(r[0].pedido, 0xEA);
    EXPECT_EQ(r[0].dados, motor::bytesDeHex("288c480094ffa60668ff"));
    EXPECT_EQ(r[4].tipoPedido, 0xC0);
    EXPECT_EQ(r[4].pedido, 0xA2);
    EXPECT_EQ(r[4].valor, 0x1600);
    EXPECT_EQ(r[4].comprimento, 1024u);
    EXPECT_EQ(r[3].tipo, Transferencia::envio);
    EXPECT_EQ(r[3].dados, motor::bytesDeHex("0800000402310400"));
    EXPECT_EQ(r[9].tipo, Transferencia::recepcao);
    EXPECT_EQ(r[9].comprimento, 512u);  // sempre 512, qualquer que seja o número da linha
    for (const auto& t : r) EXPECT_EQ(t.indice, 0);
}

TEST(MotorAbertura, FalhaInesperadaSoDepoisDoRoteiroInteiro) {
    Abertura a;
    a.usb.falhar = [](std::size_t n, const Transferencia& t) {
        // The third transfer, n == 2, is refused without a STALL mark and is the one failure
        // counted; the other two are expected.
        return n == 2 || t.pedido == 0xEA || t.pedido == 0xED ? 32 : 0;
    };
    EXPECT_FALSE(a.abrir(teste::roteiroDeTeste()));
    EXPECT_EQ(a.motivo, "abertura: 1 falhas inesperadas");
    EXPECT_EQ(a.usb.registro.size(), 11u);
    EXPECT_FALSE(a.aparelho.aberto());
}

TEST(MotorAbertura, PedidoForaDaListaNaoSaiEContaComoFalha) {
    Abertura a;
    // The STALL mark excuses a refusal by the device, not a request that is never sent. The count
    // of 11 below is that of the plain script, so the inserted line produced no transfer.
    const auto roteiro = comLinha(teste::roteiroDeTeste(), 1, "0.1 CTRL_OUT 0x40 0xb2 0x0000 0x0000 00 STALL");
    EXPECT_FALSE(a.abrir(roteiro));
    EXPECT_EQ(a.motivo, "abertura: 1 falhas inesperadas");
    EXPECT_EQ(a.usb.registro.size(), 11u);
}

TEST(MotorAbertura, LinhasRecusadas) {
    // Each line is paired with the text it must produce. An unknown type name is cut to 15
    // characters in the message. The length 70000 is refused because a control transfer holds its
    // length in 16 bits, at most 65535, and -1 because it is negative.
    const std::pair<const char*, const char*> casos[] = {
        {"0.4 BULK_OUT 0x02 09000000", "abertura: comando fora da lista"},
        {"0.4 BULK_OUT 0x02", "abertura: comando fora da lista"},
        {"0.4 ISO_OUT 0x02 00", "abertura: tipo desconhecido ISO_OUT"},
        {"0.4 CTRL_OUT_MUITO_COMPRIDO 0x02", "abertura: tipo desconhecido CTRL_OUT_MUITO_"},
        {"CTRL_OUT 0x40 0xb3 0x0000 0x0000 00", "abertura: linha inválida"},
        {"0.4", "abertura: linha inválida"},
        {"0.4 CTRL_IN 0xc0 0xa2 0x1600 0x0000 70000", "abertura: linha inválida"},
        {"0.4 CTRL_IN 0xc0 0xa2 0x1600 0x0000 -1", "abertura: linha inválida"},
    };
    for (const auto& [linha, motivo] : casos) {
        Abertura a;
        EXPECT_FALSE(a.abrir(comLinha(teste::roteiroDeTeste(), 3, linha))) << linha;
        EXPECT_EQ(a.motivo, motivo) << linha;
        // The bad line sits at index 3, so just the three lines before it were sent.
        EXPECT_EQ(a.usb.registro.size(), 3u) << linha;  // parou na linha
    }
}

TEST(MotorAbertura, TabelasDeCalibracaoConferidas) {
    {
        Abertura a;
        motor::Roteiro r = teste::roteiroDeTeste();
        r.erase(r.begin() + 5);  // sem a leitura de 0x1A00
        EXPECT_FALSE(a.abrir(r));
        EXPECT_EQ(a.motivo, "tabela de zero incompleta");
    }
    {
        Abertura a;
        auto zero = teste::zeroDeTeste();
        // The table keeps its full size and only its last entry is wrong, so the length check
        // passes and the mark check is the one that fails.
        zero.back() = motor::marcaZero - 1;
        teste::responderCalibracao(a.usb, zero);
        EXPECT_FALSE(a.abrir(teste::roteiroDeTeste()));
        EXPECT_EQ(a.motivo, "tabela de zero sem a marca FBCF");
    }
    {
        Abertura a;
        motor::Roteiro r = teste::roteiroDeTeste();
        r.erase(r.begin() + 7);  // sem a leitura de 0x1B00
        EXPECT_FALSE(a.abrir(r));
        EXPECT_EQ(a.motivo, "tabela de ganho incompleta");
    }
    {
        // Uma leitura de calibração recusada não entra na tabela.
        Abertura a;
        motor::Roteiro r = teste::roteiroDeTeste();
        // With the mark the refusal is expected and adds no unexpected failure, so opening gets as
        // far as the table check and fails there for lack of data.
        r[5] += " STALL";
        a.usb.falhar = [](std::size_t, const Transferencia& t) {
            return t.pedido == 0xEA || t.pedido == 0xED || t.valor == 0x1A00 ? 32 : 0;
        };
        EXPECT_FALSE(a.abrir(r));
        EXPECT_EQ(a.motivo, "tabela de zero incompleta");
    }
}

TEST(MotorRoteiro, LeOArquivoSemLinhasEmBranco) {
    const auto caminho = std::filesystem::temp_directory_path() / "ondaris_roteiro_teste.txt";
    {
        std::ofstream f(caminho, std::ios::binary);
        // Mixes CRLF endings, an empty line, a line of spaces and a last line without a newline;
        // two lines must remain, with no carriage return. Binary mode writes these bytes as they
        // stand.
        f << "0.0 CTRL_IN 0xc0 0xb2 0x0000 0x0000 10\r\n\r\n   \n0.4 BULK_OUT 0x02 30000100";
    }
    motor::Roteiro r;
    std::string motivo;
    ASSERT_TRUE(motor::lerRoteiro(caminho, r, motivo)) << motivo;
    EXPECT_EQ(r, (motor::Roteiro{"0.0 CTRL_IN 0xc0 0xb2 0x0000 0x0000 10", "0.4 BULK_OUT 0x02 30000100"}));
    std::filesystem::remove(caminho);

    // The script still holds the two lines read above, so the empty check below shows that a
    // failed read clears it.
    EXPECT_FALSE(motor::lerRoteiro(caminho, r, motivo));
    EXPECT_EQ(motivo, "roteiro de abertura não encontrado: " + caminho.string());
    EXPECT_TRUE(r.empty());
}

// FIFO, /dev/zero e um arquivo enorme voltam na hora com o motivo; um nome que não é
// UTF-8 aparece com U+FFFD.
TEST(MotorRoteiro, ArquivosEspeciaisOuGrandesDemaisSaoRecusados) {
    const auto pasta = std::filesystem::temp_directory_path() / ("ondaris_roteiro_" + std::to_string(::getpid()));
    std::filesystem::create_directories(pasta);
    // Opening a FIFO for reading normally blocks until a writer appears, and /dev/zero never
    // reaches an end, so reading either like a regular file would hang the test.
    ASSERT_EQ(::mkfifo((pasta / "fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", pasta / "zero");
    // One byte over the limit, the smallest size that must be refused.
    std::ofstream(pasta / "grande.txt", std::ios::binary) << std::string(plataforma::limiteDeRoteiro + 1, '\n');
    // The lone byte E9 is not valid UTF-8. The file must still open by its raw name; the
    // replacement character is for messages.
    std::ofstream(pasta / "nome\xE9.txt", std::ios::binary) << "0.4 BULK_IN 0x86 512\n";
    const std::string base = pasta.string() + "/";
    // Special files are reported as not found, just like a missing name, while an oversized file
    // gets its own text with the reason at the end.
    const struct {
        const char* nome;
        std::string motivo;
    } casos[] = {
        {"fifo", "roteiro de abertura não encontrado: " + base + "fifo"},
        {"zero", "roteiro de abertura não encontrado: " + base + "zero"},
        {"nome\xE9.falta", "roteiro de abertura não encontrado: " + base + "nome\uFFFD.falta"},
        {"grande.txt", "não foi possível ler o roteiro de abertura: " + base + "grande.txt: grande demais (mais de 4 MB)"},
    };
    for (const auto& c : casos) {
        // Starts with an old line so that the empty check proves the failure cleared it.
        motor::Roteiro r{"velho"};
        std::string motivo;
        EXPECT_FALSE(motor::lerRoteiro(pasta / c.nome, r, motivo)) << c.nome;
        EXPECT_EQ(motivo, c.motivo);
        EXPECT_TRUE(r.empty());
    }
    motor::Roteiro r;
    std::string motivo;
    EXPECT_TRUE(motor::lerRoteiro(pasta / "nome\xE9.txt", r, motivo)) << motivo;
    EXPECT_EQ(r, motor::Roteiro{"0.4 BULK_IN 0x86 512"});
    std::filesystem::remove_all(pasta);
}
