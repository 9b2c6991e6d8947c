#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "nucleo/captura.h"

namespace tela {

// A escrita do arquivo de uma referência em segundo plano. A captura é dividida com a
// referência na tela, que só deixa de ser provisória quando o arquivo foi gravado; a
// tarefa marca o fim aqui e a interface lê depois de colher a tarefa.
struct EscritaDaReferencia {
    enum Situacao : int { escrevendo, gravada, falhou };
    std::atomic<int> situacao{escrevendo};
    std::int32_t geracao = 0;  // da referência na tela que o arquivo salva
};

// A tarefa: cria a pasta e grava a captura; devolve "Referência salva: " + nome ou, com
// "!" na frente, "A referência NÃO foi salva em arquivo: " + motivo.
std::function<std::string()> tarefaDeGravarReferencia(std::shared_ptr<const nucleo::Captura> captura,
                                                      std::filesystem::path destino, std::string nome,
                                                      std::shared_ptr<EscritaDaReferencia> escrita);

}  // namespace tela
