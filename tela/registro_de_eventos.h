#pragma once
#include <filesystem>
#include <string>

// O registro de eventos no disco: "eventos.log" da pasta de dados, uma linha por evento.
namespace tela {

// A linha do evento: data e hora locais ("%d/%m/%Y %H:%M:%S"), dois brancos e o texto.
std::string linhaDoRegistro(const std::string& texto);

// Acrescenta a linha, com CR LF, ao "eventos.log" da pasta (criada quando falta). Só num
// arquivo comum: um atalho, FIFO ou pasta com esse nome fica como está. Uma falha é
// ignorada: a linha fica só na memória.
void anotarNoRegistro(const std::filesystem::path& pastaDeDados, const std::string& linha);

}  // namespace tela
