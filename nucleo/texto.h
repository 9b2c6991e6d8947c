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

// Ordem de bytes (os de 0x80 em diante pelo valor) com as letras A..Z como a..z.
bool menorSemCaixaAscii(std::string_view a, std::string_view b);

// Chama `usar` com cada palavra do texto (separadas por brancos, tabs e fins de linha) até
// ela devolver falso; falso quando ela devolveu falso, verdadeiro num texto sem palavras.
template <class Funcao>
bool paraCadaPalavra(std::string_view texto, Funcao&& usar) {
    constexpr std::string_view brancos = " \t\n\r\v\f";
    for (std::size_t inicio = texto.find_first_not_of(brancos); inicio != std::string_view::npos;) {
        const std::size_t fim = texto.find_first_of(brancos, inicio);
        if (!usar(texto.substr(inicio, fim - inicio))) return false;
        inicio = texto.find_first_not_of(brancos, fim);
    }
    return true;
}

// A posição, recuada até o começo do caractere UTF-8 em que ela cai (no máximo o tamanho).
std::size_t inicioDoCaractere(std::string_view texto, std::size_t posicao);

// Texto dobrado para busca e ordenação: sem acentos, minúsculas.
std::string semAcentos(const std::string& texto);
// O mesmo, no lugar do conteúdo de `destino` (que guarda a memória de uma vez para a outra).
void semAcentos(std::string_view texto, std::string& destino);

}  // namespace nucleo
