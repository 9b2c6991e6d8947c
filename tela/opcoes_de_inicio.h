#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tela/automacao_roteiro.h"

// Opções de início do programa, lidas da linha de comando.
namespace tela {

// Endereço-base do servidor de atualização quando "--atualizacao" não é dado. O domínio
// reservado nunca resolve: a instalação de cada cliente configura o seu.
inline constexpr const char* kEnderecoAtualizacao = "https://atualizacao.ondaris.invalid/";

// Amostras por canal que um trecho carregado de uma gravação pode ter.
inline constexpr std::uint64_t kCargaMaxima = 134'213'632;

// O que a App e as outras telas leem; nunca muda depois do início.
struct OpcoesDeInicio {
    std::filesystem::path pastaDoPrograma;
    std::filesystem::path pastaDeDados;
    std::filesystem::path pastaDeCapturas;  // guarda o valor de "--pasta" até as pastas serem resolvidas
    std::filesystem::path arquivoParaAbrir;
    std::filesystem::path pastaDeGravacoes;
    std::filesystem::path gravacaoParaAbrir;
    double segundosPorParte = 30.0;
    std::uint64_t cargaMaxima = kCargaMaxima;
    std::filesystem::path referenciaParaAbrir;
    bool persistir = true;
    bool demo = false;
    std::int32_t defeito = 0;
    bool temporizado = false;
    std::int32_t indiceDoPerfil = -1;
    std::string nomeDoPerfil;  // UTF-8
    bool sobreposto = false;
    bool desfile = false;
    bool reguas = false;
    bool single = false;
    bool roda = false;
    bool tendencia = false;
    bool busca = false;
    bool ciclos = false;
    bool graus = false;
    bool guia = false;
    bool motos = false;
    double janela = 0.0;
    std::optional<double> limite;
    std::int32_t abaConfig = -1;
    bool sobre = false;
    bool interativo = true;
    std::string enderecoAtualizacao = kEnderecoAtualizacao;
};

// Maior largura ou altura pedida na linha de comando (a janela ainda fica no tamanho da tela).
inline constexpr int kMaiorLadoDaJanela = 1 << 16;

// A linha de comando inteira: as opções da App e o que só a função de entrada usa.
// Caminho vazio quer dizer opção não dada.
struct LinhaDeComando {
    OpcoesDeInicio opcoes;
    int largura = 1600;  // antes da escala da tela, de 0 a kMaiorLadoDaJanela
    int altura = 900;
    double segundos = 0.0;
    std::filesystem::path captura;
    std::filesystem::path relatorio;
    std::filesystem::path monitor;
    std::filesystem::path dados;
    std::vector<PassoRoteiro> roteiro;
};

// Lê os argumentos (o argumento 0, o programa, é pulado). Nunca falha: valor que
// falta vira texto vazio ou 0, opção desconhecida é ignorada. Lê o "--roteiro" e
// decide `temporizado`, `interativo` e `persistir`; as pastas ficam para resolverPastas.
LinhaDeComando lerLinhaDeComando(const std::vector<std::string>& argumentos);

}  // namespace tela
