#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "nucleo/ajustes_aquisicao.h"

// O que a janela "Sobre o Ondaris" mostra e copia para quem pede ajuda: oito linhas de
// fatos (versão, compilação, programa, compilador, aparelho, sistema e pastas).
namespace tela {

struct LinhaDoSobre {
    std::string rotulo;
    std::string valor;
};

// O que as linhas leem do programa em execução.
struct EntradaDoSobre {
    bool demonstracao = false;  // o sinal ao vivo vem da demonstração
    nucleo::EstadoAquisicao aquisicao;
    std::filesystem::path pastaDoPrograma;
    std::filesystem::path pastaDasCapturas;
    std::string sistema;        // versaoDoSistema()
    std::uint64_t memoria = 0;  // bytes de memória física; 0 quando não se leu
};

// As oito linhas, nesta ordem: Versão, Compilado em, Programa, Compilador, Aparelho,
// Sistema, Pasta do programa e Pasta das capturas.
std::vector<LinhaDoSobre> linhasDoSobre(const EntradaDoSobre& entrada);

// "Ondaris 1.25.1" e uma linha "rótulo: valor" por linha do sobre, cada uma com "\n".
std::string informacoesParaCopiar(const std::vector<LinhaDoSobre>& linhas);

// A demonstração; senão o texto da ligação, ou "Hantek 6074BE conectado" (adquirindo ou
// parado) ou "Hantek 6074BE não conectado" quando ele está vazio.
std::string textoDoAparelho(bool demonstracao, const nucleo::EstadoAquisicao& aquisicao);

// GiB inteiros mais próximos + " GB de memória"; vazio com 0 bytes.
std::string textoDaMemoria(std::uint64_t bytes);

// "dd/mm/aaaa às hh:mm" das macros __DATE__ ("Dec 19 2026") e __TIME__ ("16:02:33");
// vazio quando elas não se leem.
std::string textoDaCompilacao(std::string_view data, std::string_view hora);

// Nome do compilador e versão maior.menor.revisão, das macros dele ("GCC 12.2.0").
std::string textoDoCompilador();

// O sistema em uso, lido uma vez (no lugar do Windows, o nome do os-release e o kernel).
const std::string& versaoDoSistema();

}  // namespace tela
