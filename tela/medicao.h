#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "nucleo/resultado_analise.h"
#include "nucleo/diferenca.h"
#include "nucleo/escala.h"
#include "nucleo/medidas_canal.h"
#include "nucleo/perfil.h"

// Medição da janela visível em segundo plano: a tarefa recebe cópias e não toca na App.
namespace tela {

inline constexpr std::uint64_t kMaximoMedido = 8000000;      // amostras por canal
inline constexpr std::size_t kMaximoNaAnalise = 2000000;     // valores por canal

struct ResultadoMedicao {
    std::array<nucleo::MedidasCanal, nucleo::kCanais> canais{};
    std::array<bool, nucleo::kCanais> medido{};
    nucleo::MedidasDiferenca diferenca;
    nucleo::MedidasAtraso atraso;
    nucleo::ResultadoAnalise analise;
    bool cortado = false;  // só as últimas kMaximoMedido amostras foram medidas
};

struct EntradaMedicao {
    std::array<std::vector<std::uint8_t>, nucleo::kCanais> codigos;  // vazio: canal desligado no trecho
    std::array<nucleo::Escala, nucleo::kCanais> escalas;
    double taxa = 1.0;
    bool cortado = false;
    nucleo::DiferencaPerfil diferenca;
    double correcaoDiferenca = 0.0;
    nucleo::AtrasoPerfil atraso;
    nucleo::AnalisePerfil analise;
    std::array<std::string, nucleo::kCanais> unidades;
};

ResultadoMedicao medirJanela(const EntradaMedicao& entrada);

}  // namespace tela
