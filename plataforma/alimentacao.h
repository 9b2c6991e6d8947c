#pragma once

// Como o computador está alimentado: fonte externa e bateria do sistema.
namespace plataforma {

struct Alimentacao {
    bool naTomada = false;   // uma fonte externa ("Mains") ligada
    bool temBateria = false; // uma bateria do próprio computador presente (não a de um mouse ou fone)
};

Alimentacao lerAlimentacao();

}  // namespace plataforma
