#include "tela/app.h"

#include <algorithm>
#include <system_error>

#include "analise/medidas/vigia.h"
#include "configuracoes/atualizador.h"
#include "nucleo/captura.h"
#include "nucleo/ligacao_aquisicao.h"
#include "nucleo/perfis_prontos.h"
#include "nucleo/tipo_analise.h"
#include "tela/gravacao/referencia.h"
#include "tela/osciloscopio/auto_ajuste_ativo.h"
#include "tela/registro_de_eventos.h"
#include "tela/telas_do_programa.h"
#include "veiculos/imagens_do_perfil.h"

namespace tela {

namespace {

// Primeiro perfil pronto, trocado pelo último chamado exatamente "Uso geral".
const nucleo::Perfil& usoGeral(const std::vector<nucleo::Perfil>& prontos) {
    const nucleo::Perfil* escolhido = &prontos.front();
    for (const nucleo::Perfil& p : prontos) {
        if (p.nome == "Uso geral") escolhido = &p;
    }
    return *escolhido;
}

// As pastas de veículo deixadas de fora por um nome que não é UTF-8, como mostradas.
std::string textoDosVeiculosIgnorados(const std::vector<std::string>& nomes) {
    std::string texto = nomes.size() == 1 ? "Pasta de veículo com nome fora do UTF-8, deixada de fora: "
                                          : "Pastas de veículo com nome fora do UTF-8, deixadas de fora: ";
    for (std::size_t i = 0; i < nomes.size(); ++i) texto += (i == 0 ? "" : ", ") + nomes[i];
    return texto;
}

nucleo::Perfil remapeado(const nucleo::Perfil& p, unsigned defeitos) {
    return nucleo::perfilRemapeado(p, nucleo::mapaSemDefeito(p, defeitos));
}

}  // namespace

App::App(OpcoesDeInicio opcoes_, std::pair<ImFont*, ImFont*> fontes)
    : opcoes(std::move(opcoes_)),
      fonte(fontes.first),
      fonteNegrito(fontes.second),
      historico(std::make_unique<nucleo::Historico>(kBitsDoHistorico)),
      perfisProntos(nucleo::perfisProntos()) {
    prontosOriginais = perfisProntos;
    // As páginas do histórico vivo já na abertura: a primeira volta não fica para os tiques.
    if (opcoes.interativo) historico->tocarPaginas();
    perfil = usoGeral(perfisProntos);
    tiposDeFalhaVisiveis.fill(true);

    std::vector<std::string> veiculosIgnorados;
    veiculos = nucleo::lerVeiculos(nucleo::pastaDosVeiculos(opcoes.pastaDeCapturas), veiculosIgnorados);

    // Um erro que não seja "não existe" conta como primeira vez: a pasta já passou
    // pelo teste de escrita.
    bool primeiraVez = true;
    if (opcoes.persistir) {
        std::error_code erro;
        primeiraVez = !std::filesystem::exists(opcoes.pastaDeDados / "atual.txt", erro);
    }
    if (opcoes.persistir) carregarConfiguracao();
    if (opcoes.persistir && !pref_lembrar_ultima) {
        nucleo::Perfil p = usoGeral(perfisProntos);
        for (int c = 0; c < nucleo::kCanais; ++c) p.canais[static_cast<std::size_t>(c)].ligado = c == 0;
        perfil = remapeado(p, pref_canais_defeito);
        perfil.disparo_modo = 0;
    }

    if (const nucleo::Veiculo* v = veiculoDaPasta(veiculoEmUso)) mensagem("Veículo em uso: " + v->nome, false);
    if (!veiculosIgnorados.empty()) mensagem(textoDosVeiculosIgnorados(veiculosIgnorados), true);

    const auto totalProntos = static_cast<std::int64_t>(perfisProntos.size());
    if (opcoes.indiceDoPerfil >= 0 && opcoes.indiceDoPerfil < totalProntos) {
        perfil = perfisProntos[static_cast<std::size_t>(opcoes.indiceDoPerfil)];
    }
    if (!opcoes.nomeDoPerfil.empty()) {
        const auto achado = std::find_if(perfisProntos.rbegin(), perfisProntos.rend(),
                                         [&](const nucleo::Perfil& p) { return p.nome == opcoes.nomeDoPerfil; });
        if (achado != perfisProntos.rend()) perfil = *achado;
    }
    if (primeiraVez || opcoes.indiceDoPerfil >= 0 || !opcoes.nomeDoPerfil.empty()) {
        perfil = remapeado(perfil, pref_canais_defeito);
    }

    if (perfil.analise.tipo != nucleo::analiseNenhuma) gruposAbertos[grupoAnalise] = true;
    if (opcoes.janela > 0.0) perfil.janela_s = std::clamp(opcoes.janela, 0.00000005, 100.0);
    canaisSobrepostos = opcoes.sobreposto && !opcoes.desfile;
    canaisLadoALado = opcoes.desfile;

    if (opcoes.abaConfig >= 0) telaAtual = kTelaConfiguracoes;
    else if (opcoes.motos) telaAtual = kTelaVeiculos;
    else if (opcoes.guia) telaAtual = kTelaGuia;
    else if (opcoes.roda) telaAtual = kTelaRoda;
    else if (opcoes.ciclos) telaAtual = kTelaCiclos;
    else if (opcoes.tendencia) telaAtual = kTelaTendencia;
    else if (opcoes.busca) telaAtual = kTelaBusca;
    else telaAtual = kTelaOsciloscopio;
    janelaSobreAberta = opcoes.sobre;

    novidadesAoAbrir();
    dicaAoAbrir();
    atualizador.reset();
    atualizador = std::make_unique<Atualizador>(opcoes.enderecoAtualizacao);
    if (pref_procurar_atualizacoes && opcoes.interativo) procurarAtualizacoes(false);

    if (opcoes.graus) perfil.graus.ligado = true;

    inicioDaJanela = -(perfil.pre_disparo * perfil.janela_s);
    fimDaJanela = perfil.janela_s + inicioDaJanela;

    if (opcoes.reguas) {
        reguasDeTempo = true;
        reguasDeTensao = true;
        reguaT1 = 0.0;
        reguaT2 = 0.1 * perfil.janela_s;
        canalDaRegua = perfil.disparo_canal;
        reguaV1 = perfil.disparo_nivel_v;
        reguaV2 = perfil.disparo_nivel_v / 2.0;
        gruposAbertos[grupoReguas] = true;
    }
    if (opcoes.limite) {
        limiteLigado = true;
        canalDoLimite = perfil.disparo_canal;
        nivelDoLimite = *opcoes.limite;
        gruposAbertos[grupoReguas] = true;
    }
    if (opcoes.graus) gruposAbertos[grupoGraus] = true;
    if (!opcoes.referenciaParaAbrir.empty()) gruposAbertos[grupoReferencia] = true;

    simulacao = nucleo::lerOpcoesDemo(opcoes.defeito);
    trocarFonte(opcoes.demo);
    if (opcoes.persistir) {
        const int n = nucleo::migrarImagensAntigas(opcoes.pastaDeDados);
        if (n != 0) {
            mensagem(std::to_string(n) + (n == 1 ? " imagem passou" : " imagens passaram") +
                         " para a nova coleção de imagens dos perfis, como Sinal correto",
                     false);
        }
    }
    if (opcoes.single) disparoUnico();

    if (!opcoes.arquivoParaAbrir.empty()) abrirCaptura(opcoes.arquivoParaAbrir);
    if (!opcoes.gravacaoParaAbrir.empty()) abrirGravacao(opcoes.gravacaoParaAbrir);
    if (!opcoes.referenciaParaAbrir.empty()) abrirReferencia(opcoes.referenciaParaAbrir);
}

// Depois dos salvamentos, os membros saem na ordem inversa da declaração: as tarefas
// em segundo plano são esperadas, depois o gravador, a ligação (que encerra o processo
// de aquisição), os históricos e, perto do fim, o atualizador, que espera a sua thread.
App::~App() {
    limparCacheImagens();
    liberarBancoImagens();
    descartarImagemNova();
    liberarTexturasSoltas();
    pararGravacao("");
    if (gravador) {
        marcasDaGravacaoAlteradas = true;
        salvarMarcasDaGravacaoEmCurso();
    }
    pararVigia("");
    // Na saída a faixa de mensagens não aparece mais: uma falha vai ao registro de eventos
    // (quando as configurações persistem) e a quem a entrada pôs para avisar.
    const auto avisar = [this](const std::string& falha) {
        if (falha.empty()) return;
        if (opcoes.persistir) anotarNoRegistro(opcoes.pastaDeDados, linhaDoRegistro(falha));
        if (avisarAoSair) avisarAoSair(falha);
    };
    avisar(salvarAnotacaoAberta());
    if (opcoes.persistir) avisar(salvarConfiguracao());
}

}  // namespace tela
