#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Comandos do osciloscópio pelo tubo bulk: o primeiro byte é o código, o segundo
// é 0 em todos os que o motor monta.
namespace motor {

using Comando = std::vector<std::uint8_t>;

// Etiquetas de 16 bits que vão no cabeçalho de controle de cada troca.
inline constexpr std::uint16_t tagAjustes = 0xFCFB;
inline constexpr std::uint16_t tagIniciar = 0x74FE;
inline constexpr std::uint16_t tagEstado = 0x84FE;
inline constexpr std::uint16_t tagCabecalho = 0xC0FD;
inline constexpr std::uint16_t tagPosicao = 0xC4FD;
inline constexpr std::uint16_t tagMemoria = 0x4CFD;

// Códigos que o motor aceita mandar: 0 a 8, 11 a 18, 30 e 48.
bool comandoPermitido(std::uint8_t codigo);

// Acrescenta os `bytes` bytes menos significativos de `valor`, o menor primeiro.
void anexarLittleEndian(Comando& comando, std::uint64_t valor, int bytes);
inline void anexarU16(Comando& comando, std::uint16_t valor) { anexarLittleEndian(comando, valor, 2); }
inline void anexarU32(Comando& comando, std::uint32_t valor) { anexarLittleEndian(comando, valor, 4); }

// Pares de dígitos hexadecimais; um par inválido vale os dígitos válidos do seu
// começo (ou 0); um caractere solto no fim é ignorado.
std::vector<std::uint8_t> bytesDeHex(std::string_view texto);

// Põe o motivo da falha e devolve o resultado dela.
template <class T>
T falhar(std::string& motivo, const char* texto, T resultado) {
    motivo = texto;
    return resultado;
}

}  // namespace motor
