#pragma once
#include "aquisicao/fonte.h"
#include "nucleo/ajustes_aquisicao.h"
#include "plataforma/processo_vigiado.h"
#include "plataforma/trava_dispositivo.h"

// O laço do processo de aquisição: abre a fonte (com novas tentativas), segue os
// ajustes do programa principal, lê e publica até o pedido de saída ou o fim do pai.
namespace aquisicao {

inline constexpr const char* textoProcurando = "Procurando o aparelho";
inline constexpr const char* textoReconectando = "Conexão perdida. Tentando reconectar";
inline constexpr const char* textoEmUso = "O aparelho está em uso por outra janela";

void lacoPrincipal(nucleo::MemoriaAquisicao& memoria, const plataforma::ProcessoVigiado& pai, Fonte& fonte);

// Espera pela trava do aparelho, de 100 em 100 ms, mostrando a situação 4 e
// pulsando enquanto outro a tem. Falso quando pedem a saída ou o pai acaba antes.
bool esperarAparelho(nucleo::MemoriaAquisicao& memoria, const plataforma::ProcessoVigiado& pai,
                     plataforma::TravaDispositivo& trava);

}  // namespace aquisicao
