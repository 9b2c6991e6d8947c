#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "analise/medidas/busca_falhas.h"
#include "analise/medidas/falha.h"
#include "nucleo/historico.h"
#include "nucleo/perfil.h"

// Regras da tela da busca de falhas, sem desenho: o canal buscado, os limites
// sugeridos, as falhas contadas e listadas, a vizinha e os textos do resumo.
namespace tela {

// busca_canal quando ligado; senão o do disparo ligado; senão o primeiro ligado;
// senão o do disparo.
int canalDaBusca(const nucleo::Perfil& perfil);

// x > 0 com dois algarismos significativos.
double arredondarLimite(double x);

// "Por limites" escolhido no modo automático: sem nenhum limite ainda, preenche os do
// pulso e o intervalo máximo pelo típico do resultado; sempre passa a manual.
void passarParaLimites(nucleo::BuscaPerfil& busca, const nucleo::ResultadoBusca& resultado);

// Algum limite de tempo acima de 0 ou de tensão presente.
bool temLimite(const nucleo::BuscaPerfil& busca);
bool temLimiteDeTensao(const nucleo::BuscaPerfil& busca);

// Segundos desde o início do trecho da primeira amostra ainda guardada.
double primeiroTempoGuardado(const nucleo::TrechoHist& trecho, std::uint64_t primeiraDoHistorico);

// As falhas ainda guardadas contadas por tipo (todos) e as de tipo mostrado, em ordem.
struct FalhasDaTela {
    std::array<int, nucleo::kTiposDeFalha> contagens{};
    int total = 0;
    std::vector<const nucleo::Falha*> lista;
};
FalhasDaTela falhasDaTela(const nucleo::ResultadoBusca& resultado, const nucleo::TiposDeFalha& visiveis,
                          double primeiroTempo);

// A próxima (direcao +1) ou a anterior (-1) falha da lista depois ou antes da referência;
// nula quando não há.
const nucleo::Falha* falhaVizinha(const std::vector<const nucleo::Falha*>& lista, double referencia, int direcao);

// A última linha da lista cujo tempo é o escolhido; -1 sem.
int linhaEscolhida(const std::vector<const nucleo::Falha*>& lista, double escolhida);

// "N pulsos em 12,3 s. O mais comum: 45,0 µs, a cada 1,00 ms."
std::string resumoDosPulsos(const nucleo::ResultadoBusca& resultado, double duracao);
// "Mais de 20000 pontos para conferir", "1 ponto para conferir".
std::string textoDaContagem(int total, bool cortado);
// Muitas falhas para um sinal que talvez tenha esse ritmo.
bool falhasDemais(const nucleo::BuscaPerfil& busca, const nucleo::ResultadoBusca& resultado, int total);
// O tempo da linha: 3 casas, vírgula, sem "-0", e " s".
std::string tempoDaLinha(double segundos);
// O aviso em negrito quando não há falha.
struct TextoSemFalha {
    const char* titulo;
    bool alerta;  // "Poucos pulsos para comparar"
    const char* nota;
};
TextoSemFalha textoSemFalha(const nucleo::BuscaPerfil& busca, const nucleo::ResultadoBusca& resultado);

// Os tempos (s do início do trecho) das falhas mostradas, para as marcas da linha do
// tempo; vazia quando o trecho dado não é o do resultado.
std::vector<double> momentosDasFalhas(const nucleo::FeitoDaBusca& feito, const nucleo::TiposDeFalha& visiveis,
                                      const nucleo::TrechoHist* trecho, std::uint64_t primeiraDoHistorico);

}  // namespace tela
