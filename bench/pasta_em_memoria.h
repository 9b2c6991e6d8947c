#pragma once
// Pasta das medições que gravam arquivos: em memória (/dev/shm) quando houver, senão a
// temporária do sistema; o nome leva o processo.
#include <filesystem>
#include <string>

#include "plataforma/processo.h"

inline std::filesystem::path pastaEmMemoria() {
    std::error_code ec;
    const std::filesystem::path shm = "/dev/shm";
    const std::filesystem::path base =
        std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
    const std::filesystem::path pasta = base / ("ondaris_bench_" + std::to_string(plataforma::idDoProcesso()));
    std::filesystem::create_directories(pasta, ec);
    return pasta;
}
