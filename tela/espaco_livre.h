#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

// Espaço livre no disco das gravações: a consulta (a do sistema, ou uma falsa nos testes)
// e a leitura guardada que a barra de status refaz de 2 em 2 segundos.
namespace tela {

// Bytes livres para o usuário no volume da pasta; vazio quando a consulta falha.
using ConsultaDeEspaco = std::function<std::optional<std::uint64_t>(const std::filesystem::path& pasta)>;

// A consulta do sistema (plataforma::espacoLivre).
ConsultaDeEspaco consultaDoSistema();

// O espaço da pasta, ou da pasta de cima quando ela ainda não existe.
std::optional<std::uint64_t> espacoLivreDaPasta(const ConsultaDeEspaco& consulta, const std::filesystem::path& pasta);

// A última leitura vale por `intervalo` segundos do relógio monotônico, ou até a pasta mudar.
class EspacoLivreGuardado {
public:
    explicit EspacoLivreGuardado(ConsultaDeEspaco consulta = consultaDoSistema(), double intervalo = 2.0);
    std::optional<std::uint64_t> ler(const std::filesystem::path& pasta, double agora);

private:
    ConsultaDeEspaco consulta_;
    double intervalo_;
    std::filesystem::path pasta_;
    std::optional<double> lidoEm_;
    std::optional<std::uint64_t> livre_;
};

}  // namespace tela
