#pragma once

namespace nucleo {
struct Perfil;
}

namespace tela {

// Liga ou desliga o canal diferença do perfil; ao ligar, quando A ou B está desligado,
// A e B passam aos dois primeiros canais ligados (havendo dois). Verdadeiro quando ligou.
bool alternarDiferencaDoPerfil(nucleo::Perfil& perfil);

}  // namespace tela
