#pragma once
#include <string>
#include <vector>

// Linha de comando do processo de aquisição.
namespace aquisicao {

struct OpcoesAquisicao {
    bool demo = false;
    std::string memoria;  // nome do bloco criado pelo programa principal
    int pai = 0;          // id do processo do programa principal; 0 = não dado ou inválido
};

// Códigos de saída do programa.
enum CodigoSaida : int {
    saidaNormal = 0,
    saidaSemOpcoes = 2,      // nome da memória vazio ou id do pai 0
    saidaSemAcesso = 3,      // pai ou memória não puderam ser abertos
    saidaMemoriaInvalida = 4,  // memória menor que o bloco, assinatura ou versão erradas
    saidaAntesDoAparelho = 5,  // pediram a saída (ou o pai acabou) esperando a trava do aparelho
};

// Argumentos a partir do segundo (o primeiro é o programa); exatos, com
// maiúsculas e minúsculas; os desconhecidos são ignorados.
OpcoesAquisicao lerOpcoes(const std::vector<std::string>& argumentos);

}  // namespace aquisicao
