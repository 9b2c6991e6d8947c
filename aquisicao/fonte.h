#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "nucleo/ajustes_aquisicao.h"

// Fonte de sinal do processo de aquisição: o laço só a conhece por esta interface.
namespace aquisicao {

// Um vetor de códigos de 8 bits por canal, reaproveitado de leitura em leitura.
using Canais = std::array<std::vector<std::uint8_t>, nucleo::canaisAquisicao>;

// O que `ler` devolveu.
enum StatusLeitura : std::int32_t {
    leituraContinua = 0,   // `amostras` novas, emendadas nas anteriores
    leituraVazia = 1,      // nada novo ainda
    leituraPerdida = 2,    // amostras se perderam desde a leitura anterior
    aparelhoPerdido = 3,   // o aparelho sumiu (ou não há fonte ativa)
    leituraBloco = 4,      // um bloco disparado de `amostras`, sem continuidade
};

struct ResultadoLeitura {
    std::int32_t status = leituraVazia;
    std::int32_t amostras = 0;  // por canal, nos quatro vetores
};

// Por que a última abertura de uma fonte falhou, para quem escolhe entre fontes.
enum class FalhaDeAbertura {
    outra,
    foraDoWinUsb,  // o aparelho não está no driver WinUSB: o motor próprio não tem como usá-lo
};

class Fonte {
public:
    virtual ~Fonte() = default;
    // Falso com o motivo; quem chama sempre chama fechar depois de uma falha.
    virtual bool abrir(std::string& erro) = 0;
    // Inofensivo sem abrir, depois de uma falha e quando chamado duas vezes.
    virtual void fechar() = 0;
    // O tipo da falha da última abertura (depois de abrir devolver falso).
    virtual FalhaDeAbertura falhaDaAbertura() const;
    // Etapa do teste guiado, antes de cada leitura; só a demonstração usa.
    virtual void definirEtapa(std::int32_t etapa);
    // Texto da situação enquanto adquire; vive tanto quanto a fonte.
    virtual const char* identificacao() const;
    // Só com rodando ligado. Verdadeiro com os ajustes em vigor e a taxa em amostras/s.
    virtual bool aplicar(const nucleo::AjustesAquisicao& ajustes, double& taxa, std::string& erro) = 0;
    // Com amostras > 0, cada um dos quatro vetores tem pelo menos esse tanto.
    virtual ResultadoLeitura ler(Canais& canais) = 0;
};

std::unique_ptr<Fonte> criarDemo();
std::unique_ptr<Fonte> criarHantek();
std::unique_ptr<Fonte> criarMotor();
std::unique_ptr<Fonte> criarAutomatica();

}  // namespace aquisicao
