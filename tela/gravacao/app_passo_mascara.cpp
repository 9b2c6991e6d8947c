// O passo do teste com máscara no tique: refaz a máscara quando precisa, confere as ondas
// novas por até 4 ms e, ao vivo, anuncia a mais antiga que saiu, salva e para nela.
#include "plataforma/relogio.h"
#include "tela/app.h"
#include "tela/gravacao/ondas_da_mascara.h"
#include "tela/gravacao/textos_referencia.h"

namespace tela {

namespace {

constexpr double kPrazoPorTiqueMs = 4.0;
constexpr double kIntervaloDosAvisos = 0.8;

}  // namespace

void App::passoMascara() {
    refazerMascaraSePreciso();
    if (!mascara) return;
    // Parado ou com arquivo aberto, as ondas guardadas são contadas mas nunca anunciadas.
    if (!rodando || historicoDoArquivo) inicioDaContagem = historico->fim();
    if (editandoDisparo || !mascara->mesmoDisparo(disparoAtual())) return;
    const std::uint64_t novas = conferenciaMascara.conferirNovasOndas(
        historicoEmUso(), disparadorEmUso().disparos(), *mascara,
        [this](const nucleo::TrechoHist& t, int c) { return escalaDoCanal(t, c); }, kPrazoPorTiqueMs);
    if (novas == 0 || historicoDoArquivo || !rodando || sessaoGuia.emAndamento || autoAjuste) return;
    const FalhaMascara* achada = falhaParaAnunciar(conferenciaMascara.falhas, novas, inicioDaContagem);
    if (!achada) return;
    const FalhaMascara falha = *achada;

    const double t = plataforma::segundosMonotonicos();
    if (t - ultimoAvisoDaMascara > kIntervaloDosAvisos) {
        ultimoAvisoDaMascara = t;
        mensagem("Onda FORA da máscara: " + textoDaFalha(falha), true);
        if (mascara_som) tocarAlarme();
    }
    const bool salvando = (tarefaSalvamento.pendente() && !tarefaSalvamento.pronta()) || !filaDeSalvamento.vazia();
    const nucleo::TrechoHist* trecho = historico->trechoDe(falha.amostra);
    if (salvarOndasFora && ondasSalvas < kMaximoDeOndasSalvas && !salvando && trecho) {
        nucleo::Anotacao nota;
        nota.anotacao = "Fora da máscara: " + textoDaFalha(falha) + ".";
        std::uint64_t de = 0;
        std::uint64_t ate = 0;
        trechoDaOndaFora(*mascara, *trecho, historico->primeiro(), falha.amostra, de, ate);
        salvarIntervalo(de, ate, perfil, false, std::move(nota), falha.amostra, "_mascara");
        ++ondasSalvas;
    }
    if (pararNaPrimeira) {
        rodar(false);
        seguindo = false;
        amostraDaVista = falha.amostra;
        vistaPosicionada = true;
        vistaNoDisparo = true;
        restaurarJanela();
    }
}

}  // namespace tela
