/*
 * Converts a profile to and from the keys of a Chaves map. A single walk, percorrer, names each
 * key with its field and range, and is run with either Escritor or Leitor as the visitor, so
 * writing and reading share one list of keys. Escritor ignores the ranges and stores values as
 * they are; Leitor applies them. lerPerfil starts from a default profile and, after the walk,
 * repairs the rules that depend on more than a simple range.
 */
#include "nucleo/perfil_texto.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "nucleo/motor_perfil.h"

namespace nucleo {

namespace {

// Limites de uma lista de pares (canal, tipo).
struct RegraPares {
    // maximo counts accepted pairs, and tipos is an exclusive upper bound: with 14, the types 0 to
    // 13 pass.
    std::size_t maximo;
    int tipos;
    bool semRepetir;
};

constexpr RegraPares kRegraMedicoes{kMaxMedicoes, kTiposDeMedida, false};
constexpr RegraPares kRegraTendencias{kMaxTendencias, kTiposDeTendencia, true};

// Each pair ends with ';', the last one too, because lerPares drops a pair without its final
// separator. (1,7) and (2,3) give "1:7;2:3;".
std::string textoDosPares(const std::vector<ParMedida>& pares) {
    std::string texto;
    for (const ParMedida& par : pares) {
        texto += std::to_string(par.first) + ":" + std::to_string(par.second) + ";";
    }
    return texto;
}

// Leitura de itens separados por espaços: inteiro, separador, inteiro, separador...
class LeitorDeItens {
public:
    explicit LeitorDeItens(const std::string& texto) : p_(texto.data()), fim_(p_ + texto.size()) {}

    // On failure the position stays at the start of the item and valor is not to be used; a number
    // too large for int also fails.
    bool inteiro(int& valor) {
        pularEspacos();
        const char* q = p_;
        // from_chars does not accept a leading '+', so it is skipped here. "+5" reads as 5, while
        // "+-5" keeps its '+' and fails.
        if (q + 1 < fim_ && *q == '+' && q[1] != '-') ++q;
        const auto [ptr, ec] = std::from_chars(q, fim_, valor);
        if (ec != std::errc()) return false;
        p_ = ptr;
        return true;
    }

    // Takes any single character that is not a space, so "1:7;" and "1,7," read alike. At the end
    // of the text it fails.
    bool separador() {
        pularEspacos();
        if (p_ == fim_) return false;
        ++p_;
        return true;
    }

private:
    void pularEspacos() {
        while (p_ < fim_ && std::isspace(static_cast<unsigned char>(*p_)) != 0) ++p_;
    }

    const char* p_;
    const char* fim_;
};

std::vector<ParMedida> lerPares(const std::string& texto, const RegraPares& regra) {
    std::vector<ParMedida> pares;
    LeitorDeItens leitor(texto);
    // Rejected pairs do not use up the limit, since only accepted ones enter the vector.
    while (pares.size() < regra.maximo) {
        ParMedida par;
        // A malformed item ends the reading, but the pairs before it are kept.
        if (!leitor.inteiro(par.first) || !leitor.separador() || !leitor.inteiro(par.second) ||
            !leitor.separador()) {
            break;
        }
        // A well-formed pair outside the ranges is skipped and reading goes on: "0:7;9:1;1:3;"
        // gives (0,7) and (1,3), because channel 9 does not exist.
        const bool valido = par.first >= 0 && par.first < kCanais && par.second >= 0 &&
                            par.second < regra.tipos;
        const bool repetido =
            regra.semRepetir && std::find(pares.begin(), pares.end(), par) != pares.end();
        if (valido && !repetido) pares.push_back(par);
    }
    return pares;
}

// Grava cada campo no mapa.
struct Escritor {
    Chaves& chaves;

    // Line breaks become spaces, so each stored text stays on one line.
    void texto(const std::string& chave, const std::string& valor) { chaves[chave] = semQuebras(valor); }
    void numero(const std::string& chave, double valor, double, double) {
        chaves[chave] = textoDoNumero(valor);
    }
    // Stored as the number 1 or 0, which Leitor::logico turns back into a bool.
    void logico(const std::string& chave, bool valor) { numero(chave, valor ? 1.0 : 0.0, 0, 1); }
    void ciclo(const std::string& chave, int valor) { numero(chave, valor, 360, 720); }
    void ordem(const std::string& chave, const std::vector<int>& valor, int) {
        chaves[chave] = textoDaOrdem(valor);
    }
    void angulos(const std::string& chave, const std::vector<double>& valor, int) {
        chaves[chave] = textoDosAngulos(valor);
    }
    void opcional(const std::string& chave, const std::optional<double>& valor, double, double) {
        // Erased first, so a value left in the map from an earlier profile cannot survive when
        // this one has none. The absence of the key is what means "no value".
        chaves.erase(chave);
        if (valor) numero(chave, *valor, 0, 0);
    }
    // A negative index is written as a missing key; on reading, the field then keeps its default,
    // which for demo is -1.
    void indiceOpcional(const std::string& chave, int valor, double, double) {
        chaves.erase(chave);
        if (valor >= 0) numero(chave, valor, 0, 0);
    }
    void pares(const std::string& chave, const std::vector<ParMedida>& valor, const RegraPares&) {
        chaves[chave] = textoDosPares(valor);
    }
};

// Lê cada campo do mapa; o valor atual do campo é o padrão.
struct Leitor {
    const Chaves& chaves;

