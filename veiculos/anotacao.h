#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "nucleo/chaves.h"
#include "nucleo/resultado_guia.h"

// Anotação guardada ao lado de um arquivo salvo (captura, tabela, tela): o arquivo
// com ".txt" no fim do nome inteiro, em chave=valor.
namespace nucleo {

struct MarcaAnotacao {
    double tempo = 0.0;  // segundos desde a primeira amostra do arquivo salvo
    std::string texto;
};

struct Anotacao {
    std::string anotacao;  // texto livre, pode ter quebras de linha
    std::string km;
    std::int32_t momento = 0;  // 0 sem marcar, 1 antes do reparo, 2 depois do reparo
    std::string teste;         // teste guiado da captura; vazio nos demais arquivos
    ResultadoGuia resultadoGuia;  // só vale com teste preenchido
    std::vector<double> ciclos;   // início dos ciclos do teste, segundos desde a primeira amostra
    std::vector<MarcaAnotacao> marcas;

    // Sem texto, km, momento, teste e marcas; o resultado e os ciclos não contam.
    bool vazia() const;
};

// O arquivo com ".txt" acrescentado ao nome: "a.vtl" -> "a.vtl.txt".
std::filesystem::path caminhoDaAnotacao(const std::filesystem::path& arquivo);
// Prefixo e número com pelo menos dois dígitos: "linha01", "linha10", "linha100".
std::string chaveNumerada(std::string_view prefixo, std::size_t numero);

// Nunca falha: sem o arquivo vem a anotação padrão (com a nota do resultado em 0);
// números ilegíveis dão 0, fora da faixa são limitados, marcas ilegíveis são puladas.
Anotacao lerAnotacao(const std::filesystem::path& arquivo);
// A mesma leitura, que diz quando a nota existe e não se lê (grande demais, FIFO, pasta, sem
// permissão): falso com o nome da nota e o motivo ("a.vtl.txt: grande demais (mais de 4 MB)"),
// e a nota padrão. Sem o arquivo, verdadeiro com a nota padrão.
bool lerAnotacao(const std::filesystem::path& arquivo, Anotacao& nota, std::string& motivo);
// A mesma leitura, das chaves já lidas, e as chaves que salvarAnotacao grava.
Anotacao anotacaoDasChaves(const Chaves& chaves);
Chaves chavesDaAnotacao(const Anotacao& nota);
// Anotação vazia apaga o arquivo; as outras o regravam inteiro (temporário e troca de nome).
// Falhas: "não foi possível apagar a anotação" ou as do gravador de arquivos.
bool salvarAnotacao(const std::filesystem::path& arquivo, const Anotacao& nota, std::string& erro);

}  // namespace nucleo
