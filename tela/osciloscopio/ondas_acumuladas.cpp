#include "tela/osciloscopio/ondas_acumuladas.h"

namespace tela {

void OndasAcumuladas::limpar() { *this = OndasAcumuladas{}; }

bool OndasAcumuladas::mesmaAquisicao(const nucleo::TrechoHist& outro) const {
    return outro.taxa == trecho.taxa && outro.ajustes.canais == trecho.ajustes.canais;
}

}  // namespace tela
