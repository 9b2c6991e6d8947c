/*
 * Switches the active profile, asking first what to do with samples already stored. trocarPerfil
 * refuses during a disk recording or a guided test, and otherwise leaves the work to
 * aplicarPerfil, at once or from the chosen button. aplicarPerfil files the old profile with the
 * samples it governed, installs the new one and resets what depended on the old.
 */
#include <algorithm>

#include "nucleo/tipo_analise.h"
#include "tela/app.h"

namespace tela {

void App::trocarPerfil(const nucleo::Perfil& escolhido, std::function<void()> depois) {
    nucleo::Perfil p = escolhido;
    if (historico->primeiro() >= historico->fim()) {
        aplicarPerfil(p, false);
        if (depois) depois();
        return;
    }
    if (gravandoEmDisco()) {
        mensagem("Pare a gravação antes de trocar de perfil", true);
        return;
    }
    if (sessaoGuia.emAndamento) {
        mensagem("Termine o teste guiado antes de trocar de perfil", true);
        return;
    }
    std::string detalhe = "Para o perfil " + p.nome +
                          ". O que fazer com o histórico já guardado?\n\n"
                          "Manter o histórico: o que já foi medido continua guardado, com a sonda e os ajustes "
                          "do perfil de antes. Recomeçam as tendências, a busca de falhas, as ondas acumuladas "
                          "e a contagem da máscara.\n\n"
                          "Começar do zero: apaga o histórico, como a Nova aquisição. O que não foi salvo se perde.";
    pedirEscolha(
        "Trocar de perfil", std::move(detalhe), "Manter o histórico", "Começar do zero",
        [this, p, depois] {
            aplicarPerfil(p, true);
            if (depois) depois();
        },
        [this, p, depois] {
            aplicarPerfil(p, false);
            if (depois) depois();
            recomecarAquisicao();
        });
}

void App::aplicarPerfil(const nucleo::Perfil& novo, bool manterHistorico) {
    // The copy comes first because `novo` may refer to a profile that this method overwrites, such
    // as perfilAnterior.
    nucleo::Perfil p = novo;
    dicasDoPerfil(p.nome);
    if (historicoDoArquivo) fecharArquivo();

    nucleo::Historico& h = *historico;
    if (manterHistorico && h.primeiro() < h.fim()) {
        const std::uint64_t primeiro = h.primeiro();
        // An entry that ends at or before the first stored sample governs nothing any more: with
        // primeiro = 5000, ultima = 5000 goes and 5001 stays.
        std::erase_if(perfisVigentes, [primeiro](const PerfilVigente& v) { return v.ultima <= primeiro; });
        // The outgoing profile governs samples up to the current end, so it must be stored before
        // `perfil` is replaced below.
        perfisVigentes.push_back({h.fim(), perfil});
        if (!h.trechos().empty()) {
            const nucleo::TrechoHist g = h.trechos().back();
            if (g.fim > g.primeiro) {
                // A new segment keeps samples of the two profiles apart. It starts where the last
                // one ends: instant 10 s plus 20000 samples at 10000 per second gives 12 s.
                h.novoTrecho(g.taxa, g.instante + static_cast<double>(g.fim - g.primeiro) / g.taxa, 1, g.ajustes);
            }
        }
    } else {
        perfisVigentes.clear();
    }

    perfilAnterior = perfil;
    // In fast mode perfil.janela_s holds the fast window, so the saved profile gets the normal one
    // back.
    if (modoRapido) perfilAnterior.janela_s = janelaNormal;
    temPerfilAnterior = true;
    perfil = std::move(p);
    if (modoRapido) {
        janelaNormal = perfil.janela_s;
        perfil.janela_s = std::clamp(janelaRapida, 1e-7, 0.001);
    }

    limiteLigado = false;
    reguasDeTempo = false;
    reguasDeTensao = false;
    canalDaRegua = perfil.disparo_canal;
    canalDoLimite = perfil.disparo_canal;
    rodar(true);
    aguardandoDisparoUnico = false;
    vistaPosicionada = false;

    resultado = Resultado{};
    ajustesDaTela.limpar(false);
    podeDesfazerAjuste = false;
    avisosOcultos.clear();
    limparDerivadosDoSinal();

    if (perfil.diferenca.ligado) gruposAbertos[grupoDiferenca] = true;
    if (perfil.espectro_ligado) gruposAbertos[grupoEspectro] = true;
    if (perfil.analise.tipo != nucleo::analiseNenhuma) gruposAbertos[grupoAnalise] = true;
    refazerMascara = true;
    usandoAjustesDaReferencia = false;
    avisoDePontas.clear();

    if (opcoes.persistir) salvarConfiguracao();
}

}  // namespace tela
