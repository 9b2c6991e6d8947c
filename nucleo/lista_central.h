#pragma once
#include <string>
#include <vector>

namespace nucleo {

// Onde procurar, em ordem, quando o motor gira e a central não comanda bico nem bobina.
extern const std::vector<std::string> procurarNaCentral;

}  // namespace nucleo
