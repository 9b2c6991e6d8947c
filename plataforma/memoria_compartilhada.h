#pragma once
#include <cstddef>
#include <string>

// Bloco de memória compartilhada entre processos, identificado por um nome
// simples (letras, dígitos, "-" e "_"). Quem cria o bloco remove o nome ao fechar.
namespace plataforma {

enum class Criacao { criada, jaExiste, falhou };

class MemoriaCompartilhada {
public:
    MemoriaCompartilhada() = default;
    ~MemoriaCompartilhada();
    MemoriaCompartilhada(MemoriaCompartilhada&& outra) noexcept;
    MemoriaCompartilhada& operator=(MemoriaCompartilhada&& outra) noexcept;
    MemoriaCompartilhada(const MemoriaCompartilhada&) = delete;
    MemoriaCompartilhada& operator=(const MemoriaCompartilhada&) = delete;

    // Cria o bloco com esse nome (só se ainda não existir), acessível apenas ao
    // usuário, com o tamanho inteiro reservado e zerado, e o mapeia.
    Criacao criar(const std::string& nome, std::size_t tamanho, std::string& erro);
    // Mapeia um bloco existente de pelo menos `tamanho` bytes.
    bool abrir(const std::string& nome, std::size_t tamanho, std::string& erro);
    void fechar();

    bool aberta() const { return dados_ != nullptr; }
    void* dados() const { return dados_; }
    std::size_t tamanho() const { return tamanho_; }

private:
    std::string nome_;
    void* dados_ = nullptr;
    std::size_t tamanho_ = 0;
    bool criador_ = false;
};

// Verdadeiro quando existe um bloco com esse nome.
bool memoriaExiste(const std::string& nome);

// Remove os blocos cujo nome é prefixo + id de processo + "-" + qualquer coisa,
// quando esse processo não existe mais (sobras de uma execução que caiu).
// Devolve quantos foram removidos.
int removerMemoriasOrfas(const std::string& prefixo);

}  // namespace plataforma
