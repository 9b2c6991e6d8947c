#pragma once
#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "nucleo/paleta.h"
#include "nucleo/perfil.h"

// A faixa de avisos: o que pode deixar a leitura errada ou insegura, montado a cada
// quadro do sinal em vista e da preparação da medida.
namespace tela {

struct ResultadoMedicao;
struct VistaDoSinal;

struct Aviso {
    Cor cor{};
    std::string texto;
    std::string chave;           // oculta o aviso até trocar de perfil; vazia: não se oculta
    int canalParaCorrigir = -1;  // canal do botão "Corrigir CH", -1 nenhum
    bool erro = false;           // vermelho; os outros são âmbar
};

// O que os avisos leem além do sinal em vista.
struct EntradaDosAvisos {
    const VistaDoSinal* vista = nullptr;
    const ResultadoMedicao* resultado = nullptr;
    std::array<bool, nucleo::kCanais> corrigindo{};  // correção de escala em curso
    bool podeCorrigir = false;
    int telaAtual = 0;
    unsigned canaisComDefeito = 0;  // bit i: CHi+1 marcado com defeito
    bool notebookNaTomada = false;
    std::vector<std::string> portasSerie;  // portas de adaptadores seriais USB
};

// Os avisos na ordem em que são gerados, sem os ocultos, os vermelhos primeiro.
std::vector<Aviso> montarAvisos(const EntradaDosAvisos& entrada, const std::set<std::string>& ocultos);

// Um aviso fica na tela pelo menos `kAvisosSeguros` segundos depois de a condição dele
// acabar: a lista não vazia vira a mostrada; vazia, a mostrada segue até `ate`, menos
// o que o usuário acabou de ocultar.
inline constexpr double kAvisosSeguros = 2.5;
const std::vector<Aviso>& segurarAvisos(std::vector<Aviso> lista, double agora, const std::set<std::string>& ocultos,
                                        std::vector<Aviso>& mostrados, double& ate);

// "+1 aviso", "+2 avisos": o botão que abre a lista toda.
std::string textoDosOutrosAvisos(std::size_t total);

// O texto cortado em caracteres UTF-8 inteiros, com "...", até caber na largura;
// inteiro quando já cabe. `medir` dá a largura de um texto.
std::string encurtarTexto(const std::string& texto, float largura, const std::function<float(const std::string&)>& medir);

}  // namespace tela