    // A missing key gives empty text, not the current value; this matches the defaults because the
    // profile's texts start empty.
    void texto(const std::string& chave, std::string& valor) { valor = lerValor(chaves, chave); }
    template <typename T>
    void numero(const std::string& chave, T& valor, double minimo, double maximo) {
        // The limit is applied before the cast, so the result always fits the range. Integer
        // fields drop the fraction: "7.9" gives 7.
        valor = static_cast<T>(lerNumero(chaves, chave, valor, minimo, maximo));
    }
    void logico(const std::string& chave, bool& valor) {
        // After limiting to 0..1, anything other than zero is true: "0.5" and "8" are true, "-3"
        // is false.
        valor = lerNumero(chaves, chave, valor ? 1.0 : 0.0, 0, 1) != 0.0;
    }
    void ciclo(const std::string& chave, int& valor) {
        // Only two values can come out: 360 or less gives 360, and anything above it, such as 400,
        // gives 720.
        valor = lerNumero(chaves, chave, valor, 360, 720) > 360 ? 720 : 360;
    }
    void ordem(const std::string& chave, std::vector<int>& valor, int cilindros) {
        std::string erro;
        // If the list is refused it is left empty instead of half read, and the error text is
        // discarded.
        if (!lerOrdem(lerValor(chaves, chave), cilindros, valor, erro)) valor.clear();
    }
    void angulos(const std::string& chave, std::vector<double>& valor, int cilindros) {
        std::string erro;
        if (!lerAngulos(lerValor(chaves, chave), cilindros, valor, erro)) valor.clear();
    }
    void opcional(const std::string& chave, std::optional<double>& valor, double minimo,
                  double maximo) {
        if (chaves.find(chave) == chaves.end()) {
            valor.reset();
        } else {
            // Here the key exists, so the field gets a value even when the text is unreadable: 0,
            // brought into the range.
            valor = lerNumero(chaves, chave, 0.0, minimo, maximo);
        }
    }
    void indiceOpcional(const std::string& chave, int& valor, double minimo, double maximo) {
        numero(chave, valor, minimo, maximo);
    }
    void pares(const std::string& chave, std::vector<ParMedida>& valor, const RegraPares& regra) {
        valor = lerPares(lerValor(chaves, chave), regra);
    }
};

template <typename C, typename V>
void percorrerCanal(C& c, const std::string& prefixo, V& v) {
    v.logico(prefixo + "ligado", c.ligado);
    v.texto(prefixo + "nome", c.nome);
    v.numero(prefixo + "volt_div", c.volt_div, 0, 11);
    v.numero(prefixo + "zero", c.zero, 0, 255);
    v.numero(prefixo + "acoplamento", c.acoplamento, 0, 1);
    v.numero(prefixo + "ponta", c.ponta, 0.001, 10000);
    v.logico(prefixo + "pinca", c.pinca);
    v.texto(prefixo + "unidade", c.unidade);
    v.numero(prefixo + "volts_por_unidade", c.volts_por_unidade, -1000000, 1000000);
    v.numero(prefixo + "volts_no_zero", c.volts_no_zero, -1000, 1000);
    v.logico(prefixo + "inverter", c.inverter);
    v.numero(prefixo + "esperado_min_v", c.esperado_min_v, -100000, 100000);
    v.numero(prefixo + "esperado_max_v", c.esperado_max_v, -100000, 100000);
    v.numero(prefixo + "tolerancia_pct", c.tolerancia_pct, 0, 1000);
    v.numero(prefixo + "filtro_hz", c.filtro_hz, -1, 1000000);
    v.indiceOpcional(prefixo + "demo", c.demo, -1, 3);
}

// Todas as chaves do perfil, na ordem de leitura (canais por último).
template <typename P, typename V>
void percorrer(P& p, V& v) {
    v.texto("perfil", p.nome);
    v.texto("aviso", p.aviso);
    v.texto("categoria", p.categoria);
    v.numero("analise_tipo", p.analise.tipo, 0, 21);
    v.numero("analise_a", p.analise.a, 0, 3);
    v.numero("analise_b", p.analise.b, 0, 3);
    v.numero("analise_c", p.analise.c, 0, 3);
    // Must come before the order and the angles: when reading, those two are checked against the
    // cylinder count just stored here.
    v.numero("cilindros", p.analise.motor.cilindros, 1, 12);
    v.ordem("ordem_ignicao", p.analise.motor.ordem, p.analise.motor.cilindros);
    v.angulos("angulos_ignicao", p.analise.motor.angulos, p.analise.motor.cilindros);
    v.numero("analise_sinc", p.analise.sinc, -1, 3);
    v.logico("analise_vale", p.analise.vale);
    v.numero("time_div", p.time_div, 15, 21);
    v.numero("janela_s", p.janela_s, 1e-5, 1000);
    v.numero("pre_disparo", p.pre_disparo, 0, 1);
    v.numero("disparo_modo", p.disparo_modo, 0, 3);
    v.numero("disparo_canal", p.disparo_canal, 0, 3);
    v.numero("disparo_nivel_v", p.disparo_nivel_v, -100000, 100000);
    v.logico("disparo_subida", p.disparo_subida);
    v.logico("disparo_na_falha", p.disparo_na_falha);
    v.numero("disparo_largura", p.disparo_largura, 0, 2);
    v.numero("disparo_largura_s", p.disparo_largura_s, 0, 100);
    v.numero("disparo_retencao_s", p.disparo_retencao_s, 0, 100);
    v.numero("pulso_minimo_s", p.pulso_minimo_s, 0, 100);
    v.logico("graus_ligado", p.graus.ligado);
    v.logico("graus_manual", p.graus.manual);
    v.ciclo("graus_ciclo", p.graus.ciclo);
    v.numero("graus_partes", p.graus.partes, 1, 72);
    v.numero("graus_pms", p.graus.pms, -360, 360);
    v.numero("graus_canal_fase", p.graus.canal_fase, -1, 3);
    v.logico("graus_trocar_volta", p.graus.trocar_volta);
    v.logico("graus_cilindros", p.graus.cilindros);
    v.numero("busca_canal", p.busca.canal, -1, 3);
    v.logico("busca_manual", p.busca.manual);
    v.numero("busca_pulso_min_s", p.busca.pulso_min_s, 0, 1000);
    v.numero("busca_pulso_max_s", p.busca.pulso_max_s, 0, 1000);
    v.numero("busca_intervalo_min_s", p.busca.intervalo_min_s, 0, 1000);
    v.numero("busca_intervalo_max_s", p.busca.intervalo_max_s, 0, 1000);
    v.opcional("busca_tensao_min_v", p.busca.tensao_min_v, -100000, 100000);
    v.opcional("busca_tensao_max_v", p.busca.tensao_max_v, -100000, 100000);
    v.logico("diferenca_ligado", p.diferenca.ligado);
    v.numero("diferenca_a", p.diferenca.a, 0, 3);
    v.numero("diferenca_b", p.diferenca.b, 0, 3);
    v.numero("diferenca_faixa_v", p.diferenca.faixa_v, 0, 100000);
    v.numero("diferenca_filtro_hz", p.diferenca.filtro_hz, -1, 1000000);
    v.numero("diferenca_correcao_v", p.diferenca.correcao_v, -100000, 100000);
    v.texto("diferenca_zerada_em", p.diferenca.zerada_em);
    v.logico("atraso_ligado", p.atraso.ligado);
    v.numero("atraso_a", p.atraso.a, 0, 3);
    v.numero("atraso_b", p.atraso.b, 0, 3);
    v.logico("atraso_a_sobe", p.atraso.a_sobe);
    v.logico("atraso_b_sobe", p.atraso.b_sobe);
    v.logico("espectro_ligado", p.espectro_ligado);
    v.numero("espectro_canal", p.espectro_canal, 0, 3);
    v.logico("espectro_db", p.espectro_db);
    v.pares("medicoes", p.medicoes, kRegraMedicoes);
    v.pares("tendencias", p.tendencias, kRegraTendencias);
    for (int n = 0; n < kCanais; ++n) {
        // Channel index 0 uses the prefix "ch1_", index 3 "ch4_".
        percorrerCanal(p.canais[n], "ch" + std::to_string(n + 1) + "_", v);
    }
}

// Replaces just the first occurrence and leaves the text alone when there is none.
void trocarPrimeira(std::string& texto, const std::string& de, const std::string& para) {
    const std::size_t pos = texto.find(de);
    if (pos != std::string::npos) texto.replace(pos, de.size(), para);
}

}  // namespace

void escreverPerfil(const Perfil& perfil, Chaves& chaves) {
    Escritor escritor{chaves};
    percorrer(perfil, escritor);
}

Perfil lerPerfil(const Chaves& chaves) {
    Perfil perfil;
    Leitor leitor{chaves};
    percorrer(perfil, leitor);
    trocarPrimeira(perfil.aviso, "fora da moto", "fora do veículo");
    // The two channels of a difference must differ. If the map holds only diferenca_a = 3, b is
    // still 3 by default and becomes 0; the remainder wraps it back into 0..3.
    if (perfil.diferenca.b == perfil.diferenca.a) perfil.diferenca.b = (perfil.diferenca.a + 1) % kCanais;
    for (CanalPerfil& canal : perfil.canais) {
        // The range spans negative and positive values, so zero passes the limits and has to be
        // replaced here.
        if (canal.volts_por_unidade == 0.0) canal.volts_por_unidade = 1.0;
    }
    return perfil;
}

}  // namespace nucleo
