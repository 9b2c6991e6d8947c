#pragma once
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>

namespace tela {

// O que quem inicia uma gravação longa entrega ao gravador.
struct ConfigGravacao {
    bool simulado = false;
    std::string veiculo;  // nome da pasta do veículo em uso, ou vazio
    double segundosPorParte = 30.0;
    std::uint64_t reservaEmDisco = 2'147'483'648ull;
};

// Situação do gravador, copiada sob a trava.
struct EstadoGravacao {
    double segundos = 0.0;
    std::uint64_t bytes = 0;
    std::int32_t partes = 0;
    std::int32_t interrupcoes = 0;
    bool terminou = false;  // nada mais vai para o disco
    std::string erro;       // o primeiro erro
};

// Uma marca da gravação em curso.
struct MarcaDaGravacao {
    std::uint64_t amostra = 0;  // índice no histórico ao vivo
    double tempo = 0.0;         // segundos de gravação
    std::string texto;
};

// Gravador de uma gravação longa numa pasta. Sem parte alimentada, parar termina na
// hora: não há nada na fila do disco.
class Gravador {
public:
    Gravador(std::filesystem::path pasta, ConfigGravacao config);
    Gravador(const Gravador&) = delete;
    Gravador& operator=(const Gravador&) = delete;

    const std::filesystem::path& pasta() const { return pasta_; }
    const ConfigGravacao& config() const { return config_; }
    bool parado() const { return parado_; }
    void parar();
    EstadoGravacao estado() const;

private:
    std::filesystem::path pasta_;
    ConfigGravacao config_;
    bool parado_ = false;
    mutable std::mutex trava_;
    EstadoGravacao estado_;
};

}  // namespace tela
