#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "nucleo/historico.h"
#include "nucleo/perfil.h"
#include "testes/tela/app_teste.h"

// Históricos montados à mão para o tique, a vista e a medição: CH1 ligado a 1 V/div,
// zero 127, ponta x1, e o disparo do perfil em 0 V subindo no CH1.
namespace sintetico {

inline nucleo::AjustesAquisicao ajustesCh1(int vdiv = 8, int zero = 127) {
    nucleo::AjustesAquisicao a;
    for (auto& c : a.canais) c.ligado = 0;
    a.canais[0] = {1, vdiv, zero, 0};
    return a;
}

inline void disparoNoCh1(nucleo::Perfil& p, int modo) {
    for (auto& c : p.canais) c.ligado = false;
    p.canais[0].ligado = true;
    p.canais[0].volt_div = 8;
    p.canais[0].zero = 127;
    p.canais[0].ponta = 1.0;
    p.canais[0].inverter = false;
    p.canais[0].unidade.clear();
    p.disparo_canal = 0;
    p.disparo_nivel_v = 0.0;
    p.disparo_subida = true;
    p.disparo_retencao_s = 0.0;
    p.disparo_largura = 0;
    p.disparo_na_falha = false;
    p.disparo_modo = modo;
    p.analise.tipo = 0;
    p.diferenca.ligado = false;
    p.atraso.ligado = false;
}

// Onda quadrada no CH1 pelo índice absoluto: baixa (50) na primeira metade do período,
// alta (200) na segunda, então sobe em k x periodo + periodo / 2. Período 0: sempre baixa.
inline void acrescentar(nucleo::Historico& h, std::uint64_t n, std::uint64_t periodo) {
    std::vector<std::uint8_t> codigos(static_cast<std::size_t>(n));
    for (std::uint64_t i = 0; i < n; ++i) {
        const std::uint64_t k = h.fim() + i;
        codigos[static_cast<std::size_t>(i)] = periodo && k % periodo >= periodo / 2 ? 200 : 50;
    }
    h.acrescentar({codigos.data(), nullptr, nullptr, nullptr}, n);
}

inline void constante(nucleo::Historico& h, std::uint64_t n, std::uint8_t codigo) {
    const std::vector<std::uint8_t> codigos(static_cast<std::size_t>(n), codigo);
    h.acrescentar({codigos.data(), nullptr, nullptr, nullptr}, n);
}

inline void trecho(nucleo::Historico& h, double taxa, std::uint64_t n, std::uint64_t periodo, int motivo = 1,
                   double instante = 0.0, const nucleo::AjustesAquisicao& a = ajustesCh1()) {
    h.novoTrecho(taxa, instante, motivo, a);
    acrescentar(h, n, periodo);
}

// App sem ligação (nada inicia o processo de aquisição), com o perfil ajustado ao CH1.
struct AppSintetico {
    PastaDoApp pasta;
    tela::App app;

    explicit AppSintetico(int modo = 1) : app(pasta.opcoes(), {nullptr, nullptr}) {
        app.ligacao.reset();
        disparoNoCh1(app.perfil, modo);
        janela(0.1, 0.5);
    }

    void janela(double segundos, double pre) {
        app.perfil.janela_s = segundos;
        app.perfil.pre_disparo = pre;
        app.restaurarJanela();
    }

    nucleo::Historico& h() { return *app.historico; }
};

}  // namespace sintetico
