#pragma once
#include <filesystem>
#include <string>

#include "nucleo/perfil.h"
#include "tela/gravacao/gravador.h"

// O lado da aplicação de uma gravação longa em curso: quando ela pode começar, onde
// fica, quando para sozinha e o que diz no fim.
namespace tela {

// A reserva de disco que cada parte deixa livre: 2 GiB.
inline constexpr std::uint64_t kReservaDaGravacao = 2'147'483'648ull;

// Por que não começar agora, na ordem das recusas; vazio quando pode. `anterior` é o
// gravador da gravação anterior, parado, ou nulo.
std::string recusaDeGravar(bool arquivoAberto, bool modoRapido, bool carregando, const Gravador* anterior);

// Por que a gravação em curso para neste tique; vazio quando segue.
std::string motivoDeParar(const nucleo::Perfil& perfil, const nucleo::Perfil& daGravacao, bool arquivoAberto,
                          bool rodando);

// "[SIMULACAO_]<data e hora>_<perfil>" dentro da raiz; "_2", "_3"... enquanto o nome existe.
std::filesystem::path pastaDaGravacaoNova(const std::filesystem::path& raiz, bool simulado,
                                          const std::string& dataHora, const std::string& nomeDoPerfil);

// O veículo é o último nome da pasta do veículo em uso (vazio sem veículo ou fora de UTF-8).
ConfigGravacao configDaGravacao(bool simulado, const std::filesystem::path& veiculoEmUso, double segundosPorParte);

// A mensagem de quando o escritor terminou.
struct MensagemDaGravacao {
    std::string texto;
    bool erro = false;
};
MensagemDaGravacao mensagemFinal(const EstadoGravacao& estado, const std::string& motivoDaParada);

}  // namespace tela
