#pragma once
#include <string>

namespace nucleo {
struct CanalPerfil;
struct OpcaoFiltro;
}  // namespace nucleo

// O filtro da tela que entra junto com um perfil: as nove opções, sem o "Filtro " do começo.
namespace tela {

// O texto da opção sem o "Filtro " inicial quando ela corta acima de 0; senão o texto todo.
std::string textoCurtoDoFiltro(const nucleo::OpcaoFiltro& opcao);
// O texto curto da opção com esse corte exato; sem nenhuma, o da primeira ("Sem filtro").
std::string previaDoFiltro(double filtroHz);

// O combo "##filtro" na largura dada; verdadeiro quando o filtro_hz do canal mudou.
bool seletorFiltro(nucleo::CanalPerfil& canal, float largura);

}  // namespace tela
