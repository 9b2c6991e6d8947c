#include "plataforma/manter_acordado.h"

#include <csignal>
#include <utility>

#include "plataforma/processos.h"
#include "plataforma/shell.h"

// O pedido é o bloqueio do logind segurado pelo "systemd-inhibit" enquanto o comando
// dele roda. O comando é um "tail" que sai sozinho quando este processo acaba, para
// que nada fique para trás nem numa queda do programa.
namespace plataforma {

namespace {

constexpr unsigned kEsperaAoSoltarMs = 1000;

}  // namespace

ManterAcordado::ManterAcordado(std::string programa) : programa_(std::move(programa)) {}

ManterAcordado::~ManterAcordado() { soltar(); }

bool ManterAcordado::ativo() { return inibidor_.ativo() && !inibidor_.terminou(); }

void ManterAcordado::pedir() {
    if (ativo()) return;
    const std::string caminho = programaNoPath(programa_);
    if (caminho.empty()) return;
    const std::vector<std::string> argumentos = {
        "--what=sleep:idle", "--who=Ondaris", "--why=Gravação longa em curso", "--mode=block",
        "tail", "--pid=" + std::to_string(idDoProcesso()), "-f", "/dev/null"};
    OpcoesDeExecucao opcoes;
    opcoes.saida = "/dev/null";  // sem logind o programa reclama e sai: nada a mostrar
    std::string erro;
    inibidor_.iniciar(caminho, argumentos, opcoes, erro);
}

void ManterAcordado::soltar() {
    if (!inibidor_.ativo()) return;
    // Terminado o comando, o inibidor solta o bloqueio e sai por conta própria.
    for (const ProcessoFilho& filho : filhosDoProcesso(inibidor_.pid())) ::kill(filho.pid, SIGTERM);
    inibidor_.esperar(kEsperaAoSoltarMs);
    inibidor_ = Processo{};
}

}  // namespace plataforma
