#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "aquisicao/motor_ajustes.h"
#include "aquisicao/motor_comandos.h"
#include "aquisicao/motor_roteiro.h"
#include "aquisicao/transporte.h"

// Motor USB próprio do osciloscópio (04B5:6CDE): abertura pelo roteiro gravado,
// troca de comandos, ajustes e captura em bloco ou em rolagem.
namespace motor {

inline constexpr std::size_t palavrasZero = 577;
inline constexpr std::size_t palavrasGanho = 289;
inline constexpr std::uint16_t marcaZero = 0xFBCF;

// Um bloco capturado, já separado por canal e convertido em códigos.
struct Bloco {
    std::uint8_t canais = 0;
    bool disparou = false;  // estado 3 (disparado) em vez de 2 (completo)
    std::uint8_t posicoes = 0;
    std::uint16_t inicio = 0;  // endereço de onde o bloco foi lido
    std::array<std::uint8_t, 16> cabecalho{};
    std::array<std::vector<std::uint8_t>, 4> canal;  // vazio para canal desligado
};

using Canais = std::array<std::vector<std::uint8_t>, 4>;

// Código 0..255 de um byte bruto da memória do aparelho.
std::uint8_t codigoDoBruto(std::uint8_t bruto);

class Aparelho {
public:
    explicit Aparelho(Transporte& transporte) : transporte_(transporte) {}
    Aparelho(const Aparelho&) = delete;
    Aparelho& operator=(const Aparelho&) = delete;

    // Repete o roteiro de abertura e guarda as tabelas de calibração.
    bool abrir(const Roteiro& roteiro, std::string& motivo);

    // Uma troca: cabeçalho com a etiqueta, consulta de estado, comando no tubo de
    // saída e, com `resposta`, outra consulta e `esperado` bytes em pedaços de 512.
    bool executarComando(std::uint16_t tag, const Comando& comando, std::uint8_t* resposta = nullptr,
                         std::size_t esperado = 0);
    bool executarBytes(std::uint16_t tag, std::span<const std::uint8_t> bytes, std::uint8_t* resposta = nullptr,
                       std::size_t esperado = 0);
    // Byte 0 do estado do aparelho.
    std::uint8_t consultarEstado();

    bool ajustar(const Ajustes& a, std::string& motivo);

    // 0 bloco lido, 1 o limite passou sem bloco completo, 2 falha (com motivo).
    int lerBloco(Bloco& bloco, unsigned limiteMs, std::string& motivo);
    bool iniciarRolagem(std::string& motivo);
    // Amostras novas por canal (0 quando nenhuma), ou -1 em falha.
    int lerRolagem(Canais& canais, std::string& motivo);

    std::uint32_t transferencias() const { return transferencias_; }
    std::uint32_t bytesRecebidos() const { return bytesRecebidos_; }
    std::uint32_t falhas() const { return falhas_; }
    std::uint32_t esperas() const { return esperas_; }
    const std::array<std::uint16_t, palavrasZero>& tabelaZero() const { return tabelaZero_; }
    const std::array<std::uint16_t, palavrasGanho>& tabelaGanho() const { return tabelaGanho_; }
    const Ajustes& ajustes() const { return ajustes_; }
    bool aberto() const { return aberto_; }
    bool rolando() const { return rolando_; }

private:
    std::uint16_t nivelZero(const Ajustes& a, int canal, int coluna) const;
    std::uint16_t ganho(const Ajustes& a, int canal, int coluna) const;
    bool lerCabecalho(std::array<std::uint8_t, 512>& resposta, std::string& motivo);
    bool lerMemoria(std::uint16_t posicao, std::size_t bytes, std::string& motivo);
    void separar(std::size_t instantes, Canais& canais) const;

    std::uint32_t transferencias_ = 0;
    std::uint32_t bytesRecebidos_ = 0;
    std::uint32_t falhas_ = 0;
    std::uint32_t esperas_ = 0;
    Transporte& transporte_;
    std::array<std::uint16_t, palavrasZero> tabelaZero_{};
    std::array<std::uint16_t, palavrasGanho> tabelaGanho_{};
    Ajustes ajustes_;
    bool aberto_ = false;
    std::vector<std::uint8_t> buffer_;
    bool rolando_ = false;
    bool temReferencia_ = false;
    std::uint16_t ultimoEndereco_ = 0;
};

}  // namespace motor
