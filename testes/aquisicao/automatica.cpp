/*
 * Checks how Automatica picks between two sources: it tries the first, falls back to the second
 * when that one does not open, and passes later calls to whichever opened. FonteFalsa plays both
 * parts and writes its openings, closings, settings, reads and destruction into one shared diary,
 * so the tests compare the exact order of calls across the two sources. Par builds the pair and
 * keeps the diary alive for it. The type of failure reported by the first source decides whose
 * message reaches the caller when neither opens.
 */
#include "aquisicao/automatica.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using aquisicao::Automatica;
using aquisicao::Canais;
using aquisicao::Fonte;
using aquisicao::ResultadoLeitura;

namespace {

// Fonte de mentira: abre ou não, e anota o que lhe pedem num diário comum.
class FonteFalsa : public Fonte {
public:
    // The diary is kept by reference and must outlive the source, since even the destructor writes
    // to it.
    FonteFalsa(std::string nome_, bool abre_, std::string motivo_, std::vector<std::string>& diario_)
        : abre(abre_), nome(std::move(nome_)), motivo(std::move(motivo_)), diario(diario_) {}
    ~FonteFalsa() override { diario.push_back(nome + " destruída"); }

    // erro is touched only on failure; a successful opening leaves the caller's text as it was.
    bool abrir(std::string& erro) override {
        diario.push_back(nome + " abrir");
        if (!abre) erro = motivo;
        return abre;
    }
    aquisicao::FalhaDeAbertura falhaDaAbertura() const override { return falha; }
    void fechar() override { diario.push_back(nome + " fechar"); }
    // The second source answers with the same empty text as having no active source, so tests that
    // reach it also need the diary or the return values.
    const char* identificacao() const override { return nome == "motor" ? "motor" : ""; }
    bool aplicar(const nucleo::AjustesAquisicao&, double& taxa, std::string&) override {
        diario.push_back(nome + " aplicar");
        taxa = 1234.0;
        return true;
    }
    ResultadoLeitura ler(Canais&) override {
        diario.push_back(nome + " ler");
        return {aquisicao::leituraContinua, 7};
    }

    // Public so that a test can change the outcome after Automatica has taken ownership.
    bool abre;
    aquisicao::FalhaDeAbertura falha = aquisicao::FalhaDeAbertura::outra;

private:
    std::string nome;
    std::string motivo;
    std::vector<std::string>& diario;
};

using aquisicao::FalhaDeAbertura;

// diario comes before fonte so that it is destroyed after it. Moving a Par would leave the sources
// writing to the old diary.
struct Par {
    std::vector<std::string> diario;
    std::unique_ptr<Automatica> fonte;

    Par(bool motorAbre, const std::string& motivoMotor, bool hantekAbre, const std::string& motivoHantek,
        FalhaDeAbertura falhaDoMotor = FalhaDeAbertura::outra) {
        auto motor = std::make_unique<FonteFalsa>("motor", motorAbre, motivoMotor, diario);
        motor->falha = falhaDoMotor;
        fonte = std::make_unique<Automatica>(std::move(motor),
                                             std::make_unique<FonteFalsa>("hantek", hantekAbre, motivoHantek, diario));
    }
};

using Diario = std::vector<std::string>;

}  // namespace

TEST(FonteAutomatica, SemAberturaNaoHaFonteAtiva) {
    Par p(true, "", true, "");
    Canais canais;
    const ResultadoLeitura r = p.fonte->ler(canais);
    EXPECT_EQ(r.status, aquisicao::aparelhoPerdido);
    EXPECT_EQ(r.amostras, 0);
    double taxa = 0.0;
    std::string erro;
    EXPECT_FALSE(p.fonte->aplicar({}, taxa, erro));
    EXPECT_EQ(erro, "Aparelho não conectado");
    EXPECT_STREQ(p.fonte->identificacao(), "");
    p.fonte->fechar();
    // An empty diary proves that none of the calls above reached a source.
    EXPECT_TRUE(p.diario.empty());
}

