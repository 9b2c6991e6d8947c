#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "veiculos/imagens_do_perfil.h"

namespace tela {

// Textura da interface (o ImTextureID da biblioteca).
using Textura = void*;

// Uma imagem de uma coleção com a sua prévia.
struct ImagemComPrevia {
    std::filesystem::path arquivo;
    std::string nome;
    std::int32_t tipo = nucleo::correto;
    std::string titulo;
    std::string texto;
    bool exemplo = false;
    Textura textura = nullptr;
    std::int32_t largura = 0;
    std::int32_t altura = 0;
    bool tentada = false;
    bool carregando = false;  // a decodificação corre em segundo plano
};

struct ListaImagensPerfil {
    std::int32_t geracao = -1;
    std::vector<ImagemComPrevia> itens;
};

// Uma imagem juntada no banco de imagens.
struct ItemBancoImagens {
    std::string perfil;
    ImagemComPrevia imagem;
};

struct EstadoBancoImagens {
    std::vector<ItemBancoImagens> itens;
    bool aberto = false;
    bool usarDireto = false;
    std::int32_t selecionado = -1;
    std::int32_t filtroTipo = 0;
    std::string busca;
    std::string perfilDestino;
};

// A galeria de um perfil (aberta enquanto `perfil` não é vazio).
struct EstadoGaleria {
    std::string perfil;
    std::int32_t atual = 0;        // índice na lista do perfil
    std::int32_t filtroTipo = -1;  // -1 todos os tipos
    nucleo::ImagemPerfil edicao;   // cópia da imagem atual que o editor muda
    std::string caminhoEmEdicao;   // vazio obriga a recarregar `edicao`
    bool alterada = false;
};

// A imagem nova pendente do diálogo "Guardar imagem no perfil" (aberto enquanto `aberto`).
struct ImagemNova {
    bool aberto = false;
    std::int32_t tipo = nucleo::correto;
    std::string titulo;
    std::string perfil;
    std::filesystem::path caminho;
    bool temporario = false;  // arquivo provisório da tela, apagado ao limpar
    std::string notas;
    Textura textura = nullptr;
    std::int32_t largura = 0;
    std::int32_t altura = 0;
    std::string motivo;       // por que o último "Guardar" de uma tela provisória falhou
    bool carregando = false;  // a prévia é decodificada em segundo plano
};

}  // namespace tela
