#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "veiculos/anotacao.h"
#include "veiculos/veiculo.h"

// Os arquivos salvos numa pasta de veículo (ou na de capturas): capturas, planilhas e
// telas, cada um com a sua anotação ao lado.
//
//     std::vector<nucleo::ArquivoSalvo> lista = nucleo::arquivosDaPasta(pasta, true);  // mais novo primeiro
//     std::string resumo = nucleo::resumoDosArquivos(nucleo::arquivosDaPasta(pasta, false));
//     if (lista[0].temExtensao(".vtl")) ...;                        // uma captura
//     if (!nucleo::moverArquivoSalvo(lista[0].caminho, outra, novo, erro)) ...;
namespace nucleo {

struct ArquivoSalvo {
    std::filesystem::path caminho;
    std::string chave;   // data e hora do nome, para ordenar; vazia sem data
    std::string data;    // dd/mm/aaaa hh:mm, ou vazia
    std::string titulo;
    bool simulado = false;
    Anotacao anotacao;

    // A extensão do nome (do último "." em diante, nunca um nome que só começa com ponto),
    // com A..Z em minúsculas, é `extensao` (".vtl").
    bool temExtensao(std::string_view extensao) const;
};

// O que vem do nome do arquivo: "SIMULACAO_" e a data do começo, o título do resto.
ArquivoSalvo arquivoDoNome(const std::filesystem::path& caminho);

// Os ".vtl", ".png" e ".csv" comuns direto na pasta (extensão em qualquer caixa), pela
// chave e depois pelo caminho, os dois do maior para o menor: os datados do mais novo
// ao mais velho, os sem data no fim. Pasta que não se lista dá a lista vazia.
std::vector<ArquivoSalvo> arquivosDaPasta(const std::filesystem::path& pasta, bool lerAnotacoes);

// "nenhum arquivo", "1 arquivo" ou "N arquivos", com ", último em " e a data do primeiro.
std::string resumoDosArquivos(const std::vector<ArquivoSalvo>& arquivos);

// Leva o arquivo e a anotação dele para a pasta, num nome em que nenhum dos dois existe
// ("x.vtl", senão "x_2.vtl", "x_3.vtl"...): nada no destino é substituído, e um nome que
// não se consegue consultar ou que aparece no meio da mudança conta como ocupado. A anotação
// vai primeiro e volta quando o arquivo não vai. Falha: "o arquivo pode estar aberto em
// outro programa", com `novo` vazio.
bool moverArquivoSalvo(const std::filesystem::path& arquivo, const std::filesystem::path& destino,
                       std::filesystem::path& novo, std::string& erro, ConsultaDeCaminho consultar = tipoSemSeguir);

}  // namespace nucleo
