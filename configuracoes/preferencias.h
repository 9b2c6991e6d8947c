#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "nucleo/paleta.h"
#include "tela/modo_rapido.h"

// O que a aba de preferências calcula sem desenhar: os itens mostrados nos combos, os
// avisos das cores e a nota do modo rápido.
namespace tela {

// Um item de combo com valor real.
struct OpcaoReal {
    const char* texto;
    float valor;
};

// "Fina" .. "Muito grossa" (pref_espessura) e "Normal" .. "2,5 vezes" (pref_tamanho_mini).
extern const std::array<OpcaoReal, 4> kEspessuras;
extern const std::array<OpcaoReal, 6> kTamanhosMini;
// Os itens dos combos do modo rápido (pref_fotos_s e pref_segundos_fotos).
extern const std::array<int, 6> kFotosPorSegundo;
extern const std::array<int, 6> kSegundosDeFotos;

// O item a menos de 0,01 do valor; nenhum dá o item de valor 1 ("Normal").
std::size_t itemMostrado(std::span<const OpcaoReal> opcoes, float valor);
// 0: "O máximo do aparelho"; n: n + " por segundo".
std::string textoDasFotos(int fotosPorSegundo);
// n + " s" abaixo de 60, senão n / 60 + " min".
std::string textoDosSegundos(int segundos);

// A caixa do canal com defeito (0..3) fica desligada quando marcá-la marcaria os quatro:
// um canal sempre fica bom.
bool caixaDeDefeitoDesligada(unsigned defeitos, int canal);

// 0xRRGGBB de uma cor (os bytes arredondados).
std::int32_t rgbDaCor(const Cor& cor);
// Luminância abaixo de 0,28: some no fundo escuro.
bool corEscura(const Cor& cor);
// O aviso da linha do canal (0..3) sobre a cor em vigor dos quatro (a do usuário ou a
// padrão do tema escuro): "Escura..." ou "Parecida com a do CHm." ou vazio.
std::string avisoDaCorDoCanal(int canal, const std::array<Cor, 4>& emVigor);

// A nota do modo rápido e o aviso de memória curta (vazio quando cabe).
struct NotaDoModoRapido {
    std::string nota;
    std::string aviso;
};
// janela: os segundos na tela do modo rápido; canais: os ligados (menos de 1 conta 1).
NotaDoModoRapido notaDoModoRapido(double janela, int canais, const PlanoModoRapido& plano);

}  // namespace tela
