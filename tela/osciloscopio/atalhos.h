#pragma once
#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

struct ImFont;

// Os atalhos do teclado: uma tabela com uma linha por função (as teclas que a chamam, o
// texto da janela "Atalhos" e o que ela faz). A leitura das teclas de um quadro e a janela
// usam a mesma tabela.
namespace tela {

class App;

enum class SecaoDoAtalho { medicao, tempo, ferramentas, telas, exibicao, arquivos };
inline constexpr std::size_t kTotalDeSecoes = 6;

// Com Ctrl só agem as linhas `ctrl`; sem Ctrl, as outras, e Shift só conta onde é pedido.
enum class Modificador { qualquer, semShift, comShift, ctrl };

struct TeclaDoAtalho {
    const char* nome = nullptr;  // nome de plataforma::codigoDaTecla; nulo: fim da lista
    int argumento = 0;           // passado à ação: o canal, a direção...
};

struct Atalho {
    SecaoDoAtalho secao;
    const char* tecla;  // o texto da coluna da tecla na janela
    const char* acao;
    Modificador modificador;
    bool repete;                          // age também enquanto a tecla fica apertada
    std::array<TeclaDoAtalho, 4> teclas;  // sem nenhuma: linha do mouse, só na janela
    void (*agir)(App& app, int argumento);
};

// A tabela do programa.
std::span<const Atalho> tabelaDeAtalhos();

// O teclado de um quadro: a tecla com esse nome foi apertada neste quadro (ou repetiu,
// quando `repete`).
struct EstadoDoTeclado {
    bool digitando = false;  // um campo de texto tem o teclado
    bool dialogo = false;    // um diálogo modal tem o teclado
    bool ctrl = false;
    bool shift = false;
    std::function<bool(const char* nome, bool repete)> apertada;
};

// O teclado do quadro do Dear ImGui.
EstadoDoTeclado tecladoDoQuadro();

struct TeclaApertada {
    std::size_t atalho = 0;  // índice na tabela
    int argumento = 0;
};

// As linhas que agem neste quadro, na ordem da tabela (nada enquanto se digita ou um
// diálogo está aberto).
std::vector<TeclaApertada> teclasApertadas(std::span<const Atalho> tabela, const EstadoDoTeclado& teclado);

// Uma seção da janela: o título e os pares (tecla, ação) na ordem da tabela.
struct SecaoDeAtalhos {
    const char* titulo = "";
    std::vector<std::pair<const char*, const char*>> linhas;
};

// As seis seções, na ordem de SecaoDoAtalho; as três primeiras vão na coluna da esquerda.
std::array<SecaoDeAtalhos, kTotalDeSecoes> secoesDeAtalhos(std::span<const Atalho> tabela);

// As seções de uma coluna: título em negrito, a tabela das teclas e um vão.
void desenharSecoesDeAtalhos(std::span<const SecaoDeAtalhos> grupo, ImFont* negrito);

// A janela "Atalhos" enquanto `aberta`; o botão de fechar a limpa.
void desenharJanelaDeAtalhos(bool* aberta, std::span<const SecaoDeAtalhos> secoes, ImFont* negrito);

}  // namespace tela
