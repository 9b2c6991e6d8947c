/*
 * Exercises DllHantek against the fake library: opening, checking and sending settings, reading
 * blocks and rolling acquisition. Each test starts from a clean fake state, opens the device,
 * applies settings with ajustar and only then reads, because ajustar prepares the buffers and
 * their guard words. Failures are provoked by changing dll_falsa::estado(), and the results are
 * checked both in the fields of dll and in the calls the fake noted.
 */
#include "fabricante/dll_hantek.h"

#include <gtest/gtest.h>

#include <atomic>

#include "plataforma/relogio.h"
#include "testes/fabricante/dll_falsa.h"

namespace {

using fabricante::AjustesDll;
using fabricante::DllHantek;

class DllHantekTeste : public ::testing::Test {
protected:
    void SetUp() override {
        // The fake state is shared by the whole process, so it is reset before the functions are
        // resolved and nothing from an earlier test remains.
        dll_falsa::reiniciar();
        std::string motivo;
        ASSERT_TRUE(funcoes.resolver(dll_falsa::busca(), motivo));
        dll.funcoes = &funcoes;
    }
    void abrir() {
        std::string motivo;
        ASSERT_TRUE(dll.abrir(motivo)) << motivo;
    }
    // Bit n of the mask turns on channel n, so 0b1010 means channels 1 and 3. The other settings
    // keep their defaults.
    static AjustesDll comCanais(int mascara, std::uint32_t amostras, bool rolagem = false) {
        AjustesDll a;
        a.canais = mascara;
        a.amostras = amostras;
        a.rolagem = rolagem;
        return a;
    }

