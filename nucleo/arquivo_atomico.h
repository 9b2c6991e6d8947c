#pragma once
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

// Gravação que nunca deixa o destino pela metade: escreve "<destino>.tmp" em modo
// binário (criando a pasta) e depois o põe no lugar do destino.
namespace nucleo {

// Escreve o conteúdo no fluxo; uma falha de escrita fica no estado do fluxo.
using EscritorArquivo = std::function<void(std::ostream&)>;

// Falhas: "não foi possível gravar o arquivo" (o .tmp é apagado) ou
// "não foi possível concluir o arquivo" (o .tmp fica ao lado do destino).
bool gravarArquivoAtomico(const std::filesystem::path& destino, const EscritorArquivo& escrever,
                          std::string& erro);

// O arquivo passa a ter exatamente o texto.
bool gravarTexto(const std::filesystem::path& caminho, std::string_view texto, std::string& erro);

}  // namespace nucleo
