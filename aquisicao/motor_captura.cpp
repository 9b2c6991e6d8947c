/*
 * Captures samples as single blocks or as a continuous roll, and turns raw memory bytes into codes
 * per channel. Both paths read the header for the current write address, work out where the wanted
 * bytes begin, fetch them into buffer_ and let separar split them using the channel mask in
 * ajustes_. A block is started and awaited within one call, while rolling needs iniciarRolagem
 * first and then remembers the last address between calls. Addresses are 16 bits wide and wrap
 * around.
 */
#include <algorithm>
#include <cmath>

#include "aquisicao/motor_aparelho.h"

namespace motor {

namespace {

constexpr std::uint8_t comandoIniciar = 0x03;
constexpr std::uint8_t comandoEstado = 0x06;
constexpr std::uint8_t comandoCabecalho = 0x0D;
constexpr std::uint8_t comandoPosicao = 0x0E;
constexpr std::uint8_t comandoMemoria = 0x05;

constexpr std::uint8_t estadoCompleto = 2;
constexpr std::uint8_t estadoDisparado = 3;

struct TabelaBruto {
    std::uint8_t codigo[256];
    constexpr TabelaBruto() : codigo() {
        for (int b = 0; b < 256; ++b) {
            // Integer form of 1.28 x b - 35.34, clamped to a byte: 29 gives 178 / 100 = 1, 128
            // gives 128, and 227 or more gives 255. The cut at 27 keeps negative results from
            // wrapping to high codes.
            const int c = b <= 27 ? 0 : (b * 128 - 3534) / 100;
            codigo[b] = std::uint8_t(c > 255 ? 255 : c);
        }
    }
};
constexpr TabelaBruto tabelaBruto;

std::uint16_t endereco(const std::array<std::uint8_t, 512>& cabecalho) {
    return std::uint16_t(cabecalho[1] | cabecalho[2] << 8);
}

}  // namespace

std::uint8_t codigoDoBruto(std::uint8_t bruto) { return tabelaBruto.codigo[bruto]; }

bool Aparelho::lerCabecalho(std::array<std::uint8_t, 512>& resposta, std::string& motivo) {
    const std::uint8_t comando[2] = {comandoCabecalho, 0x00};
    if (!executarBytes(tagCabecalho, comando, resposta.data(), resposta.size()))
        return falhar(motivo, "falha no cabeçalho", false);
    return true;
}

// Sets the read position, then reads from it, so the two commands must stay in this order. The
// length is sent as a 16-bit count of words, which requires an even number of bytes, at most
// 131070.
bool Aparelho::lerMemoria(std::uint16_t posicao, std::size_t bytes, std::string& motivo) {
    const std::uint8_t posicionar[4] = {comandoPosicao, 0x00, std::uint8_t(posicao), std::uint8_t(posicao >> 8)};
    if (!executarBytes(tagPosicao, posicionar)) return falhar(motivo, "falha na posição", false);
    buffer_.resize(bytes);
    const std::uint16_t palavras = std::uint16_t(bytes / 2);
    const std::uint8_t ler[4] = {comandoMemoria, 0x00, std::uint8_t(palavras), std::uint8_t(palavras >> 8)};
    if (!executarBytes(tagMemoria, ler, buffer_.data(), bytes)) return falhar(motivo, "falha ao ler", false);
    return true;
}

void Aparelho::separar(std::size_t instantes, Canais& canais) const {
    const std::uint8_t mascara = ajustes_.canais;
    const int p = posicoesPorCanais(mascara);
    int ordem = 0;
    for (int c = 0; c < 4; ++c) {
        std::vector<std::uint8_t>& saida = canais[c];
        if (!(mascara & (1u << c))) {
            saida.clear();
            continue;
        }
        // With four positions per instant each channel sits at its own number, even if another is
        // off; otherwise the enabled ones are packed in order. Mask 1010 in binary has two
        // positions, so channel 2 reads offset 0 and channel 4 offset 1.
        const int k = p == 4 ? c : ordem++;
        saida.resize(instantes);
        for (std::size_t j = 0; j < instantes; ++j) saida[j] = codigoDoBruto(buffer_[j * p + k]);
    }
}

int Aparelho::lerBloco(Bloco& bloco, unsigned limiteMs, std::string& motivo) {
    if (!aberto_) return falhar(motivo, "aparelho não aberto", 2);
    if (ajustes_.rolagem) return falhar(motivo, "ajustado para rolagem: use lerRolagem", 2);

    const std::uint8_t iniciar[4] = {comandoIniciar, 0x00, std::uint8_t(ajustes_.disparoNormal ? 0 : 1), 0x00};
    if (!executarBytes(tagIniciar, iniciar)) return falhar(motivo, "falha ao iniciar", 2);

    const std::uint64_t t0 = transporte_.relogioMs();
    ++esperas_;
    std::array<std::uint8_t, 512> resposta{};
    const std::uint8_t consultar[2] = {comandoEstado, 0x00};
    std::uint8_t estado = 0;
    while (true) {
        if (!executarBytes(tagEstado, consultar, resposta.data(), resposta.size()))
            return falhar(motivo, "falha na consulta de estado", 2);
        estado = resposta[0];
        if (estado == estadoCompleto || estado == estadoDisparado) break;
        // Checked after the query, so a limit of 0 still asks for the state once. On 1, bloco is
        // untouched.
        if (transporte_.relogioMs() - t0 >= limiteMs) return 1;
        transporte_.esperar(1);
        ++esperas_;
    }

    if (!lerCabecalho(resposta, motivo)) return 2;
    const int p = posicoesPorCanais(ajustes_.canais);
    // From here bloco is filled step by step, so a later failure leaves a new header beside old
    // samples.
    std::copy_n(resposta.begin(), bloco.cabecalho.size(), bloco.cabecalho.begin());
    bloco.disparou = estado == estadoDisparado;
    bloco.posicoes = std::uint8_t(p);

    const double unidade = planoAmostragem(ajustes_.baseTempo, ajustes_.canais).unidade;
    // The 1e-9 keeps a quotient that rounding left just below a whole number from losing a unit in
    // floor.
    const std::int64_t k = std::int64_t(std::floor(57.5 / unidade + 1e-9));
    // Steps back from the write address in instants, then scales to bytes. With k = 23,
    // resposta[4] = 10, 4096 samples and p = 2, recuo is 4130 x 2 = 8260; from address 4096 the
    // start is -4156, which the 16-bit cast wraps to 61380.
    const std::int64_t recuo = (k + resposta[4] + 1 + std::int64_t(ajustes_.amostras)) * p;
    bloco.inicio = std::uint16_t(std::int64_t(endereco(resposta)) - recuo + 8);

    if (!lerMemoria(bloco.inicio, std::size_t(ajustes_.amostras) * std::size_t(p), motivo)) return 2;
    bloco.canais = ajustes_.canais;
    separar(ajustes_.amostras, bloco.canal);
    return 0;
}

bool Aparelho::iniciarRolagem(std::string& motivo) {
    if (!aberto_) return falhar(motivo, "aparelho não aberto", false);
    if (!ajustes_.rolagem) return falhar(motivo, "ajuste com Ajustes::rolagem = true antes", false);
    const std::uint8_t iniciar[4] = {comandoIniciar, 0x00, 0x03, 0x00};
    if (!executarBytes(tagIniciar, iniciar)) return falhar(motivo, "falha ao iniciar a rolagem", false);
    rolando_ = true;
    // Drops any address from an earlier roll; the first lerRolagem then only records a new one and
    // returns 0.
    temReferencia_ = false;
    return true;
}

int Aparelho::lerRolagem(Canais& canais, std::string& motivo) {
    for (auto& c : canais) c.clear();
    if (!rolando_) return falhar(motivo, "rolagem não iniciada", -1);
    std::array<std::uint8_t, 512> resposta{};
    if (!lerCabecalho(resposta, motivo)) return -1;
    const std::uint16_t w = endereco(resposta);
    if (!temReferencia_) {
        ultimoEndereco_ = w;
        temReferencia_ = true;
        return 0;
    }
    // The cast makes the distance survive a wrap: from 0xFFF0 to 0x0010 is 32 bytes, or 16 samples
    // per channel when p = 2.
    const std::uint16_t d = std::uint16_t(w - ultimoEndereco_);
    const int p = posicoesPorCanais(ajustes_.canais);
    // Accepts only an even number of whole instants, as lerMemoria counts in words. Otherwise the
    // old address stays and a later call picks the bytes up.
    if (d == 0 || d % (2 * p) != 0) return 0;
    if (!lerMemoria(std::uint16_t(ultimoEndereco_ + 8), d, motivo)) return -1;
    // Advanced only after a good read, so a failed one can be repeated from the same place.
    ultimoEndereco_ = w;
    separar(d / p, canais);
    return d / p;
}

}  // namespace motor
