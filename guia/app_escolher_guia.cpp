// A escolha do teste guiado, do tipo de veículo, e o perfil, o mapa e o motor do teste.
#include "guia/mapa_do_guia.h"
#include "tela/app.h"
#include "veiculos/veiculo.h"

namespace tela {

namespace {

// Null stands for no choice: -1 after a reset, or an index past the end of the catalogue. The sign
// is tested before the cast, because -1 as size_t would become a huge number.
const nucleo::Guia* guiaEscolhido(const SessaoGuia& s) {
    const std::vector<nucleo::Guia>& catalogo = nucleo::catalogoDeGuias();
    if (s.guia < 0 || static_cast<std::size_t>(s.guia) >= catalogo.size()) return nullptr;
    return &catalogo[static_cast<std::size_t>(s.guia)];
}

}  // namespace

void App::escolherGuia(int posicao) {
    // The whole session is replaced, so no step, mark or result of the previous test survives. A
    // position outside the catalogue, such as -1, clears the choice and leaves the checklist marks
    // empty.
    sessaoGuia = SessaoGuia{};
    sessaoGuia.guia = posicao;
    if (const nucleo::Guia* g = guiaEscolhido(sessaoGuia)) sessaoGuia.marcados.assign(g->checklist.size(), 0);
}

int App::tipoDeVeiculo() const {
    if (const nucleo::Veiculo* v = veiculoDaPasta(veiculoEmUso)) return v->tipo;
    return tipoDeVeiculoDoGuia;
}

void App::definirTipoDeVeiculo(int tipo) {
    const nucleo::Veiculo* emUso = veiculoDaPasta(veiculoEmUso);
    if (!emUso) {
        tipoDeVeiculoDoGuia = tipo;
        return;
    }
    // The change goes to a copy, so a failed save leaves the record in memory with its old type.
    // Only a successful save leads to the reload that brings the new type in.
    nucleo::Veiculo copia = *emUso;
    copia.tipo = tipo;
    std::string erro;
    if (!nucleo::salvarVeiculo(nucleo::pastaDosVeiculos(opcoes.pastaDeCapturas), copia, erro)) {
        mensagem("O tipo NÃO foi salvo na ficha: " + erro, true);
        return;
    }
    recarregarVeiculos();
}

const nucleo::Perfil* App::montarPerfilDoGuia() {
    const nucleo::Guia* g = guiaEscolhido(sessaoGuia);
    if (!g) return nullptr;
    for (const nucleo::Perfil& p : perfisProntos) {
        if (p.nome != g->perfil) continue;
        // Each call rebuilds this single member, so a pointer returned earlier sees the new
        // contents.
        perfilDoGuia = nucleo::perfilRemapeado(p, nucleo::mapaSemDefeito(p, pref_canais_defeito));
        if (g->tipo == nucleo::guiaCompressao || g->tipo == nucleo::guiaMotorDePartida) {
            perfilDoGuia.analise.motor = motorDoGuia();
        }
        return &perfilDoGuia;
    }
    return nullptr;
}

nucleo::MapaCanais App::mapaDoGuia() {
    const nucleo::Perfil* p = montarPerfilDoGuia();
    if (!p) return nucleo::kMapaIdentidade;
    const nucleo::MapaCanais mapa = nucleo::mapaDosSinais(p->sinaisDemo());
    if (!historicoDoArquivo || historicoDoArquivo->trechos().empty()) return mapa;
    const nucleo::AjustesAquisicao& a = historicoDoArquivo->trechos().back().ajustes;
    std::array<bool, 4> ligados{};
    for (std::size_t k = 0; k < ligados.size(); ++k) ligados[k] = a.canais[k].ligado != 0;
    // The dereference relies on the null profile check above: montarPerfilDoGuia returns a profile
    // only when a test is chosen.
    return nucleo::mapaParaOArquivo(*guiaEscolhido(sessaoGuia), mapa, ligados);
}

nucleo::MotorPerfil& App::motorDoGuia() {
    const nucleo::Guia* g = guiaEscolhido(sessaoGuia);
    if (g && g->tipo == nucleo::guiaMotorDePartida)
        return motoresPartida[g->variante == nucleo::varianteCarro ? 1 : 0];
    return motorGuia;
}

}  // namespace tela
