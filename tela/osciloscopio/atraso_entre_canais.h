#pragma once
#include <string>

#include "nucleo/formatacao.h"
#include "nucleo/medidas_canal.h"
#include "nucleo/perfil.h"

// O atraso entre canais no grupo "Réguas": o par escolhido sozinho ao ligar e os
// textos do resultado. Sem a biblioteca da interface.
namespace tela {

// Ao ligar: com o par igual ou um canal dele desligado, e dois canais ligados, o par
// vira o penúltimo e o último canais ligados.
void escolherParDoAtraso(nucleo::Perfil& perfil);

// O que o grupo mostra abaixo das caixas do par.
enum class SituacaoDoAtraso { canaisIguais, canalDesligado, medido, semPares };
SituacaoDoAtraso situacaoDoAtraso(const nucleo::Perfil& perfil, const nucleo::MedidasAtraso& atraso);

// "Atraso" para um par, "Atraso médio" para mais.
const char* rotuloDoAtraso(const nucleo::MedidasAtraso& atraso);
// A média com 4 dígitos; abaixo de duas resoluções, "< " e duas resoluções com 3.
nucleo::ValorComUnidade valorDoAtraso(const nucleo::MedidasAtraso& atraso);
// "De 1,00 ms a 1,20 ms, 5 vezes"; vazio com um par só.
std::string faixaDoAtraso(const nucleo::MedidasAtraso& atraso);

}  // namespace tela
