#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "nucleo/captura.h"
#include "nucleo/disparador.h"
#include "nucleo/historico.h"
#include "nucleo/perfil.h"

namespace tela {

// Uma parte legível de uma gravação longa: o arquivo e o cabeçalho, sem amostras.
struct ParteGravacao {
    std::filesystem::path caminho;
    nucleo::Captura cabecalho;  // `parte.continua` refeito pelo índice
};

// Uma gravação longa aberta, refeita dos cabeçalhos das partes.
struct IndiceGravacao {
    // Lê os cabeçalhos das partes da pasta. Falso com o motivo quando nenhuma parte
    // fica: "nenhuma parte pôde ser lida" ou "a pasta não tem uma gravação".
    bool abrir(const std::filesystem::path& pasta, std::string& erro);

    std::filesystem::path pasta;
    std::vector<ParteGravacao> partes;  // na ordem dos números dos arquivos
    std::uint64_t bytesDeAmostras = 0;
    std::int32_t interrupcoes = 0;  // partes, fora a primeira, que não continuam a anterior
    std::int32_t deFora = 0;        // arquivos de parte ilegíveis, sem número ou sobrepostos
};

// Uma gravação da lista das gravações guardadas.
struct ItemGravacao {
    std::filesystem::path pasta;
    std::string perfil;   // nome do perfil da primeira parte legível
    std::string veiculo;  // "parte_veiculo" da primeira parte legível
    double instante = 0.0;
    double duracao = 0.0;     // fim da última parte legível, em segundos de gravação
    std::uint64_t bytes = 0;  // todos os arquivos de parte da pasta, legíveis ou não
    bool simulado = false;
};

// Uma parte carregada dentro de um trecho carregado.
struct SegmentoDeTempo {
    std::uint64_t inicio = 0;  // índice no histórico do trecho
    std::uint64_t amostras = 0;
    double t0 = 0.0;  // segundos de gravação
    double taxa = 1.0;
};

// Partes vizinhas carregadas num histórico, uma depois da outra: os segmentos em ordem
// de início e de t0, cada um logo depois do anterior no histórico.
struct JanelaGravacao {
    // Índice no histórico de um tempo de gravação dentro das partes carregadas.
    bool amostraDoTempo(double tempo, std::uint64_t& amostra) const;
    // Tempo de gravação de um índice (estendido antes e depois das partes); 0 sem partes.
    double tempoDaAmostra(std::uint64_t amostra) const;

    std::unique_ptr<nucleo::Historico> historico;  // nulo depois de uma carga que falhou
    std::vector<SegmentoDeTempo> segmentos;
    nucleo::Perfil perfil;
    std::string erro;
};

// O resultado da carga em segundo plano.
struct CargaGravacao {
    JanelaGravacao janela;
    nucleo::Disparador disparador;
};

}  // namespace tela

namespace nucleo {

// Os arquivos "parte_*.vtl" da pasta, pela ordem do número no nome (os nomes sem número
// depois, pelo nome). Um nome que não é UTF-8 fica de fora.
std::vector<std::filesystem::path> listarPartes(const std::filesystem::path& pasta);

// As gravações da pasta das gravações, a mais nova primeiro: cada subpasta com pelo menos
// uma parte legível. Pasta ausente ou ilegível dá lista vazia.
std::vector<tela::ItemGravacao> listarGravacoes(const std::filesystem::path& raiz);

// As partes em volta do tempo, dentro do orçamento de amostras por canal (a parte
// escolhida entra sempre). Sem histórico e com o motivo em `erro` quando falha.
tela::JanelaGravacao carregarPartes(const tela::IndiceGravacao& indice, double tempo, std::uint64_t orcamento);

}  // namespace nucleo

namespace tela {

// A pasta do veículo "parte_veiculo" de uma gravação, dentro da raiz dos veículos; vazia quando
// o nome está vazio ou não é UTF-8 (ele vem do cabeçalho de um arquivo).
std::filesystem::path pastaDoVeiculoDaGravacao(const std::filesystem::path& raizDosVeiculos,
                                               const std::string& veiculo);

}  // namespace tela
