/*
 * Binds the program's screens and floating windows to the App methods that draw them, so the code
 * that walks these tables needs no switch per screen. A screen is looked up by its number through
 * telaDoPrograma, while the two span functions hand out whole tables for iteration. The tables are
 * constexpr with static storage, so the spans and references returned stay valid for the whole
 * run. State lives in the App passed to each callback, not here.
 */
#include <imgui.h>

#include "tela/app.h"
#include "tela/app_tabelas.h"
#include "tela/osciloscopio/mensagem_na_tela.h"

namespace tela {

namespace {

// Named, unlike the lambdas below, because several rows and the fallback entry share it.
void graficos(App& a, float l, float h) { a.graficos(l, h); }

// The row position is the screen number: telaDoPrograma indexes with it directly. A new screen
// must go at the position equal to its constant, since nothing here compares the first field with
// the index.
constexpr TelaDoPrograma kTelas[] = {
    {kTelaOsciloscopio, {"Osciloscópio", nullptr}, graficos, nullptr, true, true, true},
    {kTelaRoda, {"Roda fônica", nullptr}, [](App& a, float l, float h) { a.telaRoda(l, h); }, nullptr, true, false,
     true},
    {kTelaCiclos, {"Ciclos", "empilhados"}, [](App& a, float l, float h) { a.telaCiclos(l, h); }, nullptr, true,
     false, true},
    {kTelaTendencia, {"Medida", "no tempo"}, [](App& a, float l, float h) { a.telaTendencia(l, h); }, nullptr, true,
     false, true},
    {kTelaBusca, {"Busca", "de falhas"}, graficos, [](App& a, float l, float h) { a.painelBusca(l, h); }, true, false,
     true},
    {kTelaGuia, {"Testes", "guiados"}, graficos, [](App& a, float l, float h) { a.painelGuia(l, h); }, true, false,
     true},
    {kTelaVeiculos, {"Veículos", nullptr}, graficos, [](App& a, float l, float h) { a.telaVeiculos(l, h); }, false,
     false, true},
    {kTelaConfiguracoes, {"Configurações", nullptr}, [](App& a, float l, float h) { a.telaConfig(ImVec2(l, h)); },
     nullptr, false, false, false},
};
// Catches a missing or extra row at compile time, which also keeps the range test in
// telaDoPrograma within the array. Two swapped rows would still pass.
static_assert(std::size(kTelas) == kTotalDeTelas);

// Stands in for numbers outside the table: it draws the graphs and has null titles, so code that
// prints titles must accept null.
constexpr TelaDoPrograma kTelaForaDaTabela{kTelaOsciloscopio, {nullptr, nullptr}, graficos, nullptr, false, false,
                                           true};

// Cada janela solta é chamada a cada quadro e não desenha nada enquanto está fechada.
constexpr JanelaSolta kJanelas[] = {
    {"atalhos", [](App& a, const LargurasDoCorpo&) { a.janelaDeAtalhos(); }, false},
    {"sobre", [](App& a, const LargurasDoCorpo&) { a.janelaSobre(); }, false},
    {"novidades", [](App& a, const LargurasDoCorpo&) { a.janelaNovidades(); }, false},
    {"atualização", [](App& a, const LargurasDoCorpo&) { a.janelaAtualizacao(); }, false},
    {"dica", [](App& a, const LargurasDoCorpo&) { a.janelaDica(); }, false},
    {"referência", [](App& a, const LargurasDoCorpo&) { a.janelaReferencia(); }, false},
    {"ficha do veículo", [](App& a, const LargurasDoCorpo&) { a.janelaEditarFicha(); }, false},
    {"relatório", [](App& a, const LargurasDoCorpo&) { a.janelaRelatorio(); }, false},
    {"gravações", [](App& a, const LargurasDoCorpo&) { a.janelaGravacoes(); }, false},
    {"escolha do perfil", [](App& a, const LargurasDoCorpo&) { a.janelaEscolhaPerfil(); }, false},
    {"mensagem",
     [](App& a, const LargurasDoCorpo& l) { desenharMensagem(a.textoMensagem, a.mensagemDeErro, a.fimDaMensagem, l); },
     false},
    {"galeria", [](App& a, const LargurasDoCorpo&) { a.janelaGaleria(); }, false},
    {"banco de imagens", [](App& a, const LargurasDoCorpo&) { a.janelaBancoImagens(); }, true},
    {"guardar imagem", [](App& a, const LargurasDoCorpo&) { a.janelaGuardarImagem(); }, true},
    {"confirmação", [](App& a, const LargurasDoCorpo&) { a.janelaConfirmacao(); }, true},
};

}  // namespace

std::span<const TelaDoPrograma> telasDoPrograma() { return kTelas; }

// Accepts any number, negative ones included, and still returns a usable entry, so callers need no
// range check of their own.
const TelaDoPrograma& telaDoPrograma(std::int32_t numero) {
    return numero >= 0 && numero < kTotalDeTelas ? kTelas[numero] : kTelaForaDaTabela;
}

std::span<const JanelaSolta> janelasSoltas() { return kJanelas; }

}  // namespace tela
