#include "nucleo/motor_perfil.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <set>

namespace nucleo {

namespace {

int cilindrosEmUso(int cilindros) { return std::clamp(cilindros, 1, 12); }

double anguloUniforme(int k, int n) { return k * 720.0 / n; }

// Converte um trecho de dígitos e pontos; ok fica falso quando não usa o trecho inteiro.
double converterTrecho(const std::string& trecho, bool& ok) {
    double valor = 0.0;
    const char* fim = trecho.data() + trecho.size();
    const auto [ptr, ec] = std::from_chars(trecho.data(), fim, valor, std::chars_format::fixed);
    if (ec == std::errc::invalid_argument) {
        ok = false;
        return 0.0;
    }
    if (ptr != fim) ok = false;
    if (ec == std::errc::result_out_of_range) {
        // grande demais ou pequeno demais para um double
        const bool grande = trecho.find_first_of("123456789") < trecho.find('.');
        return grande ? HUGE_VAL : 0.0;
    }
    return valor;
}

}  // namespace

std::vector<int> MotorPerfil::ordemEfetiva() const {
    const int n = cilindrosEmUso(cilindros);
    if (static_cast<int>(ordem.size()) == n) return ordem;
    std::vector<int> padrao(n);
    for (int k = 0; k < n; ++k) padrao[k] = k + 1;
    return padrao;
}

std::vector<double> MotorPerfil::angulosEfetivos() const {
    const int n = cilindrosEmUso(cilindros);
    if (static_cast<int>(angulos.size()) == n) return angulos;
    std::vector<double> padrao(n);
    for (int k = 0; k < n; ++k) padrao[k] = anguloUniforme(k, n);
    return padrao;
}

bool MotorPerfil::angulosUniformes() const {
    const std::vector<double> emUso = angulosEfetivos();
    const int n = static_cast<int>(emUso.size());
    for (int k = 0; k < n; ++k) {
        if (!(std::fabs(emUso[k] - anguloUniforme(k, n)) <= 0.5)) return false;
    }
    return true;
}

std::vector<double> lerNumeros(const std::string& texto, bool& ok) {
    ok = true;
    std::vector<double> numeros;
    std::string trecho;
    const auto fechar = [&] {
        if (trecho.empty()) return;
        numeros.push_back(converterTrecho(trecho, ok));
        trecho.clear();
    };
    for (const char c : texto) {
        if ((c >= '0' && c <= '9') || c == '.') {
            trecho += c;
        } else if (c == '\t' || c == ' ' || c == ',' || c == '-' || c == '/' || c == ';') {
            fechar();
        } else {
            ok = false;
        }
    }
    fechar();
    return numeros;
}

bool lerOrdem(const std::string& texto, int cilindros, std::vector<int>& ordem, std::string& erro) {
    bool ok = true;
    const std::vector<double> numeros = lerNumeros(texto, ok);
    if (!ok) {
        erro = "Use só números separados por hífen, por exemplo 1-3-4-2.";
        return false;
    }
    if (numeros.empty()) {
        ordem.clear();
        return true;
    }
    const std::string n = std::to_string(cilindros);
    if (static_cast<long long>(numeros.size()) != cilindros) {
        erro = "São " + n + " cilindros: a ordem precisa de " + n + " números.";
        return false;
    }
    std::set<int> vistos;
    std::vector<int> lida;
    for (const double v : numeros) {
        if (v != std::floor(v) || v < 1 || v > cilindros) {
            erro = "Cada número vai de 1 a " + n + ".";
            return false;
        }
        const int cilindro = static_cast<int>(v);
        if (!vistos.insert(cilindro).second) {
            erro = "O cilindro " + std::to_string(cilindro) + " aparece duas vezes.";
            return false;
        }
        lida.push_back(cilindro);
    }
    ordem = std::move(lida);
    return true;
}

bool lerAngulos(const std::string& texto, int cilindros, std::vector<double>& angulos,
                std::string& erro) {
    bool ok = true;
    std::vector<double> numeros = lerNumeros(texto, ok);
    if (!ok) {
        erro = "Use só números separados por hífen, por exemplo 0-270.";
        return false;
    }
    if (numeros.empty()) {
        angulos.clear();
        return true;
    }
    const std::string n = std::to_string(cilindros);
    if (static_cast<long long>(numeros.size()) != cilindros) {
        erro = "São " + n + " cilindros: são " + n + " ângulos, o primeiro 0.";
        return false;
    }
    if (numeros[0] != 0.0) {
        erro = "O primeiro ângulo é 0: é a explosão do primeiro cilindro da ordem.";
        return false;
    }
    for (std::size_t k = 1; k < numeros.size(); ++k) {
        if (!(numeros[k] > numeros[k - 1]) || numeros[k] >= 720.0) {
            erro = "Os ângulos crescem e ficam abaixo de 720.";
            return false;
        }
    }
    angulos = std::move(numeros);
    return true;
}

std::string textoDaOrdem(const std::vector<int>& ordem) {
    std::string texto;
    for (std::size_t k = 0; k < ordem.size(); ++k) {
        if (k > 0) texto += '-';
        texto += std::to_string(ordem[k]);
    }
    return texto;
}

std::string textoDosAngulos(const std::vector<double>& angulos) {
    std::string texto;
    for (std::size_t k = 0; k < angulos.size(); ++k) {
        if (k > 0) texto += '-';
        const double v = angulos[k];
        char buf[400];
        const int casas = v == std::floor(v) ? 0 : 1;
        const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, casas);
        texto.append(buf, r.ptr);
    }
    return texto;
}

