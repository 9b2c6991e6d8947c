#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "nucleo/historico.h"
#include "tela/medicao.h"

// Os códigos que a medição da janela recebe, copiados do histórico em pedaços, alguns por
// quadro, para que a thread da interface nunca copie a janela inteira de uma vez.
namespace tela {

// Amostras copiadas por quadro, somados os canais (uns poucos MB: bem menos de 2 ms).
inline constexpr std::uint64_t kAmostrasCopiadasPorQuadro = std::uint64_t{1} << 21;

class CopiaDaMedicao {
public:
    // Começa a copiar [primeira, fim) dos canais marcados em `canais` para a entrada.
    void comecar(EntradaMedicao entrada, const std::array<bool, nucleo::kCanais>& canais,
                 const nucleo::Historico& historico, std::uint64_t primeira, std::uint64_t fim);
    // Copia até `amostras` códigos. Verdadeiro quando a entrada ficou completa (pegue-a com
    // `tirar`); a cópia se perde, sem resultado, quando o histórico é outro ou já descartou
    // o que faltava copiar.
    bool continuar(const nucleo::Historico& historico, std::uint64_t amostras);
    // A entrada completa, para a tarefa. Os vetores voltam a servir na próxima cópia depois
    // que a tarefa a solta: memória já tocada não custa faltas de página ao quadro.
    std::shared_ptr<const EntradaMedicao> tirar();
    void cancelar() { ativa_ = false; }
    bool ativa() const { return ativa_; }

private:
    std::shared_ptr<EntradaMedicao> entrada_;
    std::array<bool, nucleo::kCanais> canais_{};
    const nucleo::Historico* historico_ = nullptr;
    std::uint64_t proxima_ = 0;  // a próxima amostra a copiar de cada canal marcado
    std::uint64_t fim_ = 0;
    bool ativa_ = false;
};

}  // namespace tela
