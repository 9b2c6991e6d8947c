#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "nucleo/perfil.h"

// Peças usadas para escrever os perfis prontos. Cada sinal é escrito numa vaga fixa (0..3),
// que vira o sinal da demonstração do canal depois da compactação.
namespace nucleo::prontos {

// Acrescenta um perfil padrão com o nome dado e o devolve para preencher.
Perfil& novoPronto(std::vector<Perfil>& lista, std::string nome);
// Janela lenta de s segundos, sem disparo.
void janelaLenta(Perfil& perfil, double segundos);
// Copia o canal para as quatro vagas.
void canaisIguais(Perfil& perfil, const CanalPerfil& canal);

// Canal de tensão ligado; tolerância de 10 % quando há faixa esperada.
CanalPerfil canalTensao(std::string nome, int voltDiv, int zero, int acoplamento, double ponta,
                        double minimo, double maximo);
// Pinça de corrente pela sensibilidade em mV por A.
CanalPerfil canalPinca(std::string nome, int voltDiv, int zero, double mvPorAmpere);
CanalPerfil canalSensor5V(std::string nome);
CanalPerfil canalComando(std::string nome);
CanalPerfil canalTransdutor(std::string nome, int voltDiv, int zero, int acoplamento,
                            std::string unidade, double voltsPorUnidade, double voltsNoZero);
// O mesmo canal com a faixa esperada sem tolerância.
CanalPerfil semTolerancia(CanalPerfil canal);
CanalPerfil sensorVirabrequim();
CanalPerfil comandoBico();
CanalPerfil comandoBobinaA();
CanalPerfil comandoBobinaB();

// Frases repetidas em vários avisos.
inline constexpr std::string_view kBobinaDesconectada =
    "Bobina sempre DESCONECTADA: com ela ligada, o pico pode passar de 300 V.";
inline constexpr std::string_view kComResistor = " Resistor de 47 ohms entre 12 V e comando.";
inline constexpr std::string_view kSemResistor = " Sem resistor.";
inline constexpr std::string_view kAltaTensao =
    "Em híbrido ou elétrico, só nos fios de 12 V e de sensores: nunca nos cabos laranja de "
    "alta tensão.";
inline constexpr std::string_view kSensibilidadeProvisoria =
    " Sensibilidade provisória: ajuste no cartão (escolha Transdutor no seletor da ponta) pela "
    "folha do seu transdutor.";

// Junta as frases de um aviso.
std::string juntar(std::initializer_list<std::string_view> partes);

void escreverSensores(std::vector<Perfil>& lista);
void escreverAtuadores(std::vector<Perfil>& lista);
void escreverDiesel(std::vector<Perfil>& lista);
void escreverEletrica(std::vector<Perfil>& lista);
void escreverPincas(std::vector<Perfil>& lista);
void escreverRedes(std::vector<Perfil>& lista);
void escreverTransdutores(std::vector<Perfil>& lista);

}  // namespace nucleo::prontos
