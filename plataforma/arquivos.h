#pragma once
#include <filesystem>

// Serviços de arquivo que a biblioteca padrão não tem.
namespace plataforma {

// Leva ao disco o conteúdo já gravado de um arquivo ou pasta (a pasta guarda as
// renomeações feitas nela). Falso quando não abre ou o sistema recusa.
bool sincronizarNoDisco(const std::filesystem::path& caminho);

}  // namespace plataforma
