#pragma once
#include <string>
#include <vector>

#include "configuracoes/tela_preferencias.h"

// As partes da aba de preferências que desenham cores: as linhas dos canais, das
// réguas e da anotação, cada uma com as suas amostras nos dois temas.
namespace tela {

template <class T>
T& valorDe(const AjusteGuardado& a) {
    return *std::get<T*>(a.campo);
}

void linhasDosCanais(const std::vector<AjusteGuardado>& ajustes);
void linhasDasReguas(const VistaDasPreferencias& vista);
void linhaDaAnotacao(const AjusteGuardado& ajuste);

}  // namespace tela
