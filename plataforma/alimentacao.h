#pragma once

// Como o computador está alimentado: fonte externa e bateria.
namespace plataforma {

struct Alimentacao {
    bool naTomada = false;   // uma fonte externa ("Mains") ligada
    bool temBateria = false; // uma bateria presente
};

Alimentacao lerAlimentacao();

}  // namespace plataforma
