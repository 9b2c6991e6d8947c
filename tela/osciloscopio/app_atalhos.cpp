// Atalhos do teclado: a tabela das funções com as suas teclas, lida a cada quadro e
// mostrada na janela "Atalhos".
#include <string>

#include "nucleo/formatacao.h"
#include "plataforma/relogio.h"
#include "tela/app.h"
#include "tela/osciloscopio/atalhos.h"

namespace tela {

namespace {

using S = SecaoDoAtalho;
using M = Modificador;

// A tela pedida, ou o osciloscópio quando ela já está à vista.
void alternarTela(App& a, NumeroDaTela tela) { a.telaAtual = a.telaAtual == tela ? kTelaOsciloscopio : tela; }

// The argument is the number on the key, 1 to 4, while the array starts at zero, so key 3 reaches
// canais[2]. With a file open the key does nothing.
void ligarCanal(App& a, int n) {
    if (a.historicoDoArquivo) return;
    nucleo::CanalPerfil& canal = a.perfil.canais[static_cast<std::size_t>(n - 1)];
    // pref_canais_defeito holds one bit per channel, the lowest for channel 1. With the value 4,
    // key 3 computes 4 >> 2 = 1 and is refused, while key 1 computes 4 & 1 = 0 and passes. The
    // test applies only to a channel that is off, so a marked channel that is already on can still
    // be switched off.
    if (!canal.ligado && (a.pref_canais_defeito >> (n - 1) & 1u)) {
        a.mensagem(nucleo::textoCH(n - 1) +
                       " está marcado com defeito. Para usar, desmarque em Configurações > Preferências",
                   true);
        return;
    }
    canal.ligado = !canal.ligado;
}

void alternarReguas(App& a) {
    a.reguasDeTempo = !a.reguasDeTempo;
    // Turning the rulers off ends here and leaves their positions untouched, but those are not
    // reused: the next activation places them again.
    if (!a.reguasDeTempo) return;
    a.gruposAbertos[grupoReguas] = true;
    const double extensao = a.fimDaJanela - a.inicioDaJanela;
    // The rulers are placed at 30% and 60% of the visible window, so they are in view whatever the
    // zoom. For a window from 2.0 to 4.0 s, they land at 2.6 and 3.2 s.
    a.reguaT1 = a.inicioDaJanela + 0.3 * extensao;
    a.reguaT2 = a.inicioDaJanela + 0.6 * extensao;
}

// The parameter must refer to a field of the same App, because the save that follows receives only
// the App. The flip comes first so that the new value is what gets saved.
void alternarPreferencia(App& a, bool& preferencia) {
    preferencia = !preferencia;
    a.salvarConfiguracaoSePersistente();
}

// On any screen other than cycles or search, Page Up and Page Down have no effect. The direction
// is -1 or 1, straight from the key table.
void paginaVizinha(App& a, int direcao) {
    if (a.telaAtual == kTelaCiclos) a.irParaCicloDiferente(direcao);
    if (a.telaAtual == kTelaBusca) a.irParaFalhaVizinha(direcao);
}

// Na ordem da janela; as linhas sem tecla descrevem o que o mouse faz no gráfico.
constexpr Atalho kAtalhos[] = {
    {S::medicao, "Espaço", "Parar ou continuar", M::semShift, false, {{{"Space", 0}}},
     [](App& a, int) { a.rodar(a.historicoDoArquivo ? true : !a.rodando); }},
    {S::medicao, "Shift+Espaço", "Nova aquisição: apaga o histórico e começa do zero", M::comShift, false,
     {{{"Space", 0}}}, [](App& a, int) { a.novaAquisicao(); }},
    {S::medicao, "S", "Single: captura uma vez e salva", M::qualquer, false, {{{"S", 0}}},
     [](App& a, int) { a.disparoUnico(); }},
    {S::medicao, "A", "Ajuste automático dos canais ligados", M::qualquer, false, {{{"A", 0}}},
     [](App& a, int) { a.alternarAjuste(); }},
    {S::medicao, "M", "Disparo: Livre, Auto ou Normal", M::qualquer, false, {{{"M", 0}}},
     [](App& a, int) {
         // The mode cycles 0, 1, 2 and back to 0. A negative value goes to 0 first, because the
         // remainder of a negative number could stay negative; a value above the range also comes
         // back into it, as 5 gives 6 % 3 = 0.
         const std::int32_t m = a.perfil.disparo_modo;
         a.perfil.disparo_modo = m < 0 ? 0 : (m + 1) % 3;
     }},
    {S::medicao, "1 a 4", "Ligar ou desligar o canal", M::qualquer, false, {{{"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}}},
     ligarCanal},
    {S::tempo, "Setas esquerda e direita", "Disparo anterior ou seguinte", M::qualquer, true,
     {{{"LeftArrow", -1}, {"RightArrow", 1}}}, [](App& a, int d) { a.irParaDisparoVizinho(d); }},
    {S::tempo, "Setas para cima e para baixo", "Menos ou mais tempo na tela", M::qualquer, false,
     {{{"UpArrow", -1}, {"DownArrow", 1}}},
     [](App& a, int d) { a.mudarJanela(d < 0 ? a.perfil.janela_s / 2.0 : a.perfil.janela_s * 2.0); }},
    {S::tempo, "Home", "Voltar para agora", M::qualquer, false, {{{"Home", 0}}},
     [](App& a, int) {
         // Returning to now makes sense only for the live signal, so the key is ignored while a
         // file is open.
         if (!a.historicoDoArquivo) a.voltarAoAgora();
     }},
    {S::tempo, "Roda do mouse no gráfico", "Zoom no tempo", M::qualquer, false, {}, nullptr},
    {S::tempo, "Arrastar o gráfico", "Deslocar no tempo", M::qualquer, false, {}, nullptr},
    {S::tempo, "Botão direito no gráfico", "Rótulo, texto ou desenho", M::qualquer, false, {}, nullptr},
    {S::ferramentas, "R", "Réguas de tempo", M::qualquer, false, {{{"R", 0}}}, [](App& a, int) { alternarReguas(a); }},
    {S::ferramentas, "N", "Marcar este momento", M::qualquer, false, {{{"N", 0}}},
     [](App& a, int) { a.adicionarMarca(); }},
    {S::ferramentas, "D", "Diferença entre dois canais", M::qualquer, false, {{{"D", 0}}},
     [](App& a, int) { a.alternarDiferenca(); }},
    {S::ferramentas, "Q", "Análise de frequências", M::qualquer, false, {{{"Q", 0}}},
     [](App& a, int) { a.alternarEspectro(); }},
    {S::ferramentas, "O", "Ondas acumuladas", M::qualquer, false, {{{"O", 0}}},
     [](App& a, int) { a.alternarOndasAcumuladas(); }},
    {S::ferramentas, "B", "Salvar a tela como referência", M::qualquer, false, {{{"B", 0}}},
     [](App& a, int) { a.salvarTelaComoReferencia(); }},
    {S::telas, "G", "Roda fônica", M::qualquer, false, {{{"G", 0}}}, [](App& a, int) { alternarTela(a, kTelaRoda); }},
    {S::telas, "I", "Ciclos empilhados", M::qualquer, false, {{{"I", 0}}},
     [](App& a, int) { alternarTela(a, kTelaCiclos); }},
    {S::telas, "L", "Medida no tempo", M::qualquer, false, {{{"L", 0}}},
     [](App& a, int) { alternarTela(a, kTelaTendencia); }},
    {S::telas, "E", "Busca de falhas", M::qualquer, false, {{{"E", 0}}},
     [](App& a, int) { alternarTela(a, kTelaBusca); }},
    {S::telas, "Page Up e Page Down", "Na busca e nos ciclos: anterior ou seguinte", M::qualquer, true,
     {{{"PageUp", -1}, {"PageDown", 1}}}, paginaVizinha},
    {S::telas, "T", "Testes guiados", M::qualquer, false, {{{"T", 0}}},
     [](App& a, int) { alternarTela(a, kTelaGuia); }},
    {S::telas, "V", "Veículos", M::qualquer, false, {{{"V", 0}}}, [](App& a, int) { alternarTela(a, kTelaVeiculos); }},
    {S::exibicao, "F", "Canais em faixas ou sobrepostos", M::qualquer, false, {{{"F", 0}}},
     [](App& a, int) {
         a.canaisSobrepostos = !a.canaisSobrepostos;
         // Overlaid and side by side exclude each other: turning one on turns the other off.
         // Turning one off does not bring the other back, so both may be false, which is the
         // layout in bands. The H key below keeps the same rule from its side.
         if (a.canaisSobrepostos) a.canaisLadoALado = false;
     }},
    {S::exibicao, "H", "Canais lado a lado", M::qualquer, false, {{{"H", 0}}},
     [](App& a, int) {
         a.canaisLadoALado = !a.canaisLadoALado;
         if (a.canaisLadoALado) a.canaisSobrepostos = false;
     }},
    {S::exibicao, "C", "Mostrar ou ocultar o menu de telas", M::qualquer, false, {{{"C", 0}}},
     [](App& a, int) { a.menu_telas = !a.menu_telas; }},
    {S::exibicao, "X", "Mostrar ou ocultar a escala de tempo", M::qualquer, false, {{{"X", 0}}},
     [](App& a, int) { alternarPreferencia(a, a.pref_escala_tempo); }},
    {S::exibicao, "Y", "Mostrar ou ocultar a escala de tensão", M::qualquer, false, {{{"Y", 0}}},
     [](App& a, int) { alternarPreferencia(a, a.pref_escala_tensao); }},
    {S::exibicao, "Z", "Mostrar ou ocultar a grade dos gráficos", M::qualquer, false, {{{"Z", 0}}},
     [](App& a, int) { alternarPreferencia(a, a.pref_grade); }},
    {S::exibicao, "Tab", "Mostrar só os gráficos", M::qualquer, false, {{{"Tab", 0}}},
     [](App& a, int) { a.mostrarPaineis = !a.mostrarPaineis; }},
    {S::exibicao, "F11", "Tela cheia", M::qualquer, false, {{{"F11", 0}}},
     [](App& a, int) { a.pedidos.trocarTelaCheia = true; }},
    {S::exibicao, "F1", "Esta lista de atalhos", M::qualquer, false, {{{"F1", 0}}},
     [](App& a, int) { a.janelaAtalhos = !a.janelaAtalhos; }},
    {S::arquivos, "Ctrl+S", "Salvar captura", M::ctrl, false, {{{"S", 0}}},
     [](App& a, int) { a.salvarJanela(false, false); }},
    {S::arquivos, "Ctrl+O", "Abrir captura", M::ctrl, false, {{{"O", 0}}},
     [](App& a, int) { a.pedidos.escolherCaptura = true; }},
    {S::arquivos, "Ctrl+G", "Gravar em disco ou parar", M::ctrl, false, {{{"G", 0}}},
     [](App& a, int) { a.alternarGravacao(); }},
    {S::arquivos, "P", "Salvar imagem da tela", M::qualquer, false, {{{"P", 0}}},
     [](App& a, int) { a.capturaDeTelaPedida = a.nomeDeArquivoNovo(".png", plataforma::instanteParede()); }},
};

}  // namespace

// The span points at a constexpr array with static lifetime, so callers may keep it. Positions in
// it are the indices that tratarAtalhos uses on kAtalhos.
std::span<const Atalho> tabelaDeAtalhos() { return kAtalhos; }

// Any one of these states is enough to silence the whole table, so typing a vehicle's data or
// answering a confirmation does not also trigger single-letter shortcuts.
bool App::atalhosDesligados() const {
    return veiculoEmEdicao || janelaGravacoesAberta || !entradasDoRelatorio.empty() || confirmacao;
}

// This reads the keyboard of the current frame and hands it on; the other overload depends only on
// the state it receives, so it can be driven without a real keyboard.
void App::tratarAtalhos() { tratarAtalhos(tecladoDoQuadro()); }

// Whether shortcuts are off is checked once, before the loop. If one key opens a confirmation, the
// other keys pressed in the same frame still run.
void App::tratarAtalhos(const EstadoDoTeclado& teclado) {
    if (atalhosDesligados()) return;
    // t.atalho is an index into the span passed to teclasApertadas, so that span and kAtalhos must
    // remain the same table. t.argumento is the number stored beside the key: "3" calls ligarCanal
    // with 3, and LeftArrow calls its action with -1. The rows about the mouse have a null agir
    // and list no keys; giving one a key requires giving it an action as well.
    for (const TeclaApertada& t : teclasApertadas(tabelaDeAtalhos(), teclado)) kAtalhos[t.atalho].agir(*this, t.argumento);
}

void App::janelaDeAtalhos() {
    if (!janelaAtalhos) return;
    // The window gets the address of the flag that F1 toggles, so closing it from inside can act
    // on the same state. The text comes from kAtalhos, so a row added there serves both the keys
    // and this list.
    desenharJanelaDeAtalhos(&janelaAtalhos, secoesDeAtalhos(kAtalhos), fonteNegrito);
}

}  // namespace tela
