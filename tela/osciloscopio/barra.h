#pragma once

struct ImFont;

namespace nucleo {
struct EstadoAquisicao;
struct Perfil;
}  // namespace nucleo

namespace tela {

struct VistaDoSinal;

// A barra de cima: o nome e a categoria do perfil à esquerda; o rótulo da simulação e
// o indicador da fonte do sinal à direita.
void desenharBarra(const nucleo::Perfil& perfil, const VistaDoSinal& vista, const nucleo::EstadoAquisicao& estado,
                   ImFont* fonteNegrito);

}  // namespace tela
