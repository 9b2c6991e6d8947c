#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "nucleo/opcoes_demo.h"

// Os popups "Mais" e "Salvar" da barra de cima, o submenu "Veículo simulado" e o
// formulário do perfil novo. Cada um desenha só com o seu popup aberto e devolve o
// item escolhido; quem chama faz o que o item pede.
namespace tela {

// Os itens do "Mais" que pedem algo de fora do menu.
enum class PedidoDoMenuMais {
    nenhum,
    alinharZeros,
    telaCheia,
    manual,
    atalhos,
    dicas,
    atualizacoes,
    novidades,
    sobre,
    minimizar,
    sair,
};

struct DadosDoMenuMais {
    bool arquivoAberto = false;
    int canaisLigados = 0;
    int canaisMostrados = 0;   // ligados e, com um arquivo aberto, não ocultos
    int passoEmVigor = 16;     // o passo da base de tempo que o aparelho usa
    std::uint64_t capacidade = 0;  // amostras por canal do histórico ao vivo
    double taxaNaTela = 0.0;   // a do trecho da vista; 0 sem vista
    std::int32_t quedas = 0;
    std::int32_t perdas = 0;
    const std::deque<std::string>* eventos = nullptr;
    bool demonstracao = false;
    bool comAtalhos = true;    // a janela dos atalhos existe
};

struct CamposDoMenuMais {
    bool* menuTelas = nullptr;
    bool* sobrepostos = nullptr;
    bool* ladoALado = nullptr;
    bool* mostrarPaineis = nullptr;
    int* timeDiv = nullptr;  // o passo escolhido na amostragem vai para o perfil
};

// `menuDemo` desenha o submenu "Veículo simulado" (só com a demonstração).
PedidoDoMenuMais desenharMenuMais(const DadosDoMenuMais& dados, const CamposDoMenuMais& campos,
                                  const std::function<void()>& menuDemo);

enum class PedidoDoMenuSalvar { nenhum, captura, referencia, trechoInteiro, planilha, recortar, imagem };

struct DadosDoMenuSalvar {
    bool arquivoAberto = false;
    bool reguasDeTempo = false;
    bool comRecorte = true;        // nenhum recorte sendo gravado
    const std::string* veiculo = nullptr;  // o veículo da pasta de destino; nulo sem veículo
};

PedidoDoMenuSalvar desenharMenuSalvar(const DadosDoMenuSalvar& dados);

struct PedidoDoMenuDemo {
    enum class Tipo { nenhum, surpresa, resposta, defeito, bobina } tipo = Tipo::nenhum;
    int defeito = 0;  // o escolhido na lista
};

// O submenu "Veículo simulado", dentro de um popup já aberto.
PedidoDoMenuDemo desenharMenuDemo(const nucleo::OpcoesDemo& opcoes, bool surpresa, bool arquivoAberto);

// O campo do nome e o botão "Salvar ajustes atuais"; verdadeiro no clique.
bool desenharPerfilNovo(std::string* nome, bool podeSalvar);

}  // namespace tela
