#pragma once

// Arquivos de dispositivo abertos direto no sistema, por descritor.
namespace plataforma {

using Descritor = int;
inline constexpr Descritor descritorInvalido = -1;

// Abre para leitura e escrita; descritorInvalido quando falha.
Descritor abrirDescritor(const char* caminho);
bool fecharDescritor(Descritor descritor);

}  // namespace plataforma
