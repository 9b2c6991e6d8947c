#pragma once
#include <string>

#include "nucleo/chaves.h"
#include "nucleo/perfil.h"

// Forma de texto do perfil: as chaves de um mapa Chaves (arquivos de perfil e cabeçalho das capturas).
// A leitura perdoa: chave ausente ou ilegível fica no padrão, valor fora da faixa é limitado.
namespace nucleo {

// Grava todas as chaves do perfil no mapa, trocando as que já existem e deixando as demais.
void escreverPerfil(const Perfil& perfil, Chaves& chaves);
// Perfil lido do mapa a partir do padrão; chaves desconhecidas são ignoradas.
Perfil lerPerfil(const Chaves& chaves);

// Texto mais curto que lido de volta dá o mesmo double, com ponto decimal em qualquer locale.
std::string textoDoNumero(double valor);
// Número do início do valor, limitado a minimo..maximo; ausente, ilegível, infinito ou NaN dá o padrão.
double lerNumero(const Chaves& chaves, const std::string& chave, double padrao, double minimo,
                 double maximo);
// Valor como está guardado, ou vazio quando a chave falta.
std::string lerValor(const Chaves& chaves, const std::string& chave);
// Cada CR e LF vira um espaço.
std::string semQuebras(const std::string& texto);

}  // namespace nucleo
