#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "nucleo/escala.h"
#include "nucleo/filtro_tela.h"
#include "nucleo/paleta.h"
#include "tela/osciloscopio/ajustes_da_tela.h"
#include "tela/osciloscopio/decimacao.h"

struct ImVec2;

namespace grafico {
struct Contexto;
}

namespace tela {

// Contexto da camada de gráficos, criado e destruído junto com o dono.
class ContextoDoGrafico {
public:
    ContextoDoGrafico();
    ~ContextoDoGrafico();
    ContextoDoGrafico(const ContextoDoGrafico&) = delete;
    ContextoDoGrafico& operator=(const ContextoDoGrafico&) = delete;

private:
    grafico::Contexto* contexto_;
};

// O que o gráfico do osciloscópio guarda entre quadros e os buffers que reusa
// (esvaziados, nunca encolhidos).
struct EstadoDoGrafico {
    bool mouseNoGrafico = false;      // para os valores sob o mouse
    Retangulo areaDaEscalaComum;      // faixa à esquerda do gráfico sobreposto, do quadro anterior
    bool mouseNaEscalaComum = false;
    bool instanteMovido = false;      // a linha do instante do disparo foi arrastada neste quadro
    double fracaoDoInstante = 0.0;    // e parou nesta fração da janela
    std::vector<double> pontosX;
    std::vector<double> pontosY;
    std::vector<nucleo::PontoFiltro> pontosFiltrados;
    std::array<nucleo::CacheFiltro, 4> cachesFiltro;
    std::vector<TrechoNaJanela> trechos;
    ContextoDoGrafico contexto;
};

// Um valor sob o mouse deixado para a barra de status.
struct ValorSobOMouse {
    int canal = 0;
    std::string texto;
};

// O que as outras partes da tela deixam para a barra de status neste quadro.
struct EstadoDaBarraDeStatus {
    std::vector<ValorSobOMouse> valoresSobOMouse;  // um por canal: a primeira faixa que o mostra
    bool temValoresSobOMouse = false;              // o mouse está sobre o gráfico neste quadro
    double tempoSobOMouse = 0.0;                   // segundos relativos à amostra da vista
};

}  // namespace tela
