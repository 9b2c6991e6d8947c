#pragma once
#include <string>
#include <vector>

#include "nucleo/historico.h"
#include "nucleo/opcoes_demo.h"
#include "nucleo/perfil.h"
#include "tela/perfil_vigente.h"
#include "tela/vista_do_sinal.h"

// O que a vista de um teste de tela sem a App aponta: um histórico ao vivo e o perfil dele.
struct DadosDaVista {
    nucleo::Historico historico{20};
    nucleo::Perfil perfil;
    std::vector<tela::PerfilVigente> vigentes;
    std::string nome;
    nucleo::OpcoesDemo simulacao;

    // A vista ao vivo, rodando e seguindo o fim, sobre esses dados.
    tela::VistaDoSinal vistaAoVivo() const {
        tela::VistaDoSinal v;
        v.historico = &historico;
        v.historicoAoVivo = &historico;
        v.perfil = &perfil;
        v.perfilAoVivo = &perfil;
        v.perfisVigentes = &vigentes;
        v.seguindo = true;
        v.rodando = true;
        v.nomeDoArquivo = &nome;
        v.simulacao = &simulacao;
        return v;
    }
};
