#pragma once
#include <string>
#include <vector>

#include "analise/roda/cache_graus.h"
#include "nucleo/perfil.h"

// O que o grupo "Graus do motor" decide sem desenhar: a troca do ciclo e do passo das
// marcas, a falha até 0°, a régua T1 como zero, as marcas manuais, a régua levada a um
// ângulo, a régua presa na borda de um pulso e os textos de cada canal.
namespace nucleo {

inline constexpr int kPartesMinimas = 1;
inline constexpr int kPartesMaximas = 72;  // o mesmo limite da leitura do perfil
inline constexpr double kPmsMaximo = 360.0;
// Passos das marcas oferecidos, em graus.
inline constexpr int kPassosDeGraus[] = {10, 15, 30, 45, 60, 90, 120, 180};

// Graus entre duas marcas de grau.
double passoDasMarcas(const GrausPerfil& g);
// Novo ciclo mantendo o passo das marcas (partes arredondadas, de 1 a 72).
void trocarCiclo(GrausPerfil& g, int ciclo);
// Partes do ciclo para o passo escolhido (divisão inteira, de 1 a 72).
void escolherPasso(GrausPerfil& g, int passo);
// A falha até 0° digitada: não finita vale 0, senão presa a [-360, 360].
double pmsDigitado(double valor);

// A régua T1, que lê anguloDeT1 no ciclo, passa a ler 0: acerta a falha até 0° e, num
// ciclo de 720 com a fase conhecida, a volta do pulso de fase (a volta é decidida por
// onde o pulso de fase cai depois da troca; sem ele na lista, por T1 estar na segunda volta).
void usarReguaComoZero(GrausPerfil& g, const CacheGraus& c, double anguloDeT1);

// As marcas manuais a 20 % e 80 % da janela quando iguais ou fora dela; verdadeiro se mudou.
bool posicionarMarcas(double& inicio, double& fim, double inicioDaJanela, double fimDaJanela);

// T1 e T2 a 30 % e 60 % do ciclo mostrado, ou da janela sem ciclo.
void reguasNoComeco(const CacheGraus& c, double inicioDaJanela, double fimDaJanela, double& t1, double& t2);

// Os canais da escolha da fase: -1 (nenhum) e os ligados que não são o do virabrequim.
std::vector<int> canaisDaFase(const Perfil& perfil, int canalDoVirabrequim);
// "Nenhum canal" para -1, senão o rótulo do canal.
std::string rotuloDoCanalDeFase(const Perfil& perfil, int canal);

// Régua levada a um ângulo digitado.
struct ReguaNoAngulo {
    bool movida = false;
    double tempo = 0.0;    // segundos da vista, quando movida
    std::string mensagem;  // vazia quando não há o que dizer
};
// regua: 0 T1, 1 T2; tempoDaRegua e a janela em segundos da vista.
ReguaNoAngulo reguaNoAngulo(const CacheGraus& c, int regua, double tempoDaRegua, double angulo,
                            double inicioDaJanela, double fimDaJanela);

// A borda de pulso mais perto da régua a menos da distância (segundos), dentro do ciclo
// mostrado; a primeira achada fica no empate.
struct BordaDaRegua {
    bool achou = false;
    double tempo = 0.0;
    std::string texto;  // "início de um pulso do CH2"
};
BordaDaRegua bordaMaisPerto(const CacheGraus& c, double regua, double distancia);

// A linha de um canal na lista dos pulsos.
struct LinhaDosPulsos {
    enum class Tipo { nenhum, irregular, medido };
    Tipo tipo = Tipo::nenhum;
    std::string texto;  // nota (nenhum, irregular) ou "12,5° a 48,0°"
    std::string detalhe;  // "dura ..., início varia ±... em N pulsos"
};
LinhaDosPulsos linhaDosPulsos(const PulsosEmGraus& p, int ciclo);

// "T2 - T1": a diferença de ângulo e de tempo, com três brancos entre elas.
std::string textoDaDiferenca(double anguloT1, double anguloT2, double t1, double t2);

}  // namespace nucleo
