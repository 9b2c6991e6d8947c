#include "analise/medidas/som_do_alarme.h"

#include <algorithm>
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

void u32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    u16(b, v & 0xFFFF);
    u16(b, v >> 16);
}

void texto(std::vector<std::uint8_t>& b, const char (&t)[5]) { b.insert(b.end(), t, t + 4); }

std::vector<std::uint8_t> montar() {
    constexpr std::uint32_t amostras = 2 * kAmostrasPorTom;
    constexpr std::uint32_t bytesDeDados = amostras * 2;
    std::vector<std::uint8_t> b;
    b.reserve(44 + bytesDeDados);
    texto(b, "RIFF");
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
        const int t = i % kAmostrasPorTom;
        const double f = i < kAmostrasPorTom ? 1175.0 : 880.0;
        const double envelope = std::min({1.0, t / static_cast<double>(kRampa),
                                          (kAmostrasPorTom - t) / static_cast<double>(kRampa)});
        const double v = std::sin(2.0 * std::numbers::pi * f * t / kTaxa) * envelope * kAmplitude;
        u16(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::trunc(v))));
    }
    return b;
}

}  // namespace

const std::vector<std::uint8_t>& wavDoAlarme() {
    static const std::vector<std::uint8_t> wav = montar();
    return wav;
}

void somDoAlarme() {
    // Como o sistema faria com um som que não toca: sem aviso.
    std::string erro;
    plataforma::tocarWav(wavDoAlarme(), erro);
}

}  // namespace tela
