#pragma once
#include <functional>
#include <string>

#include "tela/acoes_da_tela.h"

struct ImFont;

namespace nucleo {
struct EstadoAquisicao;
struct Perfil;
}  // namespace nucleo

namespace tela {

struct Cor;
struct VistaDoSinal;

// O que a barra de cima lê a cada quadro, além da vista do sinal.
struct DadosDaBarra {
    const nucleo::EstadoAquisicao* aquisicao = nullptr;
    const nucleo::Perfil* perfilAnterior = nullptr;  // nulo sem perfil anterior
    bool modoRapido = false;
    bool ajustando = false;  // um ajuste automático em curso
    bool podeDesfazerAjuste = false;
    bool ajusteMantemVdiv = false;
    bool inverterVdiv = false;
    double janelaMaxima = 0.0;
    ImFont* fonteNegrito = nullptr;
    // Os rótulos dos botões de outras partes, para medir a barra antes de desenhá-la
    std::string rotuloDoGravar;
    std::string rotuloDaAtualizacao;  // vazio quando não há botão
};

// O que a barra muda por conta própria.
struct CamposDaBarra {
    bool* menuTelas = nullptr;
    int* modoDoDisparo = nullptr;  // disparo_modo do perfil em vigor
    bool* temaClaro = nullptr;
};

// As operações que os botões pedem e os menus e botões de outras partes, desenhados logo
// depois do seu botão a cada quadro.
struct AcoesDaBarra {
    AcoesDaTela tela;  // confirmação e pedidos à função de entrada (sair, tela cheia)
    std::function<void()> menuPerfil;
    std::function<void()> voltarAoPerfilAnterior;
    std::function<void()> fecharArquivo;
    std::function<void(bool rodar)> rodar;
    std::function<void()> novaAquisicao;
    std::function<void()> disparoUnico;
    std::function<void(bool ligar)> mudarModoRapido;
    std::function<void()> alternarAjuste;  // começa um ajuste automático ou cancela o que roda
    std::function<void()> desfazerAjuste;
    std::function<void(double segundos)> mudarJanela;
    std::function<void()> menuSalvar;
    std::function<void()> janelaRecorte;
    std::function<void()> menuAbrir;
    std::function<void()> botaoGravar;
    std::function<void()> menuMais;
    std::function<void()> menuDemo;
    std::function<void()> botaoAtualizacao;
    std::function<void()> salvarConfiguracaoSePersistente;
    std::function<void(bool demonstracao)> trocarFonte;
};

// A faixa de cima da janela principal, com 58 x S de altura; numa janela estreita, como
// diz tela/osciloscopio/barra_apertada.h.
void desenharBarra(const VistaDoSinal& vista, const DadosDaBarra& dados, const CamposDaBarra& campos,
                   const AcoesDaBarra& acoes);

// Botão da barra: largura automática, 36 x S de altura, na cor dada quando ativo.
bool botaoDaBarra(const char* rotulo, const Cor& cor, bool ativo);

// A fonte escolhida no popup "fonte": a que já está em uso não muda nada; com o histórico
// ao vivo vazio troca na hora (fechando o arquivo aberto antes), senão pede confirmação.
void escolherFonte(bool demonstracao, const VistaDoSinal& vista, const AcoesDaBarra& acoes);

}  // namespace tela
