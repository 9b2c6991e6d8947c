/*
 * Moves settings between live variables and a key/value map, driven by a table in which each entry
 * names a key, a form and a pointer to the variable. The form selects both the parser and the
 * writer, so the two switches must stay in step for a value to survive a save and a load.
 * Measurements per profile are the exception: one entry covers a family of keys sharing a prefix,
 * handled directly in the load and save loops. Entries are read in table order, which matters
 * where one value is checked against another.
 */
#include "tela/ajustes_guardados.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>

#include "nucleo/caminhos.h"
#include "nucleo/numeros_c.h"

namespace tela {

namespace {

std::string hex(std::uint32_t v, int digitos) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*X", digitos, static_cast<unsigned>(v));
    return buf;
}

// "%f": seis casas, ponto decimal.
std::string real6(double v) {
    // The largest double has 309 digits before the point; with sign, point and six decimals that
    // is 317 characters, so 400 is enough.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6);
    return std::string(buf, r.ptr);
}

// As partes não vazias entre vírgulas, em ordem.
template <class Parte>
void paraCadaParte(std::string_view texto, Parte parte) {
    while (true) {
        const auto virgula = texto.find(',');
        const std::string_view peca = texto.substr(0, virgula);
        // The callback returns false to stop early. Empty pieces are skipped, so "2,,5" delivers 2
        // and 5.
        if (!peca.empty() && !parte(peca)) return;
        if (virgula == std::string_view::npos) return;
        texto.remove_prefix(virgula + 1);
    }
}

// Pares "canal:tipo"; só os de canal 0..3 e tipo 0..13 ficam.
std::vector<nucleo::ParMedida> lerPares(std::string_view texto) {
    std::vector<nucleo::ParMedida> pares;
    paraCadaParte(texto, [&](std::string_view peca) {
        if (const auto dois = peca.find(':'); dois != std::string_view::npos) {
            // Converting to unsigned turns a negative number into a huge one, so the single upper
            // comparison below rejects both ends.
            const auto canal = static_cast<std::uint32_t>(nucleo::inteiroComoAtoi(peca.substr(0, dois)));
            const auto tipo = static_cast<std::uint32_t>(nucleo::inteiroComoAtoi(peca.substr(dois + 1)));
            if (canal < nucleo::kCanais && tipo < nucleo::kTiposDeMedida) {
                pares.emplace_back(static_cast<int>(canal), static_cast<int>(tipo));
            }
        }
        // A malformed or out-of-range pair is skipped and the rest of the list is still read.
        return true;
    });
    return pares;
}

std::string textoDosPares(const std::vector<nucleo::ParMedida>& pares) {
    std::string texto;
    for (const auto& [canal, tipo] : pares) {
        if (!texto.empty()) texto += ',';
        texto += std::to_string(canal) + ':' + std::to_string(tipo);
    }
    return texto;
}

// The entry is const but the variable it points to is not, so this is how values are both read and
// written. T must match the pointer type stored in the entry, or std::get throws.
template <class T>
T& campo(const AjusteGuardado& a) {
    return *std::get<T*>(a.campo);
}

// Parses one stored text into the entry's variable. What happens to bad input depends on the form:
// it is clamped, ignored so that the current value stays, or cleared.
void lerValor(const AjusteGuardado& a, const std::string& v) {
    switch (a.forma) {
        case FormaDoAjuste::booleano: campo<bool>(a) = v == "1"; break;
        case FormaDoAjuste::inteiro:
            // The bounds are doubles, so the clamp is done in double; the result converts back
            // exactly, as a double holds any 32-bit integer.
            campo<std::int32_t>(a) = static_cast<std::int32_t>(
                std::clamp<double>(nucleo::inteiroComoAtoi(v), a.minimo, a.maximo));
            break;
        case FormaDoAjuste::escolha: {
            const std::int32_t n = nucleo::inteiroComoAtoi(v);
            // A number outside the allowed list leaves the current choice untouched, as there is
            // no nearest valid value to clamp to.
            if (std::find(a.escolhas.begin(), a.escolhas.end(), n) != a.escolhas.end()) campo<std::int32_t>(a) = n;
            break;
        }
        case FormaDoAjuste::real: {
            const double lido = nucleo::realComoAtof(v);
            // NaN would pass through clamp unchanged, so it is rejected first; infinities are
            // brought to the nearest bound.
            if (!std::isnan(lido)) campo<float>(a) = static_cast<float>(std::clamp(lido, a.minimo, a.maximo));
            break;
        }
        case FormaDoAjuste::bits:
            // Here maximo is a mask of the permitted bits rather than an upper limit: with a
            // maximo of 15, a stored 18 becomes 2.
            campo<std::uint32_t>(a) =
                static_cast<std::uint32_t>(nucleo::inteiroComoAtoi(v)) & static_cast<std::uint32_t>(a.maximo);
            break;
        case FormaDoAjuste::texto: campo<std::string>(a) = v; break;
        case FormaDoAjuste::cor:
            // Empty text stands for -1, no colour set, and textoDoValor writes any negative value
            // back as empty. The mask keeps 24 bits, so a stored colour is never negative.
            campo<std::int32_t>(a) = v.empty() ? -1 : static_cast<std::int32_t>(nucleo::hexComoStrtoul(v) & 0xFFFFFFu);
            break;
        case FormaDoAjuste::corComAlfa:
            if (!v.empty()) campo<std::uint32_t>(a) = nucleo::hexComoStrtoul(v);
            break;
        case FormaDoAjuste::coresRecentes: {
            std::vector<std::uint32_t>& cores = campo<std::vector<std::uint32_t>>(a);
            cores.clear();
            paraCadaParte(v, [&](std::string_view peca) {
                cores.push_back(nucleo::hexComoStrtoul(peca));
                // Reading stops once the list is full, so extra colours in the text are ignored.
                return cores.size() < kMaximoDeCoresRecentes;
            });
            break;
        }
        case FormaDoAjuste::ordem: {
            nucleo::MotorPerfil& motor = campo<nucleo::MotorPerfil>(a);
            std::string erro;
            // The order is checked against motor.cilindros as it stands now, so the cylinder count
            // must come earlier in the table. A text that does not fit it leaves the order empty
            // rather than half read. The angles below follow the same rule.
            if (!nucleo::lerOrdem(v, motor.cilindros, motor.ordem, erro)) motor.ordem.clear();
            break;
        }
        case FormaDoAjuste::angulos: {
            nucleo::MotorPerfil& motor = campo<nucleo::MotorPerfil>(a);
            std::string erro;
            if (!nucleo::lerAngulos(v, motor.cilindros, motor.angulos, erro)) motor.angulos.clear();
            break;
        }
        case FormaDoAjuste::pastaDoVeiculo: {
            std::filesystem::path& pasta = campo<std::filesystem::path>(a);
            // An empty name keeps the current folder, while a name that cannot be converted to a
            // path clears it.
            if (v.empty()) break;
            try {
                pasta = a.base / nucleo::utf8ParaCaminho(v);
            } catch (const std::exception&) {
                pasta.clear();
            }
            break;
        }
        // Holds many keys rather than one value, so lerAjustes deals with it before reaching this
        // switch.
        case FormaDoAjuste::medidasPorPerfil: break;
    }
}

std::string textoDoValor(const AjusteGuardado& a) {
    switch (a.forma) {
        case FormaDoAjuste::booleano: return campo<bool>(a) ? "1" : "0";
        case FormaDoAjuste::inteiro:
        case FormaDoAjuste::escolha: return std::to_string(campo<std::int32_t>(a));
        case FormaDoAjuste::real: return real6(campo<float>(a));
        case FormaDoAjuste::bits: return std::to_string(campo<std::uint32_t>(a));
        case FormaDoAjuste::texto: return campo<std::string>(a);
        case FormaDoAjuste::cor: {
            const std::int32_t v = campo<std::int32_t>(a);
            // Six digits with leading zeros, so 255 is written as 0000FF.
            return v < 0 ? std::string() : hex(static_cast<std::uint32_t>(v), 6);
        }
        case FormaDoAjuste::corComAlfa: return hex(campo<std::uint32_t>(a), 8);
        case FormaDoAjuste::coresRecentes: {
            std::string texto;
            for (const std::uint32_t v : campo<std::vector<std::uint32_t>>(a)) {
                if (!texto.empty()) texto += ',';
                texto += hex(v, 8);
            }
            return texto;
        }
        case FormaDoAjuste::ordem: return nucleo::textoDaOrdem(campo<nucleo::MotorPerfil>(a).ordem);
        case FormaDoAjuste::angulos: return nucleo::textoDosAngulos(campo<nucleo::MotorPerfil>(a).angulos);
        case FormaDoAjuste::pastaDoVeiculo: {
            // Um nome que não é UTF-8 não se guarda: vazio, sem pasta.
            std::string nome;
            // Only the last component is stored, because reading joins it to the entry's base
            // folder again.
            nucleo::caminhoEmUtf8(campo<std::filesystem::path>(a).filename(), nome);
            return nome;
        }
        case FormaDoAjuste::medidasPorPerfil: break;
    }
    return {};
}

}  // namespace

