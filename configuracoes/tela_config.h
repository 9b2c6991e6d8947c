#pragma once

namespace tela {

// Estado das abas da tela de configurações, do programa inteiro: a aba mostrada
// (0 Perfis, 1 Atenuações, 2 Transdutores, 3 Preferências) e se a barra ainda não
// foi desenhada nenhuma vez.
struct EstadoAbasConfig {
    int mostrada = 3;
    bool primeiroQuadro = true;
};

EstadoAbasConfig& abasConfig();

}  // namespace tela