    // Declared before dll, which holds a pointer to it, so that it is destroyed after dll.
    fabricante::FuncoesDll funcoes;
    DllHantek dll;
};

TEST_F(DllHantekTeste, AbrePrimeiroIndiceQueRespondeComACalibracao) {
    dll_falsa::estado().aparelhoEm = 3;
    abrir();
    EXPECT_EQ(dll.indice, 3);
    // Indexes 0, 1 and 2 are tried without an answer and 3 answers, which makes four attempts.
    // Only the index that answered is initialised.
    EXPECT_EQ(dll_falsa::chamadasDe("dsoHTDeviceConnect").size(), 4u);
    EXPECT_EQ(dll_falsa::chamadasDe("dsoInitHard"), std::vector<std::string>{"dsoInitHard(3)"});
    EXPECT_EQ(dll_falsa::chamadasDe("dsoHTReadCalibrationData"),
              std::vector<std::string>{"dsoHTReadCalibrationData(3,577)"});
    EXPECT_EQ(dll.tabelaZero.front(), 100);
    // The last word of the zero table is the marker that validates the calibration.
    EXPECT_EQ(dll.tabelaZero.back(), 0xFBCF);
    for (auto g : dll.tabelaGanho) ASSERT_EQ(g, 1024);
}

// The search goes up to index 31, so a device at 32 is not found. Each later step has its own
// message, and the calibration call failing or its marker being wrong gives the same one.
TEST_F(DllHantekTeste, FalhasDaAbertura) {
    struct Caso {
        const char* nome;
        void (*preparar)(dll_falsa::Estado&);
        const char* motivo;
    } casos[] = {
        {"sem aparelho", [](dll_falsa::Estado& e) { e.aparelhoEm = -1; }, "aparelho não encontrado"},
        {"índice 32", [](dll_falsa::Estado& e) { e.aparelhoEm = 32; }, "aparelho não encontrado"},
        {"não inicia", [](dll_falsa::Estado& e) { e.iniciaOk = false; }, "falha ao iniciar o aparelho"},
        {"sem calibração", [](dll_falsa::Estado& e) { e.calibracaoOk = false; },
         "calibração de zero ausente ou inválida no aparelho"},
        {"marca errada", [](dll_falsa::Estado& e) { e.ultimaPalavraCalibracao = 0xFBCE; },
         "calibração de zero ausente ou inválida no aparelho"},
    };
    // The same object is opened in every case, so a failed opening must return indice to -1 and
    // leave it ready for another attempt.
    for (const Caso& c : casos) {
        dll_falsa::reiniciar();
        c.preparar(dll_falsa::estado());
        std::string motivo;
        EXPECT_FALSE(dll.abrir(motivo)) << c.nome;
        EXPECT_EQ(motivo, c.motivo) << c.nome;
        EXPECT_EQ(dll.indice, -1) << c.nome;
    }
}

// The memory is divided by the channels in use: 65024 samples for one, 32512 for two and 16256 for
// three, which already count as four. In rolling mode three channels reach 16384, a quarter of
// 65536. The minimum is 512.
TEST_F(DllHantekTeste, ConferenciaDosAjustes) {
    abrir();
    struct Caso {
        AjustesDll a;
        const char* motivo;  // vazio: aceito
    };
    auto com = [](auto mudar) {
        AjustesDll a;
        mudar(a);
        return a;
    };
    // The mask must be from 1 to 15 and the time base from 0 to 35. Volt/div is checked on all
    // four channels, including those that are off.
    const Caso casos[] = {
        {comCanais(0b0111, 16256), ""},
        {comCanais(0b0111, 16257), "amostras fora da memória disponível"},
        {comCanais(0b0111, 16384, true), ""},
        {comCanais(0b0111, 16385, true), "amostras fora da memória disponível"},
        {comCanais(0b0001, 65024), ""},
        {comCanais(0b0001, 65025), "amostras fora da memória disponível"},
        {comCanais(0b0011, 32512), ""},
        {comCanais(0b0010, 511), "amostras fora da memória disponível"},
        {comCanais(0b0010, 512), ""},
        {comCanais(0, 4096), "aparelho ou canais inválidos"},
        {comCanais(16, 4096), "aparelho ou canais inválidos"},
        {comCanais(-1, 4096), "aparelho ou canais inválidos"},
        {com([](AjustesDll& a) { a.baseTempo = 36; }), "tempo/div inválido"},
        {com([](AjustesDll& a) { a.baseTempo = -1; }), "tempo/div inválido"},
        {com([](AjustesDll& a) { a.baseTempo = 35; }), ""},
        {com([](AjustesDll& a) { a.fonteDisparo = 4; }), "fonte de disparo inválida"},
        {com([](AjustesDll& a) { a.vdiv[3] = 12; }), "volt/div inválido"},
        {com([](AjustesDll& a) { a.vdiv[0] = -1; }), "volt/div inválido"},
        // A primeira falha na ordem de conferência vence.
        {com([](AjustesDll& a) { a.amostras = 100, a.baseTempo = 99; }), "amostras fora da memória disponível"},
    };
    for (const Caso& c : casos) {
        std::string motivo = "x";
        const bool aceito = dll.ajustar(c.a, motivo);
        EXPECT_EQ(aceito, *c.motivo == '\0') << c.a.canais << " " << c.a.amostras << " " << motivo;
        if (!aceito) {
            EXPECT_EQ(motivo, c.motivo);
        }
    }
    DllHantek fechado;
    fechado.funcoes = &funcoes;
    std::string motivo;
    // A device that was not opened is refused with the same message as a bad mask, even with
    // default settings.
    EXPECT_FALSE(fechado.ajustar(AjustesDll{}, motivo));
    EXPECT_EQ(motivo, "aparelho ou canais inválidos");
}

// The mode depends on how many channels are on and on the time base. One channel uses 1 up to base
// 6, 2 at base 7 and 4 at base 8; two channels use 2 at base 7 and 4 at base 8. Three or four
// channels use 4 even at base 0.
TEST_F(DllHantekTeste, ModoDosCanaisPelaBaseDeTempo) {
    abrir();
    struct Caso {
        int mascara, baseTempo;
        long modo;
    } casos[] = {{1, 6, 1}, {1, 7, 2}, {1, 8, 4}, {6, 7, 2}, {6, 8, 4}, {7, 0, 4}, {15, 0, 4}};
    for (const Caso& c : casos) {
        // Clears the opening and the previous cases, so that the first call found belongs to this
        // one.
        dll_falsa::estado().chamadas.clear();
        AjustesDll a = comCanais(c.mascara, 4096);
        a.baseTempo = c.baseTempo;
        std::string motivo;
        ASSERT_TRUE(dll.ajustar(a, motivo)) << motivo;
        EXPECT_EQ(dll_falsa::chamadasDe("dsoHTADCCHModGain").at(0), "dsoHTADCCHModGain(0," + std::to_string(c.modo) + ")")
            << c.mascara << " " << c.baseTempo;
    }
}

TEST_F(DllHantekTeste, RegistrosEChamadasDosAjustes) {
    dll_falsa::estado().aparelhoEm = 2;
    abrir();
    AjustesDll a = comCanais(0b1010, 8192);
    a.vdiv = {1, 2, 3, 4};
    // The position is sent as 255 minus the zero: 10 becomes 245, 20 becomes 235, 128 becomes 127
    // and 0 becomes 255, as the dsoHTSetCHPos lines below show.
    a.zero = {10, 20, 255 - 127, 0};
    a.acoplamento = {0, 1, 0, 1};
    a.baseTempo = 21;
    a.fonteDisparo = 3;
    a.nivelDisparo = 55;
    a.bordaDescida = 1;
    a.preDisparo = 30;
    std::string motivo;
    ASSERT_TRUE(dll.ajustar(a, motivo)) << motivo;

    const auto& r = dll_falsa::estado().rele;
    EXPECT_EQ(r.ligado[0], 0u);
    EXPECT_EQ(r.ligado[1], 1u);
    EXPECT_EQ(r.ligado[2], 0u);
    EXPECT_EQ(r.ligado[3], 1u);
    EXPECT_EQ(r.vdiv[2], 3);
    EXPECT_EQ(r.acoplamento[3], 1);
    EXPECT_EQ(r.canalDisparo, 3);
    const auto& c = dll_falsa::estado().controle;
    EXPECT_EQ(c.mascara, 0b1010);
    EXPECT_EQ(c.baseTempo, 21);
    EXPECT_EQ(c.canalDisparo, 3);
    EXPECT_EQ(c.preDisparo, 30);
    EXPECT_EQ(c.nivelDisparo, 55);
    EXPECT_EQ(c.bordaDescida, 1);
    EXPECT_EQ(c.comprimento, 8192u);
    EXPECT_EQ(c.leitura, 8192u);
    EXPECT_EQ(dll_falsa::estado().ganho, std::vector<fabricante::Palavra>(577, 1024));

    // The order is part of what is checked. All four positions are sent, although only channels 1
    // and 3 are on, and the mask 0b1010 appears as 10.
    const std::vector<std::string> esperadas = {
        "dsoHTADCCHModGain(2,4)",
        "dsoHTSetSampleRate(2,0)",
        "dsoHTSetCHAndTrigger(2,21)",
        "dsoHTSetRamAndTrigerControl(2,21,10,3,0)",
        "dsoHTSetCHPos(2,1,245,0,4)",
        "dsoHTSetCHPos(2,2,235,1,4)",
        "dsoHTSetCHPos(2,3,127,2,4)",
        "dsoHTSetCHPos(2,4,255,3,4)",
        "dsoHTSetVTriggerLevel(2,55,4)",
        "dsoHTSetTrigerMode(2,0,1,0)",
    };
    const auto& todas = dll_falsa::estado().chamadas;
    // Compares only the last ten calls, since the list also holds those made by the opening.
    EXPECT_EQ(std::vector<std::string>(todas.end() - long(esperadas.size()), todas.end()), esperadas);

    for (const auto& b : dll.buffers) {
        // Each buffer has the 8192 samples asked for, 8192 words of slack set to 0 and 64 guard
        // words at the end. The first guard is therefore at 8192 + 8192.
        ASSERT_EQ(b.size(), 8192u + 8256u);
        EXPECT_EQ(b[8192 + 8191], 0);
        EXPECT_EQ(b[8192 + 8192], 0xA5C3);
        EXPECT_EQ(b.back(), 0xA5C3);
    }
    EXPECT_TRUE(dll.guardasIntactas());

    a.rolagem = true;
    dll_falsa::estado().chamadas.clear();
    ASSERT_TRUE(dll.ajustar(a, motivo));
    // Rolling keeps comprimento but asks the library for 65536 in leitura, and the format changes
    // from 0 to 2.
    EXPECT_EQ(dll_falsa::estado().controle.leitura, 65536u);
    EXPECT_EQ(dll_falsa::chamadasDe("dsoHTSetSampleRate").at(0), "dsoHTSetSampleRate(2,2)");
}

// The ten calls are gain, sampling, channels, memory, four positions, level and trigger mode. All
// of them run after a failure, and the message names the first that failed: channels comes before
// trigger mode.
TEST_F(DllHantekTeste, ChamadaQueFalhaNaoInterrompeAsOutras) {
    abrir();
    dll_falsa::estado().falham = {"dsoHTSetCHAndTrigger", "dsoHTSetTrigerMode"};
    dll_falsa::estado().chamadas.clear();
    std::string motivo;
    EXPECT_FALSE(dll.ajustar(AjustesDll{}, motivo));
    EXPECT_EQ(motivo, "canais falhou");
    EXPECT_EQ(dll_falsa::estado().chamadas.size(), 10u);

    const std::pair<const char*, const char*> rotulos[] = {
        {"dsoHTADCCHModGain", "ganho falhou"},         {"dsoHTSetSampleRate", "amostragem falhou"},
        {"dsoHTSetRamAndTrigerControl", "memória falhou"}, {"dsoHTSetCHPos", "posição falhou"},
        {"dsoHTSetVTriggerLevel", "nível de disparo falhou"}, {"dsoHTSetTrigerMode", "modo de disparo falhou"},
    };
    for (const auto& [nome, texto] : rotulos) {
        // Replaces the whole set, so a single call fails in each round and the message must be its
        // own.
        dll_falsa::estado().falham = {nome};
        EXPECT_FALSE(dll.ajustar(AjustesDll{}, motivo));
        EXPECT_EQ(motivo, texto);
    }
}

TEST_F(DllHantekTeste, GuardasDetectamEscritaAlemDaFolga) {
    abrir();
    std::string motivo;
    ASSERT_TRUE(dll.ajustar(comCanais(2, 4096), motivo));
    // The values reach at most 3255, different from the guard word 0xA5C3, so a write over a guard
    // is sure to show. Channel 3 at sample 5 gives 3 x 1000 + 5 = 3005.
    dll_falsa::estado().gerador = [](int c, std::size_t i) { return fabricante::Palavra(c * 1000 + i % 256); };
    fabricante::TemposBloco tempos;

    // Fills the slack up to its last word without reaching the guards, which still counts as a
    // good block.
    dll_falsa::estado().alemDoPedido = 8192;
    EXPECT_EQ(dll.lerBloco(1.0, tempos, nullptr), fabricante::capturaOk);
    EXPECT_EQ(dll.buffers[3][5], 3005);
    EXPECT_GE(tempos.espera, 0.0);
    EXPECT_GE(tempos.transferencia, 0.0);

    // One word more lands on the first guard, at 4096 + 8192.
    dll_falsa::estado().alemDoPedido = 8193;
    EXPECT_EQ(dll.lerBloco(1.0, tempos, nullptr), fabricante::capturaBufferInvadido);
    EXPECT_FALSE(dll.guardasIntactas());
    EXPECT_STREQ(fabricante::nomeStatusCaptura(fabricante::capturaBufferInvadido), "buffer invadido pela DLL");
}

TEST_F(DllHantekTeste, SituacoesDoBloco) {
    abrir();
    std::string motivo;
    ASSERT_TRUE(dll.ajustar(comCanais(2, 4096), motivo));
    fabricante::TemposBloco tempos;
    auto& e = dll_falsa::estado();

    // Three polls without data before the block is ready, which a 1 s limit must tolerate.
    e.consultasAtePronto = 3;
    EXPECT_EQ(dll.lerBloco(1.0, tempos, nullptr), fabricante::capturaOk);
    EXPECT_EQ(dll.controle.jaLidas, 0u);

    e.consultasAtePronto = -1;
    EXPECT_EQ(dll.lerBloco(0.02, tempos, nullptr), fabricante::capturaTempoEsgotado);
    // When the time runs out the connection is tried again: a device that answers means time
    // exhausted, and one that does not means a USB failure.
    e.responde = false;
    EXPECT_EQ(dll.lerBloco(0.02, tempos, nullptr), fabricante::capturaFalhaUsb);
    e.responde = true;

    // The fake is still never ready here, so the result comes from the flag and not from the data,
    // without waiting out the 10 s.
    std::atomic<bool> cancelar{true};
    EXPECT_EQ(dll.lerBloco(10.0, tempos, &cancelar), fabricante::capturaCancelada);

    e.consultasAtePronto = 0;
    e.falham = {"dsoHTStartCollectData"};
    EXPECT_EQ(dll.lerBloco(1.0, tempos, nullptr), fabricante::capturaFalhaUsb);
    e.falham = {"dsoHTGetData"};
    EXPECT_EQ(dll.lerBloco(1.0, tempos, nullptr), fabricante::capturaFalhaUsb);

    const std::pair<int, const char*> nomes[] = {{0, "ok"}, {1, "tempo esgotado"}, {2, "falha de USB"},
                                                 {4, "cancelado"}, {5, "?"}, {-1, "?"}};
    for (const auto& [s, texto] : nomes) EXPECT_STREQ(fabricante::nomeStatusCaptura(s), texto);
}

// A read made with jaLidas at 0 counts as the first and its samples are discarded. Here 100 is
// discarded, then 0 arrives and leaves the field at 0, so 250 is discarded too and only the fourth
// read delivers its 40.
TEST_F(DllHantekTeste, Rolagem) {
    abrir();
    std::string motivo;
    ASSERT_TRUE(dll.ajustar(comCanais(3, 32768, true), motivo));
    auto& e = dll_falsa::estado();
    e.taxa = 1.0;  // anel de 32768 s: nenhuma lacuna
    e.rolagem = {100, 0, 250, 40};
    e.gerador = [](int c, std::size_t i) { return fabricante::Palavra(c + i); };
    ASSERT_TRUE(dll.iniciarRolagem());
    EXPECT_EQ(dll_falsa::chamadasDe("dsoHTStartCollectData").back(), "dsoHTStartCollectData(0,3)");

    EXPECT_EQ(dll.lerRolagem(), 0);  // a primeira nunca entrega nada
    EXPECT_EQ(dll.lerRolagem(), 0);  // nada novo: a biblioteca deixa o campo em 0
    EXPECT_EQ(dll.lerRolagem(), 0);  // campo em 0: conta de novo como primeira
    EXPECT_EQ(dll.lerRolagem(), 40);
    // Sample 0 of the delivered read is number 100 + 0 + 250 = 350 of the generator, plus 1 for
    // the channel.
    EXPECT_EQ(dll.buffers[1][0], 1 + 350);
    EXPECT_EQ(dll.lacunas, 0);
    // Depois da primeira leitura com dados, a ligação entrega 1 no campo.
    EXPECT_EQ(dll_falsa::chamadasDe("dsoHTGetRollData").back(), "dsoHTGetRollData(0,1)");

    // Leitura que falha: 0 enquanto o aparelho responde, -1 quando sumiu.
    e.falham = {"dsoHTGetRollData"};
    EXPECT_EQ(dll.lerRolagem(), 0);
    e.responde = false;
    EXPECT_EQ(dll.lerRolagem(), -1);
    e.falham.clear();
    e.responde = true;

    e.rolagem = {10};
    // Writes 10 + 32768 + 8193 = 40971 words. The guards start at 40960, so 11 of them are
    // overwritten, still inside the 41024 words of the buffer. The result is -2, distinct from the
    // -1 of a device that is gone.
    e.alemDoPedido = 32768 + 8193;
    EXPECT_EQ(dll.lerRolagem(), -2);
}

// A gap is counted when more time passes between two reads than the ring takes to fill. At 1
// sample per second, 16384 samples last 16384 s, so the first 2 ms pause does not count.
TEST_F(DllHantekTeste, LacunaQuandoOAnelDaBibliotecaDaAVolta) {
    abrir();
    std::string motivo;
    ASSERT_TRUE(dll.ajustar(comCanais(1, 16384, true), motivo));
    auto& e = dll_falsa::estado();
    e.rolagem = {5, 5, 5, 5};
    e.taxa = 1.0;
    ASSERT_TRUE(dll.iniciarRolagem());
    EXPECT_EQ(dll.lacunas, 0);
    dll.lerRolagem();
    plataforma::dormirMs(2);
    dll.lerRolagem();
    EXPECT_EQ(dll.lacunas, 0);
    // 16384 samples at 16384000 per second last 1 ms, less than the 2 ms pause below. The change
    // made during the acquisition takes effect, so the rate cannot be fixed when rolling starts.
    e.taxa = 16384.0 * 1000.0;  // anel de 1 ms
    plataforma::dormirMs(2);
    // The samples are delivered even when a gap is found; only the counter records it.
    EXPECT_EQ(dll.lerRolagem(), 5);
    EXPECT_EQ(dll.lacunas, 1);
    ASSERT_TRUE(dll.iniciarRolagem());
    // Starting again clears the gap count of the previous acquisition.
    EXPECT_EQ(dll.lacunas, 0);
}

}  // namespace
