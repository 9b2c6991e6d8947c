/*
 * Defines the binary layout of the memory block shared by two processes: settings, status, a ring
 * of events and one ring of samples per channel. Settings are embedded both in the block and in
 * each event, so a change to them shifts everything that follows. The assertions at the end fix
 * every size and position that matters, and stop the build if one moves. EstadoAquisicao is the
 * exception: it is ordinary local data and does not live in the block.
 */
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

// Registros trocados entre o programa principal e o processo de aquisição pela
// memória compartilhada. Os dois programas compilam o mesmo leiaute: campos de
// largura fixa, sem dependência do tamanho de ponteiro, little-endian.
namespace nucleo {

inline constexpr std::uint32_t versaoMemoria = 5;
// Four bytes with no terminating NUL, so compare them by length and not as a C string.
inline constexpr char assinaturaMemoria[4] = {'V', 'T', 'L', '1'};
// The 37240 bytes before the rings plus 4 rings of 8388608 bytes: 37240 + 33554432 = 33591672.
inline constexpr std::size_t tamanhoMemoria = 33591672;
inline constexpr std::uint64_t amostrasPorAnel = 8388608;  // por canal
// Equals amostrasPorAnel - 1. This works as a mask only because the ring length is a power of two
// (2^23); position 8388609 falls on index 1. Change both together.
inline constexpr std::uint64_t mascaraAnel = 0x7FFFFF;
inline constexpr std::uint32_t eventosNoAnel = 256;
// The same relation for events: 256 - 1, so event number 256 goes back to slot 0.
inline constexpr std::uint32_t mascaraEventos = 0xFF;
inline constexpr std::size_t tamanhoMensagem = 200;  // até 199 bytes de texto e NUL
inline constexpr int canaisAquisicao = 4;
// Two bits per channel, channel 0 in the lowest: 0 + 1*4 + 2*16 + 3*64 = 228.
inline constexpr std::int32_t mapaDemoIdentidade = 228;  // canais 0, 1, 2, 3

struct CanalAquisicao {
    std::int32_t ligado = 0;
    std::int32_t vdiv = 7;  // índice 0..11 da tabela de V/div
    std::int32_t zero = 127;
    std::int32_t acoplamento = 0;

    // The defaulted comparison of AjustesAquisicao compares the array of channels, so it depends
    // on this one.
    bool operator==(const CanalAquisicao&) const = default;
};

// Four channels of 16 bytes and twelve 32-bit fields give 112 bytes without padding. A new field
// changes this size, and with it EventoAquisicao and the whole block.
struct AjustesAquisicao {
    std::array<CanalAquisicao, canaisAquisicao> canais{};
    std::int32_t baseTempo = 16;
    std::int32_t rodando = 1;
    std::int32_t opcoesDemo = 0;
    std::int32_t mapaDemo = mapaDemoIdentidade;  // 2 bits por canal
    std::int32_t modoRapido = 0;
    std::int32_t amostras = 4096;
    std::int32_t fonteDisparo = 1;
    std::int32_t nivelDisparo = 128;
    std::int32_t bordaDescida = 0;
    std::int32_t disparoNormal = 0;
    std::int32_t preDisparo = 50;
    std::int32_t fotosPorSegundo = 0;

