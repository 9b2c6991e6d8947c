#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Dicas de medição e novidades das versões, em markdown reduzido, linha a linha (o "\r"
// do fim sai): "## " abre uma seção, "### " é subtítulo, "- " é item, o resto é
// parágrafo; "# ", linhas vazias, linhas antes da primeira seção e comentários
// "<!-- -->" (de uma linha ou de várias) saem. As marcas valem só na primeira coluna.
namespace tela {

inline constexpr std::string_view kVersaoDoPrograma = "1.25.1";

struct ItemDeTexto {
    std::int32_t tipo = 0;  // 0 parágrafo, 1 subtítulo, 2 item
    std::string texto;
};

struct Secao {
    std::string versao;  // o título até o primeiro espaço
    std::string titulo;
    std::vector<ItemDeTexto> itens;
};

struct Dica {
    std::string titulo;
    std::string manual;               // seção do manual; vazia sem seção
    std::vector<std::string> perfis;  // pedaços de nomes de perfil, em minúsculas
    std::vector<ItemDeTexto> itens;
};

std::vector<Secao> lerSecoes(std::string_view texto);
// As dicas de um texto: "perfis: " (pedaços separados por vírgula, sem os espaços das
// pontas, em minúsculas ASCII) e "manual: " (o último vale) saem dos itens.
std::vector<Dica> dicasDoTexto(std::string_view texto);
// As dicas do programa.
std::vector<Dica> carregarDicas();
// As dicas e as novidades do programa, lidas uma vez.
const std::vector<Dica>& dicas();
const std::vector<Secao>& novidades();
// Posições das dicas para o perfil: todas com nome vazio; senão as que têm um pedaço
// de nome contido no nome do perfil (minúsculas ASCII).
std::vector<int> dicasPara(std::string_view perfil);

}  // namespace tela
