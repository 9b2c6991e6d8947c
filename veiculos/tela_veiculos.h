#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "nucleo/paleta.h"
#include "veiculos/arquivo_salvo.h"
#include "veiculos/veiculo.h"

struct ImFont;

// A tela "Veículos": a lista com a busca, ou a ficha de uma pasta com os arquivos salvos
// nela e o painel do arquivo escolhido. Desenha o que a vista dá e devolve o que o usuário
// pediu; só a busca e as anotações do painel mudam ali mesmo.
//
// Uso, a cada quadro, dentro da região da tela:
//     const PedidosDosVeiculos p = naLista ? listaDeVeiculos(vista, estado) : fichaMoto(vista, estado);
//     if (p.pastaEscolhida) ...mostrar a ficha dela...;
//     if (p.arquivoClicado) ...escolher ou abrir (*estado.arquivos)[*p.arquivoClicado]...;
//     if (p.anotacaoAlterada) ...salvar quando nenhum campo estiver ativo...;
namespace tela {

struct VistaDosVeiculos {
    const std::vector<nucleo::Veiculo>* veiculos = nullptr;
    const std::vector<std::string>* resumos = nullptr;  // um por veículo e, no fim, o da pasta de capturas
    const std::filesystem::path* emUso = nullptr;
    const nucleo::Veiculo* mostrado = nullptr;    // o veículo da ficha; nulo em "Sem veículo"
    const std::filesystem::path* selecionado = nullptr;
    const std::filesystem::path* pastaDeCapturas = nullptr;  // destino de "Sem veículo"
    const std::string* referencia = nullptr;      // nome da referência em cinza; nula sem ela
    bool criandoRelatorio = false;
    ImFont* negrito = nullptr;
};

// O que a tela muda no dono.
struct EstadoDosVeiculos {
    std::string* busca = nullptr;
    std::vector<nucleo::ArquivoSalvo>* arquivos = nullptr;  // as anotações do painel são editadas aqui
};

struct PedidosDosVeiculos {
    bool novoVeiculo = false;
    std::optional<std::filesystem::path> pastaEscolhida;  // vazia: "Sem veículo"
    bool voltarALista = false;
    bool editarFicha = false;
    bool abrirPasta = false;
    std::optional<std::filesystem::path> usar;  // vazia: deixar de usar
    bool tirarReferencia = false;
    bool criarRelatorio = false;
    std::optional<std::size_t> arquivoClicado;
    // Do painel do arquivo escolhido
    bool anotacaoAlterada = false;
    bool usarComoReferencia = false;
    bool abrirNoSistema = false;
    bool verNaPasta = false;
    std::optional<std::filesystem::path> moverPara;
};

PedidosDosVeiculos listaDeVeiculos(const VistaDosVeiculos& vista, const EstadoDosVeiculos& estado);
PedidosDosVeiculos fichaMoto(const VistaDosVeiculos& vista, const EstadoDosVeiculos& estado);
// O painel embaixo do arquivo escolhido; preenche os pedidos dele.
void painelDoArquivo(const VistaDosVeiculos& vista, nucleo::ArquivoSalvo& arquivo, bool captura,
                     PedidosDosVeiculos& pedidos);

// Uma linha da ficha: o rótulo e, a 105 unidades, o valor quebrado na borda; nada sem valor.
void linhaDaFicha(const char* rotulo, const std::string& valor);
// Botão em toda a largura, 38 unidades de altura, na cor dada.
bool botaoDestaque(const char* rotulo, const Cor& cor);

// A janela "Novo veículo" / "Ficha do veículo" sobre a ficha em edição; "Salvar" chama `salvar`,
// que diz se gravou. Verdadeiro quando a janela fechou (gravada ou cancelada).
bool janelaDaFicha(nucleo::Veiculo& ficha, bool apelidoLivre, std::string& buscaDaMarca,
                   const std::function<bool()>& salvar);
// A linha "Marca": o combo das marcas do tipo com a busca, que aceita qualquer marca digitada.
void comboMarca(nucleo::Veiculo& ficha, std::string& busca);
// Uma linha de texto da ficha: o rótulo e, a 130 unidades, o campo "##" + rótulo.
bool campoDaFicha(const char* rotulo, const char* dica, std::string& texto);

}  // namespace tela
