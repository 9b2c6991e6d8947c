#pragma once
#include <span>
#include <string>
#include <vector>

#include "nucleo/escala.h"
#include "nucleo/perfil.h"

// Um canal com os ajustes do canal de outro perfil, e os valores guardados na unidade de
// um canal (réguas de tensão, limite) levados junto quando a ponta, a inversão ou o
// transdutor dele mudam. V/div e zero não mudam a unidade: nada se move com eles.
namespace tela {

// A escala do canal com V/div 0,5 (índice 7) e zero 127: dois canais com a mesma
// escala da unidade leem os códigos do mesmo jeito, fora V/div e zero.
nucleo::Escala escalaDaUnidade(const nucleo::CanalPerfil& canal);
// x na unidade antiga, na nova: (x - desl. antigo) / ganho antigo x ganho novo + desl. novo.
double converterNaUnidade(double x, const nucleo::Escala& antiga, const nucleo::Escala& nova);

// Um valor guardado na unidade de um canal.
struct ValorNaUnidade {
    double* valor = nullptr;
    int canal = -1;
};
// Converte os valores desse canal; falso (nada muda) quando as escalas da unidade são iguais.
bool converterValoresNaUnidade(int canal, const nucleo::CanalPerfil& antes, const nucleo::CanalPerfil& agora,
                               std::span<const ValorNaUnidade> valores);

// Os canais ligados do perfil, em ordem.
std::vector<int> canaisLigadosDoPerfil(const nucleo::Perfil& perfil);

// O que a cópia deixa para quem chamou: o canal de destino como era e a mensagem.
struct AjustesTrazidos {
    nucleo::CanalPerfil antes;
    std::string mensagem;
};
// O canal de destino (0..3) do perfil toma os ajustes do canal da fonte (0..3) e liga;
// o nível do disparo nele guarda o código; a análise de um canal vem junto quando o
// perfil não tem nenhuma e o canal escolhido é o da análise da fonte.
AjustesTrazidos trazerAjustesDoCanal(nucleo::Perfil& perfil, int destino, const nucleo::Perfil& fonte,
                                     int canalDaFonte);

}  // namespace tela
