#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace tela {

class Atualizador;
struct EstadoAtualizacao;

// O que o botão lembra de um quadro para outro.
struct MemoriaDoBotaoAtualizacao {
    std::string versaoQueAbriu;  // a janela já abriu sozinha para esta versão
    std::uint32_t falhaAvisada = 0;  // a última falha de download já dita (ou mostrada na janela)
};

// O botão de atualização da barra de cima (na mesma linha do item anterior), só quando
// há versão nova, e as mensagens das consultas que terminaram. A janela abre pelo botão
// e, uma vez por versão nova, sozinha depois de uma consulta pedida pelo usuário. Um
// download que falhou com a janela fechada é dito uma vez por falha.
void desenharBotaoAtualizacao(Atualizador& atualizador, bool* janelaAberta, MemoriaDoBotaoAtualizacao* memoria,
                              const std::function<void(std::string texto, bool erro)>& mensagem);

// O rótulo desse botão no estado dado, com o identificador; vazio quando não há botão.
std::string rotuloDoBotaoAtualizacao(const EstadoAtualizacao& e);

}  // namespace tela
