#pragma once
// Rótulos de medida presos ao gráfico: lugar da caixa, arraste e texto do valor.
// Invariantes: no máximo kMaxRotulos; x e y são frações 0..1 da área de desenho;
// a caixa desenhada fica sempre dentro da área (encostada à esquerda/topo se não couber).
#include <string>
#include <vector>

#include "nucleo/formatacao.h"
#include "nucleo/medidas_canal.h"
#include "tela/osciloscopio/ajustes_da_tela.h"

namespace tela {

inline constexpr int kMaxRotulos = 32;

struct RotuloNaTela {
    int canal = 0;
    int medida = 0;  // TipoMedida 0..13
    float x = 0.0f;
    float y = 0.0f;
};

// Área de desenho em pixels: canto de cima à esquerda e tamanho.
struct AreaDosRotulos {
    float esquerda = 0.0f;
    float topo = 0.0f;
    float largura = 0.0f;
    float altura = 0.0f;
};

// Caixa de largura x altura com o canto nas frações (fx, fy) da área, presa dentro dela.
Retangulo caixaDoRotulo(const AreaDosRotulos& area, float fx, float fy, float largura, float altura);
// Ponto em pixels como frações 0..1 da área.
void fracaoNaArea(const AreaDosRotulos& area, float px, float py, float* fx, float* fy);
// Junta o rótulo quando há menos de kMaxRotulos; falso quando a lista está cheia.
bool adicionarRotulo(std::vector<RotuloNaTela>& rotulos, const RotuloNaTela& novo);

// Parte do nome ("CH1  Máximo  ") e do valor ("1,23 V", ou "--" sem medida).
std::string nomeDoRotulo(const RotuloNaTela& rotulo);
std::string valorDoRotulo(const RotuloNaTela& rotulo, const nucleo::MedidasCanal* medidas, double resolucao,
                          const std::string& unidade);

}  // namespace tela