const std::vector<ModeloMotor>& modelosDeMotor() {
    static const std::vector<ModeloMotor> modelos = {
        {"Monocilíndrico", 1, "", ""},
        {"2 em linha, 360° (explosões juntas a cada volta)", 2, "1-2", "0-360"},
        {"2 em linha, 180°", 2, "1-2", "0-180"},
        {"2 em linha, 270° (MT-07, Africa Twin...)", 2, "1-2", "0-270"},
        {"V2 a 90° (Ducati e outras)", 2, "1-2", "0-270"},
        {"V2 a 45° (Harley-Davidson)", 2, "1-2", "0-315"},
        {"3 em linha", 3, "1-2-3", ""},
        {"4 em linha, carros (1-3-4-2)", 4, "1-3-4-2", ""},
        {"4 em linha, motos (1-2-4-3)", 4, "1-2-4-3", ""},
        {"5 em linha (VW, Audi, Volvo)", 5, "1-2-4-5-3", ""},
        {"6 em linha (BMW, Toyota, Ford)", 6, "1-5-3-6-2-4", ""},
        {"V6 GM 3.6 (Trailblazer, Captiva, Omega), Toyota 4.0, Mitsubishi", 6, "1-2-3-4-5-6", ""},
        {"V6 GM 4.3 Vortec (Blazer, S10)", 6, "1-6-5-4-3-2", ""},
        {"V6 Ford 4.0 (Ranger, Explorer)", 6, "1-4-2-5-3-6", ""},
        {"V8 GM LS (Camaro, Silverado)", 8, "1-8-7-2-6-5-4-3", ""},
        {"V8 GM small block antigo, Chrysler Hemi", 8, "1-8-4-3-6-5-7-2", ""},
        {"V8 Ford 302 antigo (Maverick, Galaxie)", 8, "1-5-4-2-6-3-7-8", ""},
        {"V8 Ford 5.0 Coyote (Mustang, F-150)", 8, "1-5-4-8-6-3-7-2", ""},
    };
    return modelos;
}

MotorPerfil motorDoModelo(const ModeloMotor& modelo) {
    MotorPerfil motor;
    motor.cilindros = modelo.cilindros;
    std::string erro;
    lerOrdem(modelo.ordem, modelo.cilindros, motor.ordem, erro);
    lerAngulos(modelo.angulos, modelo.cilindros, motor.angulos, erro);
    return motor;
}

std::vector<MarcaCilindro> marcasDosCilindros(const MotorPerfil& motor, int ciclo) {
    const double voltaDoCiclo = ciclo == 360 ? 360.0 : 720.0;
    const std::vector<int> ordem = motor.ordemEfetiva();
    const std::vector<double> angulos = motor.angulosEfetivos();
    std::map<long, MarcaCilindro> porAngulo;
    for (std::size_t k = 0; k < ordem.size(); ++k) {
        const double a = std::fmod(angulos[k], voltaDoCiclo);
        const long chave = std::lround(a * 10.0);
        const std::string cilindro = std::to_string(ordem[k]);
        auto [it, novo] = porAngulo.try_emplace(chave);
        MarcaCilindro& marca = it->second;
        marca.rotulo = novo ? cilindro : marca.rotulo + "/" + cilindro;
        marca.angulo = a;
    }
    std::vector<MarcaCilindro> marcas;
    marcas.reserve(porAngulo.size());
    for (auto& [chave, marca] : porAngulo) marcas.push_back(std::move(marca));
    return marcas;
}

}  // namespace nucleo
