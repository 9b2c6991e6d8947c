#pragma once
#include <vector>

#include "nucleo/perfil.h"

// A lista de medições do perfil (canal, TipoMedida) como o bloco "Medições da janela"
// a escolhe e a arruma em tabelas. Sem a biblioteca da interface.
namespace tela {

inline constexpr std::size_t kTiposPorTabela = 3;

// "Medições entre as réguas" com as réguas de tempo e "Medir só entre as réguas"; senão
// "Medições da janela".
const char* tituloDasMedicoes(bool reguasDeTempo, bool medirEntreReguas);

bool temMedicao(const nucleo::Perfil& perfil, int canal, int tipo);
// Tira o par quando está na lista; senão o põe no fim se ainda cabe (64 pares).
void alternarMedicao(nucleo::Perfil& perfil, int canal, int tipo);
// Tira todo par igual, mantendo a ordem dos outros.
void removerMedicao(nucleo::Perfil& perfil, int canal, int tipo);

// Os tipos a mostrar, na ordem da primeira vez na lista, só de canais ligados, em
// tabelas de até três tipos.
std::vector<std::vector<int>> tabelasDasMedicoes(const nucleo::Perfil& perfil);
// O canal ligado tem na lista algum dos tipos da tabela.
bool canalNaTabela(const nucleo::Perfil& perfil, int canal, const std::vector<int>& tipos);

}  // namespace tela
