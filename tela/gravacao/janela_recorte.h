#pragma once
#include <string>

#include "tela/gravacao/recorte.h"

// O diálogo modal "Recortar###recorte": o trecho, o que vai junto e os botões.
namespace tela {

struct DadosDaJanelaRecorte {
    bool temTrecho = false;      // arquivo aberto, vista num trecho e trecho de 2 amostras ou mais
    bool reguasDeTempo = false;
    double duracao = 0.0;        // segundos do trecho
    bool gravacao = false;       // uma gravação aberta: nunca se substitui
};

enum class PedidoDaJanelaRecorte { nenhum, novoArquivo, substituir };

// Abre quando o estado pede; desenha enquanto aberto e devolve o que o usuário escolheu.
PedidoDaJanelaRecorte desenharJanelaRecorte(EstadoDoRecorte& estado, const DadosDaJanelaRecorte& dados);

}  // namespace tela
