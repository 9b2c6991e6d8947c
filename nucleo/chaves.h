#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "nucleo/texto.h"

// Arquivos de chave=valor: leitura, escrita, escape de valores e acessores.
namespace nucleo {

// Chaves em ordem de bytes (sem locale, sem caixa); uma chave repetida fica com a última linha.
using Chaves = std::map<std::string, std::string>;

// Chama `usar` com cada linha do texto, sem o LF (a última pode não ter LF; o CR fica).
template <class Funcao>
void paraCadaLinha(std::string_view texto, Funcao&& usar) {
    while (!texto.empty()) {
        const std::size_t fim = texto.find('\n');
        usar(texto.substr(0, fim));
        texto.remove_prefix(fim == std::string_view::npos ? texto.size() : fim + 1);
    }
}

Chaves lerChaves(std::string_view texto);
// Uma linha "chave=valor\n" por entrada, em ordem de chave; os valores vão como estão.
std::string escreverChaves(const Chaves& chaves);

// Escape de anotações e veículos: "\\" -> "\\\\", LF -> "\\n", tab -> "\\t", CR some.
std::string escapar(std::string_view valor);
std::string desescapar(std::string_view texto);

// Valor desescapado; vazio quando a chave falta.
std::string lerTexto(const Chaves& chaves, const std::string& chave);
// Inteiro no começo do valor, limitado a 0..maximo; 0 quando falta, não se lê ou estoura.
std::int32_t lerInteiro(const Chaves& chaves, const std::string& chave, std::int32_t maximo);

// Arquivo comum inteiro (sem a marca UTF-8 do começo) de até plataforma::limiteDeConfiguracao;
// um arquivo que não se lê (ausente, FIFO, dispositivo, grande demais) dá o mapa vazio.
Chaves lerArquivoChaves(const std::filesystem::path& caminho);
// A mesma leitura; falso com o motivo de plataforma::lerArquivoComum quando o arquivo não se lê.
bool lerArquivoChaves(const std::filesystem::path& caminho, Chaves& chaves, std::string& motivo);

}  // namespace nucleo
