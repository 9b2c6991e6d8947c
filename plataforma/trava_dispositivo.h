#pragma once
#include <filesystem>
#include <string>

// Trava do aparelho entre programas: só quem a tem usa o instrumento. É um
// arquivo trancado com flock, que o sistema solta quando o dono acaba, mesmo morto.
namespace plataforma {

enum class EstadoTrava { tomada, ocupada, falhou };

// "voltrilha-aquisicao.lock" em $XDG_RUNTIME_DIR; sem ela, em /tmp com o uid no nome.
std::filesystem::path arquivoDaTravaPadrao();

class TravaDispositivo {
public:
    explicit TravaDispositivo(std::filesystem::path arquivo = arquivoDaTravaPadrao());
    ~TravaDispositivo();  // solta a trava
    TravaDispositivo(const TravaDispositivo&) = delete;
    TravaDispositivo& operator=(const TravaDispositivo&) = delete;

    // Tenta tomar a trava por até `ms` milissegundos (0 = uma tentativa). Sem
    // tomá-la, a chamada dura `ms` também quando falha; `falhou` traz o motivo.
    EstadoTrava tomar(unsigned ms, std::string& erro);
    bool tomada() const { return tomada_; }

private:
    std::filesystem::path arquivo_;
    int descritor_ = -1;
    bool tomada_ = false;
};

}  // namespace plataforma
