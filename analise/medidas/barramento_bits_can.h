#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Leitura dos bits crus de um quadro CAN tirando os bits de enchimento: depois de cinco
// bits iguais o seguinte tem de ser o oposto (é pulado); um sexto igual é erro.
namespace nucleo {

enum class ResultadoBits : int {
    Lido = 0,
    SemMaisBits = 1,
    ErroDeEnchimento = 2,  // a posição fica no sexto bit igual
};

class LeitorDeBits {
public:
    LeitorDeBits(std::span<const std::uint8_t> bits, std::size_t posicao) : crus(bits), pos(posicao) {}

    // Lê n bits (o mais significativo primeiro) em valor e acrescenta cada um a lidos;
    // para no primeiro resultado que não seja Lido.
    ResultadoBits ler(int n, std::uint32_t& valor, std::vector<std::uint8_t>& lidos);
    std::size_t posicao() const { return pos; }

private:
    ResultadoBits lerBit(std::uint8_t& bit);

    std::span<const std::uint8_t> crus;
    std::size_t pos;
    int corrida = 0;
    int ultimo = -1;  // nenhum no começo
};

}  // namespace nucleo