    bool operator==(const AjustesAquisicao&) const = default;
};

// Os mesmos números são os motivos dos trechos do histórico (4 e 5 só existem lá).
enum class TipoEvento : std::int32_t {
    inicio = 0,
    ajustes = 1,
    lacuna = 2,
    reconexao = 3,
    bloco = 6,
};

enum class SituacaoAquisicao : std::int32_t {
    // Zero on purpose for the layout: a freshly zeroed block already reads as this state.
    nenhuma = 0,  // ainda sem processo, ou processo encerrado pelo principal
    procurando = 1,
    adquirindo = 2,
    parado = 3,
    erro = 4,
};

struct EventoAquisicao {
    // The explicit alignment keeps the same layout on 32-bit targets whose ABI would align 64-bit
    // integers to 4 bytes.
    alignas(8) std::uint64_t posicao = 0;  // total de amostras quando o registro foi escrito
    double valor = 0.0;                    // amostras por segundo do que segue
    double instante = 0.0;                 // segundos UNIX
    TipoEvento tipo = TipoEvento::inicio;
    // Fills the 4 bytes after tipo, so ajustes starts at 32 and the record ends at 32 + 112 = 144
    // with no hidden padding.
    std::int32_t reservado = 0;
    AjustesAquisicao ajustes;
};

// O bloco inteiro; a memória é criada zerada e nunca construída como objeto C++.
struct MemoriaAquisicao {
    char assinatura[4];
    std::uint32_t versao;
    std::uint32_t seqAjustes;
    std::uint32_t reservado0;
    AjustesAquisicao ajustes;
    std::int32_t sair;
    std::int32_t etapaDemo;
    std::int32_t estado;  // SituacaoAquisicao
    std::int32_t pulso;
    std::int32_t quedas;
    std::int32_t perdas;
    std::uint32_t numEventos;
    std::uint32_t seqMensagem;
    std::uint32_t reservado1;
    char mensagem[tamanhoMensagem];
    // Takes the 4 bytes between the end of mensagem (164 + 200 = 364) and the 8-byte boundary at
    // 368 where totalAmostras starts.
    std::uint32_t reservado2;
    alignas(8) std::uint64_t totalAmostras;
    // Occupies 256 * 144 = 36864 bytes from 376, which puts the first sample ring at 37240.
    EventoAquisicao eventos[eventosNoAnel];
    std::uint8_t aneis[canaisAquisicao][amostrasPorAnel];
};

// Situação lida pelo programa principal.
struct EstadoAquisicao {
    SituacaoAquisicao estado = SituacaoAquisicao::nenhuma;
    // A std::string owns memory of its own process, so this struct cannot be placed in the shared
    // block; there the text is the fixed array mensagem.
    std::string mensagem;
    std::int32_t quedas = 0;
    std::int32_t perdas = 0;
    std::int32_t reinicios = 0;
};

static_assert(sizeof(CanalAquisicao) == 16);
static_assert(sizeof(AjustesAquisicao) == 112);
static_assert(offsetof(AjustesAquisicao, canais) == 0);
static_assert(offsetof(AjustesAquisicao, baseTempo) == 64);
static_assert(offsetof(AjustesAquisicao, rodando) == 68);
static_assert(offsetof(AjustesAquisicao, opcoesDemo) == 72);
static_assert(offsetof(AjustesAquisicao, mapaDemo) == 76);
static_assert(offsetof(AjustesAquisicao, modoRapido) == 80);
static_assert(offsetof(AjustesAquisicao, amostras) == 84);
static_assert(offsetof(AjustesAquisicao, fonteDisparo) == 88);
static_assert(offsetof(AjustesAquisicao, nivelDisparo) == 92);
static_assert(offsetof(AjustesAquisicao, bordaDescida) == 96);
static_assert(offsetof(AjustesAquisicao, disparoNormal) == 100);
static_assert(offsetof(AjustesAquisicao, preDisparo) == 104);
static_assert(offsetof(AjustesAquisicao, fotosPorSegundo) == 108);

static_assert(sizeof(EventoAquisicao) == 144);
static_assert(offsetof(EventoAquisicao, posicao) == 0);
static_assert(offsetof(EventoAquisicao, valor) == 8);
static_assert(offsetof(EventoAquisicao, instante) == 16);
static_assert(offsetof(EventoAquisicao, tipo) == 24);
static_assert(offsetof(EventoAquisicao, reservado) == 28);
static_assert(offsetof(EventoAquisicao, ajustes) == 32);

static_assert(sizeof(MemoriaAquisicao) == tamanhoMemoria);
static_assert(offsetof(MemoriaAquisicao, assinatura) == 0);
static_assert(offsetof(MemoriaAquisicao, versao) == 4);
static_assert(offsetof(MemoriaAquisicao, seqAjustes) == 8);
static_assert(offsetof(MemoriaAquisicao, ajustes) == 16);
static_assert(offsetof(MemoriaAquisicao, sair) == 128);
static_assert(offsetof(MemoriaAquisicao, etapaDemo) == 132);
static_assert(offsetof(MemoriaAquisicao, estado) == 136);
static_assert(offsetof(MemoriaAquisicao, pulso) == 140);
static_assert(offsetof(MemoriaAquisicao, quedas) == 144);
static_assert(offsetof(MemoriaAquisicao, perdas) == 148);
static_assert(offsetof(MemoriaAquisicao, numEventos) == 152);
static_assert(offsetof(MemoriaAquisicao, seqMensagem) == 156);
static_assert(offsetof(MemoriaAquisicao, mensagem) == 164);
static_assert(offsetof(MemoriaAquisicao, totalAmostras) == 368);
static_assert(offsetof(MemoriaAquisicao, eventos) == 376);
static_assert(offsetof(MemoriaAquisicao, aneis) == 37240);
// Ring n starts at 37240 + n * 8388608, so the channels lie one after another without gaps.
static_assert(offsetof(MemoriaAquisicao, aneis) + 1 * amostrasPorAnel == 8425848);
static_assert(offsetof(MemoriaAquisicao, aneis) + 2 * amostrasPorAnel == 16814456);
static_assert(offsetof(MemoriaAquisicao, aneis) + 3 * amostrasPorAnel == 25203064);
// Standard layout makes the offsetof checks well defined, and trivial copying allows the bytes to
// be moved between processes. A member such as std::string would break this.
static_assert(std::is_trivially_copyable_v<MemoriaAquisicao> && std::is_standard_layout_v<MemoriaAquisicao>);
static_assert(std::is_trivially_copyable_v<EventoAquisicao> && std::is_standard_layout_v<EventoAquisicao>);

}  // namespace nucleo
