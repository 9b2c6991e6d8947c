#pragma once
// O que a tela mostraria de um perfil na demonstração, sem a App: a fonte de demonstração com
// os ajustes e as opções que a App pede para o perfil, lida num relógio falso, os códigos num
// histórico, o disparo por software do perfil e a janela que a vista seguiria.
#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "aquisicao/fonte_demo.h"
#include "nucleo/disparador.h"
#include "nucleo/historico.h"
#include "nucleo/opcoes_demo_do_perfil.h"
#include "nucleo/perfil.h"
#include "nucleo/perfis_prontos.h"
#include "tela/disparo_do_perfil.h"
#include "tela/medicao.h"

namespace demo_na_tela {

inline const nucleo::Perfil& pronto(const std::string& nome) {
    static const std::vector<nucleo::Perfil> prontos = nucleo::perfisProntos();
    for (const nucleo::Perfil& p : prontos)
        if (p.nome == nome) return p;
    throw std::runtime_error("perfil pronto sem esse nome: " + nome);
}

// A janela do perfil depois de `inicio` segundos de demonstração: no disparo mais novo cuja
// janela inteira já chegou (no Auto, só entre os da última volta revista; sem disparo, e no
// modo Livre, as amostras mais novas). Falso quando a fonte recusa os ajustes.
inline bool janelaDaDemo(const nucleo::Perfil& p, double inicio, tela::EntradaMedicao& e, std::string& erro) {
    double agora = 0.0;
    aquisicao::Demo fonte([&agora] { return agora; });
    nucleo::AjustesAquisicao ajustes = p.ajustesAquisicao(true);
    ajustes.opcoesDemo = nucleo::empacotarOpcoesDemo(nucleo::opcoesDemoDoPerfil(p, {}));
    double taxa = 0.0;
    if (!fonte.aplicar(ajustes, taxa, erro)) return false;

    const double j = p.janela_s;
    const double volta = std::max(1.5 * j, 0.5);
    agora = inicio + j + volta;
    const auto total = static_cast<std::uint64_t>(agora * taxa) + 1;
    unsigned bits = nucleo::Historico::bitsMinimos;
    while ((std::uint64_t{1} << bits) < total) ++bits;
    nucleo::Historico h(bits);
    h.novoTrecho(taxa, 0.0, 0, ajustes);
    aquisicao::Canais lidos;
    for (aquisicao::ResultadoLeitura r = fonte.ler(lidos); r.amostras > 0; r = fonte.ler(lidos)) {
        h.acrescentar({lidos[0].data(), lidos[1].data(), lidos[2].data(), lidos[3].data()},
                      static_cast<std::uint64_t>(r.amostras));
    }

    const std::uint64_t antes = nucleo::amostrasEmSegundos(p.pre_disparo * j, taxa);
    const std::uint64_t depois = nucleo::amostrasEmSegundos((1.0 - p.pre_disparo) * j, taxa);
    const std::uint64_t fim = h.fim();
    std::uint64_t vista = fim - std::min(fim, antes + depois) + antes;
    if (p.disparo_modo != 0) {
        nucleo::Disparador d;
        d.atualizar(h, tela::disparoDoPerfil(p), 0);
        const std::uint64_t ate = fim - std::min(fim, depois);
        const std::uint64_t de =
            p.disparo_modo == 1 ? ate - std::min(ate, nucleo::amostrasEmSegundos(volta, taxa)) : 0;
        std::uint64_t achado = 0;
        if (d.ultimoAte(std::max(de, antes), ate, achado)) vista = achado;
    }

    e = tela::EntradaMedicao{};
    e.taxa = taxa;
    e.analise = p.analise;
    for (std::size_t c = 0; c < nucleo::kCanais; ++c) {
        if (!p.canais[c].ligado) continue;
        h.copiarCanal(static_cast<int>(c), vista - antes, vista + depois, e.codigos[c]);
        e.escalas[c] = p.canais[c].escala();
        e.unidades[c] = p.canais[c].textoUnidade();
    }
    return true;
}

}  // namespace demo_na_tela
