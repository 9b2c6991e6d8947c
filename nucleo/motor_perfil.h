#pragma once
#include <string>
#include <vector>

// Dados do motor: cilindros, ordem de ignição e ângulos das explosões no ciclo de 720 graus.
namespace nucleo {

struct MotorPerfil {
    int cilindros = 4;            // 1..12 onde é usado
    std::vector<int> ordem;       // vazia: 1, 2, ..., n
    std::vector<double> angulos;  // vazia: espaçados por igual

    std::vector<int> ordemEfetiva() const;
    std::vector<double> angulosEfetivos() const;
    bool angulosUniformes() const;

    bool operator==(const MotorPerfil&) const = default;
};

// Um motor conhecido da lista do editor.
struct ModeloMotor {
    std::string nome;
    int cilindros = 0;
    std::string ordem;
    std::string angulos;  // vazio: espaçados por igual
};

// Rótulo de cilindro(s) na escala de graus.
struct MarcaCilindro {
    double angulo = 0.0;
    std::string rotulo;  // "1/4" quando mais de um cilindro cai no mesmo ângulo
};

// Números separados por tabulação, espaço, ',', '-', '/' ou ';'; ok fica falso com outro caractere
// ou número mal formado.
std::vector<double> lerNumeros(const std::string& texto, bool& ok);

// Conferem o texto digitado; ao recusar, deixam a lista como estava e explicam em erro.
bool lerOrdem(const std::string& texto, int cilindros, std::vector<int>& ordem, std::string& erro);
bool lerAngulos(const std::string& texto, int cilindros, std::vector<double>& angulos,
                std::string& erro);

std::string textoDaOrdem(const std::vector<int>& ordem);
std::string textoDosAngulos(const std::vector<double>& angulos);

const std::vector<ModeloMotor>& modelosDeMotor();
MotorPerfil motorDoModelo(const ModeloMotor& modelo);

// Marcas dos cilindros numa escala de 360 ou 720 graus, em ordem de ângulo.
std::vector<MarcaCilindro> marcasDosCilindros(const MotorPerfil& motor, int ciclo);

}  // namespace nucleo