// A key missing from the map leaves its variable as it was, so defaults must be in place before
// the call.
void lerAjustes(const nucleo::Chaves& chaves, const std::vector<AjusteGuardado>& ajustes) {
    for (const AjusteGuardado& a : ajustes) {
        if (a.forma == FormaDoAjuste::medidasPorPerfil) {
            // The map is sorted, so the keys that share the prefix are contiguous: the scan starts
            // at the first one and stops at the first key that does not begin with it.
            for (auto it = chaves.lower_bound(a.chave); it != chaves.end() && it->first.starts_with(a.chave); ++it) {
                std::vector<nucleo::ParMedida> pares = lerPares(it->second);
                // A list with no valid pair is not stored, so a profile already in the map keeps
                // its measurements.
                if (!pares.empty()) {
                    campo<MedidasPorPerfil>(a)[nomeDaChave(std::string_view(it->first).substr(a.chave.size()))] =
                        std::move(pares);
                }
            }
            continue;
        }
        if (const auto it = chaves.find(a.chave); it != chaves.end()) {
            lerValor(a, it->second);
        } else if (a.forma == FormaDoAjuste::ordem || a.forma == FormaDoAjuste::angulos) {
            // Sem a chave, a ordem e os ângulos em vigor passam pela mesma conferência com os
            // cilindros lidos: o que se grava é o que a próxima leitura aceita.
            lerValor(a, textoDoValor(a));
        }
    }
}

