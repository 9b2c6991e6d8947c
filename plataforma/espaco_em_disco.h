#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>

// Espaço livre dos volumes.
namespace plataforma {

// Bytes que o usuário ainda pode gravar no volume da pasta; vazio quando a consulta falha
// (pasta ausente, sem permissão).
std::optional<std::uint64_t> espacoLivre(const std::filesystem::path& pasta);

}  // namespace plataforma
