// A região do gráfico do osciloscópio: uma faixa por canal (empilhadas ou lado a
// lado) ou todos sobrepostos numa, a faixa do canal diferença e, em cada uma, as
// ondas e o que as outras partes desenham por cima, sempre na mesma ordem.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "grafico/grafico.h"
#include "nucleo/diferenca.h"
#include "nucleo/formatacao.h"
#include "tela/app.h"
#include "tela/osciloscopio/desenho_no_grafico.h"
#include "tela/osciloscopio/faixas.h"
#include "tela/osciloscopio/tema.h"
#include "tela/osciloscopio/textos_do_grafico.h"

namespace tela {

namespace {

constexpr int kLinhaDoInstante = 2;
constexpr int kItemInstante = 5;

bool mouseEm(const Retangulo& r) {
    const ImVec2 m = ImGui::GetIO().MousePos;
    return r.contem(m.x, m.y);
}

// Nome, filtro, V/div na faixa sobreposta e, no primeiro, o perfil com que foi medido.
void rotulosDosCanais(App& app, const std::vector<int>& canais, bool sobreposto, bool diferenca, double janela) {
    const float s = escalaDaInterface();
    const nucleo::Perfil& vista = app.perfilDaVista();
    const ImVec2 canto = grafico::cantoDaArea();
    ImDrawList* d = grafico::desenho();
    grafico::empilharRecorte();
    float x = canto.x + 10.0f * s;
    bool primeiro = true;
    for (const int canal : canais) {
        std::string texto;
        std::size_t cor = graficoDiferenca;
        if (diferenca) {
            texto = nucleo::rotuloDiferenca(app.perfil) + textoDoFiltro(app.perfil.diferenca.filtro_hz, janela);
        } else {
            const auto c = static_cast<std::size_t>(canal);
            cor = graficoCanal + c;
            texto = nucleo::rotuloDoCanal(vista, canal) + textoDoFiltro(app.perfil.canais[c].filtro_hz, janela);
            if (sobreposto) {
                texto += "   " + textoDoVoltsPorDivisao(app.voltsPorDivisaoNaTela(canal), vista.canais[c]) + "/div";
            }
        }
        if (primeiro && &vista != &app.perfil && !app.historicoDoArquivo) {
            texto += "   (medido com o perfil " + vista.nome + ")";
        }
        primeiro = false;
        const ImVec2 t = ImGui::CalcTextSize(texto.c_str());
        d->AddRectFilled(ImVec2(x - 4.0f * s, canto.y + 4.0f * s), ImVec2(x + t.x + 4.0f * s, canto.y + 6.0f * s + t.y),
                         corImGui32(corDoGrafico(graficoFundoRotulo)));
        d->AddText(ImVec2(x, canto.y + 5.0f * s), corImGui32(corDoGrafico(cor)), texto.c_str());
        x += t.x + 20.0f * s;
    }
    grafico::desempilharRecorte();
}

// Faixa esperada do canal e, com tolerância, os limites de fora.
void faixaEsperada(const nucleo::CanalPerfil& canal) {
    const double minimo = canal.esperado_min_v, maximo = canal.esperado_max_v;
    if (!(minimo < maximo)) return;
    linhaHorizontal(minimo, corDoGrafico(graficoVerde), 0.55f);
    linhaHorizontal(maximo, corDoGrafico(graficoVerde), 0.55f);
    const double t = (maximo - minimo) * canal.tolerancia_pct / 100.0;
    if (!(t > 0.0)) return;
    linhaHorizontal(minimo - t, corDoGrafico(graficoAmbar), 0.35f);
    linhaHorizontal(maximo + t, corDoGrafico(graficoAmbar), 0.35f);
}

void textoDeEspera(const App& app) {
    const char* texto = app.aguardandoDisparoUnico ? "Aguardando o disparo"
                        : app.rodando              ? "Aguardando sinal"
                                                   : "Sem sinal gravado";
    const ImVec2 canto = grafico::cantoDaArea();
    const ImVec2 tamanho = grafico::tamanhoDaArea();
    const ImVec2 t = ImGui::CalcTextSize(texto);
    grafico::empilharRecorte();
    grafico::desenho()->AddText(ImVec2(canto.x + (tamanho.x - t.x) / 2.0f, canto.y + (tamanho.y - t.y) / 2.0f),
                                corImGui32(corDoGrafico(graficoMarcaCinza)), texto);
    grafico::desempilharRecorte();
}

}  // namespace

void linhaHorizontal(double valor, const Cor& cor, float alfa) {
    ImDrawList* d = grafico::desenho();
    if (!d) return;
    const ImVec2 canto = grafico::cantoDaArea();
    const float y = grafico::paraPixel(0.0, valor).y;
    grafico::empilharRecorte();
    d->AddLine(ImVec2(canto.x, y), ImVec2(canto.x + grafico::tamanhoDaArea().x, y), corImGui32(cor, alfa),
               1.2f * escalaDaInterface());
    grafico::desempilharRecorte();
}

void App::graficos(float largura, float altura) {
    const float s = escalaDaInterface();
    AjustesDaTela& a = ajustesDaTela;
    EstadoDoGrafico& e = estadoDoGrafico;
    ImGui::BeginChild("graficos", ImVec2(largura, altura), false,
                      ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
    grafico::empilharCor(grafico::CorFundoQuadro, ImVec4(0.0f, 0.0f, 0.0f, 0.0f));
    grafico::empilharCor(grafico::CorFundoGrafico, corImGui(corDoGrafico(graficoFundo)));
    grafico::empilharCor(grafico::CorBorda, corImGui(corDoGrafico(graficoBorda)));
    grafico::empilharCor(grafico::CorTextoEixo, corImGui(corDoGrafico(graficoTextoApagado)));
    grafico::empilharCor(grafico::CorGrade, corImGui(corDoGrafico(graficoGrade)));
    constexpr int kCoresEmpilhadas = 5;

    // O mouse contra os marcadores e a escala comum do quadro anterior.
    if (a.arrastandoZero >= 0 && !ImGui::IsMouseDown(ImGuiMouseButton_Left)) a.arrastandoZero = -1;
    bool sobreMarcador = mouseSobreRotulos() || a.arrastandoZero >= 0;
    for (const Retangulo& caixa : a.caixasDosZeros) sobreMarcador = sobreMarcador || mouseEm(caixa);
    a.caixasDosZeros.clear();
    const bool regiao =
        ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows | ImGuiHoveredFlags_AllowWhenBlockedByActiveItem);
    e.mouseNaEscalaComum = a.arrastandoZoom == kIdEscalaComum || (!sobreMarcador && regiao && mouseEm(e.areaDaEscalaComum));
    e.areaDaEscalaComum = {};
    e.mouseNoGrafico = pref_valor_mouse && regiao && !ImGui::IsAnyMouseDown() && !sobreMarcador && !e.mouseNaEscalaComum;

    std::array<bool, nucleo::kCanais> mostrados{};
    std::vector<int> canaisMostrados;
    for (int c = 0; c < nucleo::kCanais; ++c) {
        const auto i = static_cast<std::size_t>(c);
        mostrados[i] = perfil.canais[i].ligado && !(historicoDoArquivo && a.canalOculto[i]);
        if (mostrados[i]) canaisMostrados.push_back(c);
    }
    if (canaisMostrados.empty()) {
        ImGui::SetCursorPos(ImVec2(30.0f * s, 30.0f * s));
        textoColorido(corTextoFraco, perfil.canaisLigados() > 0
                                         ? "Todos os canais estão ocultos. Clique num canal no painel da esquerda."
                                         : "Nenhum canal ligado. Clique num canal no painel da esquerda para ligá-lo.");
        ImGui::EndChild();
        grafico::desempilharCor(kCoresEmpilhadas);
        return;
    }

    conferirOndaDaTela();
    calcularGrausDaTela();
    cicloNaTela();
    decodificarBarramento();
    double janela = fimDaJanela - inicioDaJanela;
    const double inicio0 = inicioDaJanela, fim0 = fimDaJanela;
    const bool arrastavel = seguindo && !historicoDoArquivo && (rodando || aguardandoDisparoUnico);
    const bool temTrecho = vistaPosicionada && historicoEmUso().trechoDe(amostraDaVista) != nullptr;
    bool instanteMovido = false;
    double fracaoDoInstante = 0.0;

    const bool sobrepostos = canaisSobrepostos && !canaisLadoALado;
    const std::vector<int> faixas = listaDeFaixas(mostrados, sobrepostos, diferencaLigada());
    const int n = static_cast<int>(faixas.size());
    const TamanhoDasFaixas t =
        tamanhoDasFaixas(largura, altura, s, n, canaisLadoALado, perfil.espectro_ligado, pref_escala_tempo);
    const double minimaJanela = janelaMinima();
    const grafico::FlagsGrafico flags = sobreMarcador || e.mouseNaEscalaComum ? grafico::SemEntradas : 0;
    const grafico::FlagsEixo grade = pref_grade ? 0 : grafico::EixoSemGrade;

    grafico::iniciarGrupoAlinhado("faixas", !canaisLadoALado);
    for (int k = 0; k < n; ++k) {
        const int faixa = faixas[static_cast<std::size_t>(k)];
        const bool ultima = k == n - 1;
        const bool primeira = k == 0 || canaisLadoALado;
        const bool sobreposta = faixa == kFaixaSobreposta;
        const bool diferenca = faixa == kFaixaDiferenca;
        if (canaisLadoALado && k > 0) ImGui::SameLine(0.0f, 6.0f * s);

        grafico::EixoX x;
        x.inicio = &inicioDaJanela;
        x.fim = &fimDaJanela;
        x.larguraMinima = minimaJanela;
        x.larguraMaxima = 100.0;
        x.formatador = formatarEixoTempo;
        x.dados = &janela;
        x.flags = grade | ((ultima || canaisLadoALado) && pref_escala_tempo ? 0 : grafico::EixoSemRotulos);
        grafico::EixoY y;
        y.flags = grade | (pref_escala_tensao && !sobreposta ? 0 : grafico::EixoSemRotulos);
        double difMin = -20.0, difMax = 20.0;
        if (sobreposta) {
            std::tie(y.min, y.max) = faixaDeCodigos();
        } else if (diferenca) {
            faixaDaDiferenca(difMin, difMax);
            y.min = difMin;
            y.max = difMax;
            y.formatador = formatarEixoValor;
        } else {
            std::tie(y.min, y.max) = faixaDeVolts(faixa);
            y.formatador = formatarEixoValor;
            y.dados = const_cast<nucleo::CanalPerfil*>(&perfilDaVista().canais[static_cast<std::size_t>(faixa)]);
        }
        const std::string id = "##plot" + std::to_string(faixa);
        if (!grafico::iniciarGrafico(id.c_str(), ImVec2(t.largura, ultima ? t.alturaDaUltima : t.altura), x, y,
                                     flags)) {
            continue;
        }
        const grafico::Limites lim = grafico::limites();
        const float larguraDoGrafico = grafico::tamanhoDaArea().x;
        std::vector<int> daFaixa = sobreposta ? canaisMostrados : std::vector<int>{faixa};

        if (sobreposta) {
            const ImVec2 canto = grafico::cantoDaArea();
            e.areaDaEscalaComum = {canto.x, canto.y, canto.x + 16.0f * s, canto.y + grafico::tamanhoDaArea().y};
            if (e.mouseNaEscalaComum) {
                grafico::empilharRecorte();
                grafico::desenho()->AddRectFilled(ImVec2(e.areaDaEscalaComum.x0, e.areaDaEscalaComum.y0),
                                                  ImVec2(e.areaDaEscalaComum.x1, e.areaDaEscalaComum.y1),
                                                  corImGui32(corDoGrafico(graficoTexto), 0.08f));
                grafico::desempilharRecorte();
            }
            zoomDeVolts(a.zoomComum, 255.0, lim.yMin, lim.yMax, kIdEscalaComum, 0.0, 0.0);
            for (const int c : daFaixa) mascaraNoGrafico(c, true);
            for (const int c : daFaixa) desenharOndasAcumuladas(c, true);
            for (const int c : daFaixa) ondaReferencia(c, true, larguraDoGrafico);
            for (const int c : daFaixa) onda(c, true, larguraDoGrafico);
            for (const int c : daFaixa) {
                falhasNoGrafico(c);
                marcarLimite(c);
            }
        } else if (diferenca) {
            ondaDiferenca(larguraDoGrafico);
        } else {
            const nucleo::Escala escala = perfilDaVista().canais[static_cast<std::size_t>(faixa)].escala();
            zoomDeVolts(a.zoomDoCanal[static_cast<std::size_t>(faixa)], std::fabs(255.0 * escala.ganho), lim.yMin,
                        lim.yMax, faixa, escala.ganho, escala.deslocamento);
            mascaraNoGrafico(faixa, false);
            desenharOndasAcumuladas(faixa, false);
            ondaReferencia(faixa, false, larguraDoGrafico);
            onda(faixa, false, larguraDoGrafico);
            faixaEsperada(perfil.canais[static_cast<std::size_t>(faixa)]);
            falhasNoGrafico(faixa);
            marcarLimite(faixa);
        }
        grausNoGrafico(primeira);

        if (temTrecho && perfil.disparo_modo != 0) {
            double instante = 0.0;
            const grafico::EstadoLinha linha = grafico::linhaArrastavelX(
                kLinhaDoInstante, &instante, corImGui(corRegua(kItemInstante, false)), s,
                grafico::LinhaSemAjuste | (arrastavel ? 0 : grafico::LinhaSemEntrada));
            if (linha.movida && janela > 0.0) {
                instanteMovido = true;
                fracaoDoInstante = (instante - inicioDaJanela) / janela;
            }
        }

        if (sobreposta) {
            for (const int c : daFaixa) sobreposicoesDoGrafico(c, true, c == daFaixa.front());
            for (const int c : daFaixa) faixaDoBarramento(c);
        } else {
            sobreposicoesDoGrafico(faixa, false, primeira);
            if (!diferenca) faixaDoBarramento(faixa);
        }
        leituraSobOMouse(daFaixa, sobreposta, ultima || canaisLadoALado);
        if (!diferenca) {
            for (const int c : daFaixa) marcadoresDeZero(c, sobreposta, true);
        }
        rotulosDosCanais(*this, daFaixa, sobreposta, diferenca, janela);
        if (!temTrecho) textoDeEspera(*this);
        grafico::terminarGrafico();
    }
    grafico::terminarGrupoAlinhado();

    const ImVec2 canto = ImGui::GetWindowPos();
    rotulosNaTela(canto, ImVec2(largura - 6.0f * s, altura - t.espectro - 4.0f * s));
    if (t.espectro > 0.0f) graficoEspectro(largura - 6.0f * s, t.espectro - 4.0f * s);

    if (arrastavel) {
        if (instanteMovido) {
            perfil.pre_disparo = std::clamp(fracaoDoInstante, 0.0, 1.0);
            restaurarJanela();
        } else if (inicioDaJanela != inicio0 || fimDaJanela != fim0) {
            perfil.janela_s = std::clamp(fimDaJanela - inicioDaJanela, minimaJanela, janelaMaxima());
            perfil.pre_disparo = std::clamp(-inicioDaJanela / perfil.janela_s, 0.0, 1.0);
            restaurarJanela();
        }
    }
    ImGui::EndChild();
    grafico::desempilharCor(kCoresEmpilhadas);
}

}  // namespace tela
