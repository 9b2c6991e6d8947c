#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <memory>

#include "nucleo/captura.h"
#include "nucleo/disparador.h"
#include "nucleo/historico.h"
#include "nucleo/perfil.h"

namespace tela {

// Uma parte legível de uma gravação longa: o arquivo e o cabeçalho, sem amostras.
struct ParteGravacao {
    std::filesystem::path caminho;
    nucleo::Captura cabecalho;
};

// Uma gravação longa aberta, refeita dos cabeçalhos das partes.
struct IndiceGravacao {
    // Lê os cabeçalhos das partes da pasta. Falso com o motivo quando nenhuma parte
    // fica: "nenhuma parte pôde ser lida" ou "a pasta não tem uma gravação".
    bool abrir(const std::filesystem::path& pasta, std::string& erro);

    std::filesystem::path pasta;
    std::vector<ParteGravacao> partes;
    std::uint64_t bytesDeAmostras = 0;
    std::int32_t interrupcoes = 0;  // partes, fora a primeira, que não continuam a anterior
    std::int32_t deFora = 0;        // arquivos de parte ilegíveis, sem número ou sobrepostos
};

// Uma parte carregada dentro de um trecho carregado.
struct SegmentoDeTempo {
    std::uint64_t inicio = 0;  // índice no histórico do trecho
    std::uint64_t amostras = 0;
    double t0 = 0.0;  // segundos de gravação
    double taxa = 1.0;
};

// Partes vizinhas carregadas num histórico, uma depois da outra.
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

// As partes em volta do tempo, dentro do orçamento de amostras por canal (a parte
// escolhida entra sempre). Sem histórico e com o motivo em `erro` quando falha.
JanelaGravacao carregarPartes(const IndiceGravacao& indice, double tempo, std::uint64_t orcamento);

}  // namespace tela

namespace nucleo {

// Os arquivos "parte_*.vtl" da pasta, em ordem de caminho.
std::vector<std::filesystem::path> listarPartes(const std::filesystem::path& pasta);

}  // namespace nucleo
