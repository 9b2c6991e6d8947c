#pragma once
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

// Gravação que nunca deixa o destino pela metade: escreve "<destino>.tmp" em modo
// binário (criando a pasta) e depois o põe no lugar do destino. O temporário é sempre um
// arquivo novo: um arquivo velho ou um atalho com esse nome sai antes (nunca o alvo do
// atalho), e uma pasta, um FIFO ou um dispositivo nesse nome fazem a gravação falhar.
namespace nucleo {

// Escreve o conteúdo no fluxo; uma falha de escrita fica no estado do fluxo.
using EscritorArquivo = std::function<void(std::ostream&)>;

// Falhas: "não foi possível gravar o arquivo" (o .tmp criado é apagado) ou "não foi
// possível concluir o arquivo" (o .tmp fica ao lado do destino), com a causa entre
// parênteses quando o sistema a deu: "não foi possível gravar o arquivo (o disco está cheio)".
bool gravarArquivoAtomico(const std::filesystem::path& destino, const EscritorArquivo& escrever,
                          std::string& erro);

// O arquivo passa a ter exatamente o texto.
bool gravarTexto(const std::filesystem::path& caminho, std::string_view texto, std::string& erro);

}  // namespace nucleo
