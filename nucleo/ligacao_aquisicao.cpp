#include "nucleo/ligacao_aquisicao.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "nucleo/historico.h"
#include "nucleo/protocolo_memoria.h"
#include "plataforma/atomico.h"
#include "plataforma/relogio.h"

namespace nucleo {

namespace {

constexpr int motivoPerdaNoLeitor = 4;

std::string causaDoFim(const plataforma::FimDoProcesso& fim) {
    return fim.porSinal ? "terminou pelo sinal " + std::to_string(fim.valor)
                        : "terminou com o código " + std::to_string(fim.valor);
}

}  // namespace

std::filesystem::path LigacaoAquisicao::programaPadrao() {
    return plataforma::caminhoDoPrograma().parent_path() / "aquisicao";
}

LigacaoAquisicao::LigacaoAquisicao(std::filesystem::path programa_, bool demo_)
    : programa(std::move(programa_)), demo(demo_) {
    plataforma::removerMemoriasOrfas(prefixoDaMemoria);
    const std::string base = prefixoDaMemoria + std::to_string(plataforma::idDoProcesso()) + "-";
    const std::uint64_t tiques = plataforma::tiquesMs();
    std::string erro;
    // Outra ligação deste processo no mesmo milissegundo: o tique seguinte.
    for (std::uint64_t k = 0; k < 100; ++k) {
        nome = base + std::to_string(tiques + k);
        const plataforma::Criacao r = mapeamento.criar(nome, tamanhoMemoria, erro);
        if (r == plataforma::Criacao::criada) {
            memoria = static_cast<MemoriaAquisicao*>(mapeamento.dados());
            iniciarMemoria(*memoria);
            return;
        }
        if (r == plataforma::Criacao::falhou) return;
    }
}

LigacaoAquisicao::~LigacaoAquisicao() {
    if (memoria) plataforma::gravarAtomico(memoria->sair, 1);
    if (processo.ativo() && !processo.esperar(esperaAoFecharMs)) {
        processo.matar();
        processo.esperar(esperaAoMatarMs);
    }
}

void LigacaoAquisicao::atualizar(Historico& historico) {
    if (!memoria) return;
    const std::uint64_t agora = plataforma::tiquesMs();
    const std::int32_t pulso = plataforma::lerAtomico(memoria->pulso);
    if (pulso != ultimoPulso) {
        ultimoPulso = pulso;
        instanteDoPulso = agora;
    }
    if (processo.ativo()) {
        if (ultimoPulso != pulsoNoInicio) falhasSeguidas = 0;  // o filho deu sinal de vida
        if (processo.terminou()) {
            filhoAcabou(agora, causaDoFim(processo.fim()));
        } else if (agora - instanteDoPulso > semPulsoMs) {
            processo.matar();
            // Quase impossível depois de SIGKILL; então espera o que for preciso.
            if (!processo.esperar(esperaAoMatarMs)) processo = plataforma::Processo{};
            filhoAcabou(agora, "parou de responder");
        }
    }
    if (!processo.ativo() && agora >= proximoInicio) iniciarProcesso(agora);
    lerAmostras(historico);
}

void LigacaoAquisicao::filhoAcabou(std::uint64_t agora, std::string causa) {
    // Um filho morto pode deixar a situação antiga na memória.
    plataforma::gravarAtomico(memoria->estado, static_cast<std::int32_t>(SituacaoAquisicao::nenhuma));
    // Acabar sem nunca ter pulsado é falha imediata; as seguidas espaçam as tentativas.
    falhasSeguidas = ultimoPulso != pulsoNoInicio ? 0 : falhasSeguidas + 1;
    causaDaFalha = std::move(causa);
    proximoInicio = agora + esperaAposFalha();
}

std::uint64_t LigacaoAquisicao::esperaAposFalha() const {
    if (falhasSeguidas < falhasParaErro) return esperaReinicioMs;
    const int dobras = std::min(falhasSeguidas - falhasParaErro + 1, 8);
    return std::min(esperaReinicioMs << dobras, esperaMaximaMs);
}

void LigacaoAquisicao::iniciarProcesso(std::uint64_t agora) {
    // Enquanto a mesma falha se repete, as novas tentativas não contam (nem vão ao registro).
    if (jaIniciado && falhasSeguidas < falhasParaErro) ++reinicios;
    jaIniciado = true;
    std::vector<std::string> args = {"--memoria", nome, "--pai", std::to_string(plataforma::idDoProcesso())};
    if (demo) args.push_back("--demo");
    std::string erro;
    instanteDoPulso = agora;
    pulsoNoInicio = ultimoPulso;
    if (processo.iniciar(programa, args, erro)) {
        proximoInicio = agora + esperaReinicioMs;
        return;
    }
    ++falhasSeguidas;
    causaDaFalha = erro + " (" + programa.string() + ")";
    proximoInicio = agora + esperaAposFalha();
}

void LigacaoAquisicao::enviarAjustes(const AjustesAquisicao& ajustes) {
    if (!memoria || (ajustesEnviados && ajustes == ultimosAjustes)) return;
    ultimosAjustes = ajustes;
    ajustesEnviados = true;
    gravarAjustes(*memoria, ajustes);
}

EstadoAquisicao LigacaoAquisicao::estado() const {
    EstadoAquisicao e;
    if (memoria) e = lerSituacao(*memoria);
    // Falha repetida: mostra a causa até um filho novo dar sinal de vida.
    if (falhasSeguidas >= falhasParaErro) {
        e.estado = SituacaoAquisicao::erro;
        e.mensagem = "Processo de aquisição: " + causaDaFalha;
    }
    e.reinicios = reinicios;
    e.perdas += eventosRecusados;
    return e;
}

void LigacaoAquisicao::definirEtapa(int etapa) {
    if (memoria) plataforma::gravarAtomico(memoria->etapaDemo, static_cast<std::int32_t>(etapa));
}

void LigacaoAquisicao::lerAmostras(Historico& h) {
    if (!memoria) return;
    const std::uint64_t total = plataforma::lerAtomico(memoria->totalAmostras);
    const std::uint32_t numEventos = plataforma::lerAtomico(memoria->numEventos);
    if (numEventos - cursorEventos > atrasoMaximoEventos) cursorEventos = numEventos - atrasoMaximoEventos;
    bool salto = false;
    if (total - cursorAmostras > atrasoMaximoAmostras) {
        cursorAmostras = total - atrasoAposSalto;
        salto = true;
    }
    for (;;) {
        bool tomado = false;
        EventoAquisicao evento;
        std::uint64_t ate = total;
        if (cursorEventos != numEventos) {
            std::memcpy(&evento, &memoria->eventos[cursorEventos & mascaraEventos], sizeof evento);
            if (evento.posicao <= total) {
                tomado = true;
                ate = std::max(evento.posicao, cursorAmostras);
            }
        }
        const double taxa = eventoAtual.valor;
        if (salto && cursorAmostras < ate && taxa > 0) {
            const double depois = static_cast<double>(cursorAmostras - eventoAtual.posicao) / taxa;
            h.novoTrecho(taxa, eventoAtual.instante + depois, motivoPerdaNoLeitor, eventoAtual.ajustes);
            salto = false;
        }
        while (cursorAmostras < ate) {
            const std::uint64_t indice = cursorAmostras & mascaraAnel;
            const std::uint64_t pedaco = std::min(amostrasPorAnel - indice, ate - cursorAmostras);
            if (taxa > 0) {
                std::array<const std::uint8_t*, canaisAquisicao> codigos{};
                for (int c = 0; c < canaisAquisicao; ++c)
                    if (eventoAtual.ajustes.canais[c].ligado) codigos[c] = &memoria->aneis[c][indice];
                h.acrescentar(codigos, pedaco);
            }
            cursorAmostras += pedaco;
        }
        if (!tomado) break;
        ++cursorEventos;
        eventoAtual = evento;
        // Taxa sem sentido (NaN, infinita, acima da do aparelho) ou instante que não é um
        // número: as amostras até o próximo evento ficam de fora e contam como perda; nenhum
        // trecho abre com ele (uma captura dele seria recusada ao abrir).
        if (!taxaAceita(evento.valor) || !std::isfinite(evento.instante)) {
            eventoAtual.valor = 0.0;
            ++eventosRecusados;
            continue;
        }
        limitarCanais(eventoAtual.ajustes);
        double instante = evento.instante;
        if (cursorAmostras > evento.posicao && evento.valor > 0)
            instante += static_cast<double>(cursorAmostras - evento.posicao) / evento.valor;
        h.novoTrecho(evento.valor, instante, salto ? motivoPerdaNoLeitor : static_cast<int>(evento.tipo),
                     eventoAtual.ajustes);
        salto = false;
    }
}

}  // namespace nucleo
