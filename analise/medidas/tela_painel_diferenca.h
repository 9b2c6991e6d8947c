#pragma once
#include "nucleo/diferenca.h"
#include "nucleo/perfil.h"

struct ImFont;

namespace tela {

// O que o grupo "Diferença" mostra além do perfil: o estado da diferença na vista e a
// última medição da janela.
struct DadosDaDiferenca {
    bool ligada = false;          // ligada e com os dois canais ligados
    bool arquivo = false;         // um arquivo aberto
    bool entreReguas = false;     // média só entre as réguas de tempo
    bool foraDaEscala = false;    // A ou B medido bateu nas pontas dos códigos
    bool zeroValido = false;      // a chave guardada vale para os ajustes de agora
    double resolucao = 0.0;       // volts por código do canal mais grosso
    nucleo::MedidasDiferenca medidas;
};

// Pedidos do grupo ao dono, feitos fora do desenho.
enum class PedidoDaDiferenca { nenhum, alternar, ligarCanais, zerar, tirarZero };

// O corpo do grupo "Diferença": mostra, canais A e B, valores, avisos, faixa, filtro e
// zero. Muda no perfil só o par, a faixa e o filtro; o resto volta como pedido.
PedidoDaDiferenca desenharPainelDiferenca(const DadosDaDiferenca& dados, nucleo::Perfil* perfil, ImFont* fonteNegrito);

}  // namespace tela
