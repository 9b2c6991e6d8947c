// O painel da direita: avisos, medições da janela e a tabela dos grupos, cada um com o
// seu cabeçalho, o seu resumo e o seu corpo, na ordem em que aparecem.
#include <imgui.h>

#include <algorithm>
#include <optional>
#include <string>

#include "nucleo/diferenca.h"
#include "tela/app.h"
#include "tela/gravacao/referencia.h"
#include "tela/osciloscopio/ajustes_do_disparo.h"
#include "tela/osciloscopio/cabecalho_de_grupo.h"
#include "tela/osciloscopio/painel_direito.h"
#include "tela/osciloscopio/resumos_dos_grupos.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

// Um grupo do painel. Sem título, o corpo desenha o próprio cabeçalho.
struct GrupoDoPainel {
    Grupo grupo;
    // A null title makes painelDireito go straight to the body, so only such rows may leave resumo
    // null.
    const char* titulo;
    // Plain function pointers: a lambda in the table can't capture anything and gets all it needs
    // through the App argument.
    ResumoDoGrupo (*resumo)(const App&);
    void (*corpo)(App&);
};

ResumoDoGrupo resumoDaReferencia(const App& a) {
    EstadoDaReferencia e;
    e.corDaMascara = corTexto;
    e.textoDaMascara = a.resumoDaMascara(e.corDaMascara);
    if (a.referencia) {
        e.carregada = true;
        e.mostrada = a.referencia->mostrar;
        e.nome = a.referencia->nome;
    }
    return tela::resumoDaReferencia(e);
}

ResumoDoGrupo resumoDasReguas(const App& a) {
    // One active item among time rulers, voltage rulers and limit is enough for the normal text
    // colour; the weak colour needs all three off.
    const bool desligadas = !a.reguasDeTempo && !a.reguasDeTensao && !a.limiteLigado;
    return {a.resumoDasReguas(), desligadas ? corTextoFraco : corTexto};
}

ResumoDoGrupo resumoDaDiferenca(const App& a) {
    EstadoDaDiferenca e;
    e.ligadoNoPerfil = a.perfil.diferenca.ligado;
    e.canaisLigados = a.diferencaLigada();
    // Without a valid difference the mean keeps the initial value of the struct, so an old result
    // is not shown as current.
    if (a.resultado.diferenca.valida) e.media = a.resultado.diferenca.media;
    e.resolucao = a.resolucaoDaDiferenca();
    e.rotulo = nucleo::rotuloDiferenca(a.perfil);
    return tela::resumoDaDiferenca(e);
}

ResumoDoGrupo resumoDasAcumuladas(const App& a) {
    // All three conditions must hold: a positioned view, that view at the trigger, and a trigger
    // mode other than free.
    const bool comDisparo = a.vistaPosicionada && a.vistaNoDisparo && a.perfil.disparo_modo != kModoLivre;
    return tela::resumoDasAcumuladas(a.acumuladoLigado, comDisparo, a.ondasAcumuladas.ondas.size());
}

ResumoDoGrupo resumoDasMarcas(const App& a) {
    // With a file open its own marks are counted, not those of the live signal.
    return tela::resumoDasMarcas(a.historicoDoArquivo ? a.marcasDoArquivo.size() : a.marcas.size());
}

// The row order is the order on screen. A new titled row needs a title, a summary and a body, and
// its group number must be below totalDeGrupos: cabecalhoDeGrupo answers false for any other
// number, and the body would then never be drawn.
constexpr GrupoDoPainel kGruposDoPainel[] = {
    {grupoAnalise, nullptr, nullptr, [](App& a) { a.painelAnalise(); }},
    {grupoDisparo, "Disparo", [](const App& a) { return resumoDoDisparo(a.perfil); },
     [](App& a) { a.painelDisparo(); }},
    {grupoReferencia, "Sinal de Referência", resumoDaReferencia, [](App& a) { a.painelReferencia(); }},
    {grupoReguas, "Réguas", resumoDasReguas, [](App& a) { a.painelReguas(); }},
    {grupoGraus, "Graus do motor",
     [](const App& a) { return resumoDosGraus(a.perfil.graus, a.cacheGraus.escala.trechos.empty(), a.cacheGraus.escala.faseIdentificada); },
     [](App& a) { a.painelGraus(); }},
    {grupoImagens, nullptr, nullptr, [](App& a) { a.grupoImagens(); }},
    {grupoDiferenca, "Diferença", resumoDaDiferenca, [](App& a) { a.painelDiferenca(); }},
    {grupoAcumulado, "Ondas acumuladas", resumoDasAcumuladas, [](App& a) { a.painelOndasAcumuladas(); }},
    {grupoEspectro, "Frequências", [](const App& a) { return resumoDoEspectro(a.perfil.espectro_ligado, maiorPicoDoEspectro(a.resultadoEspectro.espectro)); },
     [](App& a) { a.painelEspectro(); }},
    {grupoMarcas, "Marcas", resumoDasMarcas, [](App& a) { a.painelMarcas(); }},
};

}  // namespace

bool App::cabecalhoDeGrupo(int grupo, const char* titulo, const std::string& resumo, const Cor& corDoResumo) {
    // Guards the index into gruposAbertos. A negative number cast to size_t would become a huge
    // index, so the test comes before the cast.
    if (grupo < 0 || grupo >= static_cast<int>(totalDeGrupos)) return false;
    // The header receives the address of the open flag, so the state lives in App and carries over
    // from one frame to the next.
    return desenharCabecalhoDeGrupo(&gruposAbertos[static_cast<std::size_t>(grupo)], titulo, {resumo, corDoResumo},
                                    fonte, fonteNegrito);
}

void App::painelDireito(float largura, float altura) {
    desenharPainelDireito(largura, altura, [this] {
        avisosDoPainel();
        painelMedicoes();
        ImGui::Dummy(ImVec2(0.0f, 2.0f * escalaDaInterface()));
        for (const GrupoDoPainel& g : kGruposDoPainel) {
            if (!g.titulo) {
                g.corpo(*this);
                continue;
            }
            // The summary is worked out for closed groups too, because the header shows it in both
            // states. It should therefore stay cheap: it runs on every frame.
            const ResumoDoGrupo r = g.resumo(*this);
            if (cabecalhoDeGrupo(g.grupo, g.titulo, r.texto, r.cor)) g.corpo(*this);
        }
    });
}

}  // namespace tela
