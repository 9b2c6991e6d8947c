#pragma once
// A ficha de oficina das medições dos veículos: todos os campos preenchidos.
#include <string>

#include "veiculos/veiculo.h"

// Ficha com todos os campos preenchidos e textos de tamanho de oficina.
inline nucleo::Veiculo fichaDeOficina(int i) {
    nucleo::Veiculo v;
    const std::string n = std::to_string(i);
    v.nome = "Cliente " + n + " da oficina São João";
    v.modelo = i % 2 ? "CG 160 Titan" : "Onix Plus 1.0 Turbo";
    v.placa = "QRS-" + n + "D23";
    v.km = std::to_string(10000 + i * 37);
    v.defeito = "Falha na partida a frio, marcha lenta irregular\ne luz da injeção acesa às vezes";
    v.feito = "12/03: troca das velas e do filtro de ar; 15/03: limpeza dos bicos, medição da bateria e do alternador";
    v.tipo = 1 + i % 2;
    v.marca = i % 2 ? "Honda" : "Chevrolet";
    v.ano = "2019/2020";
    v.proprietario = "José da Conceição " + n;
    return v;
}
