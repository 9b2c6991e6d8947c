#pragma once
#include <functional>
#include <vector>

#include "configuracoes/preferencias.h"
#include "nucleo/paleta.h"
#include "tela/ajustes_guardados.h"

struct ImFont;
struct ImVec2;

// A aba "Preferências": as doze seções sobre as linhas da tabela dos ajustes guardados
// (campo, rótulo, nota e padrão de cada preferência), que ela muda no lugar.
//
// Uso, a cada quadro da aba:
//     const auto antes = valoresDasPreferencias(ajustes);
//     desenharPreferencias(vista, acoes, tamanho);
//     if (valoresDasPreferencias(ajustes) != antes) ...gravar...;
namespace tela {

struct VistaDasPreferencias {
    const std::vector<AjusteGuardado>* ajustes = nullptr;
    // A cor de uma linha do gráfico (item 0..9; etiqueta ou linha) sob a paleta em vigor.
    std::function<Cor(int item, bool etiqueta)> corRegua;
    std::function<NotaDoModoRapido()> notaDoModoRapido;
    ImFont* negrito = nullptr;
};

struct AcoesDasPreferencias {
    std::function<void()> procurarAtualizacoes;  // "Procurar agora"
};

void desenharPreferencias(const VistaDasPreferencias& vista, const AcoesDasPreferencias& acoes, const ImVec2& tamanho);

}  // namespace tela
