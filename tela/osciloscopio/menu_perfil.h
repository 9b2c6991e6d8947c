#pragma once
// O popup "menuPerfil": busca livre ou listas por categoria; devolve o perfil escolhido.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "nucleo/perfil.h"
#include "tela/osciloscopio/escolha_de_perfil.h"

namespace tela {

struct ListasDoMenuPerfil {
    const std::vector<nucleo::Perfil>& prontos;
    const std::vector<nucleo::Perfil>& doUsuario;
    const nucleo::Perfil& emUso;
};

// Desenha o conteúdo do popup já aberto; `rodape` desenha a linha do perfil novo.
std::optional<PerfilAchado> desenharMenuPerfil(std::string* busca, bool abriuAgora, const ListasDoMenuPerfil& listas,
                                               const std::function<void()>& rodape);

}  // namespace tela
