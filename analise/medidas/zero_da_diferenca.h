#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace nucleo {
struct Perfil;
struct AjustesAquisicao;
}  // namespace nucleo

namespace tela {

// Mais amostras por canal que o zero lê.
inline constexpr std::uint64_t kAmostrasDoZero = 8000000;

// Resultado de zerar: com `zerou`, a correção e a chave a guardar no perfil; a mensagem
// vai ao usuário (erro quando não zerou).
struct ZeroDaDiferenca {
    bool zerou = false;
    double correcao = 0.0;
    std::string chave;
    std::string mensagem;
};

// Mede o erro entre A e B com as duas pontas no mesmo ponto, nos códigos de um trecho de
// ajustes `ajustes`; recusa com um canal nas pontas dos códigos ou a mais de 13 passos
// do canal mais grosso.
ZeroDaDiferenca zerarDiferencaNoTrecho(const nucleo::Perfil& perfil, const nucleo::AjustesAquisicao& ajustes,
                                       std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);

}  // namespace tela
