#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

// Números em texto lidos como as funções do C os leem no locale "C", sem depender do
// locale do processo: brancos do começo, sinal e a parte válida do começo; o resto
// do texto é ignorado e um texto sem número dá 0.
namespace nucleo {

// Como atoi com int de 32 bits: dígitos decimais; estouro satura nos limites.
std::int32_t inteiroComoAtoi(std::string_view texto);

// Como atof: decimal com expoente opcional, "0x" hexadecimal, "inf" e "nan"; grande
// demais dá infinito e pequeno demais dá zero, com o sinal lido.
double realComoAtof(std::string_view texto);
// O mesmo número do começo do texto; vazio quando nenhum caractere forma um número.
std::optional<double> realDoComeco(std::string_view texto);

// Como strtoul de base 16 com unsigned long de 32 bits: "0x" opcional; estouro dá
// 0xFFFFFFFF; o sinal de menos nega o número.
std::uint32_t hexComoStrtoul(std::string_view texto);

// Para um decimal (com ou sem sinal) que o from_chars não representou por estar fora da faixa
// do double: verdadeiro quando ele é grande demais (e não pequeno demais).
bool grandeDemaisParaDouble(std::string_view decimal);

}  // namespace nucleo
