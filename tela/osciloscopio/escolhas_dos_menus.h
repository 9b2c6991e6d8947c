#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "nucleo/opcoes_demo.h"
#include "nucleo/perfil.h"

// As escolhas dos menus da barra de cima que não dependem da interface: a amostragem
// com quanto o histórico guarda, o defeito da demonstração e o perfil novo do usuário.
namespace tela {

// Amostras por segundo do passo da base de tempo: 250 por divisão.
double taxaDoPasso(int passo);

struct ItemDeAmostragem {
    int passo = 0;
    std::string rotulo;  // "50 kSa/s, guarda 22 min"
};
// Os passos do 15 (do 16 com três canais ou mais) ao 21, com o tempo que o histórico
// ao vivo de `capacidade` amostras por canal guarda em cada um.
std::vector<ItemDeAmostragem> itensDeAmostragem(int canaisLigados, std::uint64_t capacidade);

// Outro defeito de 0..23, sorteado até diferir do atual.
int sortearOutroDefeito(int atual, const std::function<unsigned()>& aleatorio);
// As opções de quem escolhe um defeito no menu: os outros campos no padrão do menu.
nucleo::OpcoesDemo opcoesDoDefeito(int defeito, bool bobinaLogica);

// O nome serve para um perfil novo: não vazio, não o de um perfil pronto, nenhum arquivo aberto.
bool podeSalvarPerfilNovo(const std::string& nome, const std::vector<nucleo::Perfil>& prontos, bool arquivoAberto);
// O perfil entra no lugar do perfil do usuário de mesmo nome, ou no fim da lista.
void guardarPerfilDoUsuario(std::vector<nucleo::Perfil>& perfis, const nucleo::Perfil& perfil);

}  // namespace tela
