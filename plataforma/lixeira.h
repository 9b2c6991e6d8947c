#pragma once
#include <filesystem>
#include <string>

namespace plataforma {

// Move o arquivo ou a pasta para a lixeira do usuário (a do padrão freedesktop:
// $XDG_DATA_HOME/Trash, ou ~/.local/share/Trash), com a nota ".trashinfo" que
// permite restaurá-lo. Um nome já presente na lixeira ganha ".2", ".3" ... Vindo
// de outro disco, é copiado e depois apagado. Falso com o motivo.
bool moverParaLixeira(const std::filesystem::path& alvo, std::string& erro);
// O mesmo, dizendo onde o item ficou dentro da lixeira.
bool moverParaLixeira(const std::filesystem::path& alvo, std::string& erro, std::filesystem::path& naLixeira);
// Devolve ao lugar de origem o que moverParaLixeira levou (naLixeira) e apaga a nota dele.
// Um lugar já ocupado não é sobrescrito. Falso com o motivo.
bool tirarDaLixeira(const std::filesystem::path& naLixeira, const std::filesystem::path& original,
                    std::string& erro);

}  // namespace plataforma
