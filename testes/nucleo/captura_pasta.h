/*
 * Gives a running test its own directory under the system temp path, made in the constructor and
 * removed with its contents in the destructor. Helpers read and write whole files in binary mode,
 * so CR LF pairs and byte order marks reach the disk exactly as the test spells them.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

// Pasta temporária própria de cada teste, apagada no fim.
struct PastaDeTeste {
    std::filesystem::path raiz;

    // Construct only inside a running test: current_test_info() is null elsewhere.
    PastaDeTeste() {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        raiz = std::filesystem::temp_directory_path() /
               ("ondaris_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
                std::to_string(std::random_device{}()));
        std::filesystem::create_directories(raiz);
    }
    ~PastaDeTeste() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(raiz, ec);
    }
    PastaDeTeste(const PastaDeTeste&) = delete;
    PastaDeTeste& operator=(const PastaDeTeste&) = delete;

    std::filesystem::path operator/(const std::string& nome) const { return raiz / nome; }

    static std::string ler(const std::filesystem::path& caminho) {
        std::ifstream entrada(caminho, std::ios::binary);
        return {std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>()};
    }
    static void gravar(const std::filesystem::path& caminho, const std::string& bytes) {
        std::ofstream saida(caminho, std::ios::binary | std::ios::trunc);
        saida.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // Grava `nome` dentro da pasta e devolve o caminho.
    std::filesystem::path criar(const std::string& nome, const std::string& bytes) const {
        gravar(raiz / nome, bytes);
        return raiz / nome;
    }
};
