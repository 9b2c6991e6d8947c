// A barra de status no pé da janela: veículo, histórico, rotação, réguas, medidas
// escolhidas e valores sob o mouse; à direita as quedas de USB e a gravação longa.
#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "analise/roda/rotacao.h"
#include "nucleo/formatacao.h"
#include "plataforma/relogio.h"
#include "tela/app.h"
#include "tela/osciloscopio/barra_de_status.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

// Converts the platform's millisecond ticks to seconds, the unit that the refresh interval below
// is written in: 2500 ticks give 2.5.
double agoraNaInterface() { return static_cast<double>(plataforma::tiquesMs()) / 1000.0; }

// Builds the rotation item from a cached value. The history is searched again only when more than
// half a second has passed since the last reading, so after the view moves the old figure can stay
// on screen for up to that long.
ItemDaBarra itemDaRotacao(App& a, const nucleo::TrechoHist& trecho) {
    EstadoDaBarraDeStatus& e = a.estadoDaBarraDeStatus;
    const int canal = canalDaRotacao(a.perfil);
    const double agora = agoraNaInterface();
    if (agora - e.momentoDaRotacao > 0.5) {
        e.rotacao = nucleo::rotacaoEm(a.historicoEmUso(), canal, a.amostraDaVista, a.escalaDoCanal(trecho, canal));
        e.momentoDaRotacao = agora;
    }
    ItemDaBarra item;
    item.pedacos.push_back({"RPM ", corTextoFraco});
    // Zero or less counts as not recognised and shows dashes with a hint instead of a number. A
    // reading of 812.6 is rounded to 813.
    if (e.rotacao > 0.0) {
        item.pedacos.push_back({std::to_string(std::llround(e.rotacao)), corTexto});
        item.dica = "Rotação do motor pelo " + nucleo::textoCH(canal) + " (virabrequim), na volta que está na tela";
    } else {
        item.pedacos.push_back({"--", corTextoFraco});
        item.dica = "Rotação não reconhecida: precisa do virabrequim e de duas falhas da roda na tela";
    }
    item.botao = "rpm";
    return item;
}

// Uses the absolute distance, so it does not matter which ruler is on the left. Rulers at 2 ms and
// 12 ms give 10 ms and 100 Hz. When both sit on the same instant the frequency is left out, which
// avoids a division by zero.
ItemDaBarra itemDasReguasDeTempo(const App& a) {
    const double d = std::fabs(a.reguaT2 - a.reguaT1);
    ItemDaBarra item;
    item.pedacos = {{"T2-T1 ", corTextoFraco}, {nucleo::formatarCompacto(d, "s"), corTexto}};
    if (d > 0.0) item.pedacos.push_back({"  (" + nucleo::formatarCompacto(1.0 / d, "Hz") + ")", corTextoFraco});
    return item;
}

// The unit comes from the channel that the rulers belong to; when canalDaRegua is not a valid
// channel index, it falls back to volts.
ItemDaBarra itemDasReguasDeTensao(const App& a) {
    const int c = a.canalDaRegua;
    const bool doCanal = c >= 0 && c < nucleo::kCanais;
    const std::string unidade =
        doCanal ? a.perfilDaVista().canais[static_cast<std::size_t>(c)].textoUnidade() : std::string("V");
    ItemDaBarra item;
    item.pedacos = {{"V2-V1 ", corTextoFraco},
                    {nucleo::formatarCompacto(std::fabs(a.reguaV2 - a.reguaV1), unidade), corTexto}};
    return item;
}

// Appends one item per measurement chosen for the current profile, found by the profile's name; a
// profile without an entry adds nothing. Entries for a channel that is out of range or switched
// off are skipped but stay in the list, so they come back when the channel is switched on again.
void medidasEscolhidas(const App& a, const nucleo::TrechoHist& trecho, std::vector<ItemDaBarra>& itens) {
    const auto lista = a.medidasNaBarra.find(a.perfil.nome);
    if (lista == a.medidasNaBarra.end()) return;
    for (const auto& [canal, tipo] : lista->second) {
        if (canal < 0 || canal >= nucleo::kCanais || !a.perfil.canais[static_cast<std::size_t>(canal)].ligado) continue;
        const auto c = static_cast<std::size_t>(canal);
        std::string valor = "--";
        if (a.resultado.medido[c]) {
            // Gain and unit are taken from the trecho in view rather than from the current
            // profile, because the settings may have changed since those samples were captured. A
            // channel without a result keeps the dashes.
            valor = nucleo::formatarMedida(a.resultado.canais[c], static_cast<nucleo::TipoMedida>(tipo),
                                           a.escalaDoCanal(trecho, canal).ganho,
                                           a.perfilDoTrecho(trecho).canais[c].textoUnidade())
                        .texto();
        }
        ItemDaBarra item;
        item.pedacos = {{nucleo::textoCH(canal) + " ", coresDosCanais[c]},
                        {std::string(nomeNaBarra(tipo)) + " ", corTextoFraco},
                        {valor, corTexto}};
        itens.push_back(std::move(item));
    }
}

