#pragma once
#include <string>
#include <string_view>

// Ajudantes de texto em UTF-8 sem depender do locale: caixa, pontas e acentos.
namespace nucleo {

// Só as letras A..Z viram a..z; os outros bytes ficam como estão.
char minusculaAscii(char c);
std::string minusculasAscii(std::string texto);

// Sem brancos, tabs, CR e LF nas pontas.
std::string aparar(std::string_view texto);

// A posição, recuada até o começo do caractere UTF-8 em que ela cai (no máximo o tamanho).
std::size_t inicioDoCaractere(std::string_view texto, std::size_t posicao);

// Texto dobrado para busca e ordenação: sem acentos, minúsculas.
std::string semAcentos(const std::string& texto);

}  // namespace nucleo
