#pragma once
#include <cstdint>
#include <string>

namespace tela {

// "m:ss", ou "h:mm:ss" a partir de uma hora; negativo mostra 0:00.
std::string textoDuracao(double segundos);
// "5,0 MB", "25 MB", "1,0 GB" (megabytes de 1 000 000 bytes).
std::string textoEmDisco(std::uint64_t bytes);
// "", ", 1 interrupção" ou ", n interrupções".
std::string textoInterrupcoes(std::int32_t quantas);

// Hora local "dd/mm/aaaa hh:mm" do instante (segundos desde 1970); vazio quando não converte.
std::string textoDataHora(double instante);

}  // namespace tela
