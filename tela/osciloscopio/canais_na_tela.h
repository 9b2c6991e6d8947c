#pragma once
#include <array>
#include <optional>
#include <string>

#include "nucleo/escala.h"

namespace nucleo {
struct CanalPerfil;
struct Perfil;
}  // namespace nucleo

// Os canais como os cartões os mostram e mudam: ao vivo no perfil (o pedido ao aparelho
// sai dele no fim do quadro); com um arquivo aberto, só no que a tela mostra.
namespace tela {

struct AjustesDaTela;
struct VistaDoSinal;

// O perfil em vigor e o estado só da tela que os cartões mudam, com a vista do quadro.
struct CanaisNaTela {
    nucleo::Perfil& perfil;
    AjustesDaTela& ajustes;
    const VistaDoSinal& vista;
    unsigned defeito = 0;      // bit n: CHn+1 marcado com defeito
    bool sobrepostos = false;  // todos numa faixa só (sobrepostos e não lado a lado)
};

enum class EstadoDoMiniCartao { comDefeito, naoGravado, mostrado, desligado };

bool canalComDefeito(unsigned defeito, int canal);
// Ligado e, com um arquivo aberto, não oculto.
bool canalMostrado(const CanaisNaTela& canais, int canal);
EstadoDoMiniCartao estadoDoMiniCartao(const CanaisNaTela& canais, int canal);

// Clique simples no cartão de um canal: ao vivo liga ou desliga; com um arquivo aberto
// mostra ou oculta o que foi gravado. Devolve o erro a mostrar, vazio quando não há.
std::string cliqueNoCanal(CanaisNaTela& canais, int canal);

// Os V/div da tabela vezes a ponta do canal, na unidade dele, do maior para o menor.
std::array<double, nucleo::kIndicesVoltDiv> vdivsNaUnidade(const nucleo::CanalPerfil& canal);
// V/div com um arquivo aberto (só a tela): o atual e o vizinho de um passo entre os da
// tabela na unidade do canal.
double vdivAtualDaGravacao(const CanaisNaTela& canais, int canal);
// Ampliar: o maior candidato abaixo do atual; senão o menor acima; vazio quando não há.
std::optional<double> vdivVizinhoDaGravacao(const CanaisNaTela& canais, int canal, bool ampliar);
void aplicarVdivDaGravacao(CanaisNaTela& canais, int canal, double vdiv);
// A tela mostra o canal com outro V/div que o gravado.
bool vdivDaGravacaoMudado(const CanaisNaTela& canais, int canal);
void voltarAoVdivGravado(CanaisNaTela& canais, int canal);

// Um passo do V/div do cartão (ampliar: V/div menor, onda maior): ao vivo o índice
// do perfil, preso a 0..11; com um arquivo aberto o V/div da tela.
void passoVdivDoCartao(CanaisNaTela& canais, int canal, bool ampliar);
// V/div do mini cartão: ao vivo o do índice; com um arquivo aberto o que a tela mostra.
std::string textoVdivDoCartao(const CanaisNaTela& canais, int canal);

// Texto de um V/div v já na unidade do canal: "2,5 bar/div", "500 mV/div".
std::string textoDoVdiv(double v, const nucleo::CanalPerfil& canal);
// Texto do índice 0..11 de V/div para o canal: "20 mV/div", "5,0 V/div", "2,5 bar/div".
std::string textoVoltsPorDivisao(int indice, const nucleo::CanalPerfil& canal);

// Os outros canais mostrados com o V/div do canal dado (ao vivo onde a ponta deles
// tem esse valor; com um arquivo aberto, só na tela). Devolve a mensagem, vazia sem nada.
std::string mesmoVdivEmTodos(CanaisNaTela& canais, int fonte);
// O 0 de cada canal mostrado na altura do 0 do canal dado (ou do primeiro mostrado).
// Devolve a mensagem, vazia quando nenhum canal é mostrado.
std::string alinharZeros(CanaisNaTela& canais, int canal);

}  // namespace tela
