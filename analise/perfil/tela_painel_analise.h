#pragma once
#include "analise/perfil/painel_analise.h"
#include "nucleo/resultado_analise.h"
#include "tela/osciloscopio/estado_editor_motor.h"

struct ImFont;

namespace tela {

// O identificador dos editores do motor no grupo, também a chave do estado do editor.
inline constexpr const char* kIdDoMotorNaAnalise = "analise";

// O que o corpo do grupo edita: os dados do motor e o canal da faísca do perfil atual,
// o estado do editor e a caixa do pulso só.
struct ControlesDoPainelAnalise {
    nucleo::MotorPerfil* motor = nullptr;
    int* sinc = nullptr;
    int canalExcluido = 0;  // o canal a do perfil atual, fora da escolha da faísca
    EstadoEditorMotor* estadoDoMotor = nullptr;
    bool* umPulsoSo = nullptr;
    ImFont* fonteNegrito = nullptr;
};

// Corpo do grupo aberto, da instrução ou do veredito até a linha do perfil do trecho;
// devolve falso sem resultado (o grupo termina aí).
bool desenharCorpoDaAnalise(const PlanoDoPainelAnalise& plano, const nucleo::ResultadoAnalise& resultado,
                            const ControlesDoPainelAnalise& controles);
// A nota de valores de referência que fecha o grupo.
void desenharNotaDaAnalise();

}  // namespace tela
