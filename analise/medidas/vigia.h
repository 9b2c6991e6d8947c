#pragma once
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "analise/medidas/buscador.h"
#include "analise/medidas/filtro_falhas.h"
#include "nucleo/historico.h"
#include "nucleo/perfil.h"

namespace tela {

// O vigia de um canal: procura falhas novas na aquisição ao vivo em qualquer tela.
struct Vigia {
    static constexpr std::int32_t kMaximoDeTrechos = 20;  // trechos entregues por vigia

    std::int32_t canal = 0;
    nucleo::BuscaPerfil busca;
    nucleo::Perfil perfil;
    std::string nomeDoPerfil;
    std::string rotulo;
    std::string ultimaFalha;
    double inicio = 0.0;
    double ultimaFalhaEm = 0.0;
    double ultimoBipe = 0.0;
    nucleo::Buscador buscador{30.0};
    nucleo::FiltroDeFalhas filtro;
    bool esperandoRoda = false;
    bool semPulsos = false;
    std::int32_t falhas = 0;
    std::int32_t trechosSalvos = 0;  // os que o salvamento em segundo plano gravou
    bool salvamentoPendente = false;
    nucleo::Falha falhaASalvar;
    std::uint64_t trechoDoSalvamento = nucleo::kSemTrecho;
    double inicioDoTrecho = 0.0;
    double fimDoTrecho = -1.0;
    std::int32_t trechosEntregues = 0;           // entregues ao salvamento; o limite conta estes
    std::set<std::filesystem::path> emGravacao;  // destinos entregues que ainda não terminaram
};

// Canal de virabrequim pelo rótulo ("...irabrequim..." ou "Sensor, fio...").
bool ehSensorDeVirabrequim(const std::string& rotulo);

// O que um resultado novo muda no vigia além das falhas: a roda esperada e o sinal sem
// pulsos. true quando semPulsos acabou de ligar.
bool avaliarResultadoDoVigia(Vigia& vigia, const nucleo::FeitoDaBusca& feito, const nucleo::TrechoHist& maisNovo);

// Escolhe o trecho a salvar entre as falhas novas (um pendente por vez, depois do fim do
// anterior, no máximo kMaximoDeTrechos entregues).
void escolherTrechoASalvar(Vigia& vigia, const nucleo::FeitoDaBusca& feito, const std::vector<nucleo::Falha>& novas,
                           bool salvar);

// Margem antes e depois da falha: 2 intervalos típicos, de 1 a 15 s.
double margemDoTrecho(double intervaloTipico);

// Amostras do trecho pendente dentro do que ainda é guardado; vazio quando inicio >= fim.
struct AmostrasDoTrecho {
    std::uint64_t inicio = 0;
    std::uint64_t fim = 0;
    std::uint64_t disparo = 0;
};
bool amostrasDoTrecho(const Vigia& vigia, const nucleo::TrechoHist& trecho, std::uint64_t primeiraDoHistorico,
                      AmostrasDoTrecho& amostras);

// Amostra tempo segundos depois do início do trecho, presa ao trecho.
std::uint64_t amostraNoTrecho(const nucleo::TrechoHist& trecho, double tempo);

// O perfil da captura: o do vigia, com a janela alargada para uma falha longa.
nucleo::Perfil perfilDoTrechoDoVigia(const Vigia& vigia);
// "Vigia: Pulso a mais em CH1 Virabrequim."
std::string notaDoTrechoDoVigia(const Vigia& vigia);

// "Vigiando CH1 Virabrequim, por limites, há 12 s".
std::string textoVigiando(const Vigia& vigia, double agora);
// "3 falhas, 1 trecho salvo (limite)".
std::string textoDasFalhasDoVigia(const Vigia& vigia);
// O painel escolheu outro canal ou outros limites que os do vigia.
bool vigiaDiferenteDoPainel(const Vigia& vigia, int canalDaBusca, const nucleo::BuscaPerfil& busca);

}  // namespace tela
