#pragma once
#include <filesystem>

// Biblioteca compartilhada carregada em tempo de execução, a partir de um caminho.
namespace plataforma {

class Biblioteca {
public:
    Biblioteca() = default;
    ~Biblioteca();
    Biblioteca(const Biblioteca&) = delete;
    Biblioteca& operator=(const Biblioteca&) = delete;

    // Carrega o arquivo (o caminho nunca é procurado nas pastas do sistema).
    // Falso com o código de erro do sistema; um arquivo que existe mas não é uma
    // biblioteca carregável dá ENOEXEC.
    bool carregar(const std::filesystem::path& caminho, int& erro);
    // Endereço do símbolo exportado com esse nome exato, ou nullptr.
    void* simbolo(const char* nome) const;
    void descarregar();
    bool carregada() const { return modulo_ != nullptr; }

private:
    void* modulo_ = nullptr;
};

}  // namespace plataforma
