#pragma once
#include <cstdint>

// O que a fonte de demonstração simula, empacotado numa palavra de 32 bits.
namespace nucleo {

struct OpcoesDemo {
    std::int32_t defeito = 0;   // 0..23, 0 veículo bom (bits 0..7)
    bool bobinaLogica = false;  // bit 8
    std::int32_t cenario = 0;   // 0..5 (bits 9..11)
    std::int32_t modelo = 0;    // 0..31 (bits 12..16)
    std::int32_t saidaA = 0;    // 0..3 (bits 17..18)
    std::int32_t saidaB = 0;    // 0..3 (bits 19..20)
    std::int32_t saidaC = 0;    // 0..3 (bits 21..22)
    bool variante = false;      // bit 23
    bool corrente = false;      // bit 30
    std::int32_t pontaA = 0;    // código da ponta 0..6 (bits 24..26)
    std::int32_t pontaB = 0;    // código da ponta 0..6 (bits 27..29)

    bool operator==(const OpcoesDemo&) const = default;
};

inline constexpr int kDefeitosDemo = 24;
inline constexpr int kCenariosDemo = 6;
inline constexpr int kCodigosPontaDemo = 7;

// Cada campo nos seus bits; o bit 31 fica 0.
std::int32_t empacotarOpcoesDemo(const OpcoesDemo& opcoes);
OpcoesDemo lerOpcoesDemo(std::int32_t palavra);

struct DefeitoDemo {
    const char* nome;
    const char* descricao;
};

// Defeito n; fora de 0..23 dá o defeito 0.
const DefeitoDemo& defeitoDemo(int n);

// Fator de ponta do código 0..6 (x1, x10, x20, x100, x200, x1000, x10000); fora da faixa, x1.
double fatorDaPontaDemo(int codigo);
// Código do fator (a menos de 1e-9); false para qualquer outro fator.
bool codigoDaPontaDemo(double fator, std::int32_t& codigo);

}  // namespace nucleo
