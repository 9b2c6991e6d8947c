#pragma once
#include <string>
#include <vector>

// Portas seriais de adaptadores USB ligados ao computador.
namespace plataforma {

// Os nomes das portas (ttyUSB0, ttyACM1 ...), em ordem de bytes; nem as portas da placa
// (ttyS*) nem as do Bluetooth (rfcomm*). Vazia quando nada se lê.
std::vector<std::string> portasSeriaisUsb();

}  // namespace plataforma
