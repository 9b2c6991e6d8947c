/*
 * Grades the electrical levels of CAN, LIN and K-line signals and estimates their bit rate from
 * how long the signal holds a level. Each analysis measures the series first; when the signal
 * barely moves, it adds one row, sets the title and stops. Otherwise the levels become graded rows
 * in r, and run lengths, counted in samples, become a rate through taxa. The title comes last: CAN
 * derives it from the grades already in r, while LIN and K repeat the level tests. The functions
 * share no state except r, which they append to and never clear.
 */
#include "analise/perfil/analise_redes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "analise/medidas/barramento_taxa.h"
#include "analise/perfil/funcoes_analise.h"
#include "analise/perfil/textos_analise.h"
#include "nucleo/estatistica.h"
#include "nucleo/formatacao.h"
#include "nucleo/medidas_canal.h"

namespace nucleo {

namespace {

// Grades given to r.adicionar. kDefeito is also read back by temDefeito to choose the CAN title,
// so a neutral row such as the speed cannot change the verdict.
constexpr int kNeutra = 0;
constexpr int kBoa = 1;
constexpr int kAtencao = 2;
constexpr int kDefeito = 3;

// Velocidades que a tela mostra quando a estimativa cai perto de uma delas.
constexpr std::array<double, 9> kNominaisCan{1000000.0, 800000.0, 500000.0, 250000.0, 125000.0,
                                             100000.0,  83300.0,  50000.0,  33300.0};
// Used for the rougher percentile estimate, where 800 kbit/s would attract values that fit nothing
// well. An estimate of 700 kbit/s is 0.13 from 800k and would snap to it; here the nearest is 500k
// at 0.34, so 700k is shown as it is.
constexpr std::array<double, 8> kNominaisCanSem800k{1000000.0, 500000.0, 250000.0, 125000.0,
                                                    100000.0,  83300.0,  50000.0,  33300.0};
constexpr std::array<double, 4> kNominaisLin{19200.0, 10417.0, 9600.0, 2400.0};
// A logarithmic distance treats errors above and below alike: a nominal is accepted from about
// 0.82 to 1.22 times the estimate.
constexpr double kPertoDaNominal = 0.2;  // em |ln(nominal / estimativa)|
constexpr double kPercentilDoBit = 0.05;
constexpr double kMinimoPorBit = 4.0;

// A nominal de menor |ln(c / r)| (a primeira em empate) quando fica a menos de 0,2; senão r.
double encaixar(double r, std::span<const double> nominais) {
    // Written as a negation so that NaN leaves here too, along with zero and negatives, before the
    // division and the logarithm.
    if (!(r > 0.0)) return r;
    double melhor = r;
    double distancia = 1e9;
    for (const double c : nominais) {
        const double d = std::abs(std::log(c / r));
        if (d < distancia) {
            distancia = d;
            melhor = c;
        }
    }
    return distancia < kPertoDaNominal ? melhor : r;
}

std::vector<double> emDouble(const std::vector<std::size_t>& v) { return {v.begin(), v.end()}; }

std::string textoBits(double bitsPorSegundo) { return formatarComPrefixo(bitsPorSegundo, "bit/s", 3).texto(); }

// Looks at every row in r, so a defect added before the analysis was called also counts.
bool temDefeito(const ResultadoAnalise& r) {
    return std::any_of(r.linhas.begin(), r.linhas.end(), [](const LinhaResultado& l) { return l.nota == kDefeito; });
}

// Janela fechada: as bordas contam como boas.
void linhaNaJanela(ResultadoAnalise& r, const char* item, double v, const char* esperado, double de, double ate) {
    r.adicionar(v >= de && v <= ate ? kBoa : kDefeito, item, textoVolts(v, 2), esperado);
}

// LIN e linha K: repouso perto da bateria e bit ativo abaixo de 20% dele.
bool niveisDoFioBons(const MedidasCanal& m) { return m.nivelAlto > 9.0 && m.nivelBaixo < 0.2 * m.nivelAlto; }

// These two limits are the same as in niveisDoFioBons, which picks the title. Change them
// together, or the title can contradict the rows.
void linhasDoFio(ResultadoAnalise& r, const MedidasCanal& m) {
    r.adicionar(m.nivelAlto > 9.0 ? kBoa : kDefeito, "Nível parado (alto)", textoVolts(m.nivelAlto, 1),
                "perto da tensão da bateria");
    r.adicionar(m.nivelBaixo < 0.2 * m.nivelAlto ? kBoa : kDefeito, "Nível ativo (baixo)", textoVolts(m.nivelBaixo, 1),
                "abaixo de 20% do alto");
}

// Fio parado (menos de 1 V de variação): uma linha só.
bool fioParado(ResultadoAnalise& r, const MedidasCanal& m, const char* esperado) {
    // A true result means the row is already in r and the caller only has to set its title and
    // return. A wire resting above 8 V gets a warning, since it may just be idle; a lower one is a
    // defect.
    if (m.maximo - m.minimo >= 1.0) return false;
    r.adicionar(m.media > 8.0 ? kAtencao : kDefeito, "Nível", textoVolts(m.media, 1), esperado);
    return true;
}

std::vector<std::size_t> corridasDoFio(std::span<const double> serie, const MedidasCanal& m, NivelMedido nivel) {
    // Both values follow the measured levels, so the same code serves different battery voltages.
    // With levels of 0 V and 12 V, the middle is 6 V and the third argument is 1.2 V.
    return duracoesNoNivel(serie, (m.nivelBaixo + m.nivelAlto) / 2.0, (m.nivelAlto - m.nivelBaixo) * 0.1, nivel);
}

}  // namespace

void analisarCan(ResultadoAnalise& r, std::span<const double> canH, std::span<const double> canL, double taxa) {
    const MedidasCanal h = medirSerie(canH, taxa);
    const MedidasCanal l = medirSerie(canL, taxa);
    // Both wires must be still. If only one moves, the analysis goes on, and the still wire shows
    // up as a row outside its window.
    if (h.maximo - h.minimo < 0.3 && l.maximo - l.minimo < 0.3) {
        r.titulo = "Sem mensagens na rede";
        r.adicionar(kDefeito, "CAN-H / CAN-L", textoVolts(h.media, 2) + " / " + textoVolts(l.media, 2),
                    "2,5 V parados, pulsando com mensagens");
        r.dica = "Ligue a chave. Se os dois ficam parados em 2,5 V, ninguém está falando na rede.";
        return;
    }
    // The wires mirror each other: CAN-H rests at its low level and rises when active, while CAN-L
    // rests at its high level and falls. That is why nivelBaixo is the idle level here and the
    // active one for CAN-L.
    linhaNaJanela(r, "CAN-H parado", h.nivelBaixo, "cerca de 2,5 V", 2.2, 2.8);
    linhaNaJanela(r, "CAN-H ativo", h.nivelAlto, "cerca de 3,5 V", 3.1, 4.0);
    linhaNaJanela(r, "CAN-L parado", l.nivelAlto, "cerca de 2,5 V", 2.2, 2.8);
    linhaNaJanela(r, "CAN-L ativo", l.nivelBaixo, "cerca de 1,5 V", 1.0, 1.9);
    linhaNaJanela(r, "Diferença com bit ativo", h.nivelAlto - l.nivelBaixo, "cerca de 2 V", 1.5, 3.0);

    // Runs are taken from the difference, where a disturbance common to both wires cancels out. It
    // is near 0 V at rest and near 2 V with an active bit (3.5 - 1.5), so 0.9 V separates the two.
    const std::vector<double> dominantes =
        emDouble(duracoesNoNivel(subtrairSeries(canH, canL), 0.9, 0.2, NivelMedido::alto));
    if (dominantes.size() >= 6) {
        const double reconhecida = taxaDeBitsCan(dominantes, taxa);
        double bit = 0.0;
        double mostrada = 0.0;
        if (reconhecida > 0.0) {
            bit = 1.0 / reconhecida;
            mostrada = encaixar(reconhecida, kNominaisCan);
        } else {
            // With no recognised rate, a short dominant run stands for one bit. The 5th percentile
            // is used instead of the minimum so that a few glitches do not set the rate. For
            // example, 20 samples at 10 MS/s give 2 µs, or 500 kbit/s.
            bit = percentil(dominantes, kPercentilDoBit) / taxa;
            mostrada = encaixar(1.0 / bit, kNominaisCanSem800k);
        }
        r.adicionar(kNeutra, "Velocidade da rede (aprox.)", textoBits(mostrada), "500 kbit/s é o mais comum no motor");
        // taxa * bit is the number of samples in one bit. At 1 MS/s, a 500 kbit/s network gives 2,
        // below the minimum of 4, so the hint is set; the level grades are unaffected.
        if (taxa * bit < kMinimoPorBit)
            r.dica = "Poucas amostras por bit para julgar a forma das bordas (tempo de subida, degraus). As "
                     "mensagens continuam sendo lidas abaixo.";
    }
    r.titulo = temDefeito(r) ? "Nível fora do normal: procure curto ou fio aberto" : "Níveis de CAN normais";
}

void analisarLin(ResultadoAnalise& r, std::span<const double> serie, double taxa) {
    const MedidasCanal m = medirSerie(serie, taxa);
    if (fioParado(r, m, "perto da bateria, com pulsos até perto de 0 V")) {
        r.titulo = "Sem mensagens no fio LIN";
        return;
    }
    linhasDoFio(r, m);
    const std::vector<double> baixos = emDouble(corridasDoFio(serie, m, NivelMedido::baixo));
    if (baixos.size() >= 4) {
        // Same percentile estimate as in CAN, on the low runs: 52 samples at 1 MS/s give about
        // 19.2 kbit/s.
        const double bit = percentil(baixos, kPercentilDoBit) / taxa;
        r.adicionar(kNeutra, "Velocidade (aprox.)", textoBits(encaixar(1.0 / bit, kNominaisLin)),
                    "19,2 kbit/s é o mais comum");
    }
    r.titulo = niveisDoFioBons(m) ? "Níveis de LIN normais" : "Nível de LIN fora do normal";
}

void analisarLinhaK(ResultadoAnalise& r, std::span<const double> serie, double taxa, bool mut) {
    const MedidasCanal m = medirSerie(serie, taxa);
    if (fioParado(r, m, "perto da bateria, com bytes até perto de 0 V")) {
        r.titulo = "Sem conversa no fio K";
        r.dica = mut ? "A central só responde depois do init de 5 baud e com o pino 1 do conector aterrado. Ligue o "
                       "scanner e peça dados."
                     : "A central só fala quando o scanner pergunta. Ligue o scanner e peça dados.";
        return;
    }
    linhasDoFio(r, m);
    // Low and high runs go into one list, so their order in time is lost and taxaDeBitsSerial
    // receives only durations. Its result is shown without snapping to a nominal rate, and no
    // speed row appears when it is not positive.
    std::vector<double> corridas = emDouble(corridasDoFio(serie, m, NivelMedido::baixo));
    const std::vector<double> altas = emDouble(corridasDoFio(serie, m, NivelMedido::alto));
    corridas.insert(corridas.end(), altas.begin(), altas.end());
    const double velocidade = taxaDeBitsSerial(corridas, taxa);
    if (velocidade > 0.0)
        r.adicionar(kNeutra, "Velocidade", textoBits(velocidade),
                    mut ? "15,6 kbit/s na MUT-II" : "10,4 kbit/s é o mais comum");
    r.titulo = niveisDoFioBons(m) ? "Níveis do fio K normais" : "Nível do fio K fora do normal";
}

}  // namespace nucleo
