// A escala de graus sobre o gráfico, com o estado da App.
#include <algorithm>
#include <cmath>

#include "analise/roda/tela_graus.h"
#include "configuracoes/item_regua.h"
#include "tela/app.h"

namespace tela {

// Draws the angle marks of the cached scale, then the cylinders and the manual marks. The primeiro
// flag keeps angle labels and cylinder marks to the calls that set it.
void App::grausNoGrafico(bool primeiro) {
    if (!perfil.graus.ligado) return;
    const nucleo::CacheGraus& c = cacheGraus;
    double esquerda = inicioDaJanela;
    double direita = fimDaJanela;
    // The limits can only shrink: a window of 0 to 0.10 s with a cycle of 0.02 to 0.06 s leaves
    // 0.02 to 0.06 s.
    if (!pref_graus_toda_tela && c.cicloValido) {
        esquerda = std::max(esquerda, c.inicioDoCiclo);
        direita = std::min(direita, c.fimDoCiclo);
    }
    if (!c.escala.trechos.empty() && (pref_graus_toda_tela || c.cicloValido)) {
        DesenhoDosGraus d;
        d.comRotulos = primeiro;
        // The max avoids a division by zero, and the cast keeps the fraction: 720 / 12 = 60 shows
        // no decimals, 720 / 64 = 11.25 shows one.
        const double passo = static_cast<double>(c.escala.ciclo) / std::max(1, perfil.graus.partes);
        d.decimais = passo == std::round(passo) ? 0 : 1;
        d.ciclo = c.escala.ciclo;
        d.fimForte = !pref_graus_toda_tela && c.cicloValido && c.cicloInteiro;
        d.fimDoCiclo = c.fimDoCiclo;
        d.comprimentoDoCiclo = c.fimDoCiclo - c.inicioDoCiclo;
        d.cor = corRegua(kLinhaEscalaGraus, true);
        d.corDosCilindros = corRegua(kLinhaCilindros, false);
        d.corDoRotuloDoCilindro = corRegua(kLinhaCilindros, true);
        const std::vector<nucleo::MarcaDeGrau> marcas = nucleo::marcasDeGraus(c, esquerda, direita);
        // Must come before the loop: it prepares d with the number of marks, and the same d then
        // goes by reference to each mark.
        comecarDesenhoDosGraus(d, marcas.size());
        for (const nucleo::MarcaDeGrau& m : marcas) desenharMarcaDeGrau(m, d);
        if (perfil.graus.cilindros && primeiro) {
            const std::vector<nucleo::MarcaCilindro> cilindros =
                nucleo::marcasDosCilindros(perfil.analise.motor, c.escala.ciclo);
            for (const nucleo::MarcaDeCilindro& m : nucleo::marcasDeCilindros(c, cilindros, esquerda, direita))
                desenharMarcaDeCilindro(m, d);
        }
    }
    // Outside the scale test, so the manual marks appear even while there is no scale to draw.
    if (perfil.graus.manual)
        marcasManuaisDeGraus(&marcaGrausInicio, &marcaGrausFim, corRegua(kLinhaMarcasGraus, false),
                             corRegua(kLinhaMarcasGraus, true), primeiro);
}

// The tela:: prefix reaches the free function; the bare name would find this member and call
// itself without end.
void App::desenharMarcaDeGrau(const nucleo::MarcaDeGrau& marca, DesenhoDosGraus& desenho) {
    tela::desenharMarcaDeGrau(marca, desenho);
}

void App::desenharMarcaDeCilindro(const nucleo::MarcaDeCilindro& marca, DesenhoDosGraus& desenho) {
    tela::desenharMarcaDeCilindro(marca, desenho);
}

}  // namespace tela
