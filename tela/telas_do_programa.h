#pragma once
#include <array>
#include <cstdint>

namespace tela {

class App;

// As telas do programa pelo número guardado em App::telaAtual.
enum NumeroDaTela : std::int32_t {
    kTelaOsciloscopio = 0,
    kTelaRoda = 1,
    kTelaCiclos = 2,
    kTelaTendencia = 3,
    kTelaBusca = 4,
    kTelaGuia = 5,
    kTelaVeiculos = 6,
    kTelaConfiguracoes = 7,
    kTotalDeTelas = 8,
};

// Uma tela do programa: o rótulo no menu de telas e o que App::quadro desenha nela.
struct TelaDoPrograma {
    NumeroDaTela numero;
    std::array<const char*, 2> rotulo;                          // uma ou duas linhas (a segunda pode ser nula)
    void (*corpo)(App& app, float largura, float altura);        // na coluna da tela, ou em todo o corpo
    void (*painelEsquerdo)(App& app, float largura, float altura);  // nulo: nenhum
    bool cartoes;         // os cartões dos canais à esquerda (com os painéis à vista)
    bool painelDireito;   // o painel da direita (com os painéis à vista)
    bool comLinhaDoTempo; // o corpo na coluna com a barra da gravação e a linha do tempo;
                          // falso: o corpo ocupa todo o espaço que sobra
};

// Larguras da coluna da tela e do painel da direita no quadro, para centrar a mensagem.
struct LargurasDoCorpo {
    float coluna = 0.0f;
    float direita = 0.0f;
};

// Uma janela solta, desenhada por App::quadro depois do corpo, na ordem da tabela.
struct JanelaSolta {
    const char* nome;
    void (*desenhar)(App& app, const LargurasDoCorpo& larguras);
    bool semGaleria;  // só quando a galeria de imagens não está aberta
};

}  // namespace tela
