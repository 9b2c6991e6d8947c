// As etapas de medição e de resultado do teste guiado, com o estado da App.
#include "guia/prontidao_do_guia.h"
#include "guia/tela_guia.h"
#include "guia/trecho_do_guia.h"
#include "nucleo/formatacao.h"
#include "plataforma/relogio.h"
#include "tela/app.h"

namespace tela {

namespace {

constexpr double kSegundosDaBateria = 0.3;
constexpr double kCodigoSaturado = 253.0;

std::string avisoDaBobina(std::int32_t tipo, const nucleo::OpcoesDemo& simulacao) {
    const bool tipoB = simulacao.bobinaLogica;
    // A simulated type B coil fits every test except type A and injector with coil; a simulated
    // type A fits every test except type B. With bobinaLogica on and the type A test chosen, the
    // text names type B.
    const bool serve = tipoB ? (tipo != nucleo::guiaBobinaTipoA && tipo != nucleo::guiaBicoEBobina)
                             : tipo != nucleo::guiaBobinaTipoB;
    if (serve) return {};
    return std::string("O veículo simulado tem bobina tipo ") + (tipoB ? "B" : "A") +
           ". Para trocar: Mais > Veículo simulado.";
}

}  // namespace

// Each frame fills a view, draws it and only then applies the actions that came back, so the state
// does not change halfway through the drawing.
void App::telaMedicaoGuia(const nucleo::Guia& guia) {
    SessaoGuia& s = sessaoGuia;
    VistaDaMedicao v;
    v.guia = &guia;
    v.carro = guia.variante == nucleo::varianteCarro;
    v.demo = sinalSimulado;
    v.arquivoAberto = historicoDoArquivo != nullptr;
    v.gravando = s.emAndamento;
    v.fontes = {fonte, fonteNegrito};
    const nucleo::Perfil* doTeste = montarPerfilDoGuia();
    if (s.emAndamento) {
        v.segundos = static_cast<double>(plataforma::tiquesMs()) / 1000.0 - s.inicio;
        v.chaveLigada = s.chaveLigada;
        v.marcas = s.marcasDeTempo.size();
        // Entry 2 of the map gives the channel that takes the place of CH3 in this test, so the
        // reading follows a remapped probe.
        v.canalDaBateria = mapaDoGuia()[2];
        double media = 0.0;
        if (guia.tipo == nucleo::guiaCarga &&
            nucleo::mediaDoFim(*historico, v.canalDaBateria, kSegundosDaBateria, media)) {
            v.tensaoDaBateria = escalaDoCanal(historico->trechos().back(), v.canalDaBateria).valor(media);
            // Saturation is judged on the mean code, before conversion to volts, so the limit does
            // not depend on the scale of the channel.
            v.bateriaSaturada = media > kCodigoSaturado;
        }
    } else {
        v.prontos = nucleo::canaisProntos(guia, perfil, doTeste, v.arquivoAberto);
        if (sinalSimulado) v.avisoDaBobina = avisoDaBobina(guia.tipo, simulacao);
        v.rodando = rodando;
        v.aquisicaoPronta = rodando && estadoAquisicao.estado == nucleo::SituacaoAquisicao::adquirindo;
        const nucleo::TrechoHist* trecho = trechoDaVista();
        for (const nucleo::PontoGuia& p : guia.pontos) {
            // A channel that is off in the profile in use gets no row. One that is on but has no
            // measurement yet keeps the "--".
            if (!perfil.canalLigado(p.canal)) continue;
            const auto c = static_cast<std::size_t>(p.canal);
            ValorAgora valor{p.canal, "--"};
            if (v.aquisicaoPronta && trecho && resultado.medido[c]) {
                const double resolucao = escalaDoCanal(*trecho, p.canal).ganho;
                const std::string unidade = perfil.canais[c].textoUnidade();
                valor.faixa = "de " + nucleo::formatarPelaResolucao(resultado.canais[c].minimo, resolucao, unidade).texto() +
                              " a " + nucleo::formatarPelaResolucao(resultado.canais[c].maximo, resolucao, unidade).texto();
            }
            v.valores.push_back(std::move(valor));
        }
    }
    const AcoesDaMedicao a = desenharMedicaoDoGuia(v);
    if (a.usarAjustes && doTeste) trocarPerfil(*doTeste, {});
    if (a.rodar) rodar(true);
    if (a.comecar) comecarGuia();
    if (a.terminar) terminarGuia();
    if (a.voltar) s.etapa = 1;
}

void App::telaResultadoGuia(const nucleo::Guia& guia) {
    SessaoGuia& s = sessaoGuia;
    VistaDoResultado v;
    v.guia = &guia;
    v.resultado = &s.resultadoGuia;
    v.pronto = s.resultadoPronto;
    v.simulado = s.simulado;
    v.doArquivo = s.doArquivo;
    // The offer to reveal the defect holds only while it is still a surprise and the simulator
    // still has the defect stored with this session. After a change of defect, the text would
    // describe another one.
    v.verDefeito = defeitoSurpresa && simulacao.defeito == s.opcoesDemo.defeito;
    const nucleo::DefeitoDemo& d = nucleo::defeitoDemo(s.opcoesDemo.defeito);
    v.defeito = std::string("Defeito simulado: ") + d.nome + ". " + d.descricao;
    // Repeating and saving need the live history and the same source as the recording. A result
    // obtained in simulation therefore loses both buttons once the real signal is in use, and so
    // does a result from a file.
    v.repetirESalvar = !historicoDoArquivo && !s.doArquivo && sinalSimulado == s.simulado;
    if (const nucleo::Veiculo* veiculo = veiculoDaPasta(veiculoEmUso)) v.veiculo = veiculo->nome;
    v.fontes = {fonte, fonteNegrito};
    const AcoesDoResultado a = desenharResultadoDoGuia(v);
    if (a.verDefeito) defeitoSurpresa = false;
    if (a.repetir) {
        // Step 2 is the measurement. terminarGuia stopped the acquisition, so it has to run again
        // before a new recording.
        s.etapa = 2;
        rodar(true);
    }
    if (a.salvar) salvarCapturaDoGuia();
}

}  // namespace tela
