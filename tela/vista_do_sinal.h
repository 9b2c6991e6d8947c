#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "nucleo/escala.h"
#include "tela/perfil_vigente.h"

namespace nucleo {
class Disparador;
class Historico;
struct OpcoesDemo;
struct Perfil;
struct TrechoHist;
}  // namespace nucleo

namespace tela {

// O sinal em vista, só para leitura: a App monta uma por quadro (App::vistaDoSinal) e
// as telas leem daqui, nunca da App. Os ponteiros apontam para dados da App e valem
// enquanto o quadro dura; um teste monta uma com um histórico sintético.
struct VistaDoSinal {
    const nucleo::Historico* historico = nullptr;        // em uso: o do arquivo aberto ou o ao vivo
    const nucleo::Historico* historicoAoVivo = nullptr;
    const nucleo::Disparador* disparador = nullptr;      // o do histórico em uso
    const nucleo::Perfil* perfil = nullptr;              // App::perfil, o que as telas editam
    const nucleo::Perfil* perfilAoVivo = nullptr;        // o ao vivo guardado com um arquivo aberto
    const std::vector<PerfilVigente>* perfisVigentes = nullptr;  // perfis que valeram ao vivo
    const nucleo::TrechoHist* trecho = nullptr;          // o da amostra da vista; nulo sem vista
    std::uint64_t amostraDaVista = 0;
    bool vistaPosicionada = false;
    bool seguindo = false;
    double inicioDaJanela = 0.0;  // segundos relativos à amostra da vista
    double fimDaJanela = 0.0;
    bool rodando = false;
    bool aguardandoDisparoUnico = false;
    bool arquivo = false;                       // um arquivo ou uma gravação aberta
    const std::string* nomeDoArquivo = nullptr;
    bool simulado = false;                      // o sinal em uso é simulado
    bool demonstracao = false;                  // a fonte ao vivo é a demonstração
    bool defeitoSurpresa = false;
    const nucleo::OpcoesDemo* simulacao = nullptr;
};

// Perfil com que o trecho foi medido: o que valia ao vivo até ele, ou o do arquivo.
const nucleo::Perfil& perfilDoTrecho(const VistaDoSinal& vista, const nucleo::TrechoHist& trecho);
// O do trecho da vista; sem vista, o perfil em vigor.
const nucleo::Perfil& perfilDaVista(const VistaDoSinal& vista);
// Escala do canal no trecho: ponta, inversão e transdutor do perfil do trecho; V/div e
// zero do que foi gravado.
nucleo::Escala escalaDoCanal(const VistaDoSinal& vista, const nucleo::TrechoHist& trecho, int canal);
// Amostras [primeira, fim) da janela visível dentro do trecho da vista; falso quando vazia.
bool amostrasNaTela(const VistaDoSinal& vista, std::uint64_t& primeira, std::uint64_t& fim);
// Parado no passado: o trecho da vista; seguindo: o trecho mais novo.
const nucleo::TrechoHist* trechoEmVista(const VistaDoSinal& vista);

}  // namespace tela
