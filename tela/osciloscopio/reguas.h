#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "nucleo/escala.h"
#include "nucleo/formatacao.h"

namespace nucleo {
class Historico;
struct Perfil;
struct TrechoHist;
}  // namespace nucleo

// Réguas do osciloscópio: onde T1/T2 e V1/V2 nascem, o tempo de uma régua como amostra,
// os textos do intervalo e o resumo do grupo "Réguas".
namespace tela {

// Canal das réguas de tensão que é o canal diferença.
inline constexpr int kCanalDaDiferenca = 4;
// Códigos da faixa 0..255 onde V1 e V2 nascem.
inline constexpr double kCodigoDeV1 = 90.0;
inline constexpr double kCodigoDeV2 = 165.0;

// T1 e T2 a 30 % e 60 % da janela [inicio, fim].
std::pair<double, double> reguasDeTempoNaJanela(double inicio, double fim);
// V1 e V2 nos códigos 90 e 165 da escala.
std::pair<double, double> reguasDeTensaoNaEscala(const nucleo::Escala& escala);

// A amostra round(amostraDaVista + t x taxa) do trecho g, só quando ela cai dentro de g e
// do que o histórico ainda guarda; tempos longe demais dão vazio, nunca um índice torto.
std::optional<std::uint64_t> amostraNoTempo(const nucleo::Historico& historico, const nucleo::TrechoHist& g,
                                            std::uint64_t amostraDaVista, double tempo);

// O canal das réguas de tensão que vale: 4 só com a diferença ligada, 0..3 só ligados no
// perfil; senão o primeiro ligado (-1 sem nenhum).
int canalValidoDaRegua(int canal, const nucleo::Perfil& perfil, bool diferencaLigada);

// |T2 - T1| em segundos com 4 dígitos; o inverso em Hz, "--" quando T1 = T2.
nucleo::ValorComUnidade textoDoIntervalo(double t1, double t2);
nucleo::ValorComUnidade textoDoInverso(double t1, double t2);

// O que entra no resumo do grupo "Réguas".
struct EntradaDoResumoDasReguas {
    bool tempo = false;
    double t1 = 0.0;
    double t2 = 0.0;
    bool tensao = false;
    double v1 = 0.0;
    double v2 = 0.0;
    double resolucaoDaTensao = 0.0;
    std::string unidadeDaTensao;
    bool limite = false;
    double nivelDoLimite = 0.0;
    double resolucaoDoLimite = 0.0;
    std::string unidadeDoLimite;
};

// Tempo, tensão e limite unidos por "  |  "; nenhum deles dá "desligadas".
std::string resumoDasReguas(const EntradaDoResumoDasReguas& e);

}  // namespace tela
