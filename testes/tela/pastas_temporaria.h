/*
 * Gives each test its own directory under the system temporary path, removed when the object goes
 * out of scope, with helpers that write and read whole files byte for byte. gravarTexto creates
 * the missing parent directories, so tests can name deep paths straight away.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>

// Pasta temporária própria de cada teste, apagada no fim.
struct PastaTemporaria {
    std::filesystem::path raiz;

    PastaTemporaria() {
        // current_test_info() is null outside a running test, so the object has to be built during
        // one, as a local or as a fixture member.
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        raiz = std::filesystem::temp_directory_path() /
               ("ondaris_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
                std::to_string(std::random_device{}()));
        std::filesystem::create_directories(raiz);
    }
    ~PastaTemporaria() {
        // Errors go into ec because an exception leaving a destructor would end the program.
        std::error_code ec;
        // Devolve a escrita às pastas que o teste deixou só para leitura.
        for (auto it = std::filesystem::recursive_directory_iterator(raiz, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        std::filesystem::permissions(raiz, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(raiz, ec);
    }
    // A copy would make two objects delete the same directory.
    PastaTemporaria(const PastaTemporaria&) = delete;
    PastaTemporaria& operator=(const PastaTemporaria&) = delete;
};

inline void gravarTexto(const std::filesystem::path& arquivo, const std::string& texto) {
    std::filesystem::create_directories(arquivo.parent_path());
    std::ofstream(arquivo, std::ios::binary) << texto;
}

inline std::string lerTexto(const std::filesystem::path& arquivo) {
    std::ifstream f(arquivo, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}
