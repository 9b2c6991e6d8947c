/*
 * Drives the Motor source over a fake USB transport, with the opening script in a temporary file.
 * Bancada plays the device: a test opens the source through it, sets the state, memory, address
 * and clock that the source will see, then checks the recorded commands and the returned samples.
 * What aplicar does shapes the later reads: the first block after new settings is dropped, and
 * rolling counts from an address taken at that moment.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "aquisicao/fonte_motor.h"
#include "testes/aquisicao/motor_falso.h"

using motor::Comando;
using teste::Transferencia;

namespace {

constexpr const char* semAparelho =
    "osciloscópio com WinUSB não encontrado (o driver foi trocado com o Zadig? o cabo está ligado?)";

// The name carries suite and test, so tests running in parallel processes do not share a script.
// Two Bancadas in one test do share it, so the first must be gone before the second is built. It
// needs a running test, since current_test_info is null outside one.
std::filesystem::path arquivoDoTeste() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::filesystem::temp_directory_path() /
           (std::string("ondaris_roteiro_") + info->test_suite_name() + "_" + info->name() + ".txt");
}

// A fonte sobre um transporte falso, com o roteiro de teste num arquivo.
struct Bancada : teste::MemoriaFalsa {
    // Not owned: the transport moves into the source, and this pointer dangles once fonte is
    // reset.
    teste::TransporteFalso* usb = nullptr;
    bool transporteAbre = true;
    unsigned tempoPedido = 0;
    int aberturas = 0;
    int fechamentos = 0;
    std::filesystem::path roteiro = arquivoDoTeste();
    std::unique_ptr<aquisicao::Motor> fonte;
    std::string erro;
    double taxa = 0.0;
    aquisicao::Canais canais;

    explicit Bancada(const motor::Roteiro& linhas = teste::roteiroDeTeste()) {
        {
            // The enclosing braces close the file, and so flush it, before the source can read it.
            std::ofstream f(roteiro);
            for (const auto& l : linhas) f << l << "\n";
        }
        auto falso = std::make_unique<teste::TransporteFalso>();
        usb = falso.get();
        teste::responderCalibracao(*usb);
        aquisicao::PortaUsb porta;
        porta.transporte = std::move(falso);
        // The callbacks capture this, so a Bancada has to stay at one address; its unique_ptr and
        // its declared destructor rule out copies and implicit moves.
        porta.abrir = [this](std::string& motivo, unsigned tempoMs) {
            ++aberturas;
            tempoPedido = tempoMs;
            if (!transporteAbre) motivo = semAparelho;
            return transporteAbre ? motor::AberturaUsb::aberta : motor::AberturaUsb::semAparelho;
        };
        porta.fechar = [this] { ++fechamentos; };
        porta.roteiro = roteiro;
        fonte = std::make_unique<aquisicao::Motor>(std::move(porta));
    }
    ~Bancada() {
        // Destroying the source calls porta.fechar, which writes to fechamentos, so it happens
        // here while the members are still intact.
        fonte.reset();
        std::filesystem::remove(roteiro);
    }

    void abrir() {
        ASSERT_TRUE(fonte->abrir(erro)) << erro;
        ligar(*usb);
        // Drops the traffic of the opening, so that a later search by code finds what aplicar
        // sent.
        usb->limpar();
    }
    bool aplicar(const nucleo::AjustesAquisicao& a) { return fonte->aplicar(a, taxa, erro); }
    aquisicao::ResultadoLeitura ler() { return fonte->ler(canais); }
};

nucleo::AjustesAquisicao ajustes(std::initializer_list<int> ligados, int base, bool blocos) {
    nucleo::AjustesAquisicao a;
    for (int c : ligados) a.canais[c].ligado = 1;
    for (auto& c : a.canais) c.zero = 128;
    a.baseTempo = base;
    a.modoRapido = blocos ? 1 : 0;
    return a;
}

// Gives the first match, not the latest, and an empty command if there is none. The tests that
// search by code therefore build a new Bancada for each case.
Comando comandoDeCodigo(const teste::TransporteFalso& usb, std::uint8_t codigo) {
    for (const Comando& c : usb.comandos())
        if (c[0] == codigo) return c;
    return {};
}

}  // namespace

TEST(FonteMotor, AberturaPassaOMotivoDoTransporteSemPrefixo) {
    Bancada b;
    // The transport's own text must come out unchanged, and a source that failed to open must
    // still refuse settings and report a lost device.
    b.transporteAbre = false;
    EXPECT_FALSE(b.fonte->abrir(b.erro));
    EXPECT_EQ(b.erro, semAparelho);
    EXPECT_EQ(b.fonte->falhaDaAbertura(), aquisicao::FalhaDeAbertura::foraDoWinUsb);
    b.fonte->fechar();
    EXPECT_FALSE(b.aplicar(ajustes({0}, 18, true)));
    EXPECT_EQ(b.erro, "Motor: aparelho não aberto");
    EXPECT_EQ(b.ler().status, aquisicao::aparelhoPerdido);
}

TEST(FonteMotor, SemRoteiroOuComRoteiroRuim) {
    {
        Bancada b;
        // The constructor wrote the script, so it is deleted afterwards. Its absence is noticed
        // before the first transfer, hence the empty record.
        std::filesystem::remove(b.roteiro);
        EXPECT_FALSE(b.fonte->abrir(b.erro));
        EXPECT_EQ(b.erro, "Motor: roteiro de abertura não encontrado: " + b.roteiro.string());
        EXPECT_EQ(b.fonte->falhaDaAbertura(), aquisicao::FalhaDeAbertura::outra);
        EXPECT_EQ(b.fechamentos, 2);  // o de antes de abrir e o da falha
        EXPECT_TRUE(b.usb->registro.empty());
    }
    {
        motor::Roteiro r = teste::roteiroDeTeste();
        // The script is otherwise the usual one; the added 09 00 is not among the accepted
        // commands and makes the whole opening fail.
        r.push_back("0.1 BULK_OUT 0x02 0900");
        Bancada b(r);
        EXPECT_FALSE(b.fonte->abrir(b.erro));
        EXPECT_EQ(b.erro, "Motor: abertura: comando fora da lista");
        EXPECT_EQ(b.ler().status, aquisicao::aparelhoPerdido);
    }
}

TEST(FonteMotor, AbreEIdentificaEFechaDeNovoSemProblema) {
    Bancada b;
    b.abrir();
    EXPECT_EQ(b.tempoPedido, 1000u);
    EXPECT_STREQ(b.fonte->identificacao(), "motor");
    b.fonte->fechar();
    b.fonte->fechar();
    EXPECT_EQ(b.ler().status, aquisicao::aparelhoPerdido);
    ASSERT_TRUE(b.fonte->abrir(b.erro)) << b.erro;  // reabre e repete o roteiro
    EXPECT_EQ(b.aberturas, 2);
}

TEST(FonteMotor, RecusasDosAjustes) {
    Bancada b;
    b.abrir();
    EXPECT_FALSE(b.aplicar(ajustes({}, 18, true)));
    EXPECT_EQ(b.erro, "Ligue pelo menos um canal");
    EXPECT_FALSE(b.aplicar(ajustes({0}, 40, true)));
    EXPECT_EQ(b.erro, "Motor: base de tempo fora de 0..35");
}

TEST(FonteMotor, AmostrasDoBloco) {
    struct Caso {
        std::initializer_list<int> ligados;
        int pedidas;
        std::uint32_t usadas;
    };
    // A request of 0 gives the minimum of 512, while a negative one gives the maximum for the
    // channels in use. 5000 rounds down to 9 x 512 = 4608, and three channels have the same 16256
    // ceiling as four.
    const Caso casos[] = {
        {{0, 1}, 5000, 4608}, {{0, 1, 2, 3}, 100000, 16256}, {{0}, 100, 512},
        {{0}, 0, 512},        {{0, 1}, -5, 32512},           {{0, 2, 3}, 16384, 16256},
    };
    for (const Caso& c : casos) {
        Bancada b;
        b.abrir();
        nucleo::AjustesAquisicao a = ajustes(c.ligados, 18, true);
        a.amostras = c.pedidas;
        ASSERT_TRUE(b.aplicar(a)) << b.erro;
        std::uint8_t mascara = 0;
        // One bit per channel: {0, 2, 3} gives 1 + 4 + 8 = 13.
        for (int i : c.ligados) mascara |= std::uint8_t(1u << i);
        EXPECT_EQ(comandoDeCodigo(*b.usb, 0x10), motor::comandoJanela(18, mascara, 50, c.usadas)) << c.pedidas;
    }
}

TEST(FonteMotor, NivelDoDisparoNaEscalaDoAparelho) {
    struct Caso {
        int base;
        int nivel, zero;
        std::uint8_t bruto;
    };
    // Results are rounded to the nearest integer. The second case is 128 - 128 / 1.28 = 28. In the
    // third the gain is undone around the channel's zero, not around 128: 100 / 1.1095 = 90.1,
    // then 62.1 / 1.28 = 48.5, and 176.5 rounds to 177.
    const Caso casos[] = {
        {18, 200, 128, 184},  // 128 + 72 / 1,28 = 184,25
        {18, 0, 128, 28},
        {7, 200, 100, 177},   // ganho 152/137: ((100 / 1,1095) + 100 - 128) / 1,28 + 128
    };
    for (const Caso& c : casos) {
        Bancada b;
        b.abrir();
        nucleo::AjustesAquisicao a = ajustes({0, 1}, c.base, true);
        a.fonteDisparo = 1;
        a.canais[1].zero = c.zero;
        a.nivelDisparo = c.nivel;
        ASSERT_TRUE(b.aplicar(a)) << b.erro;
        const Comando n = comandoDeCodigo(*b.usb, 0x07);
        ASSERT_EQ(n.size(), 26u);
        EXPECT_EQ(n[25], c.bruto) << c.nivel;
        EXPECT_EQ(comandoDeCodigo(*b.usb, 0x12)[5], 1) << c.base;  // o disparo vem do canal 2
    }
}

TEST(FonteMotor, BlocosComGanhoIntercaladoECanalDesligado) {
    Bancada b;
    b.abrir();
    ASSERT_TRUE(b.aplicar(ajustes({0, 1}, 7, true)));  // 500 ns/div: 500 MS/s
    EXPECT_DOUBLE_EQ(b.taxa, 5e8);
    EXPECT_EQ(b.usb->esperas.back(), 60u);

    b.estados = {2};
    b.memoria.assign(2 * 4096, 184);  // bruto 184 = código 200
    // O primeiro bloco depois de um ajuste nunca sai.
    EXPECT_EQ(b.ler().status, aquisicao::leituraVazia);
    const aquisicao::ResultadoLeitura r = b.ler();
    ASSERT_EQ(r.status, aquisicao::leituraBloco);
    ASSERT_EQ(r.amostras, 4096);
    EXPECT_EQ(b.canais[0], std::vector<std::uint8_t>(4096, 208));  // (200 - 128) x 152/137 + 128
    EXPECT_EQ(b.canais[1], std::vector<std::uint8_t>(4096, 208));
    // Channels that are off are filled with mid-scale 128 rather than left empty, so the four
    // vectors have equal length.
    EXPECT_EQ(b.canais[2], std::vector<std::uint8_t>(4096, 128));
    EXPECT_EQ(b.canais[3], std::vector<std::uint8_t>(4096, 128));
}

TEST(FonteMotor, SemGanhoEmRolagemNemAbaixoDe500MS) {
    // Each pair breaks one condition for the gain: base 7 has it in blocks but rolls here, and
    // base 8 uses blocks but samples too slowly. Without gain, raw 184 stays at 200 instead of
    // 208.
    for (const auto& [base, blocos] : {std::pair{7, false}, std::pair{8, true}}) {
        Bancada b;
        b.abrir();
        // aplicar takes this address as the rolling reference, so moving it by 64 later makes 64
        // new samples appear.
        b.endereco = 0x1000;
        ASSERT_TRUE(b.aplicar(ajustes({0, 1}, base, blocos))) << b.erro;
        b.estados = {2};
        b.memoria.assign(2 * 4096, 184);
        b.endereco = 0x1000 + 64;
        if (blocos) b.ler();  // o descartado
        const aquisicao::ResultadoLeitura r = b.ler();
        ASSERT_GT(r.amostras, 0) << base;
        EXPECT_EQ(b.canais[0][0], 200) << base;
    }
}

TEST(FonteMotor, ResultadosDaLeituraDeBloco) {
    Bancada b;
    b.abrir();
    nucleo::AjustesAquisicao a = ajustes({0}, 18, true);
    a.amostras = 512;
    a.fotosPorSegundo = 10;
    ASSERT_TRUE(b.aplicar(a));
    b.memoria.assign(512, 128);

    b.estados = {1};  // não completa em 150 ms
    EXPECT_EQ(b.ler().status, aquisicao::leituraVazia);
    b.estados = {2};
    // The read that timed out did not use up the drop: the first completed block is still the one
    // discarded.
    EXPECT_EQ(b.ler().status, aquisicao::leituraVazia);  // o descartado
    EXPECT_EQ(b.ler().status, aquisicao::leituraBloco);

    // Dez blocos por segundo: depois do segundo seguido, nada antes de 100 ms,
    // nem pergunta ao aparelho.
    EXPECT_EQ(b.ler().status, aquisicao::leituraBloco);
    b.usb->limpar();
    b.usb->ms += 40;
    EXPECT_EQ(b.ler().status, aquisicao::leituraVazia);
    EXPECT_TRUE(b.usb->registro.empty());
    b.usb->ms += 60;
    EXPECT_EQ(b.ler().status, aquisicao::leituraBloco);

    b.usb->falhar = [](std::size_t, const Transferencia& t) { return t.tipo == Transferencia::recepcao ? 7 : 0; };
    // Moves past the 100 ms period, otherwise the limit would answer empty without touching the
    // device and the failure would go unseen.
    b.usb->ms += 200;
    EXPECT_EQ(b.ler().status, aquisicao::aparelhoPerdido);
}

TEST(FonteMotor, RolagemPerdeDadosPeloTempo) {
    Bancada b;
    b.abrir();
    b.endereco = 0x2000;
    // 5 ms/div com um canal: 50 kS/s, a memória guarda 1,31 s.
    ASSERT_TRUE(b.aplicar(ajustes({1}, 19, false))) << b.erro;
    EXPECT_DOUBLE_EQ(b.taxa, 50000.0);
    EXPECT_EQ(b.usb->comandos().back(), (Comando{0x0D, 0x00}));  // a referência já foi tomada

    b.memoria.assign(64, 128);
    b.endereco += 64;
    b.usb->ms += 500;
    aquisicao::ResultadoLeitura r = b.ler();
    EXPECT_EQ(r.status, aquisicao::leituraContinua);
    EXPECT_EQ(r.amostras, 64);
    EXPECT_EQ(b.canais[1], std::vector<std::uint8_t>(64, 128));
    EXPECT_EQ(b.canais[0], std::vector<std::uint8_t>(64, 128));

    // The address moves by 64, just as before the previous read, so it cannot show that the memory
    // wrapped. The time can: 2000 ms against 65536 / 50000 = 1.31 s.
    b.endereco += 64;
    b.usb->ms += 2000;
    EXPECT_EQ(b.ler().status, aquisicao::leituraPerdida);
    b.endereco += 64;
    b.usb->ms += 500;
    EXPECT_EQ(b.ler().status, aquisicao::leituraContinua);

    // Sem dados novos: vazio até 2 s, depois aparelho perdido.
    for (int i = 0; i < 4; ++i) {
        b.usb->ms += 500;
        EXPECT_EQ(b.ler().status, aquisicao::leituraVazia) << i;
    }
    b.usb->ms += 500;
    EXPECT_EQ(b.ler().status, aquisicao::aparelhoPerdido);
}

TEST(FonteMotor, FalhaAoIniciarARolagem) {
    Bancada b;
    b.abrir();
    // Fails just the sends that begin with 0x03, so other commands go through and the refusal
    // comes from the start of the roll.
    b.usb->falhar = [](std::size_t, const Transferencia& t) {
        return t.tipo == Transferencia::envio && t.dados[0] == 0x03 ? 7 : 0;
    };
    EXPECT_FALSE(b.aplicar(ajustes({0}, 19, false)));
    EXPECT_EQ(b.erro, "Motor: falha ao iniciar a rolagem");
}

TEST(FonteMotor, DestruirFechaOTransporte) {
    auto b = std::make_unique<Bancada>();
    b->abrir();
    // Opening closes the transport once beforehand, so the count is compared with its earlier
    // value and not with zero.
    const int antes = b->fechamentos;
    b->fonte.reset();
    EXPECT_EQ(b->fechamentos, antes + 1);
}
