#pragma once
#include <string>

// Escala linear de um canal: valor = código x ganho + deslocamento.
namespace nucleo {

struct Escala {
    double ganho = 1.0;
    double deslocamento = 0.0;

    double valor(double codigo) const { return codigo * ganho + deslocamento; }
    // Código (fracionário) que dá o valor; 0 quando o ganho é 0.
    double codigo(double valor) const { return ganho != 0.0 ? (valor - deslocamento) / ganho : 0.0; }

    bool operator==(const Escala&) const = default;
};

inline constexpr int kIndicesVoltDiv = 12;

// Volts por divisão do índice 0..11 (fora da faixa é limitado a ela).
double voltsPorDivisao(int indice);

// Escala em volts: as 8 divisões ocupam 255 códigos e o código zero lê 0 V.
Escala escalaEmVolts(int voltDiv, int zero, double ponta, bool inverter);

// Leva uma escala em volts para a unidade do transdutor; sem unidade ou com
// volts por unidade 0 ela fica em volts.
Escala escalaNoTransdutor(const Escala& volts, const std::string& unidade, double voltsPorUnidade,
                          double voltsNoZero);

}  // namespace nucleo
