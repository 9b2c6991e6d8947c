// Registro de eventos da ligação e os ajudantes do sinal em vista.
#include <algorithm>
#include <fstream>
#include <system_error>

#include "plataforma/relogio.h"
#include "tela/app.h"
#include "tela/nome_e_data.h"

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
    const std::string linha = formatarDataHora(plataforma::instanteParede(), "%d/%m/%Y %H:%M:%S") + "  " + texto;
    eventosRecentes.push_back(linha);
    if (eventosRecentes.size() > kMaximoDeEventos) eventosRecentes.pop_front();
    if (opcoes.temporizado) return;
    // Falhas ao gravar são ignoradas: a linha fica na memória.
    std::error_code erro;
    std::filesystem::create_directories(opcoes.pastaDeDados, erro);
    std::ofstream arquivo(opcoes.pastaDeDados / "eventos.log", std::ios::app | std::ios::binary);
    arquivo << linha << "\r\n";
}

bool App::amostrasNaTela(std::uint64_t& primeira, std::uint64_t& fim) const {
    const nucleo::TrechoHist* g = trechoDaVista();
    if (!g) return false;
    const nucleo::Historico& h = historicoEmUso();
    const double lo = static_cast<double>(std::max(g->primeiro, h.primeiro()));
    const double hi = static_cast<double>(g->fim);
    const double vista = static_cast<double>(amostraDaVista);
    primeira = static_cast<std::uint64_t>(std::clamp(vista + inicioDaJanela * g->taxa, lo, hi));
    fim = static_cast<std::uint64_t>(std::clamp(vista + fimDaJanela * g->taxa, lo, hi));
    return primeira < fim;
}

void App::limparAnalises() { ++geracaoAnalises; }

void App::limparDerivadosDoSinal() {
    limparAnalises();
    tendencias.clear();
    buscador.limpar();
    for (nucleo::CacheFiltro& cache : estadoDoGrafico.cachesFiltro) cache = nucleo::CacheFiltro{};
    conferenciaMascara.limpar();
    conferenciaDaTela.limpar();
    trechosForaDaMascara.clear();
    ondasAcumuladas.limpar();
    falhaSelecionada = -1.0;
}

void App::limparEstadoDoSinal() {
    seguindo = false;
    resultado = Resultado{};
    limparDerivadosDoSinal();
    restaurarJanela();
}

}  // namespace tela
