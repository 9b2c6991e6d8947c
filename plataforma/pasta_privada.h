#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

#include "plataforma/arquivos.h"

// Uma pasta só do usuário e os arquivos novos dentro dela, tratados pelo nome (sem
// pasta) a partir da pasta aberta, sem seguir links.
namespace plataforma {

class PastaPrivada {
public:
    PastaPrivada() = default;
    ~PastaPrivada();
    PastaPrivada(const PastaPrivada&) = delete;
    PastaPrivada& operator=(const PastaPrivada&) = delete;

    // Cria a pasta com as de cima que faltam (as criadas aqui com o modo 0700), abre e a
    // deixa em 0700. Falso quando não cria, quando ela é um link, não é pasta ou não é
    // do usuário.
    bool abrir(const std::filesystem::path& pasta);
    const std::filesystem::path& caminho() const { return caminho_; }

    // O arquivo novo, modo 0600: não abre quando o nome já existe, também como link.
    ArquivoNovo criar(const std::string& nome);
    // Troca `para` por `de`, numa operação só.
    bool renomear(const std::string& de, const std::string& para);
    // Erros ignorados.
    void remover(const std::string& nome);

private:
    int descritor_ = -1;
    std::filesystem::path caminho_;
};

}  // namespace plataforma
