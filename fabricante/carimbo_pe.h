#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>

namespace fabricante {

// Carimbo de data (TimeDateStamp) do cabeçalho de arquivo de uma imagem PE do
// Windows, lido dos bytes do arquivo; vazio quando o arquivo não abre ou não é PE.
std::optional<std::uint32_t> carimboPe(const std::filesystem::path& arquivo);

}  // namespace fabricante
