#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "configuracoes/atualizador.h"

// O instalador conferido, do pedido de instalar até o início dele, com o programa já fechado.
namespace tela {

// A instalação silenciosa, que fecha o programa aberto e não reinicia o computador.
std::vector<std::string> argumentosDoInstalador();

// O instalador a iniciar ao sair: só o caminho de um instalador conferido (estado 5), e
// só quando nada bloqueia a instalação; vazio em qualquer outro caso.
std::filesystem::path instaladorParaIniciar(const EstadoAtualizacao& estado, bool bloqueada);

// Inicia o instalador solto, pelo caminho completo e sem shell, com argumentosDoInstalador.
// Nada com o caminho vazio; uma falha não é avisada.
void iniciarInstalador(const std::filesystem::path& instalador);

}  // namespace tela
