#pragma once
#include <cstdint>
#include <optional>

#include "tela/osciloscopio/ajustes_do_disparo.h"

namespace tela {

// O que o grupo "Disparo" lê além do perfil.
struct ContextoDoDisparo {
    MedidasDosCanais medidas;
    bool arquivoAberto = false;
    std::optional<double> taxaDaVista;  // a do trecho em vista, quando a vista está posicionada
};

// O corpo do grupo "Disparo": fonte, borda, tipo, limite do pulso, nível e retenção.
// `editando` fica ligado enquanto o campo do limite ou a retenção estão ativos.
void painelDisparo(nucleo::Perfil* perfil, std::int32_t* ultimoModo, bool* editando, const ContextoDoDisparo& contexto);

}  // namespace tela
