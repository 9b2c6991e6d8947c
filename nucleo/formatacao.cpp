/*
 * Turns measured values into screen text: digits with a decimal comma plus a unit. formatarMedida
 * picks the field for a measure type and routes it either by the instrument resolution (levels) or
 * by an SI prefix (frequency and times). Both routes end in formatarNumero, which hands values
 * from 1e15 up to formatarComExpoente. The functions keep no state between calls; they share just
 * the constant tables, whose order the lookups depend on.
 */
#include "nucleo/formatacao.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "nucleo/medidas_canal.h"
#include "nucleo/perfil.h"

namespace nucleo {

namespace {

struct Prefixo {
    double fator;
    const char* texto;
};

// Kept from largest to smallest factor: formatarComPrefixo takes the first line that fits and
// falls back to the last one.
constexpr std::array<Prefixo, 7> kPrefixos = {{
    {1e9, "G"}, {1e6, "M"}, {1e3, "k"}, {1.0, ""}, {1e-3, "m"}, {1e-6, "\u00B5"}, {1e-9, "n"},
}};
// Index of the factor 1.0 line, used for zero and NaN; it must follow that line if the table
// changes.
constexpr std::size_t kSemPrefixo = 3;

struct NomesMedida {
    const char* nome;
    const char* curto;
};

// Indexed directly by the value of TipoMedida, so the lines must stay in the order of the enum.
constexpr std::array<NomesMedida, 14> kMedidas = {{
    {"Mínimo", "Mínimo"},
    {"Máximo", "Máximo"},
    {"Pico a pico", "Pico a pico"},
    {"Média", "Média"},
    {"RMS", "RMS"},
    {"Nível alto", "Alto"},
    {"Nível baixo", "Baixo"},
    {"Frequência", "Frequência"},
    {"Período", "Período"},
    {"Pulso alto", "Pulso alto"},
    {"Pulso baixo", "Pulso baixo"},
    {"Ciclo em alto", "Ciclo alto"},
    {"Tempo de subida", "Subida"},
    {"Tempo de descida", "Descida"},
}};

const NomesMedida* nomesDe(TipoMedida tipo) {
    // The unsigned cast turns a negative type into a huge index (-1 becomes 4294967295), so a
    // single comparison rejects both ends.
    const auto indice = static_cast<std::uint32_t>(tipo);
    return indice < kMedidas.size() ? &kMedidas[indice] : nullptr;
}

ValorComUnidade semValor() { return {"--", ""}; }

// Daqui para cima um número vai com expoente: os dígitos inteiros já passariam da
// precisão de um double.
constexpr double kLimiteDoFixo = 1e15;
constexpr int kDigitosDoExpoente = 6;

// Infinity counts as too big and NaN does not, since comparing with NaN is false.
bool grandeDemais(double x) { return std::fabs(x) >= kLimiteDoFixo; }

// Mantissa com até `digitos` algarismos significativos, sem zeros à direita, e o
// expoente sem "+" nem zeros à esquerda: 5,12346e300, -1,5e20.
std::string formatarComExpoente(double x, int digitos) {
    std::array<char, 64> buffer{};
    // The precision of to_chars counts the digits after the point, hence one less than the
    // significant digits: 6 asks for 5.12346e+300.
    const auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x, std::chars_format::scientific,
                                 std::max(digitos, 1) - 1);
    std::string texto(buffer.data(), r.ptr);
    const std::size_t e = texto.find('e');
    if (e == std::string::npos) return texto;  // inf
    std::string mantissa = texto.substr(0, e);
    std::replace(mantissa.begin(), mantissa.end(), '.', ',');
    // Trimmed before the exponent is joined, because tirarZerosDecimais leaves any text with an
    // 'e' alone: "1,50000" becomes "1,5", then "1,5e20".
    tirarZerosDecimais(mantissa);
    const int expoente = std::atoi(texto.c_str() + e + 1);
    return mantissa + "e" + std::to_string(expoente);
}

}  // namespace

