#pragma once
// Textos e desenhos presos ao gráfico: valores padrão, geometria, teste do mouse e cores recentes.
// Invariantes: no máximo kMaxAnotacoes; x e y são frações 0..1 da área; meias medidas em
// unidades da escala da interface, nunca abaixo de 6 depois de um redimensionamento.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tela {

inline constexpr int kMaxAnotacoes = 64;
inline constexpr int kMaxCoresRecentes = 8;
inline constexpr float kPassoDoGiro = 0.2617994f;  // 15 graus
inline constexpr std::uint32_t kCorPadraoDaAnotacao = 0xFF4F4DFFu;

// Arraste em curso na anotação selecionada (número guardado no dono da tela).
inline constexpr int kSemArraste = 0;
inline constexpr int kArrasteMover = 1;
inline constexpr int kArrasteTamanho = 2;
inline constexpr int kArrasteGiro = 3;
inline constexpr int kArrasteInicio = 4;
inline constexpr int kArrasteFim = 5;

enum class TipoAnotacao : std::int32_t { texto = 0, seta = 1, linha = 2, retangulo = 3, quadrado = 4, circulo = 5, elipse = 6 };

const char* nomeDaAnotacao(TipoAnotacao tipo);

struct AnotacaoNaTela {
    TipoAnotacao tipo = TipoAnotacao::texto;
    float x = 0.5f;
    float y = 0.5f;
    float meiaLargura = 0.0f;
    float meiaAltura = 0.0f;
    float angulo = 0.0f;
    std::array<float, 4> cor{1.0f, 77.0f / 255.0f, 79.0f / 255.0f, 1.0f};
    float espessura = 3.0f;
    float tamanho = 24.0f;
    std::string texto;
};

// Cor empacotada como a da biblioteca da interface: vermelho no byte de baixo, alfa no de cima.
std::uint32_t empacotarCor(const std::array<float, 4>& cor);
std::array<float, 4> desempacotarCor(std::uint32_t cor);
// Põe a cor na frente, sem repetir, e guarda só as oito primeiras.
void lembrarCor(std::vector<std::uint32_t>& recentes, std::uint32_t cor);

// Nova anotação do tipo no ponto (frações); a seta recua 60 x escala na sua direção de 45
// graus para que a ponta caia no ponto.
AnotacaoNaTela anotacaoPadrao(TipoAnotacao tipo, float fx, float fy, std::uint32_t cor, float larguraDaArea,
                              float alturaDaArea, float escala);

struct Ponto {
    float x = 0.0f;
    float y = 0.0f;
};

// Ponto local (a, b) em pixels, a partir do centro c, girado e na escala.
Ponto pontoDaAnotacao(const AnotacaoNaTela& a, Ponto centro, float escala, float local_a, float local_b);
// Ponto em pixels no sistema local da anotação (girado de volta e dividido pela escala).
Ponto pontoLocal(const AnotacaoNaTela& a, Ponto centro, float escala, Ponto mouse);
// Verdadeiro quando o ponto local acerta a anotação (retângulos só pela borda).
bool acertaAnotacao(const AnotacaoNaTela& a, Ponto local);

// Arrastes de uma alça, com o mouse no sistema local.
void redimensionar(AnotacaoNaTela& a, Ponto local, float localNoInicio, float tamanhoNoInicio);
float anguloDoGiro(Ponto centro, Ponto mouse, bool passo);
// Move a ponta (inicio = true: a de trás) até o mouse, a outra fica; centro nas frações.
void moverPonta(AnotacaoNaTela& a, bool inicio, Ponto mouse, float esquerda, float topo, float largura, float altura,
                float escala, bool passo);

// Cópia deslocada (+0,02 em x, +0,03 em y, até 1) no fim da lista; falso no limite ou com índice inválido.
bool duplicarAnotacao(std::vector<AnotacaoNaTela>& anotacoes, int indice);

}  // namespace tela
