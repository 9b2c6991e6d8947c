#pragma once
#include <cstdint>
#include <string>

#include "analise/medidas/buscador.h"
#include "nucleo/perfil.h"

namespace tela {

// O vigia de um canal: procura falhas novas na aquisição ao vivo em qualquer tela.
struct Vigia {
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
    bool esperandoRoda = false;
    bool semPulsos = false;
    std::int32_t falhas = 0;
    std::int32_t trechosSalvos = 0;
    bool salvamentoPendente = false;
    std::uint64_t trechoDoSalvamento = nucleo::kSemTrecho;
    double inicioDoTrecho = 0.0;
    double fimDoTrecho = -1.0;
};

}  // namespace tela
