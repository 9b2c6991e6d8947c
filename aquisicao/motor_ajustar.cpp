/*
 * Turns one set of settings into the sequence of commands that configures the device. Everything
 * is validated before the first command, because the values later serve as table indexes, shift
 * counts and single bytes. Sampling and channel routing come from planoAmostragem and
 * planoDeCanais, while zero levels and gains come from the tables read by abrir. A failed command
 * does not stop the sequence, but the settings are stored in ajustes_ only if all commands
 * succeeded.
 */
#include <cmath>

#include "aquisicao/motor_aparelho.h"

namespace motor {

namespace {

// Código de ganho da entrada por índice de V/div.
constexpr std::uint8_t codigoDaEntrada[12] = {13, 10, 7, 5, 2, 0, 5, 2, 0, 5, 2, 0};
// Códigos dos comandos de nível de zero dos canais 0..3.
constexpr std::uint8_t comandoDoZero[4] = {0, 1, 2, 4};

std::uint8_t padraoDoAcoplamento(bool acoplamento) { return acoplamento ? 0x02 : 0x06; }

std::uint8_t faixaDaEntrada(std::int32_t vdiv) { return vdiv <= 5 ? 0x28 : vdiv <= 8 ? 0x30 : 0x50; }

// Coluna das tabelas de calibração: o modo dos conversores 1, 2 ou 4.
int colunaDosConversores(const Ajustes& a) {
    // The limits follow the exponent of planoAmostragem: column 0 goes with exponent 3, column 1
    // with 2 and column 2 with the rest. With one channel, time base 6 gives column 0, 7 gives 1
    // and 8 gives 2. If one side changes, the other must too.
    const int n = canaisLigados(a.canais);
    int modo = 4;
    if (n == 2)
        modo = a.baseTempo <= 7 ? 2 : 4;
    else if (n == 1)
        modo = a.baseTempo <= 6 ? 1 : a.baseTempo == 7 ? 2 : 4;
    return modo == 1 ? 0 : modo == 2 ? 1 : 2;
}

}  // namespace

std::uint16_t Aparelho::nivelZero(const Ajustes& a, int canal, int coluna) const {
    const std::int32_t v = a.vdiv[canal];
    const int faixa = v <= 5 ? 5 : v <= 8 ? 8 : 11;
    // Each entry is a low and high pair, with 6 columns per range and 12 ranges per channel.
    // Channel 2, range 8, column 1 gives 2 * (1 + 6 * 32) = 386, so the pair is at 386 and 387.
    const std::size_t i = 2 * std::size_t(coluna + 6 * (12 * canal + faixa));
    const double baixo = tabelaZero_[i];
    const double alto = tabelaZero_[i + 1];
    const double meio = (alto + baixo) / 2.0;
    // Only the three ranges above are looked up; for other V/div values the half span is scaled by
    // the ratio of volts per division around the same middle. With low 1000, high 3000 and v equal
    // to faixa, zero 0 gives 1000 and zero 255 gives 3000.
    const double metade = (alto - baixo) / 2.0 * voltsPorDivisao[v] / voltsPorDivisao[faixa];
    const long nivel = std::lround(metade * 2.0 * a.zero[canal] / 255.0 + meio - metade);
    return std::uint16_t(nivel);
}

std::uint16_t Aparelho::ganho(const Ajustes& a, int canal, int coluna) const {
    // 1024 is the neutral gain: in comandoGanhos it cancels the term that depends on the zero.
    if (!a.calibrarGanho) return 1024;
    const std::int32_t v = a.vdiv[canal];
    const int faixa = v <= 5 ? 5 : v <= 8 ? 7 : 9;
    return tabelaGanho_[std::size_t(coluna + 6 * (12 * canal + faixa))];
}

bool Aparelho::ajustar(const Ajustes& a, std::string& motivo) {
    if (!aberto_) return falhar(motivo, "aparelho não aberto", false);
    if (canaisLigados(a.canais) == 0 || a.canais > 15) return falhar(motivo, "canais inválidos", false);
    if (a.baseTempo < 0 || a.baseTempo > 35) return falhar(motivo, "base de tempo fora de 0..35", false);
    if (a.preDisparo < 0 || a.preDisparo > 100) return falhar(motivo, "pré-disparo fora de 0..100%", false);
    // Three channels occupy four positions, so three or four channels allow up to 16384 samples
    // each and a single one 65536.
    const std::uint64_t bytesDoBloco = std::uint64_t(a.amostras) * std::uint64_t(posicoesPorCanais(a.canais));
    if (!a.rolagem && (a.amostras < 512 || bytesDoBloco > 65536 || bytesDoBloco % 512 != 0))
        return falhar(motivo,
                      "amostras fora da memória (512 ou mais; amostras × posições até 65536, múltiplo de 512)",
                      false);
    for (std::int32_t v : a.vdiv)
        if (v < 0 || v > 11) return falhar(motivo, "V/div fora de 0..11", false);
    if (a.fonteDisparo < 0 || a.fonteDisparo > 3) return falhar(motivo, "fonte do disparo fora de 0..3", false);
    for (std::int32_t z : a.zero)
        if (z < 0 || z > 255) return falhar(motivo, "zero fora de 0..255", false);
    // These limits keep the level minus 2 and plus 2, used in the trigger command, within one
    // byte.
    if (a.nivelDisparo < 2 || a.nivelDisparo > 253) return falhar(motivo, "nível do disparo fora de 2..253", false);

    const PlanoAmostragem plano = planoAmostragem(a.baseTempo, a.canais);
    const PlanoCanais rota = planoDeCanais(a.baseTempo, a.canais);
    bool tudoCerto = true;
    // executarComando stands before the && so that it still runs after an earlier failure;
    // swapped, the first failure would suppress the remaining commands.
    auto mandar = [&](const Comando& c) { tudoCerto = executarComando(tagAjustes, c) && tudoCerto; };

    mandar(rota.registro);
    std::uint8_t k[4];
    for (int i = 0; i < 4; ++i) k[i] = padraoDoAcoplamento(a.acoplamento[i]);
    mandar({0x08, 0x00, std::uint8_t(faixaDaEntrada(a.vdiv[0]) | k[0]), std::uint8_t(faixaDaEntrada(a.vdiv[1]) | k[1]),
            std::uint8_t(faixaDaEntrada(a.vdiv[2]) | k[2]), std::uint8_t(faixaDaEntrada(a.vdiv[3]) | k[3]), 0x01,
            0x00});
    transporte_.esperar(50);
    mandar({0x08, 0x00, k[0], k[1], k[2], k[3], 0x01, 0x01});

    for (const Comando& c : rota.comandos) mandar(c);

    // Two channels share a byte, the lower one in the low half: V/div 0 on channel 0 and 4 on
    // channel 1 give 2 * 16 + 13 = 45.
    mandar({0x08, 0x00, 0x00, std::uint8_t(codigoDaEntrada[a.vdiv[1]] * 16 + codigoDaEntrada[a.vdiv[0]]),
            std::uint8_t(codigoDaEntrada[a.vdiv[3]] * 16 + codigoDaEntrada[a.vdiv[2]]), rota.registroVdiv, 0x04,
            0x00});

    Comando divisor{0x0F, 0x00};
    anexarU32(divisor, plano.divisor - 1);
    mandar(divisor);

    mandar(comandoJanela(a.baseTempo, a.canais, a.preDisparo, a.rolagem ? 65536u : a.amostras));

    int seletor = a.fonteDisparo;
    // At exponent 2 or more the selector names a side of the route and not a channel. With
    // channels 1 and 3 on, source 3 is side B and gives 1, while source 1 gives 0. A source that
    // is switched off then adds 4.
    if (plano.expoente >= 2) seletor = a.fonteDisparo != rota.canalA && a.fonteDisparo == rota.canalB ? 1 : 0;
    if (!(a.canais & (1u << a.fonteDisparo))) seletor += 4;
    // The exponent never exceeds the mode, so the difference stays within 0..3 and fits in the two
    // bits below the channel mask.
    mandar({0x12, 0x00, std::uint8_t((a.canais & 0x0F) * 4 + (plano.modo - plano.expoente)), 0x00,
            std::uint8_t(plano.expoente), std::uint8_t(seletor)});

    const int coluna = colunaDosConversores(a);
    for (int m = 0; m < 4; ++m) {
        Comando zero{comandoDoZero[m], 0x00};
        anexarU16(zero, nivelZero(a, m, coluna));
        mandar(zero);
    }

    std::array<std::uint16_t, 4> ganhos{};
    bool ganhosValidos = true;
    for (int m = 0; m < 4; ++m) {
        ganhos[m] = ganho(a, m, coluna);
        // Accepts about 10% either side of 1024. One value outside drops the gain command for all
        // four channels without making ajustar fail.
        ganhosValidos = ganhosValidos && ganhos[m] >= 922 && ganhos[m] <= 1126;
    }
    if (ganhosValidos) mandar(comandoGanhos(ganhos, a.zero));

    mandar({0x11, 0x00, 0x00, std::uint8_t(a.bordaDescida ? 1 : 0), 0x00, 0x00});

    const std::uint8_t nivel = std::uint8_t(a.nivelDisparo);
    Comando disparo{0x07, 0x00};
    // For level 128 this writes 130, 130, 126, 126 four times, and the resize then adds eight
    // bytes of 128.
    for (int i = 0; i < 16; ++i) disparo.push_back(std::uint8_t(i % 4 < 2 ? nivel + 2 : nivel - 2));
    disparo.resize(disparo.size() + 8, nivel);
    mandar(disparo);

    if (!tudoCerto) return falhar(motivo, "falha de USB ao mandar os ajustes", false);
    ajustes_ = a;
    rolando_ = false;
    return true;
}

}  // namespace motor
