/*
 * Runs three timed tests against an open device and prints the results as text. Each applies the
 * settings, asks the device for the resulting sample rate and waits 100 ms before capturing,
 * because time limits and measurements are derived from that rate. Measurements and the CSV read
 * whatever the last capture left in the library object's buffers, so they have to come before the
 * next read. The cancel flag is polled between reads and is also handed to the block reads.
 */
#include "sonda/modos.h"

#include <algorithm>
#include <string>
#include <vector>

#include "fabricante/segundos.h"
#include "plataforma/processos.h"
#include "plataforma/relogio.h"
#include "sonda/csv.h"
#include "sonda/medidas.h"
#include "sonda/texto.h"

namespace sonda {

namespace {

// Ceiling for the memory reserved up front by the continuous test: 60 million doubles of 8 bytes,
// 480 MB.
constexpr std::size_t maximoDeValoresContinuo = 60000000;

double taxaDoAparelho(const fabricante::DllHantek& dll) {
    return dll.funcoes->dsoGetSampleRate(fabricante::Palavra(dll.indice));
}

Medidas medirCanal(const fabricante::DllHantek& dll, int canal, std::size_t n, double ponta, double taxa) {
    return medir(voltsDoCanal(dll, canal, n, ponta), taxa);
}

// Prints the reason for a refusal itself, so callers only need to return their failure code.
bool configurar(Sessao& s, const Opcoes& o) {
    std::string motivo;
    if (s.dll.ajustar(o.ajustes, motivo)) return true;
    s.saida << "configuração: " << motivo << "\n";
    return false;
}

std::string ms(double segundos, int casas) { return fixo(segundos * 1000.0, casas); }

}  // namespace

// Returns 0 only when every requested block was read; a cancelled or failed series still prints
// its statistics if at least one block arrived. A failed CSV write shows in the text and leaves
// the exit code as it is.
int testeBloco(Sessao& s, Opcoes o) {
    fabricante::DllHantek& dll = s.dll;
    if (!configurar(s, o)) return 1;
    const double taxa = taxaDoAparelho(dll);
    const std::uint32_t amostras = o.ajustes.amostras;
    s.saida << "taxa " << fixo(taxa, 0) << " Sa/s, modo do conversor "
            << std::to_string(dll.funcoes->dsoGetChmod(fabricante::Palavra(dll.indice))) << ", "
            << std::to_string(amostras) << " amostras por canal (" << ms(amostras / taxa, 3) << " ms)\n";
    plataforma::dormirMs(100);

    // Four times the block's own duration plus 2 s of slack: 4096 samples at 1 MSa/s last 4.096
    // ms, so the limit is about 2.016 s.
    const double limite = amostras * 4.0 / taxa + 2.0;
    const std::size_t descritoresAntes = plataforma::descritoresAbertos();
    const double inicio = fabricante::segundosAgora();
    const int disparo = o.ajustes.fonteDisparo;
    int feitos = 0;
    double somaEspera = 0.0, somaTransferencia = 0.0, piorTransferencia = 0.0;
    // The minimums start huge and the maximums at zero so that the first block replaces them; with
    // no blocks the function returns before these starting values could be printed.
    double menorFrequencia = 1e300, maiorFrequencia = 0.0, menorAmplitude = 1e300, maiorAmplitude = 0.0;
    while (feitos < o.blocos && !s.cancelar.load()) {
        fabricante::TemposBloco tempos;
        const int status = dll.lerBloco(limite, tempos, &s.cancelar);
        if (status != fabricante::capturaOk) {
            s.saida << "bloco " << std::to_string(feitos + 1) << ": " << fabricante::nomeStatusCaptura(status) << "\n";
            break;
        }
        ++feitos;
        somaEspera += tempos.espera;
        somaTransferencia += tempos.transferencia;
        piorTransferencia = std::max(piorTransferencia, tempos.transferencia);
        // Only the trigger channel is measured per block, to show how stable it is from one block
        // to the next; the other channels are measured once, after the loop.
        const Medidas m = medirCanal(dll, disparo, amostras, o.ponta, taxa);
        menorFrequencia = std::min(menorFrequencia, m.frequencia);
        maiorFrequencia = std::max(maiorFrequencia, m.frequencia);
        menorAmplitude = std::min(menorAmplitude, m.topo - m.base);
        maiorAmplitude = std::max(maiorAmplitude, m.topo - m.base);
    }
    // The clock stops before any report is written, but it does include the conversion and
    // measurement done for each block, so blocks per second is the rate of the whole loop.
    const double decorrido = fabricante::segundosAgora() - inicio;
    const std::size_t descritoresDepois = plataforma::descritoresAbertos();
    s.saida << "blocos: " << std::to_string(feitos) << " de " << std::to_string(o.blocos) << "\n";
    if (feitos == 0) return 1;

    const double n = feitos;
    // Observed time is the share of elapsed time covered by captured signal. A hundred blocks of
    // 4.096 ms in one second give 41.0%.
    s.saida << "médias: espera " << ms(somaEspera / n, 2) << " ms, transferência " << ms(somaTransferencia / n, 2)
            << " ms (pior " << ms(piorTransferencia, 2) << "), " << fixo(n / decorrido, 1) << " blocos/s, tempo observado "
            << fixo(amostras / taxa * n * 100.0 / decorrido, 1) << "%\n";
    s.saida << "handles do processo: " << std::to_string(descritoresAntes) << " -> "
            << std::to_string(descritoresDepois) << "\n";
    s.saida << "entre blocos: freq " << fixo(menorFrequencia, 3) << " a " << fixo(maiorFrequencia, 3)
            << " Hz, amplitude " << fixo(menorAmplitude, 3) << " a " << fixo(maiorAmplitude, 3)
            << " V\núltimo bloco:\n";
    for (int c = 0; c < fabricante::canaisDll; ++c)
        if ((o.ajustes.canais >> c) & 1) s.saida << linhaDeMedidas(c + 1, medirCanal(dll, c, amostras, o.ponta, taxa));
    if (!o.csv.empty())
        s.saida << "csv: " << (gravarCsv(o.csv, dll, o, taxa) ? o.csv : std::string("FALHOU")) << "\n";
    return feitos == o.blocos ? 0 : 1;
}

// Compares the number of samples received with the number the sample rate predicts for the same
// stretch of time. Returns 1 on a read error or when no data follows the first read.
int testeContinuo(Sessao& s, Opcoes o) {
    fabricante::DllHantek& dll = s.dll;
    o.ajustes.rolagem = true;
    // Replaces any sample count from the command line with an equal share of 65536 per memory
    // position: 65536 for one channel, 32768 for two, and 16384 for three or four, since three
    // occupy four positions.
    o.ajustes.amostras = 65536u / std::uint32_t(posicoesDaMascara(o.ajustes.canais));
    if (!configurar(s, o)) return 1;
    const double taxa = taxaDoAparelho(dll);
    plataforma::dormirMs(100);
    if (!dll.iniciarRolagem()) {
        s.saida << "não iniciou\n";
        return 1;
    }
    const double previstos = o.segundos * taxa * 1.05;
    std::vector<double> valores;
    // The 5% margin avoids growing the vector, whose copying would delay reads in the middle of
    // the test. The limit is applied before the conversion to an integer, so a very long duration
    // cannot overflow it; zero or negative reserves nothing.
    valores.reserve(previstos > 0.0 ? std::size_t(std::min(previstos, double(maximoDeValoresContinuo))) : 0);

    const int disparo = o.ajustes.fonteDisparo;
    int comDados = 0, vazias = 0, maior = 0;
    double piorIntervalo = 0.0, primeiroInstante = 0.0, ultimoDado = 0.0;
    bool primeira = true;
    const double inicio = fabricante::segundosAgora();
    while (fabricante::segundosAgora() - inicio < o.segundos && !s.cancelar.load()) {
        const int r = dll.lerRolagem();
        const double t = fabricante::segundosAgora();
        if (r < 0) {
            s.saida << "falha na leitura (" << std::to_string(r) << ")\n";
            return 1;
        }
        // The first read only starts the clocks. Its samples built up before primeiroInstante and
        // would inflate the percentage received, so they are dropped.
        if (primeira) {
            primeira = false;
            primeiroInstante = ultimoDado = t;
            continue;
        }
        if (r == 0) {
            ++vazias;
        } else {
            ++comDados;
            // The gap runs from one read with data to the next, empty reads included, and is
            // printed beside the ring's duration so the two can be compared.
            piorIntervalo = std::max(piorIntervalo, t - ultimoDado);
            maior = std::max(maior, r);
            ultimoDado = t;
            // The return value of lerRolagem is used as the number of new samples, taken from the
            // start of the channel's buffer.
            const std::vector<double> v = voltsDoCanal(dll, disparo, std::size_t(r), o.ponta);
            valores.insert(valores.end(), v.begin(), v.end());
        }
        plataforma::dormirMs(1);
    }
    s.saida << "tdiv " << std::to_string(o.ajustes.baseTempo) << ": taxa " << fixo(taxa, 0) << " Sa/s, "
            << std::to_string(comDados) << " leituras, " << std::to_string(vazias) << " vazias, maior "
            << std::to_string(maior) << ", pior intervalo " << ms(piorIntervalo, 1) << " ms (anel "
            << ms(o.ajustes.amostras / taxa, 1) << " ms)\n";
    s.saida << "  leituras com perda: " << std::to_string(dll.lacunas) << "\n";
    const double duracao = ultimoDado - primeiroInstante;
    // ultimoDado still equals primeiroInstante if no later read brought data; leaving here also
    // avoids dividing by zero below.
    if (duracao <= 0.0) return 1;
    s.saida << "  recebidas " << std::to_string(valores.size()) << " de ~" << fixo(duracao * taxa, 0) << " ("
            << fixo(double(valores.size()) * 100.0 / (duracao * taxa), 2) << "%)\n";
    s.saida << linhaDeMedidas(disparo + 1, medir(valores, taxa));
    return 0;
}

// Returns 0 when the limit is reached or when cancellation is seen between sizes, and 1 when the
// settings are refused or a block fails.
int testeMemoria(Sessao& s, Opcoes o) {
    fabricante::DllHantek& dll = s.dll;
    const std::uint32_t limite = 65024u / std::uint32_t(posicoesDaMascara(o.ajustes.canais));
    if (s.cancelar.load()) return 0;
    const int disparo = o.ajustes.fonteDisparo;
    for (std::uint32_t n = 4096;;) {
        o.ajustes.amostras = n;
        std::string motivo;
        if (!dll.ajustar(o.ajustes, motivo)) {
            s.saida << std::to_string(n) << ": " << motivo << "\n";
            return 1;
        }
        plataforma::dormirMs(100);
        const double taxa = taxaDoAparelho(dll);
        fabricante::TemposBloco tempos;
        int status = fabricante::capturaOk;
        // Up to three blocks per size, stopping at the first failure. The report uses the times
        // and samples left by the last one.
        for (int b = 0; b < 3 && status == fabricante::capturaOk; ++b)
            status = dll.lerBloco(n * 4.0 / taxa + 2.0, tempos, &s.cancelar);
        s.saida << std::to_string(n) << " amostras (" << ms(n / taxa, 2) << " ms): "
                << fabricante::nomeStatusCaptura(status) << ", espera " << ms(tempos.espera, 2)
                << " ms, transferência " << ms(tempos.transferencia, 2) << " ms\n";
        if (status != fabricante::capturaOk) return 1;
        s.saida << linhaDeMedidas(disparo + 1, medirCanal(dll, disparo, n, o.ponta, taxa));
        if (n == limite) return 0;
        // The last step is cut to land exactly on the limit, which the equality test above relies
        // on to end the loop. One channel goes 4096, 8192, 16384, 32768, 65024; four channels go
        // 4096, 8192, 16256.
        n = std::min(2 * n, limite);
        if (s.cancelar.load()) return 0;
    }
}

}  // namespace sonda