void tirarZerosDecimais(std::string& numero) {
    // Without a comma the zeros are part of the integer, and "100" would end up as "1". The comma
    // also guarantees that the loop stops.
    if (numero.find(',') == std::string::npos || numero.find('e') != std::string::npos) return;
    while (numero.back() == '0') numero.pop_back();
    if (numero.back() == ',') numero.pop_back();
}

std::string ValorComUnidade::texto() const { return numero + " " + unidade; }

const char* nomeDaMedida(TipoMedida tipo) {
    const NomesMedida* nomes = nomesDe(tipo);
    return nomes ? nomes->nome : "";
}

const char* nomeCurtoDaMedida(TipoMedida tipo) {
    const NomesMedida* nomes = nomesDe(tipo);
    return nomes ? nomes->curto : "";
}

std::string formatarNumero(double x, unsigned decimais) {
    if (grandeDemais(x)) return formatarComExpoente(x, kDigitosDoExpoente);
    // Como "%.*f" num buffer de 64 bytes, mas sem depender do locale. Com mais de 1100
    // casas o texto só cresceria em zeros, e ele é cortado em 63 caracteres.
    const unsigned casas = std::min(decimais, 1100u);
    // Numbers that reach here are below 1e15, so 400 characters beyond the decimals are ample for
    // sign, integer digits and point.
    std::vector<char> buffer(casas + 400);
    const auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x, std::chars_format::fixed,
                                 static_cast<int>(casas));
    std::string texto(buffer.data(), r.ptr);
    if (texto.size() > 63) texto.resize(63);
    std::replace(texto.begin(), texto.end(), '.', ',');
    // Looks for the comma, so it must come after the replacement. -0.001 with 2 decimals gives
    // "-0,00", which has nothing but '-', '0' and ',' and loses its sign.
    if (!texto.empty() && texto[0] == '-' && texto.find_first_not_of("-0,") == std::string::npos)
        texto.erase(0, 1);
    return texto;
}

std::string textoEmGraus(double valor, int decimais) {
    // Clamped before the cast: -1 as unsigned would ask for billions of decimals.
    return formatarNumero(valor, static_cast<unsigned>(std::max(decimais, 0))) + "°";
}

std::string textoDoCiclo(int ciclo) { return "0 a " + textoEmGraus(ciclo, 0); }

ValorComUnidade formatarComPrefixo(double x, std::string_view unidade, int digitos) {
    if (grandeDemais(x)) return {formatarComExpoente(x, std::min(digitos, kDigitosDoExpoente)), std::string(unidade)};
    const double a = std::fabs(x);
    std::size_t linha = kSemPrefixo;
    if (a > 0.0) {
        // Anything too small for the other lines stays in nano: 2e-11 s with 3 digits gives "0,02
        // ns".
        linha = kPrefixos.size() - 1;
        for (std::size_t i = 0; i + 1 < kPrefixos.size(); ++i) {
            // The slack moves up a prefix when rounding would reach 1000: 999.96 Hz with 4 digits
            // becomes "1,000 kHz" instead of "1000,0 Hz".
            if (kPrefixos[i].fator * 0.99995 <= a) {
                linha = i;
                break;
            }
        }
    }
    const double m = x / kPrefixos[linha].fator;
    const double am = std::fabs(m);
    // The limits sit just below 10 and 100 because rounding can add an integer digit: 9.996 with 3
    // digits takes one decimal and gives "10,0", not "10,00".
    const int decimais = am >= 99.95 ? digitos - 3 : am >= 9.995 ? digitos - 2 : digitos - 1;
    return {formatarNumero(m, static_cast<unsigned>(std::max(decimais, 0))),
            std::string(kPrefixos[linha].texto) + std::string(unidade)};
}

std::string formatarCompacto(double x, std::string_view unidade) {
    ValorComUnidade v = formatarComPrefixo(x, unidade, 4);
    tirarZerosDecimais(v.numero);
    return v.texto();
}

std::string formatarSemZeros(double x) { return formatarSemZerosDecimais(x, std::fabs(x) >= 100.0 ? 0 : 3); }

std::string formatarSemZerosDecimais(double x, unsigned decimais) {
    std::string texto = formatarNumero(x, decimais);
    tirarZerosDecimais(texto);
    return texto;
}

