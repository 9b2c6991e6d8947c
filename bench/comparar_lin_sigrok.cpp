// Compara nucleo::decodificarLin com o sigrok-cli sobre a mesma captura longa do LIN da
// demonstração a 10 MS/s (ver comparar_lin_sigrok.sh, que roda os dois).
//   gerar <pasta> <amostras>: grava logica.bin (um bit por amostra, nos nossos limiares,
//     repouso alto), nossos.txt (os quadros lidos) e baud.txt (a taxa medida), e mede o
//     nosso tempo;
//   comparar <pasta> <nanossegundos do sigrok-cli>: lê sigrok.txt e compara os quadros.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "analise/medidas/barramento_lin.h"
#include "analise/medidas/barramento_linha.h"
#include "analise/medidas/barramento_somas.h"
#include "bench/captura_barramento.h"
#include "bench/logica_para_sigrok.h"

namespace {

constexpr double kTaxa = 10e6;
constexpr double kRazaoMinima = 100.0;
constexpr int kRepeticoes = 5;

// ID (6 bits) e os bytes da resposta com a soma por último.
struct Quadro {
    unsigned id = 0;
    std::vector<unsigned> bytes;

    bool operator==(const Quadro&) const = default;
};

void gravarQuadros(const std::filesystem::path& arquivo, const std::vector<Quadro>& quadros) {
    std::vector<std::vector<std::uint64_t>> linhas;
    for (const Quadro& q : quadros) {
        linhas.push_back({q.id});
        linhas.back().insert(linhas.back().end(), q.bytes.begin(), q.bytes.end());
    }
    medicao::gravarLinhas(arquivo, linhas);
}

std::vector<Quadro> lerQuadros(const std::filesystem::path& arquivo) {
    std::vector<Quadro> quadros;
    for (const std::vector<std::uint64_t>& l : medicao::lerLinhas(arquivo)) {
        if (l.empty()) continue;
        quadros.push_back({static_cast<unsigned>(l[0]), {l.begin() + 1, l.end()}});
    }
    return quadros;
}

int gerar(const std::filesystem::path& pasta, std::size_t amostras) {
    const std::vector<std::uint8_t> codigos = medicao::capturaDemo(medicao::kLinDemo, amostras, kTaxa);
    // O nível alto (o repouso) é o bit 1.
    if (!medicao::gravarLogica(pasta / "logica.bin", codigos, 0.02, 0.98, true)) return 1;

    nucleo::LeituraBarramento leitura;
    const std::vector<double> tempos =
        medicao::temposDe(kRepeticoes, [&] { leitura = nucleo::decodificarLin(codigos, kTaxa); });
    std::vector<Quadro> quadros;
    for (const nucleo::MensagemBarramento& m : leitura.mensagens) {
        if (!m.ok) continue;
        // A soma que o quadro trouxe: a calculada sobre o que foi lido, já que ela bateu.
        const std::uint8_t pid = nucleo::idProtegidoLin(static_cast<std::uint8_t>(m.id));
        Quadro q{m.id, {m.dados.begin(), m.dados.end()}};
        q.bytes.push_back(nucleo::somaLin(pid, m.dados, m.somaAprimorada));
        quadros.push_back(q);
    }
    gravarQuadros(pasta / "nossos.txt", quadros);
    std::ofstream(pasta / "nosso_tempo.txt") << tempos.front() << ' ' << tempos[tempos.size() / 2] << ' '
                                             << tempos.back() << '\n';
    std::ofstream(pasta / "baud.txt") << std::lround(leitura.taxaDeBits) << '\n';
    std::printf("captura: %zu amostras a 10 MS/s, taxa medida %.1f bit/s\n", codigos.size(), leitura.taxaDeBits);
    std::printf("decodificarLin: %zu quadros ok de %zu, %.2f ms (mediana %.2f ms de %d)\n", quadros.size(),
                leitura.mensagens.size(), tempos.front() * 1e3, tempos[tempos.size() / 2] * 1e3, kRepeticoes);
    return 0;
}

// Linhas do sigrok-cli (uart e lin empilhados, só as anotações do lin): "lin-1: texto". Um
// quadro começa no "Sync"; "ID: 21 Parity: ..." traz o ID em hexadecimal; os "Data" são os
// bytes; o "Checksum", a soma.
std::vector<Quadro> quadrosDoSigrok(const std::filesystem::path& arquivo) {
    std::vector<Quadro> quadros;
    std::ifstream f(arquivo);
    std::string linha;
    bool aberto = false;
    const auto valorHex = [](const std::string& t) {
        const auto p = t.find("0x");
        return p == std::string::npos ? 0u : static_cast<unsigned>(std::stoul(t.substr(p + 2), nullptr, 16));
    };
    while (std::getline(f, linha)) {
        const auto doisPontos = linha.find(": ");
        if (doisPontos == std::string::npos) continue;
        const std::string texto = linha.substr(doisPontos + 2);
        if (texto.rfind("Sync", 0) == 0) {
            quadros.push_back({});
            aberto = true;
        } else if (aberto && texto.rfind("ID: ", 0) == 0) {
            quadros.back().id = static_cast<unsigned>(std::stoul(texto.substr(4), nullptr, 16)) & 0x3Fu;
        } else if (aberto && (texto.rfind("Data", 0) == 0 || texto.rfind("Checksum", 0) == 0)) {
            quadros.back().bytes.push_back(valorHex(texto));
            if (texto.rfind("Checksum", 0) == 0) aberto = false;
        }
    }
    return quadros;
}

int comparar(const std::filesystem::path& pasta, double nanossegundosDoSigrok) {
    const std::vector<Quadro> nossos = lerQuadros(pasta / "nossos.txt");
    const std::vector<Quadro> deles = quadrosDoSigrok(pasta / "sigrok.txt");
    double melhor = 0.0, mediana = 0.0, pior = 0.0;
    std::ifstream(pasta / "nosso_tempo.txt") >> melhor >> mediana >> pior;
    const double sigrok = nanossegundosDoSigrok * 1e-9;
    // A captura começa num quadro já em curso, que o UART do sigrok-cli não lê (ele precisa do
    // repouso antes do bit de início): os nossos a mais só podem ser os do começo.
    const std::size_t soNossosNoComeco = nossos.size() > deles.size() ? nossos.size() - deles.size() : 0;
    std::size_t iguais = 0;
    for (std::size_t k = 0; k + soNossosNoComeco < nossos.size() && k < deles.size(); ++k)
        iguais += nossos[k + soNossosNoComeco] == deles[k];
    const double razao = sigrok / mediana;
    std::printf("sigrok-cli: %zu quadros em %.2f s; decodificarLin: %zu quadros em %.2f ms (mediana): %.0fx "
                "mais rápido (%.0fx a %.0fx nas repetições); limite %.0fx\n",
                deles.size(), sigrok, nossos.size(), mediana * 1e3, razao, sigrok / pior, sigrok / melhor,
                kRazaoMinima);
    std::printf("quadros iguais, na ordem (ID, dados e soma): %zu de %zu; só nossos, no começo: %zu\n", iguais,
                deles.size(), soNossosNoComeco);
    const bool ok = !deles.empty() && soNossosNoComeco <= 1 && iguais == deles.size() && razao >= kRazaoMinima;
    std::printf("%s\n", ok ? "ok" : "FALHOU");
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "gerar") return gerar(args[1], std::stoull(args[2]));
    if (args.size() == 3 && args[0] == "comparar") return comparar(args[1], std::stod(args[2]));
    std::cerr << "uso: comparar_lin_sigrok gerar <pasta> <amostras> | comparar <pasta> <nanossegundos>\n";
    return 2;
}
