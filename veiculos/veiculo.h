#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Ficha de um veículo: uma pasta sob a raiz dos veículos, com "veiculo.txt" dentro.
//
//     const std::filesystem::path raiz = nucleo::pastaDosVeiculos(pastaDeCapturas);
//     std::vector<nucleo::Veiculo> veiculos = nucleo::lerVeiculos(raiz);
//     nucleo::Veiculo novo;
//     novo.nome = "CG da oficina";
//     if (!nucleo::apelidoLivre(veiculos, novo)) ...;          // "já existe"
//     if (!nucleo::salvarVeiculo(raiz, novo, erro)) ...;       // novo.pasta fica vazia
//     std::vector<std::string> rotulos;
//     if (v.combinaCom(busca, &rotulos)) ...;                  // "achado em " + rotulos
namespace nucleo {

struct Veiculo {
    std::filesystem::path pasta;  // vazia numa ficha nunca salva
    std::string nome;             // o apelido: obrigatório e único
    std::string modelo;
    std::string placa;
    std::string km;       // texto livre, nunca lido como número
    std::string defeito;  // pode ter quebras de linha
    std::string feito;    // pode ter quebras de linha
    std::int32_t tipo = 0;  // 0 não informado, 1 moto, 2 carro
    std::string marca;
    std::string ano;  // "2019" ou "2019/2020"
    std::string proprietario;

    // Marca, modelo e ano aparados de brancos e tabs, os não vazios juntos por um branco.
    std::string descricao() const;
    // Cada palavra da busca (sem acentos nem caixa) num campo: os gerais primeiro, depois
    // km, defeito e feito, cujos rótulos ("km", "defeito", "serviço") vão para `rotulos` na
    // ordem em que foram precisos. Sem combinar, `rotulos` fica como estava.
    bool combinaCom(const std::string& consulta, std::vector<std::string>* rotulos = nullptr) const;
};

// A palavra do tipo em "veiculo.txt" e na busca: "moto", "carro" ou vazia.
const char* palavraDoTipoDeVeiculo(std::int32_t tipo);

// "Veiculos" dentro da pasta base; uma pasta antiga "Motos" sozinha ganha esse nome
// antes. Quando a troca de nome falha, a pasta antiga continua em uso.
std::filesystem::path pastaDosVeiculos(const std::filesystem::path& base);

// Uma ficha por subpasta da raiz, lida de "veiculo.txt" ou, na falta dele, de
// "moto.txt", em ordem de nome; raiz ausente dá a lista vazia. Uma subpasta cujo nome
// não é UTF-8 fica de fora, com o nome para mostrar (U+FFFD nos bytes ruins) em `ignoradas`.
std::vector<Veiculo> lerVeiculos(const std::filesystem::path& raiz, std::vector<std::string>& ignoradas);
std::vector<Veiculo> lerVeiculos(const std::filesystem::path& raiz);

// O que diz se um caminho existe, sem seguir o último atalho; file_type::none quando a
// consulta falhou (sem ser por ausência).
using ConsultaDeCaminho = std::filesystem::file_type (*)(const std::filesystem::path&);
std::filesystem::file_type tipoSemSeguir(const std::filesystem::path& caminho);

// A pasta de um veículo novo: raiz / nomeParaArquivo(nome), senão o mesmo com "_2", "_3"...
// Só um candidato ausente de fato serve: o que não se consegue consultar conta como
// ocupado. Vazia quando nenhum até "_9999" serve.
std::filesystem::path pastaNovaDeVeiculo(const std::filesystem::path& raiz, const std::string& nome,
                                         ConsultaDeCaminho consultar = tipoSemSeguir);

// Apara o nome e grava as dez chaves em pasta / "veiculo.txt" (escolhendo a pasta de uma
// ficha nova), apagando "moto.txt" depois; `pasta` só muda quando deu certo. Falhas:
// "falta o nome", "nenhuma pasta livre para o veículo" ou as do gravador de arquivos.
bool salvarVeiculo(const std::filesystem::path& raiz, Veiculo& veiculo, std::string& erro);

// Nenhum outro veículo (de pasta diferente) tem o mesmo apelido, aparado e com A..Z em minúsculas.
bool apelidoLivre(const std::vector<Veiculo>& veiculos, const Veiculo& veiculo);

// O texto contém a palavra; ou, sem brancos, hífens e pontos nos dois, a palavra (não vazia)
// está no texto: "abc1d23" acha "ABC-1D23".
bool contemPalavra(std::string_view texto, std::string_view palavra);
// O texto sem brancos, hífens e pontos.
std::string semSeparadores(std::string_view texto);

// As marcas oferecidas para o tipo (28 de moto, 34 de carro, as 59 das duas nos outros),
// em ordem de bytes com A..Z em minúsculas; feitas uma vez e guardadas.
const std::vector<std::string>& marcasDeVeiculo(std::int32_t tipo);

}  // namespace nucleo
