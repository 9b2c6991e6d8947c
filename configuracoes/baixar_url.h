#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "plataforma/https.h"

// Os pedidos do atualizador ao servidor de atualizações.
namespace tela {

// Recebe (bytes, quantos, total anunciado ou 0); falso para a transferência.
using ConsumidorDeDados = std::function<bool(const char* dados, std::size_t quantos, std::uint64_t total)>;

// Um GET por HTTPS, com o agente "Ondaris/" + a versão, em blocos de até 64 KiB
// entregues ao consumidor. Texto vazio quando deu certo, senão o motivo. `cancelar`,
// quando dado, interrompe em cerca de 1 s também uma transferência parada.
std::string baixarUrl(const std::string& url, const ConsumidorDeDados& consumidor,
                      const std::atomic<bool>* cancelar = nullptr);

// O motivo, em português, de um GET que falhou; vazio quando deu certo.
std::string textoDaFalha(const plataforma::ResultadoHttps& resultado);

}  // namespace tela
