#pragma once
#include "plataforma/descritor.h"

// Cache do descritor do aparelho, um para o processo todo: a biblioteca do
// fabricante abre e fecha o arquivo do aparelho a cada chamada; com estes dois
// ganchos no lugar de abrir e fechar, um só descritor fica aberto e é reusado.
// Todo acesso ao cache passa por um mutex do processo.
namespace fabricante {

// Mesmo caminho do descritor guardado: devolve o guardado sem abrir nada. Senão
// abre de verdade e, quando abre, troca o guardado (fechando o anterior).
plataforma::Descritor ganchoCreateFileA(const char* caminho);
// Fechar o descritor guardado é ignorado (com sucesso); outro é fechado de verdade.
bool ganchoCloseHandle(plataforma::Descritor descritor);
// Fecha de verdade o descritor guardado e esquece o caminho.
void soltarHandleCache();

}  // namespace fabricante
