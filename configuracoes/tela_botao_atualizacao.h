#pragma once
#include <functional>
#include <string>

namespace tela {

class Atualizador;
struct EstadoAtualizacao;

// O botão de atualização da barra de cima (na mesma linha do item anterior), só quando
// há versão nova, e as mensagens das consultas que terminaram. A janela abre pelo botão
// e, uma vez por versão nova, sozinha depois de uma consulta pedida pelo usuário.
void desenharBotaoAtualizacao(Atualizador& atualizador, bool* janelaAberta, std::string* versaoQueAbriu,
                              const std::function<void(std::string texto, bool erro)>& mensagem);

// O rótulo desse botão no estado dado, com o identificador; vazio quando não há botão.
std::string rotuloDoBotaoAtualizacao(const EstadoAtualizacao& e);

}  // namespace tela
