/*
 * Turns the choices of the trigger group into changes to the profile's trigger fields, and reads
 * those fields back as a type, a limit and texts. The type is stored as two fields, which
 * escolherTipoDoDisparo writes together and tipoDoDisparo decodes. The caller's ultimoModo links
 * two calls: desativarDisparo saves the mode there and escolherCanalDoDisparo restores it.
 */
#include "tela/osciloscopio/ajustes_do_disparo.h"

#include <algorithm>
#include <cmath>

#include "nucleo/escala.h"
#include "nucleo/formatacao.h"

namespace tela {

namespace {

constexpr int kCodigoDoMeio = 127;
constexpr double kLimiteSemMedida = 0.001;
constexpr double kMinimoDeAmostras = 3.0;

const nucleo::CanalPerfil& canalDoDisparo(const nucleo::Perfil& p) {
    return p.canais[static_cast<std::size_t>(std::clamp(p.disparo_canal, 0, nucleo::kCanais - 1))];
}

// Returns a reference into m, so it must not outlive m. The channel is limited as in
// canalDoDisparo, so both refer to the same one.
const std::optional<nucleo::MedidasCanal>& medidaDoDisparo(const nucleo::Perfil& p, const MedidasDosCanais& m) {
    return m[static_cast<std::size_t>(std::clamp(p.disparo_canal, 0, nucleo::kCanais - 1))];
}

}  // namespace

void desativarDisparo(nucleo::Perfil& perfil, std::int32_t& ultimoModo) {
    // Without this return, a second call would overwrite the saved mode with Livre.
    if (perfil.disparo_modo == kModoLivre) return;
    ultimoModo = perfil.disparo_modo;
    perfil.disparo_modo = kModoLivre;
}

void escolherCanalDoDisparo(nucleo::Perfil& perfil, int canal, std::int32_t ultimoModo,
                            const MedidasDosCanais& medidas) {
    if (canal < 0 || canal >= nucleo::kCanais) return;
    if (perfil.disparo_modo == kModoLivre) perfil.disparo_modo = ultimoModo != kModoLivre ? ultimoModo : kModoAuto;
    perfil.disparo_canal = canal;
    const auto c = static_cast<std::size_t>(canal);
    perfil.disparo_nivel_v = medidas[c] ? (medidas[c]->nivelAlto + medidas[c]->nivelBaixo) / 2.0
                                        : perfil.canais[c].escala().valor(kCodigoDoMeio);
}

TipoDeDisparo tipoDoDisparo(const nucleo::Perfil& p) {
    // The width is tested first, so disparo_na_falha counts only when no pulse width is selected.
    if (p.disparo_largura == kLarguraCurta) return TipoDeDisparo::pulsoCurto;
    if (p.disparo_largura == kLarguraLonga) return TipoDeDisparo::pulsoLongo;
    return p.disparo_na_falha ? TipoDeDisparo::naFalha : TipoDeDisparo::todaBorda;
}

void escolherTipoDoDisparo(nucleo::Perfil& perfil, TipoDeDisparo tipo, const MedidasDosCanais& medidas) {
    perfil.disparo_na_falha = tipo == TipoDeDisparo::naFalha;
    perfil.disparo_largura = tipo == TipoDeDisparo::pulsoCurto   ? kLarguraCurta
                            : tipo == TipoDeDisparo::pulsoLongo ? kLarguraLonga
                                                                : kLarguraDeTodaBorda;
    // The other two types leave the stored limit untouched.
    if (perfil.disparo_largura == kLarguraDeTodaBorda) return;
    const std::optional<nucleo::MedidasCanal>& m = medidaDoDisparo(perfil, medidas);
    const double pulso = !m ? 0.0 : perfil.disparo_subida ? m->pulsoAlto : m->pulsoBaixo;
    const double fator = tipo == TipoDeDisparo::pulsoCurto ? 0.7 : 1.3;
    // A measured pulse of 1.5 ms proposes 1.05 ms for short and 1.95 ms for long. A missing or
    // zero pulse gives 1 ms.
    perfil.disparo_largura_s = pulso > 0.0 ? std::round(fator * pulso * 1.0e6) / 1.0e6 : kLimiteSemMedida;
}

std::optional<double> limiteEmMs(const nucleo::Perfil& perfil) {
    if (perfil.disparo_largura_s == 0.0) return std::nullopt;
    return perfil.disparo_largura_s * 1000.0;
}

double limiteDigitado(std::optional<double> ms) { return ms && *ms > 0.0 ? *ms / 1000.0 : 0.0; }

// At 1 million samples per second, 2 µs is 2 samples and gives true. A limit or rate of 0 also
// gives true.
bool limiteCurtoDemais(double limite_s, double taxa) { return limite_s * taxa < kMinimoDeAmostras; }

std::string nivelDoDisparo(const nucleo::Perfil& p) {
    const nucleo::CanalPerfil& c = canalDoDisparo(p);
    return nucleo::formatarPelaResolucao(p.disparo_nivel_v, c.escala().ganho, c.textoUnidade()).texto();
}

std::string textoDoNivel(const nucleo::Perfil& p) {
    return "Nível " + nivelDoDisparo(p) + ", antes do disparo " + nucleo::formatarNumero(p.pre_disparo * 100.0, 0) +
           "%";
}

double retencaoEmMs(double ms) {
    // NaN would pass through std::clamp unchanged, so it is caught first; infinity becomes 0 too,
    // not 500.
    if (!std::isfinite(ms)) return 0.0;
    return std::clamp(ms, 0.0, kRetencaoMaximaMs);
}

}  // namespace tela
