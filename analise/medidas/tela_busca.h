#pragma once
#include <array>
#include <functional>
#include <optional>

#include "analise/medidas/busca_falhas.h"
#include "analise/medidas/falha.h"
#include "nucleo/perfil.h"

struct ImFont;

namespace tela {

struct VistaDoSinal;
struct Vigia;

// O que o painel da busca lê e muda: os ajustes do perfil em vigor (editados no lugar),
// o resultado do buscador, os tipos mostrados e a falha escolhida.
struct EstadoDaBusca {
    nucleo::BuscaPerfil* busca = nullptr;
    const nucleo::FeitoDaBusca* feito = nullptr;
    nucleo::TiposDeFalha* visiveis = nullptr;
    double* falhaSelecionada = nullptr;
    double* falhaSelecionadaAntes = nullptr;
};

// O que o painel pede ao fim do quadro.
struct PedidosDaBusca {
    std::optional<nucleo::Falha> irPara;  // uma linha clicada
    int vizinha = 0;                      // -1 ou +1 pelos botões
};

// O painel da busca de falhas na janela filha "busca" do tamanho dado; secaoDoVigia
// desenha a parte do vigia entre os separadores.
void desenharPainelBusca(const VistaDoSinal& vista, const EstadoDaBusca& estado, int canal,
                         const std::function<void()>& secaoDoVigia, float largura, float altura, ImFont* negrito,
                         PedidosDaBusca& pedidos);

// As caixas dos tipos: as de contagem acima de 0 e, no modo automático, as de pulso.
void filtroDeTipos(const std::array<int, nucleo::kTiposDeFalha>& contagens, const nucleo::BuscaPerfil& busca,
                   nucleo::TiposDeFalha* visiveis);

// Uma linha de limites "nome de [mín] a [máx] unidade"; true quando mudou.
bool linhaDeFaixa(const char* nome, const char* unidade, std::optional<double>* minimo, std::optional<double>* maximo);
// O mesmo para segundos mostrados em ms; um limite ausente ou <= 0 é 0.
bool linhaDeFaixaEmMs(const char* nome, double* minimo, double* maximo);

// A lista das falhas e a navegação, com as falhas já filtradas.
struct ListaDaBusca {
    const std::vector<const nucleo::Falha*>* falhas = nullptr;
    const char* unidade = "";
    bool seguindo = false;  // a lista fica no fim
};
void listaDeFalhas(const ListaDaBusca& lista, const EstadoDaBusca& estado, PedidosDaBusca& pedidos);

// As faixas das falhas no gráfico em curso; t0 é o tempo da amostra da vista no trecho.
void faixasDasFalhas(const nucleo::ResultadoBusca& resultado, const nucleo::TiposDeFalha& visiveis, double t0,
                     double selecionada);

// A parte do vigia no painel.
struct SecaoDoVigia {
    const Vigia* vigia = nullptr;
    bool podeArmar = false;  // aquisição rodando, sem arquivo, com trecho
    bool* som = nullptr;
    bool* salvar = nullptr;
    int canalDaBusca = 0;
    const nucleo::BuscaPerfil* busca = nullptr;
    double agora = 0.0;  // relógio do tique, s
};
struct PedidosDoVigia {
    bool armar = false;
    bool parar = false;
    bool tocar = false;  // o som foi ligado agora
};
void desenharSecaoDoVigia(const SecaoDoVigia& secao, PedidosDoVigia& pedidos);

}  // namespace tela
