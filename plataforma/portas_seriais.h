#pragma once
#include <string>
#include <vector>

// Adaptadores seriais USB ligados ao computador.
namespace plataforma {

// Um nome por adaptador, em ordem: o produto USB, ou o nome da porta quando ele não
// diz o produto.
std::vector<std::string> adaptadoresSeriaisUsb();

}  // namespace plataforma
