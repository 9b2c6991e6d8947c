#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "nucleo/escala.h"

// Canal diferença A - B: o par de canais, a chave e a busca da correção de zero,
// a estatística de A - B, a faixa vertical automática e o rótulo.
namespace nucleo {

struct Perfil;
struct AjustesAquisicao;

// V/div e zero não entram no par: vêm do trecho do histórico ou de uma escala.
struct ParDiferenca {
    std::int32_t a = 2;
    std::int32_t b = 3;
    double pontaA = 10.0;
    double pontaB = 10.0;
    bool inverterA = false;
    bool inverterB = false;

    ParDiferenca() = default;
    explicit ParDiferenca(const Perfil& perfil);

    bool operator==(const ParDiferenca&) const = default;
};

// Em volts, já sem a correção de zero.
struct MedidasDiferenca {
    bool valida = false;
    double minimo = 0.0;
    double maximo = 0.0;
    double media = 0.0;
};

// Faixa vertical (inferior, superior) em volts.
using FaixaDiferenca = std::pair<double, double>;

// Chave dos ajustes dos dois canais, "1 7 127 0 10 0;2 7 127 0 10 0;"; vazia quando
// um dos canais do par não existe.
std::string chaveZeroDiferenca(const Perfil& perfil, const AjustesAquisicao& ajustes);
// A correção guardada, só enquanto a chave em que foi medida ainda vale.
double correcaoDiferenca(const Perfil& perfil, const AjustesAquisicao& ajustes);

MedidasDiferenca medirDiferenca(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b,
                                const Escala& escalaA, const Escala& escalaB, double correcao);

// r: volts por código do canal mais grosso; a faixa atual só muda quando os dados
// saem dela ou quando ela ficou mais de duas vezes maior que o necessário.
FaixaDiferenca faixaAutomaticaDiferenca(const MedidasDiferenca& medidas, double r, FaixaDiferenca atual);

std::string rotuloDiferenca(const Perfil& perfil);

}  // namespace nucleo
