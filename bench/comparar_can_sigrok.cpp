// Compara nucleo::decodificarCan com o sigrok-cli sobre a mesma captura longa do CAN da
// demonstração a 10 MS/s (ver comparar_can_sigrok.sh, que roda os dois).
//   gerar <pasta> <amostras>: grava logica.bin (um bit por amostra, nos nossos limiares,
//     dominante baixo) e nossos.txt (os quadros lidos), e mede o nosso tempo;
//   comparar <pasta> <nanossegundos do sigrok-cli>: lê sigrok.txt e compara os quadros.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "analise/medidas/barramento_can.h"
#include "analise/medidas/barramento_linha.h"
#include "analise/medidas/barramento_somas.h"
#include "bench/captura_barramento.h"
#include "bench/logica_para_sigrok.h"
#include "testes/analise/barramento_sinal.h"

namespace {

// Both commands assume this rate: the sample positions written by gerar and the tolerances used by
// comparar count samples at 10 MS/s.
constexpr double kTaxa = 10e6;
// Lowest ratio of sigrok-cli time to our time that comparar accepts; below it the run fails even
// when every frame matches.
constexpr double kRazaoMinima = 50.0;

// One frame as either decoder saw it, with inicio counted in samples since the start of the
// capture. mesmo leaves inicio out because the two decoders may place the start a few samples
// apart; comparar handles that when it pairs frames.
struct Quadro {
    std::uint64_t inicio = 0;
    std::uint32_t id = 0;
    std::vector<unsigned> dados;
    unsigned crc = 0;

