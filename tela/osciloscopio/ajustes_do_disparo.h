#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "nucleo/medidas_canal.h"
#include "nucleo/perfil.h"

// O que o grupo "Disparo" muda no perfil: canal, tipo de borda, limite do pulso e
// retenção. Sem a biblioteca da interface; as medidas vêm da última medição da janela.
namespace tela {

// Valores gravados de `disparo_modo` e `disparo_largura` que o grupo usa.
inline constexpr int kModoLivre = 0;
inline constexpr int kModoAuto = 1;
inline constexpr int kLarguraDeTodaBorda = 0;
inline constexpr int kLarguraCurta = 1;
inline constexpr int kLarguraLonga = 2;

// Medidas da última medição, por canal; ausente quando o canal não foi medido.
using MedidasDosCanais = std::array<std::optional<nucleo::MedidasCanal>, nucleo::kCanais>;

// Itens da caixa "##qual", na ordem em que aparecem.
enum class TipoDeDisparo : int { todaBorda = 0, naFalha = 1, pulsoCurto = 2, pulsoLongo = 3 };
inline constexpr const char* kNomesDosTiposDeDisparo[] = {"Em toda borda", "Na falha da roda fônica",
                                                          "Só em pulso curto", "Só em pulso longo"};

inline constexpr double kRetencaoMaximaMs = 500.0;

// "Desativado": guarda o modo em vigor em `ultimoModo` e passa a Livre; nada com o modo já Livre.
void desativarDisparo(nucleo::Perfil& perfil, std::int32_t& ultimoModo);
// Um canal escolhido (mesmo o atual): de Livre volta ao último modo (Auto quando 0) e o
// nível vai ao meio do canal, (alto + baixo) / 2 medido ou o código 127 da escala.
void escolherCanalDoDisparo(nucleo::Perfil& perfil, int canal, std::int32_t ultimoModo,
                            const MedidasDosCanais& medidas);

TipoDeDisparo tipoDoDisparo(const nucleo::Perfil& perfil);
// Pulso curto ou longo também propõe o limite: 0,7 ou 1,3 do pulso medido (o alto na
// subida, o baixo na descida) em microssegundos inteiros; 1 ms sem medida.
void escolherTipoDoDisparo(nucleo::Perfil& perfil, TipoDeDisparo tipo, const MedidasDosCanais& medidas);

// O limite do campo em milissegundos; ausente quando é 0.
std::optional<double> limiteEmMs(const nucleo::Perfil& perfil);
// O que foi digitado em milissegundos vira segundos; vazio, 0 ou negativo é sem limite.
double limiteDigitado(std::optional<double> ms);
// O limite não chega a 3 amostras na taxa do trecho em vista.
bool limiteCurtoDemais(double limite_s, double taxa);

// O nível pela resolução e na unidade do canal do disparo: "1,20 V".
std::string nivelDoDisparo(const nucleo::Perfil& perfil);
// "Nível 1,20 V, antes do disparo 40%".
std::string textoDoNivel(const nucleo::Perfil& perfil);
// A retenção do controle deslizante em milissegundos, presa a 0..500.
double retencaoEmMs(double ms);

}  // namespace tela
