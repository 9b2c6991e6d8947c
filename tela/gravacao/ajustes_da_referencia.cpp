#include "tela/gravacao/ajustes_da_referencia.h"

#include <algorithm>

#include "nucleo/formatacao.h"
#include "nucleo/perfil.h"

namespace tela {

int canalDaRoda(const nucleo::Perfil& p) {
    const auto ligado = [&p](int c) { return c >= 0 && c < nucleo::kCanais && p.canais[static_cast<std::size_t>(c)].ligado; };
    for (int c = 0; c < nucleo::kCanais; ++c) {
        if (ligado(c) && p.canais[static_cast<std::size_t>(c)].nome.find("irabrequim") != std::string::npos) return c;
    }
    if (ligado(p.disparo_canal)) return p.disparo_canal;
    for (int c = 0; c < nucleo::kCanais; ++c) {
        if (ligado(c)) return c;
    }
    return 0;
}

FalhaDaRotacao fatorParaIgualar(double atual, double daReferencia, double& fator) {
    if (!(atual > 0.0)) return FalhaDaRotacao::atual;
    if (!(daReferencia > 0.0)) return FalhaDaRotacao::daReferencia;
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
