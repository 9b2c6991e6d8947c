/*
 * Works out the time factor that matches the reference's engine speed to the current one, and the
 * texts that report it.
 */
#include "tela/gravacao/ajustes_da_referencia.h"

#include <algorithm>

#include "nucleo/formatacao.h"

namespace tela {

FalhaDaRotacao fatorParaIgualar(double atual, double daReferencia, double& fator) {
    // The negated test refuses NaN as well as zero and negative speeds.
    if (!(atual > 0.0)) return FalhaDaRotacao::atual;
    if (!(daReferencia > 0.0)) return FalhaDaRotacao::daReferencia;
    // 3000 rpm against 1000 gives 3; 3000 against 100 gives 30, held to 10.
    fator = std::clamp(daReferencia / atual, kMenorFatorDeTempo, kMaiorFatorDeTempo);
    return FalhaDaRotacao::nenhuma;
}

const char* mensagemDaRotacao(FalhaDaRotacao falha) {
    switch (falha) {
        case FalhaDaRotacao::nenhuma: return "";
        case FalhaDaRotacao::atual: return "Rotação atual não reconhecida: precisa do virabrequim e de duas falhas";
        case FalhaDaRotacao::daReferencia:
            return "Rotação da referência não reconhecida: salve o trecho inteiro, com duas falhas";
    }
    return "";
}

std::string textoDaRotacaoIgualada(double daReferencia, double atual) {
    return "Referência: " + nucleo::formatarNumero(daReferencia, 0) + " rpm, esticada para " +
           nucleo::formatarNumero(atual, 0) + " rpm";
}

}  // namespace tela
