#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "nucleo/disparador.h"
#include "tela/gravacao/mascara.h"

namespace tela {

class Referencia;

// Por que a máscara não saiu da referência.
enum class FalhaDaMascara { nenhuma, tempoDemais, semCanais };

// A máscara sobre [inicio, fim] feita da referência como ela está desenhada: para cada
// canal ligado na tela cuja posição mostra um canal da referência, as amostras dele com
// as transformações de tempo e a escala da posição; construída com as folgas dadas.
FalhaDaMascara mascaraDaReferencia(const Referencia& referencia, double inicio, double fim,
                                   const nucleo::Disparo& disparo, const std::array<bool, 4>& ligadosNaTela,
                                   double folgaTempo, double folgaTensao, std::unique_ptr<Mascara>& saida);
const char* mensagemDaMascara(FalhaDaMascara falha);

// Os ajustes da referência na tela de que a máscara depende (o disparo dela incluído),
// como texto comparável.
std::string assinaturaDaReferencia(std::int32_t geracao, const Referencia& referencia);

}  // namespace tela