ValorComUnidade formatarPelaResolucao(double valor, double resolucao, std::string_view unidade) {
    const double r = std::fabs(resolucao);
    // The resolution decides, not the value, so the unit does not jump while a reading changes: at
    // 0.001 V, 0 and 5 V read "0 mV" and "5000 mV". At 0.0001 V, 0.0123 V reads "12,3 mV".
    if ((unidade == "V" || unidade == "A") && r < 0.002)
        return {formatarNumero(valor * 1000.0, r < 0.0002 ? 1 : 0), std::string("m").append(unidade)};
    const unsigned decimais = r < 0.005 ? 3 : r < 0.05 ? 2 : r < 1.0 ? 1 : 0;
    return {formatarNumero(valor, decimais), std::string(unidade)};
}

std::string formatarTempo(double segundos) { return formatarComPrefixo(segundos, "s", 3).texto(); }

ValorComUnidade formatarSegundos(double segundos) {
    return segundos > 0.0 ? formatarComPrefixo(segundos, "s", 3) : semValor();
}

ValorComUnidade formatarDuracaoMedida(const MedidasCanal& medidas, double segundos) {
    // With a sample period of 1 ns the limit is 2 ns, and a positive time below it reads "< 2,00
    // ns". Zero and negative times skip this and become "--".
    const double limite = 2.0 * medidas.periodoAmostra;
    if (segundos > 0.0 && segundos < limite) {
        ValorComUnidade v = formatarComPrefixo(limite, "s", 3);
        v.numero = "< " + v.numero;
        return v;
    }
    return formatarSegundos(segundos);
}

ValorComUnidade formatarMedida(const MedidasCanal& m, TipoMedida tipo, double resolucao,
                               std::string_view unidade) {
    // Guards the division for the period and hides the duty cycle when there is no frequency; a
    // period of 0.0 turns into "--" in formatarSegundos.
    const bool temFrequencia = m.frequencia > 0.0;
    switch (tipo) {
        case TipoMedida::Minimo: return formatarPelaResolucao(m.minimo, resolucao, unidade);
        case TipoMedida::Maximo: return formatarPelaResolucao(m.maximo, resolucao, unidade);
        case TipoMedida::PicoAPico: return formatarPelaResolucao(m.maximo - m.minimo, resolucao, unidade);
        case TipoMedida::Media: return formatarPelaResolucao(m.media, resolucao, unidade);
        case TipoMedida::Rms: return formatarPelaResolucao(m.rms, resolucao, unidade);
        case TipoMedida::NivelAlto: return formatarPelaResolucao(m.nivelAlto, resolucao, unidade);
        case TipoMedida::NivelBaixo: return formatarPelaResolucao(m.nivelBaixo, resolucao, unidade);
        case TipoMedida::Frequencia: return temFrequencia ? formatarComPrefixo(m.frequencia, "Hz", 4) : semValor();
        case TipoMedida::Periodo: return formatarSegundos(temFrequencia ? 1.0 / m.frequencia : 0.0);
        case TipoMedida::PulsoAlto: return formatarSegundos(m.pulsoAlto);
        case TipoMedida::PulsoBaixo: return formatarSegundos(m.pulsoBaixo);
        case TipoMedida::CicloAlto:
            // cicloAlto is a fraction: 0.5 gives "50,0 %".
            return temFrequencia ? ValorComUnidade{formatarNumero(m.cicloAlto * 100.0, 1), "%"} : semValor();
        case TipoMedida::TempoSubida: return formatarDuracaoMedida(m, m.tempoSubida);
        case TipoMedida::TempoDescida: return formatarDuracaoMedida(m, m.tempoDescida);
    }
    // Reached by a number outside the enum, for instance one cast from a stored value.
    return semValor();
}

std::string textoCH(int canal) { return "CH" + std::to_string(canal + 1); }

std::string rotuloDoCanal(const Perfil& perfil, int canal) {
    // An index out of range still gets its number but no name, and the array is not read: 7 gives
    // "CH8 ".
    const bool valido = canal >= 0 && canal < kCanais;
    return textoCH(canal) + " " + (valido ? perfil.canais[static_cast<std::size_t>(canal)].nome : std::string{});
}

}  // namespace nucleo
