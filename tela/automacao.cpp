/*
 * Keeps the clock and counters of unattended runs and writes their text lines. The caller asks
 * whether the monitor or report is due, then calls the method that writes the line and sets the
 * next deadline. Script steps are handed out one by one, and frame times are gathered between
 * reports for the statistics line.
 */
#include "tela/automacao.h"

#include <algorithm>
#include <ctime>
#include <fstream>

#include "plataforma/relogio.h"

namespace tela {

namespace {

constexpr double kPeriodoMonitor = 2.0;
constexpr double kPrimeiroRelatorio = 10.0;
constexpr std::uint64_t kQuadrosSemMedida = 60;
constexpr double kQuadroLento = 0.025;

void acrescentar(const std::filesystem::path& arquivo, std::string_view linha) {
    // Binary mode keeps the CR LF of each line as given; text mode on Windows would add a second
    // CR.
    std::ofstream f(arquivo, std::ios::binary | std::ios::app);
    f.write(linha.data(), static_cast<std::streamsize>(linha.size()));
}

std::string doisDigitos(int n) {
    // Keeps the last two digits: 7 gives "07" and 123 gives "23".
    const char texto[] = {static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10), '\0'};
    return texto;
}

}  // namespace

std::string linhaDoMonitor(int horas, int minutos, int segundos, std::string_view estado) {
    return doisDigitos(horas) + ":" + doisDigitos(minutos) + ":" + doisDigitos(segundos) + " " +
           std::string(estado) + "\r\n";
}

std::string linhaDoRelatorio(double decorrido, const plataforma::EstatisticasDoProcesso& processo,
                             const ContagemDeQuadros& quadros, std::string_view estado) {
    // Drops the fraction instead of rounding, so a worst frame of 16.9 ms shows as 16.
    const auto inteiro = [](double v) { return std::to_string(static_cast<std::int64_t>(v)); };
    return inteiro(decorrido) + " s; " + std::to_string(processo.bytesPrivados >> 20) + " MB; " +
           std::to_string(processo.descritores) + " handles; " + std::to_string(quadros.quadros) + " quadros; " +
           std::to_string(quadros.lentos) + " acima de 25 ms; pior " + inteiro(quadros.pior * 1000.0) + " ms; " +
           std::string(estado) + "\r\n";
}

// The first report comes at 10 s in both cases. A run of 600 s then reports at 70 and 130 s, while
// one of 300 s or less, or with no limit, reports every 10 s.
Automacao::Automacao(const LinhaDeComando& linha, double inicio)
    : inicio_(inicio),
      segundos_(linha.segundos),
      imagemFinal_(linha.captura),
      relatorio_(linha.relatorio),
      monitor_(linha.monitor),
      roteiro_(linha.roteiro),
      proximoMonitor_(inicio + kPeriodoMonitor),
      proximoRelatorio_(inicio + kPrimeiroRelatorio),
      periodoRelatorio_(linha.segundos > 300.0 ? 60.0 : 10.0),
      inicioDoQuadro_(inicio) {}

// Zero or negative segundos_ means no time limit.
bool Automacao::tempoEsgotado(double agora) const { return segundos_ > 0.0 && agora - inicio_ >= segundos_; }

bool Automacao::monitorDevido(double agora) const { return !monitor_.empty() && agora >= proximoMonitor_; }

PedidoDeImagem Automacao::monitor(double agora, std::string_view estado) {
    const auto instante = static_cast<std::time_t>(plataforma::instanteParede());
    std::tm hora{};
    // If the local time cannot be obtained, the zeroed structure gives 00:00:00.
    if (const std::tm* local = std::localtime(&instante)) hora = *local;
    acrescentar(monitor_ / "monitor.txt", linhaDoMonitor(hora.tm_hour, hora.tm_min, hora.tm_sec, estado));
    // Counted from now, so a late call does not cause a burst of overdue lines.
    proximoMonitor_ = agora + kPeriodoMonitor;
    return lerPedido(monitor_);
}

bool Automacao::relatorioDevido(double agora, bool esgotado) const {
    return !relatorio_.empty() && (agora >= proximoRelatorio_ || esgotado);
}

void Automacao::relatorio(double agora, std::string_view estado) {
    anotarNoRelatorio(linhaDoRelatorio(agora - inicio_, plataforma::estatisticasDoProcesso(), quadros_, estado));
    // Added to the old deadline, not to now, so the schedule does not drift: a report written at
    // 10.3 s is still followed by one due at 20 s.
    proximoRelatorio_ += periodoRelatorio_;
}

// Hands out one step per call, so the caller repeats until null. File order rules: a step at 0.5 s
// listed after one at 1.0 s waits for it. The pointer refers to the script held by this object.
const PassoRoteiro* Automacao::proximoPasso(double agora) {
    if (proximo_ >= roteiro_.size() || roteiro_[proximo_].tempo > agora - inicio_) return nullptr;
    return &roteiro_[proximo_++];
}

void Automacao::registrarPasso(const PassoRoteiro& passo, std::string_view estado) {
    anotarNoRelatorio(linhaDoPasso(passo, estado));
}

void Automacao::resultadoDaImagemFinal(bool gravada) {
    if (imagemFinal_.empty() || gravada) return;
    anotarNoRelatorio("falha ao gravar a imagem\r\n");
    codigoDeSaida_ = kSaidaSemImagemFinal;
}

void Automacao::quadroApresentado(double agora) {
    // The counter rises before the test, so frame 61 is the first one measured.
    if (++quadros_.quadros > kQuadrosSemMedida) {
        const double duracao = agora - inicioDoQuadro_;
        quadros_.pior = std::max(quadros_.pior, duracao);
        if (duracao > kQuadroLento) ++quadros_.lentos;
    }
    // Updated for unmeasured frames too, so the first measured duration covers a single frame.
    inicioDoQuadro_ = agora;
}

void Automacao::anotarNoRelatorio(std::string_view linha) const {
    if (!relatorio_.empty()) acrescentar(relatorio_, linha);
}

}  // namespace tela
