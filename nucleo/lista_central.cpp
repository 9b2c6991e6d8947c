#include "nucleo/lista_central.h"

namespace nucleo {

const std::vector<std::string> procurarNaCentral = {
    "Conector da central",
    "Alimentação e terra da central",
    "Sinal de rotação até a central",
    "A própria central, só depois dos itens acima",
};

}  // namespace nucleo
