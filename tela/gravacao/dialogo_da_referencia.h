#pragma once
#include <functional>
#include <string>

namespace tela {

enum class RespostaDoDialogo { nenhuma, salvar, cancelar };

// O nome vale quando tem algo além de brancos.
bool nomeDeReferenciaValido(const std::string& nome);

// O diálogo "Salvar como referência", aberto enquanto é chamado a cada quadro: o campo do
// nome (com o foco), os avisos e os botões. Nome vazio ou que já existe não salva, nem
// com Enter; Escape cancela.
RespostaDoDialogo desenharDialogoDaReferencia(std::string* nome, bool simulado,
                                              const std::function<bool(const std::string&)>& existe);

}  // namespace tela
