#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "plataforma/imagem.h"

struct ImDrawData;

// A janela única do programa: SDL2 com um contexto OpenGL 3 e os back-ends de
// SDL2 e OpenGL3 do Dear ImGui. Tudo na thread da interface.
//
// Uso por passada do laço:
//   processarEventos()            eventos reais (e o tique do temporizador)
//   ... tique, ganchos, entrada roteirizada (injetar*) ...
//   iniciarQuadro(); ImGui::NewFrame(); ... ImGui::Render();
//   desenhar(ImGui::GetDrawData(), cor); [lerTela()]; apresentar();
namespace plataforma {

struct CorRgba {
    float r = 0, g = 0, b = 0, a = 1;
};

class Janela {
public:
    Janela();
    ~Janela();
    Janela(const Janela&) = delete;
    Janela& operator=(const Janela&) = delete;

    // Cria a janela, ainda escondida, e o contexto OpenGL 3 com sincronia vertical.
    // O tamanho é em pixels, nunca passa do tamanho da tela nem fica abaixo do mínimo.
    // Falso com o motivo.
    bool criar(const std::string& titulo, int largura, int altura, int larguraMinima, int alturaMinima,
               std::string& erro);
    // Mostra sem tomar o foco (execução temporizada) ou maximizada.
    void mostrarSemAtivar();
    void mostrarMaximizada();

    // Fator de escala da tela: a SDL 2 não dá uma escala confiável no X11 nem no
    // Wayland, então é sempre 1 (os pixels da janela são os da tela).
    float escala() const;

    // Liga os back-ends do Dear ImGui; o contexto do ImGui já deve existir.
    bool iniciarInterface(std::string& erro);
    void encerrarInterface();

    // Temporizador periódico: a cada período, processarEventos() chama `tique`
    // (um só tique pendente por vez, como uma mensagem de temporizador).
    bool iniciarTemporizador(unsigned periodoMs, std::function<void()> tique);
    void pararTemporizador();

    // Esvazia a fila de eventos; verdadeiro quando o usuário pediu para fechar.
    bool processarEventos();
    bool minimizada() const;
    bool oculta() const;

    // Entrega a entrada pendente (real e injetada) e começa o quadro dos back-ends.
    void iniciarQuadro();
    // Limpa com a cor e desenha a interface no buffer de trás.
    void desenhar(ImDrawData* dados, CorRgba fundo);
    // Troca os buffers (sincronia vertical; limitador quando a tela não sincroniza).
    void apresentar();

    void alternarTelaCheia();
    bool telaCheia() const;
    void minimizar();
    // Tamanho da área de desenho em pixels.
    void tamanhoEmPixels(int& largura, int& altura) const;

    // Entrada roteirizada: vira eventos SDL na mesma fila da entrada real.
    // Posição em pixels da área cliente; botão 0 esquerdo, 1 direito, 2 do meio.
    void injetarMouse(float x, float y);
    void injetarBotao(int botao, bool apertado);
    // Giro vertical da roda, em dentes (positivo para longe do usuário).
    void injetarRoda(float dentes);
    // Tecla pelo nome das teclas do Dear ImGui ("Enter", "F1", "A"): aperta neste
    // quadro e solta no próximo. Falso quando o nome não é de uma tecla do teclado.
    bool injetarTecla(std::string_view nome);
    // Texto digitado, em UTF-8.
    void injetarTexto(std::string_view utf8);

private:
    struct Interno;
    std::unique_ptr<Interno> m_;
};

// Lê o buffer de trás do contexto OpenGL atual (depois de desenhar, antes de
// apresentar), de cima para baixo. Falso quando não há contexto.
bool lerTela(ImagemRgb& imagem);

}  // namespace plataforma
