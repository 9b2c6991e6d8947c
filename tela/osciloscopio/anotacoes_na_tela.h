#pragma once
// Desenho das anotações sobre o gráfico, os itens que as criam e o editor de texto e cor.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <imgui.h>

#include "tela/osciloscopio/anotacoes.h"
#include "tela/osciloscopio/rotulos.h"

namespace tela {

// O estado das anotações, que mora no dono da tela.
struct CampoDasAnotacoes {
    std::vector<AnotacaoNaTela>& anotacoes;
    int& selecionada;
    int& arraste;
    std::array<float, 2>& deslocamento;
    float& tamanhoNoArraste;
};

// O que o quadro pede ao dono; índices -1 quando nada.
struct PedidosDasAnotacoes {
    int sobre = -1;        // a anotação sob o mouse ou arrastada
    bool tratada = false;  // o mouse está numa anotação ou alça
    int editar = -1;
    int remover = -1;
};

// Desenha todas e a seleção (quando mostrarSelecao), trata o mouse e as teclas Delete e Escape.
PedidosDasAnotacoes tratarAnotacoes(CampoDasAnotacoes campo, const AreaDosRotulos& area, ImFont* negrito,
                                    bool reageAoMouse, bool mostrarSelecao);

// A paleta: "Prontas", "Usadas há pouco" e "Personalizada"; verdadeiro quando a cor mudou.
bool seletorDeCor(std::array<float, 4>& cor, float largura, std::vector<std::uint32_t>& recentes);

enum class PedidoDoMenuDaAnotacao { nada, editar, duplicar, remover };
// Conteúdo do menu de uma anotação (cor, espessura ou tamanho e ângulo mudam na hora).
PedidoDoMenuDaAnotacao menuDeUmaAnotacao(AnotacaoNaTela& anotacao, std::vector<std::uint32_t>& recentes);
// Itens "Adicionar texto aqui" e "Adicionar desenho aqui"; devolve o tipo escolhido.
std::optional<TipoAnotacao> itensDeNovaAnotacao(bool mostradas);
// Popup "editarAnotacao"; verdadeiro no quadro em que fecha por "Pronto" ou Escape.
bool editorDaAnotacao(AnotacaoNaTela& anotacao, bool abrir, std::vector<std::uint32_t>& recentes);

}  // namespace tela
