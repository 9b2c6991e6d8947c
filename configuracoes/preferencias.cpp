/*
 * Works out the texts and choices of the preferences without drawing: which combo item matches a
 * stored value, when a channel colour deserves a warning, and what the fast mode note says. The
 * functions keep no state and depend on their arguments and the constant tables below. The colour
 * checks share luminancia and distancia, and channel numbers are clamped to 0..3 before they are
 * used as a bit or an index.
 */
#include "configuracoes/preferencias.h"

#include <algorithm>
#include <cmath>

#include "nucleo/formatacao.h"

namespace tela {

namespace {

constexpr float kPertoDoItem = 0.01f;
constexpr float kLimiteDeEscura = 0.28f;
constexpr float kLimiteDeParecida = 0.3f;

float luminancia(const Cor& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// Sum of the differences per component, so it runs from 0 to 3 for components in 0..1.
float distancia(const Cor& a, const Cor& b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

// Clamping before rounding keeps the result in 0..255, so the shifted bytes in rgbDaCor can't
// overlap. For example, 0.5 gives 127.5, which rounds to 128.
std::int32_t byte(float v) { return static_cast<std::int32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

const std::array<OpcaoReal, 4> kEspessuras{
    {{"Fina", 1.0f}, {"Normal", 1.5f}, {"Grossa", 2.0f}, {"Muito grossa", 3.0f}}};
const std::array<OpcaoReal, 6> kTamanhosMini{{{"Normal", 1.0f},
                                              {"1,25 vez", 1.25f},
                                              {"1,5 vez", 1.5f},
                                              {"1,75 vez", 1.75f},
                                              {"2 vezes", 2.0f},
                                              {"2,5 vezes", 2.5f}}};
const std::array<int, 6> kFotosPorSegundo{0, 5, 10, 25, 50, 100};
const std::array<int, 6> kSegundosDeFotos{10, 20, 30, 60, 120, 300};

// The first item within the tolerance wins. The fallback looks for the text "Normal", so a list
// passed here must contain it: otherwise the result is opcoes.size(), which is no valid index.
std::size_t itemMostrado(std::span<const OpcaoReal> opcoes, float valor) {
    const auto perto = std::find_if(opcoes.begin(), opcoes.end(),
                                    [valor](const OpcaoReal& o) { return std::fabs(o.valor - valor) < kPertoDoItem; });
    if (perto != opcoes.end()) return static_cast<std::size_t>(perto - opcoes.begin());
    const auto normal = std::find_if(opcoes.begin(), opcoes.end(),
                                     [](const OpcaoReal& o) { return std::string_view(o.texto) == "Normal"; });
    return static_cast<std::size_t>(normal - opcoes.begin());
}

std::string textoDasFotos(int fotosPorSegundo) {
    if (fotosPorSegundo == 0) return "O máximo do aparelho";
    return std::to_string(fotosPorSegundo) + " por segundo";
}

std::string textoDosSegundos(int segundos) {
    if (segundos < 60) return std::to_string(segundos) + " s";
    // The division drops the remainder, which loses nothing for the list above, where the values
    // from 60 up are whole minutes: 300 gives "5 min".
    return std::to_string(segundos / 60) + " min";
}

bool caixaDeDefeitoDesligada(unsigned defeitos, int canal) {
    constexpr unsigned kTodos = 0xFu;
    const unsigned bit = 1u << std::clamp(canal, 0, 3);
    // With channels 0 to 2 marked (0b0111), channel 3 has bit 0b1000 and the union is 0b1111, so
    // its box is disabled. A box that is already marked stays enabled, so it can be unmarked.
    return (defeitos & bit) == 0 && ((defeitos | bit) & kTodos) == kTodos;
}

std::int32_t rgbDaCor(const Cor& cor) { return byte(cor.r) << 16 | byte(cor.g) << 8 | byte(cor.b); }

// Pure blue has luminance 0.114 and counts as dark; pure red, at 0.299, just escapes.
bool corEscura(const Cor& cor) { return luminancia(cor) < kLimiteDeEscura; }

std::string avisoDaCorDoCanal(int canal, const std::array<Cor, 4>& emVigor) {
    const auto n = static_cast<std::size_t>(std::clamp(canal, 0, 3));
    // Darkness is tested first, so a dark colour that also resembles another gets this warning
    // alone. Among similar colours the lowest channel number is the one named.
    if (corEscura(emVigor[n])) return "Escura: some no fundo escuro.";
    for (std::size_t m = 0; m < emVigor.size(); ++m) {
        if (m != n && distancia(emVigor[m], emVigor[n]) < kLimiteDeParecida) {
            return "Parecida com a do CH" + std::to_string(m + 1) + ".";
        }
    }
    return {};
}

NotaDoModoRapido notaDoModoRapido(double janela, int canais, const PlanoModoRapido& plano) {
    const int c = std::max(1, canais);
    NotaDoModoRapido n;
    n.nota = "Com " + nucleo::formatarCompacto(janela, "s") + " na tela e " + std::to_string(c) +
             (c == 1 ? " canal" : " canais") + ": fotos de " + nucleo::formatarNumero(plano.amostrasPorFoto, 0) +
             " amostras por canal, " + nucleo::formatarNumero(plano.fotosPorSegundo, 0) +
             " por segundo. O histórico usa " + nucleo::formatarNumero(plano.necessariaMB, 0) +
             " MB de memória (o limite é " + nucleo::formatarNumero(plano.memoriaMB, 0) +
             " MB, 1/4 da memória do computador). A memória cresce sozinha ao ligar o modo rápido e nunca apaga o "
             "que já está guardado.";
    if (plano.falta) {
        n.aviso = "Com esses ajustes, a memória guarda só cerca de " +
                  nucleo::formatarNumero(plano.segundosQueCabem, 0) +
                  " s de fotos. Diminua as fotos por segundo ou o tempo na tela do modo rápido.";
    }
    return n;
}

}  // namespace tela