nucleo::Chaves escreverAjustes(const std::vector<AjusteGuardado>& ajustes) {
    nucleo::Chaves c;
    for (const AjusteGuardado& a : ajustes) {
        if (a.forma == FormaDoAjuste::medidasPorPerfil) {
            for (const auto& [nome, pares] : campo<MedidasPorPerfil>(a)) {
                // Profiles without measurements get no key. The name is escaped here and restored
                // by nomeDaChave on reading.
                if (!pares.empty()) c[a.chave + nomeNaChave(nome)] = textoDosPares(pares);
            }
            continue;
        }
        std::string valor = textoDoValor(a);
        // Only the text form is left out when empty. Other forms write their empty value because
        // it can carry meaning, such as a colour that is not set.
        if (a.forma == FormaDoAjuste::texto && valor.empty()) continue;
        c[a.chave] = std::move(valor);
    }
    return c;
}

// Values come in table order without their keys, so two results can be compared only if they come
// from the same table.
std::vector<std::string> valoresDasPreferencias(const std::vector<AjusteGuardado>& ajustes) {
    std::vector<std::string> valores;
    for (const AjusteGuardado& a : ajustes) {
        if (a.padrao) valores.push_back(textoDoValor(a));
    }
    return valores;
}

void voltarAoPadrao(const std::vector<AjusteGuardado>& ajustes) {
    for (const AjusteGuardado& a : ajustes) {
        // Entries without a default, and those marked to be kept, are left alone by a reset.
        if (!a.padrao || a.mantidoNoPadrao) continue;
        // The default is stored as a double for all forms; it holds every 32-bit colour or bit
        // mask exactly.
        const double p = *a.padrao;
        switch (a.forma) {
            case FormaDoAjuste::booleano: campo<bool>(a) = p != 0.0; break;
            case FormaDoAjuste::inteiro:
            case FormaDoAjuste::escolha:
            case FormaDoAjuste::cor: campo<std::int32_t>(a) = static_cast<std::int32_t>(p); break;
            case FormaDoAjuste::real: campo<float>(a) = static_cast<float>(p); break;
            case FormaDoAjuste::bits:
            case FormaDoAjuste::corComAlfa: campo<std::uint32_t>(a) = static_cast<std::uint32_t>(p); break;
            // Texts, lists, paths and motor data cannot be expressed as a number, so a reset does
            // not touch them.
            default: break;
        }
    }
}

// The pointer refers to an element of the caller's vector and is valid only while that vector
// exists and is not reallocated. Returns null when no key matches.
const AjusteGuardado* ajusteDaChave(const std::vector<AjusteGuardado>& ajustes, std::string_view chave) {
    const auto it =
        std::find_if(ajustes.begin(), ajustes.end(), [chave](const AjusteGuardado& a) { return a.chave == chave; });
    return it == ajustes.end() ? nullptr : &*it;
}

// Keeps "=" out of the key. The percent sign is escaped too, so that a name already containing
// "%3D" becomes "%253D" and comes back unchanged.
std::string nomeNaChave(std::string_view nome) {
    std::string saida;
    for (const char c : nome) {
        if (c == '%') saida += "%25";
        else if (c == '=') saida += "%3D";
        else saida += c;
    }
    return saida;
}

// Undoes nomeNaChave in a single pass without rereading its own output: "%253D" becomes "%3D", not
// "=". Any other percent sequence is kept literally.
std::string nomeDaChave(std::string_view chave) {
    std::string saida;
    for (std::size_t i = 0; i < chave.size(); ++i) {
        const std::string_view resto = chave.substr(i);
        if (resto.starts_with("%25")) {
            saida += '%';
            // Two here plus one from the loop skip the three characters of the escape.
            i += 2;
        } else if (resto.starts_with("%3D") || resto.starts_with("%3d")) {
            saida += '=';
            i += 2;
        } else {
            saida += chave[i];
        }
    }
    return saida;
}

}  // namespace tela
