#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "veiculos/imagens_na_tela.h"

// O banco de imagens: as imagens de todos os perfis juntas, com busca e filtro de tipo.
namespace tela {

// Minúsculas em ASCII e as 18 letras acentuadas da tabela trocadas pela letra sem acento
// (á à â ã Á, é ê É, í Í, ó ô õ Ó, ú Ú, ç Ç); as outras (À Â Ã Ê Ô Õ, è, ü ...) ficam.
std::string textoParaBusca(std::string_view texto);

// Os nomes dos prontos e, depois, os dos do usuário que não repetem um já tomado; as imagens
// de cada um na ordem da lista, sem repetir um arquivo; as do usuário antes dos exemplos.
std::vector<ItemBancoImagens> juntarBanco(
    const std::vector<std::string>& prontos, const std::vector<std::string>& doUsuario,
    const std::function<std::vector<nucleo::ImagemPerfil>(const std::string&)>& listar);

// Índices mostrados: filtro 0 todos, senão tipo + 1; a busca dobrada no perfil, no título
// ou nas notas dobrados.
std::vector<int> mostradosDoBanco(const std::vector<ItemBancoImagens>& itens, int filtroTipo,
                                  const std::string& busca);

}  // namespace tela
