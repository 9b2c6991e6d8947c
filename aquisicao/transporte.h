#pragma once
#include <cstdint>
#include <span>

// Caminho do motor USB até o osciloscópio: transferências de controle e nos dois
// tubos bulk, mais o sono e o relógio que o motor usa. O motor não chama o
// sistema; os testes trocam o transporte por um falso.
namespace motor {

inline constexpr std::uint8_t tuboSaida = 0x02;

// Como terminou a abertura do caminho até o aparelho.
enum class AberturaUsb {
    aberta,
    semAparelho,  // nenhum osciloscópio no driver WinUSB
    falhou,       // achado, mas não pôde ser aberto ou tomado
};
inline constexpr std::uint8_t tuboEntrada = 0x86;

class Transporte {
public:
    virtual ~Transporte() = default;
    // Transferência de controle; 0, ou o código de erro.
    virtual int controle(std::uint8_t tipoPedido, std::uint8_t pedido, std::uint16_t valor,
                         std::uint16_t indice, std::uint8_t* dados, std::uint16_t comprimento) = 0;
    // Bulk no tubo 0x02: 0 quando todos os bytes foram escritos; senão o código
    // de erro, ou 1 numa escrita curta sem código.
    virtual int enviar(std::span<const std::uint8_t> dados) = 0;
    // Bulk no tubo 0x86, exatamente destino.size() bytes: 0; senão o código de
    // erro (ou 1), depois de limpar o tubo.
    virtual int receber(std::span<std::uint8_t> destino) = 0;
    virtual void esperar(unsigned ms) = 0;
    // Relógio monotônico em milissegundos.
    virtual std::uint64_t relogioMs() = 0;
};

}  // namespace motor
