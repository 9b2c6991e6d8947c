/*
 * Holds the logic of choosing a profile, with no drawing: searching, mapping profile channels to
 * device channels, and building the profile to apply. A choice starts in prepararEscolha, is
 * changed by swapping channels or switching them off, and ends in perfilParaAplicar. Until that
 * last step, channel indices are those of the profile, and the map says which device input each
 * one uses.
 */
#include "tela/osciloscopio/escolha_de_perfil.h"

#include <algorithm>
#include <cmath>

#include "nucleo/formatacao.h"

namespace tela {

std::vector<PerfilAchado> perfisAchados(const std::string& busca, const std::vector<nucleo::Perfil>& prontos,
                                        const std::vector<nucleo::Perfil>& doUsuario) {
    std::vector<PerfilAchado> achados;
    const auto procurar = [&](const std::vector<nucleo::Perfil>& lista, bool pronto) {
        for (const nucleo::Perfil& p : lista) {
            // The limit covers both lists together. Ready profiles are searched first, so the
            // user's get whatever room is left.
            if (achados.size() >= static_cast<std::size_t>(kMaxAchadosDoMenu)) return;
            // Keeps a pointer to the caller's element, so both lists must outlive the result and
            // not be changed meanwhile.
            if (p.combinaComBusca(busca)) achados.push_back({&p, pronto});
        }
    };
    procurar(prontos, true);
    procurar(doUsuario, false);
    return achados;
}

std::string textoSemAchados(const std::string& busca) { return "Nenhum perfil com \"" + busca + "\"."; }

std::vector<std::string> categoriasEmOrdem(const std::vector<nucleo::Perfil>& prontos) {
    std::vector<std::string> categorias;
    for (const nucleo::Perfil& p : prontos) {
        // Categories keep the order of their first appearance; profiles without one are left out.
        if (!p.categoria.empty() && std::find(categorias.begin(), categorias.end(), p.categoria) == categorias.end())
            categorias.push_back(p.categoria);
    }
    return categorias;
}

bool categoriaDoPerfilEmUso(const std::string& categoria, const nucleo::Perfil& emUso,
                            const std::vector<nucleo::Perfil>& prontos) {
    // The name must also be among the ready profiles, so a user profile that merely shares the
    // category doesn't mark it.
    return emUso.categoria == categoria &&
           std::any_of(prontos.begin(), prontos.end(), [&](const nucleo::Perfil& p) { return p.nome == emUso.nome; });
}

nucleo::MapaCanais mapaAoEscolher(const nucleo::Perfil& perfil, bool pronto, unsigned defeitos) {
    bool caiEmDefeito = false;
    for (int c = 0; c < nucleo::kCanais; ++c) {
        // Bit c stands for channel c: defeitos = 4 affects a profile that uses channel 2.
        if (perfil.canais[static_cast<std::size_t>(c)].ligado && (defeitos & (1u << c)) != 0) caiEmDefeito = true;
    }
    if (pronto || caiEmDefeito) return nucleo::mapaSemDefeito(perfil, defeitos);
    // A user profile that avoids the faulty channels keeps each channel on its own input.
    return {0, 1, 2, 3};
}

void prepararEscolha(EscolhaPerfil& escolha, const nucleo::Perfil& perfil, const nucleo::MapaCanais& mapa) {
    // Starts from a blank choice, so channels switched off in an earlier one don't carry over. The
    // arguments must not refer to parts of escolha, which are overwritten here.
    escolha = EscolhaPerfil{};
    escolha.perfilEscolhido = perfil;
    escolha.mapa = mapa;
    escolha.abrir = true;
}

void trocarCanalDoAparelho(nucleo::MapaCanais& mapa, int canalDoPerfil, int aparelho) {
    if (canalDoPerfil < 0 || canalDoPerfil >= nucleo::kCanais || aparelho < 0 || aparelho >= nucleo::kCanais) return;
    const int antes = mapa[static_cast<std::size_t>(canalDoPerfil)];
    // Whoever had the wanted input receives the old one, so no input is used twice. From {0, 1, 2,
    // 3}, giving input 2 to channel 0 leads to {2, 1, 0, 3}.
    for (int& m : mapa) {
        if (m == aparelho) m = antes;
    }
    mapa[static_cast<std::size_t>(canalDoPerfil)] = aparelho;
}

std::vector<int> canaisListados(const EscolhaPerfil& escolha) {
    std::vector<int> canais;
    for (int c = 0; c < nucleo::kCanais; ++c) {
        if (escolha.perfilEscolhido.canais[static_cast<std::size_t>(c)].ligado) canais.push_back(c);
    }
    // Listed by device input, the order in which the user finds the connectors, though the values
    // returned are still profile channels.
    std::stable_sort(canais.begin(), canais.end(), [&](int a, int b) {
        return escolha.mapa[static_cast<std::size_t>(a)] < escolha.mapa[static_cast<std::size_t>(b)];
    });
    return canais;
}

bool algumCanalAtivo(const EscolhaPerfil& escolha) {
    const std::vector<int> canais = canaisListados(escolha);
    // With no channel enabled in the profile the list is empty and the answer is false.
    return std::any_of(canais.begin(), canais.end(),
                       [&](int c) { return !escolha.desativar[static_cast<std::size_t>(c)]; });
}

bool disparoDesativado(const EscolhaPerfil& escolha) {
    const int c = escolha.perfilEscolhido.disparo_canal;
    // A trigger channel outside the valid range counts as not switched off.
    return c >= 0 && c < nucleo::kCanais && escolha.desativar[static_cast<std::size_t>(c)];
}

nucleo::Perfil perfilParaAplicar(const EscolhaPerfil& escolha) {
    nucleo::Perfil p = escolha.perfilEscolhido;
    // Channels and trigger are switched off before the remapping, because desativar and
    // disparo_canal use profile indices. Done afterwards, the wrong inputs would be turned off.
    for (std::size_t c = 0; c < p.canais.size(); ++c) {
        if (escolha.desativar[c]) p.canais[c].ligado = false;
    }
    if (escolha.semDisparo || disparoDesativado(escolha)) p.disparo_modo = 0;
    return nucleo::perfilRemapeado(p, escolha.mapa);
}

std::string textoDoFatorDaPonta(double ponta) { return "Ponta x" + nucleo::formatarSemZeros(ponta) + ". "; }

std::string orientacaoDoCanal(const nucleo::CanalPerfil& canal, int aparelho) {
    std::string texto = nucleo::textoCH(aparelho) + ": " + canal.nome + ". ";
    // A clamp takes precedence over the unit, and the probe factor is mentioned when neither
    // applies.
    if (canal.pinca)
        texto += "Pinça de corrente, com a seta no sentido da corrente. ";
    else if (!canal.unidade.empty())
        texto += "Transdutor de " + canal.unidade + ". ";
    else
        texto += textoDoFatorDaPonta(canal.ponta);
    texto += canal.acoplamento == 0 ? "Entrada DC." : "Entrada AC (só a parte que varia).";
    return texto;
}

const std::vector<double>& temposNaTela() {
    // Built on the first call and shared afterwards, so the reference stays valid. The steps
    // follow 1-2-5, from 100 µs to 50 s.
    static const std::vector<double> tempos{1e-4, 2e-4, 5e-4, 1e-3, 2e-3, 5e-3, 1e-2, 2e-2, 5e-2,
                                            0.1,  0.2,  0.5,  1.0,  2.0,  5.0,  10.0, 20.0, 50.0};
    return tempos;
}

std::string textoDoTempoNaTela(double segundos) {
    nucleo::ValorComUnidade v = nucleo::formatarComPrefixo(segundos, "s", 3);
    nucleo::tirarZerosDecimais(v.numero);
    return v.texto();
}

}  // namespace tela
