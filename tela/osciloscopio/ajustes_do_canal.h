#pragma once
#include <optional>
#include <string>

#include "nucleo/escala.h"

namespace nucleo {
struct CanalPerfil;
struct OpcaoFiltro;
struct Perfil;
}  // namespace nucleo

// As contas do cartão completo de um canal: o nível do disparo numa troca de ponta, a
// posição do zero, a faixa de valores, a faixa esperada e os textos do filtro.
namespace tela {

// A ponta ou o transdutor do canal mudou (antes: o registro de antes): o nível do
// disparo, quando é este o canal dele, fica no mesmo código (e a 10 % da borda quando
// cai fora da faixa nova); a faixa esperada some quando mudou a unidade ou a ponta.
void pontaDoCanalMudou(nucleo::Perfil& perfil, int canal, const nucleo::CanalPerfil& antes);
// O nível no mesmo código de amostra com a escala nova, puxado para dentro da faixa
// dos códigos 0..255 quando sai dela.
double nivelNoMesmoCodigo(double nivel, const nucleo::Escala& antes, const nucleo::Escala& depois);

// Controle do zero: porcentagem 4..96 da altura; o código volta arredondado para longe do zero.
inline constexpr int kZeroMinimoPct = 4;
inline constexpr int kZeroMaximoPct = 96;
int porcentagemDoZero(int codigo);
int codigoDoZero(int porcentagem);

// "Faixa: " + menor + " a " + maior valor dos códigos 0 e 255 na resolução do canal.
std::string textoDaFaixa(const nucleo::CanalPerfil& canal);

// Faixa esperada como os campos a mostram: de e até (ausentes quando os dois são 0) e
// a tolerância (só quando até > de).
struct FaixaEsperadaNaTela {
    std::optional<double> de;
    std::optional<double> ate;
    std::optional<double> tolerancia;
};
FaixaEsperadaNaTela faixaEsperadaNaTela(const nucleo::CanalPerfil& canal);

// Texto de uma opção do filtro com o efeito de agora: janela em segundos, taxa da
// amostragem em vista (0 sem vista).
std::string textoDaOpcaoDeFiltro(const nucleo::OpcaoFiltro& opcao, double janela, double taxa);

}  // namespace tela
