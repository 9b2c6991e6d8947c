/*
 * Gives each test its own temporary directory tree and the start options that point an application
 * at it. The constructor creates only the root; opcoes() derives the other folders from it without
 * creating them, and gravar() makes the parent folders a file needs. The destructor removes the
 * whole tree, so the object must outlive whatever still uses its paths.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "analise/medidas/vigia.h"
#include "configuracoes/atualizador.h"
#include "nucleo/captura.h"
#include "nucleo/ligacao_aquisicao.h"
#include "tela/app.h"
#include "tela/gravacao/referencia.h"
#include "tela/osciloscopio/auto_ajuste_ativo.h"

// Pasta temporária do teste, apagada no fim, com as pastas do programa dentro.
struct PastaDoApp {
    std::filesystem::path raiz;

    PastaDoApp() {
        // GoogleTest returns null here when no test is running, so this type can only be built
        // during a test.
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        raiz = std::filesystem::temp_directory_path() /
               ("ondaris_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
                std::to_string(std::random_device{}()));
        std::filesystem::create_directories(raiz);
    }
    ~PastaDoApp() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(raiz, ec);
    }
    PastaDoApp(const PastaDoApp&) = delete;
    PastaDoApp& operator=(const PastaDoApp&) = delete;

    // Opções de uma execução temporizada (nada é lido nem gravado) com as pastas aqui.
    tela::OpcoesDeInicio opcoes() const {
        tela::OpcoesDeInicio o;
        o.pastaDoPrograma = raiz;
        o.pastaDeDados = raiz / "Dados";
        o.pastaDeCapturas = raiz / "Capturas";
        o.pastaDeGravacoes = raiz / "Gravacoes";
        o.temporizado = true;
        o.persistir = false;
        o.interativo = false;
        return o;
    }

    static std::string ler(const std::filesystem::path& caminho) {
        std::ifstream entrada(caminho, std::ios::binary);
        return {std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>()};
    }
    static void gravar(const std::filesystem::path& caminho, const std::string& bytes) {
        std::filesystem::create_directories(caminho.parent_path());
        std::ofstream saida(caminho, std::ios::binary | std::ios::trunc);
        saida << bytes;
    }
};
