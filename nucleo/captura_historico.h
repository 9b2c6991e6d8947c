#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "nucleo/captura.h"
#include "nucleo/historico.h"
#include "nucleo/perfil.h"

// Captura recortada de um trecho do histórico, e captura aberta direto num histórico.
namespace nucleo {

// Copia a taxa do trecho e os ajustes de aquisição (base de tempo; ligado, V/div,
// zero e acoplamento de cada canal) para o perfil da captura.
void copiarAjustes(const TrechoHist& trecho, Captura& captura);

// Amostras [de, ate) de um só trecho, com o perfil dado e o disparo na amostra g
// (0 quando g está fora do intervalo). Falso quando o intervalo é vazio ou não
// cabe num trecho.
bool extrairCaptura(const Historico& historico, const Perfil& perfil, std::uint64_t de,
                    std::uint64_t ate, std::uint64_t g, Captura& captura);

// Bits do histórico que recebe as amostras de um arquivo: n >= 12 e 2^n >= amostras + 512.
unsigned bitsParaAmostras(std::uint64_t amostras);

// Lê a captura num histórico novo de um trecho (motivoArquivo, ajustes do perfil), pedaço a
// pedaço, sem uma cópia inteira dos códigos: a memória é a dos canais ligados mais os resumos.
// A captura fica só com o cabeçalho. Falhas: as de lerCaptura e "memória insuficiente"; o
// histórico dado só muda quando dá certo.
bool lerCapturaNoHistorico(const std::filesystem::path& caminho, Captura& captura,
                           std::unique_ptr<Historico>& historico, std::string& erro);

// Lê a captura e acrescenta os códigos dela ao fim do histórico, no trecho em curso, pedaço a
// pedaço. Antes de qualquer amostra entrar, o cabeçalho lido precisa ter as amostras, a taxa e
// os canais ligados da captura esperada (senão "o arquivo mudou depois de aberto"). A captura
// fica só com o cabeçalho. Falhas: as de lerCaptura; uma falha de leitura no meio deixa parte
// das amostras no histórico.
bool acrescentarCaptura(const std::filesystem::path& caminho, const Captura& esperada, Captura& captura,
                        Historico& historico, std::string& erro);

}  // namespace nucleo
