// Registro de eventos da ligação, as amostras na tela e as limpezas da troca do sinal.
#include "tela/app.h"
#include "tela/app_tabelas.h"
#include "tela/registro_de_eventos.h"

namespace tela {

void App::registrarEventos() {
    const nucleo::EstadoAquisicao& e = estadoAquisicao;
    if (e.quedas != quedasVistas) registrarEvento("Queda de USB (total nesta sessão: " + std::to_string(e.quedas) + ")");
    if (e.perdas != perdasVistas) {
        registrarEvento("Perda de amostras (total nesta sessão: " + std::to_string(e.perdas) + ")");
    }
    if (e.reinicios != reiniciosVistos) registrarEvento("Processo de aquisição reiniciado");
    quedasVistas = e.quedas;
    perdasVistas = e.perdas;
    reiniciosVistos = e.reinicios;
}

void App::registrarEvento(const std::string& texto) {
    const std::string linha = linhaDoRegistro(texto);
    eventosRecentes.push_back(linha);
    if (eventosRecentes.size() > kMaximoDeEventos) eventosRecentes.pop_front();
    if (!opcoes.temporizado) anotarNoRegistro(opcoes.pastaDeDados, linha);
}

bool App::amostrasNaTela(std::uint64_t& primeira, std::uint64_t& fim) const {
    return tela::amostrasNaTela(vistaDoSinal(), primeira, fim);
}

namespace {

// Na ordem em que a troca do sinal limpa; cada alcance inclui os de antes.
constexpr LimpezaDoSinal kLimpezas[] = {
    {"seguir a aquisição", kLimpaEstado, [](App& a) { a.seguindo = false; }},
    {"medição da janela", kLimpaEstado, [](App& a) { a.resultado = App::Resultado{}; }},
    {"geração das análises", kLimpaAnalises, [](App& a) { ++a.geracaoAnalises; }},
    {"cópia da medição", kLimpaAnalises, [](App& a) { a.copiaDaMedicao.cancelar(); }},
    {"roda fônica", kLimpaAnalises, [](App& a) { a.resultadoRoda = App::ResultadoRoda{}; }},
    {"ciclos empilhados", kLimpaAnalises, [](App& a) { a.resultadoCiclos = App::ResultadoCiclos{}; }},
    {"tendências", kLimpaDerivados, [](App& a) { a.tendencias.clear(); }},
    {"busca de falhas", kLimpaDerivados, [](App& a) { a.buscador.limpar(); }},
    {"filtro da tela",
     kLimpaDerivados,
     [](App& a) {
         for (nucleo::CacheFiltro& cache : a.estadoDoGrafico.cachesFiltro) cache = nucleo::CacheFiltro{};
     }},
    {"filtro da diferença",
     kLimpaDerivados,
     [](App& a) {
         for (nucleo::CacheFiltro& cache : a.cachesDiferenca) cache = nucleo::CacheFiltro{};
     }},
    {"conferência da máscara",
     kLimpaDerivados,
     [](App& a) {
         a.conferenciaMascara.limpar();
         a.conferenciaDaTela.limpar();
         a.trechosForaDaMascara.clear();
     }},
    {"ondas acumuladas", kLimpaDerivados, [](App& a) { a.ondasAcumuladas.limpar(); }},
    {"falha escolhida", kLimpaDerivados, [](App& a) { a.falhaSelecionada = -1.0; }},
    // Os índices de amostra da busca do limite não valem em outro histórico.
    {"busca do limite",
     kLimpaDerivados,
     [](App& a) {
         ++a.geracaoDoLimite;
         a.amostraDoLimite = ~std::uint64_t{0};
     }},
    // As chaves do barramento têm índices de amostra, que outro histórico repete.
    {"barramento na tela",
     kLimpaDerivados,
     [](App& a) {
         a.limparBarramento();
         a.mensagemSelecionada = kNenhumaMensagem;
     }},
    // O espectro tem por chave índices de amostra, que outro histórico repete.
    {"espectro",
     kLimpaDerivados,
     [](App& a) {
         a.tarefaEspectro.descartar();
         a.resultadoEspectro = App::ResultadoEspectro{};
     }},
    // As chaves dos graus da tela têm índices de amostra, que outro histórico repete.
    {"graus da tela", kLimpaDerivados, [](App& a) { nucleo::limparGraus(a.grausEmCurso, a.cacheGraus); }},
    {"janela visível", kLimpaEstado, [](App& a) { a.restaurarJanela(); }},
};

void limpar(App& app, AlcanceDaLimpeza alcance) {
    for (const LimpezaDoSinal& l : kLimpezas) {
        if (l.alcance <= alcance) l.limpar(app);
    }
}

}  // namespace

std::span<const LimpezaDoSinal> limpezasDoSinal() { return kLimpezas; }

void App::limparAnalises() { limpar(*this, kLimpaAnalises); }

void App::limparDerivadosDoSinal() { limpar(*this, kLimpaDerivados); }

void App::limparEstadoDoSinal() { limpar(*this, kLimpaEstado); }

}  // namespace tela
