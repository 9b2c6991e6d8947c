/*
 * Builds the alarm sound in memory as a WAVE file and hands it to the platform player. wavDeTons
 * writes the 44-byte header and then the samples, tone after tone; wavDoAlarme keeps the finished
 * bytes, so repeated alarms do no synthesis.
 */
#include "analise/medidas/som_do_alarme.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "plataforma/som.h"

namespace tela {

namespace {

constexpr std::uint32_t kTaxa = 22050;
constexpr int kAmostrasPorTom = 4410;
constexpr int kRampa = 200;
constexpr double kAmplitude = 14000.0;

void u16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

// Low half first, as WAVE is little-endian whatever the machine.
void u32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    u16(b, v & 0xFFFF);
    u16(b, v >> 16);
}

// The array of 5 is four letters plus the terminator, which is not written.
void texto(std::vector<std::uint8_t>& b, const char (&t)[5]) { b.insert(b.end(), t, t + 4); }

}  // namespace

std::vector<std::uint8_t> wavDeTons(std::span<const double> frequencias, int amostrasPorTom) {
    const std::uint32_t amostras = static_cast<std::uint32_t>(frequencias.size() * static_cast<std::size_t>(amostrasPorTom));
    const std::uint32_t bytesDeDados = amostras * 2;
    std::vector<std::uint8_t> b;
    b.reserve(44 + bytesDeDados);
    texto(b, "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36.
    u32(b, 36 + bytesDeDados);
    texto(b, "WAVE");
    texto(b, "fmt ");
    u32(b, 16);
    u16(b, 1);  // PCM
    u16(b, 1);  // mono
    u32(b, kTaxa);
    u32(b, kTaxa * 2);
    u16(b, 2);
    u16(b, 16);
    texto(b, "data");
    u32(b, bytesDeDados);
    for (int i = 0; i < static_cast<int>(amostras); ++i) {
        const int t = i % amostrasPorTom;
        const double f = frequencias[static_cast<std::size_t>(i / amostrasPorTom)];
        // Rises and falls linearly to avoid clicks between tones: t = 100 gives 0.5, and the
        // middle stays at 1.
        const double envelope = std::min({1.0, t / static_cast<double>(kRampa),
                                          (amostrasPorTom - t) / static_cast<double>(kRampa)});
        const double v = std::sin(2.0 * std::numbers::pi * f * t / kTaxa) * envelope * kAmplitude;
        u16(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::trunc(v))));
    }
    return b;
}

const std::vector<std::uint8_t>& wavDoAlarme() {
    // The static local is filled on the first call, and the returned reference stays valid until
    // the program ends.
    static constexpr std::array<double, 2> tons{1175.0, 880.0};
    static const std::vector<std::uint8_t> wav = wavDeTons(tons, kAmostrasPorTom);
    return wav;
}

void somDoAlarme() {
    // Como o sistema faria com um som que não toca: sem aviso.
    std::string erro;
    plataforma::tocarWav(wavDoAlarme(), erro);
}

}  // namespace tela