TEST(FonteAutomatica, MotorPrimeiroSenaoFabricante) {
    {
        Par p(true, "", true, "");
        std::string erro;
        ASSERT_TRUE(p.fonte->abrir(erro));
        EXPECT_STREQ(p.fonte->identificacao(), "motor");
        double taxa = 0.0;
        EXPECT_TRUE(p.fonte->aplicar({}, taxa, erro));
        EXPECT_EQ(taxa, 1234.0);
        Canais canais;
        EXPECT_EQ(p.fonte->ler(canais).amostras, 7);
        p.fonte->fechar();
        // No entry from the second source: once the first opens, the other is not even tried.
        EXPECT_EQ(p.diario, (Diario{"motor abrir", "motor aplicar", "motor ler", "motor fechar"}));
    }
    {
        Par p(false, "abertura: WinUSB não encontrado", true, "", FalhaDeAbertura::foraDoWinUsb);
        std::string erro;
        ASSERT_TRUE(p.fonte->abrir(erro));
        EXPECT_STREQ(p.fonte->identificacao(), "");
        double taxa = 0.0;
        EXPECT_TRUE(p.fonte->aplicar({}, taxa, erro));
        p.fonte->fechar();
        p.fonte->fechar();  // duas vezes: fecha a ativa de novo, sem estrago
        // The first source is closed after its failed opening and before the second one is tried.
        EXPECT_EQ(p.diario, (Diario{"motor abrir", "motor fechar", "hantek abrir", "hantek aplicar", "hantek fechar",
                                    "hantek fechar"}));
    }
}

TEST(FonteAutomatica, MotivoQuandoNenhumAbre) {
    // O motivo que chega é escolhido pelo tipo da falha do motor, nunca pelo texto dele.
    struct Caso {
        const char* motor;
        FalhaDeAbertura falha;
        const char* esperado;
    };
    const Caso casos[] = {
        {"osciloscópio com WinUSB não encontrado", FalhaDeAbertura::foraDoWinUsb, "HTHardDll.dll não encontrada"},
        {"Motor: o aparelho não respondeu", FalhaDeAbertura::outra, "Motor: o aparelho não respondeu"},
        {"Motor: abertura: WinUSB não encontrado no roteiro", FalhaDeAbertura::outra,
         "Motor: abertura: WinUSB não encontrado no roteiro"},
    };
    // The second source is tried whatever the type of failure; the type only selects the message.
    // The third text mentions WinUSB but has type outra, so it comes back unchanged.
    for (const Caso& c : casos) {
        Par p(false, c.motor, false, "HTHardDll.dll não encontrada", c.falha);
        std::string erro;
        EXPECT_FALSE(p.fonte->abrir(erro));
        EXPECT_EQ(erro, c.esperado);
        // As duas são fechadas depois da falha; nenhuma fica ativa.
        EXPECT_EQ(p.diario, (Diario{"motor abrir", "motor fechar", "hantek abrir", "hantek fechar"}));
        Canais canais;
        EXPECT_EQ(p.fonte->ler(canais).status, aquisicao::aparelhoPerdido);
    }
}

TEST(FonteAutomatica, EscolheDeNovoACadaAberturaEDestroiOFabricantePrimeiro) {
    std::vector<std::string> diario;
    {
        auto motor = std::make_unique<FonteFalsa>("motor", false, "WinUSB não encontrado", diario);
        motor->falha = FalhaDeAbertura::foraDoWinUsb;
        // Stays valid after the move because the Automatica owns the object until the block ends.
        FonteFalsa* doMotor = motor.get();
        Automatica a(std::move(motor), std::make_unique<FonteFalsa>("hantek", true, "", diario));
        std::string erro;
        ASSERT_TRUE(a.abrir(erro));
        EXPECT_STREQ(a.identificacao(), "");
        a.fechar();
        doMotor->abre = true;  // o aparelho passou para o WinUSB
        ASSERT_TRUE(a.abrir(erro));
        EXPECT_STREQ(a.identificacao(), "motor");
        // Leaves only the destruction entries to compare after the block.
        diario.clear();
    }
    EXPECT_EQ(diario, (Diario{"hantek destruída", "motor destruída"}));
}
