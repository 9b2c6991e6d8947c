#pragma once
#include <atomic>
#include <cstdint>
#include <string_view>

// Programa de console: saída sem buffer, Ctrl+C e relatório de falha grave.
namespace plataforma {

// A saída padrão passa a ser escrita sem buffer.
void saidaSemBuffer();

// Ctrl+C e os pedidos de término (SIGINT, SIGTERM, SIGHUP, SIGQUIT) só ligam a
// bandeira; o programa continua e para quando a conferir.
void aoInterromper(std::atomic<bool>& bandeira);

// Uma falha grave do processo (acesso inválido, instrução ilegal, ...).
struct FalhaDoProcesso {
    int codigo = 0;                   // número do sinal
    std::uintptr_t endereco = 0;      // instrução que falhou
    std::uintptr_t acesso = 0;        // endereço acessado
    std::uintptr_t baseDoModulo = 0;  // do módulo que contém a instrução; 0 nenhum
    const char* modulo = "";          // arquivo desse módulo
    std::uintptr_t baseDoPrograma = 0;
    const std::uint32_t* pilha = nullptr;  // topo da pilha na falha; nullptr desconhecido
};

// Na falha, chama `relatar` (que só pode usar escreverNaSaida) e deixa o processo
// terminar pelo mesmo sinal.
void aoFalhar(void (*relatar)(const FalhaDoProcesso&));

// Escreve direto na saída padrão; pode ser chamada dentro do tratador de falha.
void escreverNaSaida(std::string_view texto);

}  // namespace plataforma