ItemDaBarra itemSobOMouse(const EstadoDaBarraDeStatus& e) {
    ItemDaBarra item;
    item.pedacos.push_back({nucleo::formatarCompacto(e.tempoSobOMouse, "s"), corTextoFraco});
    // Sorts a copy, so the shared state keeps the order in which the values were stored. The
    // stable sort also keeps that order among several values of the same channel.
    std::vector<ValorSobOMouse> valores = e.valoresSobOMouse;
    std::stable_sort(valores.begin(), valores.end(),
                     [](const ValorSobOMouse& x, const ValorSobOMouse& y) { return x.canal < y.canal; });
    for (const ValorSobOMouse& v : valores) {
        // The clamp protects only the colour lookup; the label still shows the channel number as
        // received.
        const auto c = static_cast<std::size_t>(std::clamp(v.canal, 0, nucleo::kCanais - 1));
        item.pedacos.push_back({"   " + nucleo::textoCH(v.canal) + " ", coresDosCanais[c]});
        item.pedacos.push_back({v.texto, corTexto});
    }
    return item;
}

}  // namespace

// Collects the items for the left and right sides, draws the bar once, and only then acts on what
// was clicked. Without a positioned view trecho is null, which drops the rotation and the
// measurements but leaves the vehicle, the rulers and the warnings in place.
void App::barraDeStatus(float altura) {
    DadosDaBarraDeStatus d;
    if (const nucleo::Veiculo* v = veiculoDaPasta(veiculoEmUso)) d.veiculo = v->nome;
    d.textoDaLinhaDoTempo = estadoDaBarraDeStatus.textoDaLinhaDoTempo;
    const nucleo::TrechoHist* trecho = vistaPosicionada ? historicoEmUso().trechoDe(amostraDaVista) : nullptr;
    const int canalDoMotor = canalDaRotacao(perfil);
    // The channel must be on in the settings stored with the trecho, not in the current profile,
    // since the rotation is read from recorded samples.
    if (trecho && canalDoMotor >= 0 && trecho->ajustes.canais[static_cast<std::size_t>(canalDoMotor)].ligado) {
        d.esquerda.push_back(itemDaRotacao(*this, *trecho));
    }
    if (reguasDeTempo) d.esquerda.push_back(itemDasReguasDeTempo(*this));
    if (reguasDeTensao) d.esquerda.push_back(itemDasReguasDeTensao(*this));
    if (trecho) medidasEscolhidas(*this, *trecho, d.esquerda);
    if (estadoDaBarraDeStatus.temValoresSobOMouse) d.esquerda.push_back(itemSobOMouse(estadoDaBarraDeStatus));

    // Negative counters become zero before the cast; a -1 turned straight into an unsigned value
    // would read as 4294967295 and raise the warning.
    const auto quedas = static_cast<std::uint32_t>(std::max(estadoAquisicao.quedas, 0));
    const auto perdas = static_cast<std::uint32_t>(std::max(estadoAquisicao.perdas, 0));
    // Either counter passing its acknowledged value is enough. With 3 drops acknowledged out of 3
    // and 0 losses acknowledged out of 1, the warning appears, and its text gets the full totals,
    // not just the new events.
    if (quedasCientes < quedas || perdasCientes < perdas) {
        ItemDaBarra item;
        item.pedacos = {{textoDasQuedas(quedas, perdas), corAviso}};
        item.botao = "quedas";
        item.dica = "A lista com os horários fica no menu Mais. Lá, Ciente zera o aviso";
        d.direita.push_back(std::move(item));
    }
    if (gravandoEmDisco() && gravador) {
        // If the free space cannot be read, it counts as zero in both the text and the hint.
        const std::uint64_t livres = espacoLivreDaBarra.ler(opcoes.pastaDeGravacoes, agoraNaInterface()).value_or(0);
        ItemDaBarra item;
        item.pedacos = {{textoDaGravacao(gravador->estado().segundos, livres), corRuim}};
        item.botao = "gravando";
        item.dica = "Gravação longa em andamento. Espaço livre no disco das gravações: " + textoDoEspacoLivre(livres);
        d.direita.push_back(std::move(item));
    }

    const PedidoDaBarraDeStatus pedido = desenharBarraDeStatus(d, altura);
    // A click on the vehicle switches screens even when no vehicle is in use; a particular one is
    // opened only if there is an identifier for it.
    if (pedido.veiculo) {
        telaAtual = kTelaVeiculos;
        if (!veiculoEmUso.empty()) mostrarVeiculo(veiculoEmUso);
    }
    if (pedido.menu) ImGui::OpenPopup("menuStatus");
    // Called on every pass, not just after a click, because an ImGui popup has to be submitted
    // each frame to stay open.
    menuStatus();
}

// Saves the configuration only on a frame in which the menu returns true, so leaving it open does
// not write on every frame.
void App::menuStatus() {
    std::array<bool, nucleo::kCanais> ligados{};
    for (std::size_t c = 0; c < ligados.size(); ++c) ligados[c] = perfil.canais[c].ligado;
    if (desenharMenuDasMedidas(medidasNaBarra, perfil.nome, ligados)) salvarConfiguracaoSePersistente();
}

}  // namespace tela
