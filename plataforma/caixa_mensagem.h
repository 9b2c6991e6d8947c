#pragma once
#include <string>

// Caixa de mensagem de erro (título e texto em UTF-8). Numa execução sem ninguém
// à frente da tela (temporizada ou roteirizada) o texto vai só para a saída de
// erros, para nunca parar à espera de um clique; também vai para lá quando a
// caixa não pode ser mostrada (sem tela). Pode ser chamada antes da janela existir.
namespace plataforma {

void mostrarErro(const std::string& titulo, const std::string& texto, bool semNinguem);

// O mesmo, mas o texto vai sempre também para a saída de erros (um erro que deve ficar
// registrado mesmo quando a caixa foi mostrada).
void avisarErro(const std::string& titulo, const std::string& texto, bool semNinguem);

}  // namespace plataforma