    bool mesmo(const Quadro& q) const { return id == q.id && dados == q.dados && crc == q.crc; }
};

// O CRC que o quadro trouxe: o calculado sobre o que foi lido, já que ele bateu.
unsigned crcDoQuadro(const nucleo::MensagemBarramento& m) {
    // Holds only for messages with ok set, so gerar filters before calling. The header is rebuilt
    // from the decoded fields, since the CRC depends on the extended and RTR flags as well as on
    // the ID and data.
    return nucleo::crcCan(
        teste::cabecaDoQuadro({.id = m.id, .estendido = m.estendido, .rtr = m.rtr, .dados = m.dados}));
}

// Each line holds start, ID, CRC and then the data bytes. The variable part goes last so that
// lerQuadros can find the three fixed fields by index.
void gravarQuadros(const std::filesystem::path& arquivo, const std::vector<Quadro>& quadros) {
    std::vector<std::vector<std::uint64_t>> linhas;
    for (const Quadro& q : quadros) {
        linhas.push_back({q.inicio, q.id, q.crc});
        linhas.back().insert(linhas.back().end(), q.dados.begin(), q.dados.end());
    }
    medicao::gravarLinhas(arquivo, linhas);
}

std::vector<Quadro> lerQuadros(const std::filesystem::path& arquivo) {
    std::vector<Quadro> quadros;
    for (const std::vector<std::uint64_t>& l : medicao::lerLinhas(arquivo)) {
        // Three values are the minimum. A frame without data has exactly three, and begin() + 3 is
        // then end(), which gives an empty dados.
        if (l.size() < 3) continue;
        quadros.push_back(
            {l[0], static_cast<std::uint32_t>(l[1]), {l.begin() + 3, l.end()}, static_cast<unsigned>(l[2])});
    }
    return quadros;
}

int gerar(const std::filesystem::path& pasta, std::size_t amostras) {
    const std::vector<std::uint8_t> codigos = medicao::capturaDemo(medicao::kCanDemo, amostras, kTaxa);

    // O dominante (CAN-H alto) é o bit 0.
    if (!medicao::gravarLogica(pasta / "logica.bin", codigos, 0.005, 0.995, false)) return 1;

    nucleo::LeituraBarramento leitura;
    // leitura lives outside the lambda so that the decoded frames outlast the timing and can be
    // exported below.
    const double melhor = medicao::temposDe(3, [&] { leitura = nucleo::decodificarCan(codigos, kTaxa); }).front();
    std::vector<Quadro> quadros;
    std::size_t comErro = 0;
    for (const nucleo::MensagemBarramento& m : leitura.mensagens) {
        if (!m.ok) {
            ++comErro;
            continue;
        }
        Quadro q{m.inicio, m.id, {}, crcDoQuadro(m)};
        q.dados.assign(m.dados.begin(), m.dados.end());
        quadros.push_back(q);
    }
    gravarQuadros(pasta / "nossos.txt", quadros);
    // Stored in seconds, the unit comparar needs to divide the sigrok-cli time by it.
    std::ofstream(pasta / "nosso_tempo.txt") << melhor << '\n';
    std::printf("captura: %zu amostras a 10 MS/s, taxa medida %.1f bit/s\n", codigos.size(), leitura.taxaDeBits);
    std::printf("decodificarCan: %zu quadros ok, %zu com erro, %.1f ms (%.0f MS/s)\n", quadros.size(), comErro,
                melhor * 1e3, static_cast<double>(codigos.size()) / melhor / 1e6);
    return 0;
}

// Linhas do sigrok-cli com --protocol-decoder-samplenum: "a-b can-1: texto".
std::vector<Quadro> quadrosDoSigrok(const std::filesystem::path& arquivo) {
    std::vector<Quadro> quadros;
    std::ifstream f(arquivo);
    std::string linha;
    // Takes the last 0x in the text, so a decimal value printed before it is ignored: "291
    // (0x123)" gives 0x123, with stoul stopping at the parenthesis. Text without 0x gives 0.
    const auto valorHex = [](const std::string& t) {
        const auto p = t.rfind("0x");
        return p == std::string::npos ? 0u : static_cast<unsigned>(std::stoul(t.substr(p + 2), nullptr, 16));
    };
    while (std::getline(f, linha)) {
        const auto traco = linha.find('-');
        const auto doisPontos = linha.find(": ");
        if (traco == std::string::npos || doisPontos == std::string::npos) continue;
        const std::string texto = linha.substr(doisPontos + 2);
        if (texto.rfind("Start of frame", 0) == 0) {
            // The number before the dash is the first sample of the annotation and becomes the
            // frame start. The other fields stay empty until later lines fill them in.
            quadros.push_back({std::stoull(linha.substr(0, traco)), 0, {}, 0});
            continue;
        }
        // Annotations that come before the first start of frame belong to no frame and are
        // dropped.
        if (quadros.empty()) continue;
        Quadro& q = quadros.back();
        if (texto.rfind("Identifier: ", 0) == 0 || texto.rfind("Full Identifier: ", 0) == 0)
            q.id = valorHex(texto);
        else if (texto.rfind("Data byte ", 0) == 0)
            q.dados.push_back(valorHex(texto));
        else if (texto.rfind("CRC", 0) == 0)
            q.crc = valorHex(texto);
    }
    return quadros;
}

int comparar(const std::filesystem::path& pasta, double nanossegundosDoSigrok) {
    const std::vector<Quadro> nossos = lerQuadros(pasta / "nossos.txt");
    const std::vector<Quadro> deles = quadrosDoSigrok(pasta / "sigrok.txt");
    double nosso = 0.0;
    std::ifstream(pasta / "nosso_tempo.txt") >> nosso;
    const double sigrok = nanossegundosDoSigrok * 1e-9;

    // Casamento pelo começo do quadro (até 2 bits de diferença).
    constexpr std::uint64_t folga = 40;
    std::size_t iguais = 0, diferentes = 0, soNossos = 0;
    std::vector<const Quadro*> soDeles;
    std::size_t j = 0;
    // Walks both lists once, which needs them in order of start. For a sigrok-cli frame at 1000,
    // ours at 959 is passed over as only ours, one from 960 to 1040 is paired, and one at 1041
    // waits for the next frame. The tolerance is added on either side, never subtracted, because
    // the unsigned positions would wrap near zero.
    for (const Quadro& d : deles) {
        while (j < nossos.size() && nossos[j].inicio + folga < d.inicio) ++soNossos, ++j;
        if (j < nossos.size() && nossos[j].inicio <= d.inicio + folga) {
            // A pair is consumed even when its contents differ, so it counts once as different and
            // not as a frame missing on both sides.
            nossos[j].mesmo(d) ? ++iguais : ++diferentes;
            ++j;
        } else {
            soDeles.push_back(&d);
        }
    }
    // Whatever remains after the last sigrok-cli frame has no partner.
    soNossos += nossos.size() - j;
    // Fica de fora, por regra, um quadro começado nos 10 primeiros bits; e o sigrok-cli
    // anota o SOF do último quadro mesmo cortado.
    std::size_t aceitos = 0;
    // soDeles points into deles, so the last frame is recognised by its address. The start limit
    // is 10 bits of 20 samples, or 200 samples.
    for (const Quadro* d : soDeles)
        if (d->inicio < 10 * 20 || d == &deles.back()) ++aceitos;
    const double razao = sigrok / nosso;
    std::printf("sigrok-cli: %zu quadros em %.2f s; decodificarCan: %zu quadros em %.1f ms: %.0fx mais rápido\n",
                deles.size(), sigrok, nossos.size(), nosso * 1e3, razao);
    std::printf("iguais (ID, dados e CRC): %zu; diferentes: %zu; só nossos: %zu; só do sigrok-cli: %zu "
                "(%zu no começo ou cortado no fim)\n",
                iguais, diferentes, soNossos, soDeles.size(), aceitos);
    // Frames found only by us are never excused. On speed, 2 s against 30 ms gives about 67 and
    // passes, while 2 s against 50 ms gives 40 and fails.
    const bool ok = diferentes == 0 && soNossos == 0 && soDeles.size() == aceitos && razao >= kRazaoMinima;
    std::printf("%s\n", ok ? "ok" : "FALHOU");
    return ok ? 0 : 1;
}

}  // namespace

// The exit status is 0 for success, 1 when a command fails and 2 for wrong usage.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "gerar") return gerar(args[1], std::stoull(args[2]));
    if (args.size() == 3 && args[0] == "comparar") return comparar(args[1], std::stod(args[2]));
    std::cerr << "uso: comparar_can_sigrok gerar <pasta> <amostras> | comparar <pasta> <nanossegundos>\n";
    return 2;
}
