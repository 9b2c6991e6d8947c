#include <ctime>
#include <fstream>
#include <locale>
#include <sstream>
#include <system_error>

#include "nucleo/opcoes_demo.h"
#include "plataforma/relogio.h"
#include "tela/app.h"

namespace tela {

namespace {

std::string horaLocal(const char* formato) {
    const auto agora = static_cast<std::time_t>(plataforma::instanteParede());
    char texto[64] = {};
    if (const std::tm* t = std::localtime(&agora)) std::strftime(texto, sizeof texto, formato, t);
    return texto;
}

}  // namespace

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
    const std::string linha = horaLocal("%d/%m/%Y %H:%M:%S") + "  " + texto;
    eventosRecentes.push_back(linha);
    if (eventosRecentes.size() > kMaximoDeEventos) eventosRecentes.pop_front();
    if (opcoes.temporizado) return;
    std::error_code erro;
    std::filesystem::create_directories(opcoes.pastaDeDados, erro);
    std::ofstream arquivo(opcoes.pastaDeDados / "eventos.log", std::ios::app | std::ios::binary);
    arquivo << linha << "\r\n";
}

// Números no formato padrão do fluxo (6 algarismos, ponto decimal), qualquer que seja o locale.
std::string App::linhaDeEstado() const {
    std::ostringstream s;
    s.imbue(std::locale::classic());
    const nucleo::EstadoAquisicao& e = estadoAquisicao;
    s << "estado " << static_cast<int>(e.estado) << ' ' << e.mensagem;
    s << "; perdas " << e.perdas << "; quedas " << e.quedas << "; reinicios " << e.reinicios;
    s << "; trechos " << historico->trechos().size() << "; amostras " << historico->fim() << "; disparos "
      << disparador.disparos().size();
    s << "; rodando " << rodando << " seguindo " << seguindo << " janela " << perfil.janela_s << " pre "
      << perfil.pre_disparo << " nivel " << perfil.disparo_nivel_v << " ref " << amostraDaVista << " vista "
      << inicioDaJanela << " a " << fimDaJanela;
    s << "; moto " << nucleo::empacotarOpcoesDemo(simulacao) << " oculta " << defeitoSurpresa;
    for (const nucleo::CanalPerfil& c : perfil.canais) s << "; vdiv " << c.volt_div << " zero " << c.zero;

    const nucleo::Historico& h = historicoDoArquivo ? *historicoDoArquivo : *historico;
    std::size_t fotos = 0;
    for (const nucleo::TrechoHist& t : historico->trechos()) fotos += t.motivo == 6;
    const nucleo::TrechoHist* vista = vistaPosicionada ? h.trechoDe(amostraDaVista) : nullptr;
    s << "; rapido " << modoRapido << " fotos " << fotos << " taxa " << (vista ? vista->taxa : 0.0);
    return s.str();
}

}  // namespace tela
