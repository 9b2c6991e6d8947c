#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Ficha de um veículo: uma pasta sob a raiz dos veículos, com "veiculo.txt" dentro.
namespace nucleo {

struct Veiculo {
    std::filesystem::path pasta;  // vazia numa ficha nunca salva
    std::string nome;
    std::string modelo;
    std::string placa;
    std::string km;
    std::string defeito;
    std::string feito;
    std::int32_t tipo = 0;  // 0 não informado, 1 moto, 2 carro
    std::string marca;
    std::string ano;
    std::string proprietario;
};

// "Veiculos" dentro da pasta base; uma pasta antiga "Motos" sozinha ganha esse nome
// antes. Quando a troca de nome falha, a pasta antiga continua em uso.
std::filesystem::path pastaDosVeiculos(const std::filesystem::path& base);

// Uma ficha por subpasta da raiz, lida de "veiculo.txt" ou, na falta dele, de
// "moto.txt", em ordem de nome; raiz ausente dá a lista vazia. Uma subpasta cujo nome
// não é UTF-8 fica de fora, com o nome para mostrar (U+FFFD nos bytes ruins) em `ignoradas`.
std::vector<Veiculo> lerVeiculos(const std::filesystem::path& raiz, std::vector<std::string>& ignoradas);
std::vector<Veiculo> lerVeiculos(const std::filesystem::path& raiz);

}  // namespace nucleo
