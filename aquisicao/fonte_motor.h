#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "aquisicao/fonte.h"
#include "aquisicao/motor_aparelho.h"
#include "aquisicao/transporte.h"

// Fonte sobre o motor USB próprio: traduz os ajustes do programa principal nos
// do motor, corrige o ganho dos conversores intercalados, descarta o primeiro
// bloco depois de cada ajuste, limita os blocos por segundo e, em rolagem,
// percebe pelo tempo os dados perdidos.
namespace aquisicao {

// Como a fonte chega ao aparelho: o transporte, como abri-lo (motivo, tempo
// limite dos tubos em ms) e fechá-lo, e o arquivo do roteiro de abertura.
struct PortaUsb {
    std::unique_ptr<motor::Transporte> transporte;
    std::function<motor::AberturaUsb(std::string& motivo, unsigned tempoMs)> abrir;
    std::function<void()> fechar;
    std::filesystem::path roteiro;
};

// O transporte libusb e o roteiro ao lado do programa.
PortaUsb portaDoAparelho();

class Motor final : public Fonte {
public:
    explicit Motor(PortaUsb porta);
    ~Motor() override;

    bool abrir(std::string& erro) override;
    void fechar() override;
    const char* identificacao() const override { return "motor"; }
    FalhaDeAbertura falhaDaAbertura() const override { return falha; }
    bool aplicar(const nucleo::AjustesAquisicao& ajustes, double& taxa, std::string& erro) override;
    ResultadoLeitura ler(Canais& canais) override;

private:
    double agora() const;
    ResultadoLeitura lerBloco(Canais& canais);
    ResultadoLeitura lerRolagem(Canais& canais);

    PortaUsb usb;
    FalhaDeAbertura falha = FalhaDeAbertura::outra;
    std::unique_ptr<motor::Aparelho> aparelho;
    Canais vetores;
    double tempoAnel = 1.0;
    double ultimaLeitura = 0.0;
    double ultimoDado = 0.0;
    bool modoBloco = false;
    bool descartarBloco = false;
    double ganho = 1.0;
    double proximoBloco = 0.0;
    std::int32_t limiteBlocos = 0;
    std::array<std::int32_t, 4> zeros{};
    motor::Bloco bloco;
};

}  // namespace aquisicao
