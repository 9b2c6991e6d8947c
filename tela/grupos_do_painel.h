#pragma once
#include <array>
#include <cstddef>

namespace tela {

// Grupos do painel da direita, na ordem de App::gruposAbertos.
enum Grupo : std::size_t {
    grupoDisparo,
    grupoReguas,
    grupoGraus,
    grupoReferencia,
    grupoDiferenca,
    grupoMascara,
    grupoAcumulado,
    grupoMarcas,
    grupoEspectro,
    grupoAnalise,
    grupoImagens,
    totalDeGrupos,
};

// Chave de cada grupo no "painel.txt", na ordem do enum.
inline constexpr std::array<const char*, totalDeGrupos> kChavesDosGrupos = {
    "disparo", "reguas", "graus", "referencia", "diferenca", "mascara",
    "acumulado", "grupo_marcas", "espectro", "analise", "imagens"};

}  // namespace tela
