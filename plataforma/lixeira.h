#pragma once
#include <filesystem>
#include <string>

namespace plataforma {

// Move o arquivo ou a pasta para a lixeira do usuário (a do padrão freedesktop:
// $XDG_DATA_HOME/Trash, ou ~/.local/share/Trash), com a nota ".trashinfo" que
// permite restaurá-lo. Um nome já presente na lixeira ganha ".2", ".3" ... Vindo
// de outro disco, é copiado e depois apagado. Falso com o motivo.
bool moverParaLixeira(const std::filesystem::path& alvo, std::string& erro);

}  // namespace plataforma
