#pragma once
#include <vector>

#include "veiculos/entradas_do_relatorio.h"

// O diálogo modal "Criar relatório": as entradas para marcar, o aviso da simulação e os
// botões. Desenhado a cada quadro enquanto há entradas.
//
//     switch (tela::desenharJanelaRelatorio(entradas, tarefa.pendente())) {
//         case tela::AcaoDoRelatorio::criar: ...começar a tarefa...; [[fallthrough]];
//         case tela::AcaoDoRelatorio::cancelar: entradas.clear(); break;
//         case tela::AcaoDoRelatorio::nenhuma: break;
//     }
namespace tela {

enum class AcaoDoRelatorio { nenhuma, criar, cancelar };

// Abre o popup quando ainda não está aberto; as caixas mudam `marcada` das entradas.
// "Criar e abrir" fica desligado sem nada marcado e enquanto `ocupado`; Escape vale
// "Cancelar". Depois de uma ação o popup já está fechado.
AcaoDoRelatorio desenharJanelaRelatorio(std::vector<EntradaRelatorio>& entradas, bool ocupado);

}  // namespace tela
