// A captura de uma partida com o perfil da compressão relativa, aberta no programa: a linha de
// estado mostra a nota e o título que o teste guiado da compressão dá sobre os mesmos códigos.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "guia/avaliar_guia.h"
#include "guia/catalogo_guias.h"
#include "nucleo/perfis_prontos.h"
#include "plataforma/relogio.h"
#include "testes/guia/compressao_sintetica.h"
#include "testes/tela/app_sinal_teste.h"

namespace {

constexpr double taxa = 10'000.0;

nucleo::Perfil perfilDaCompressao() {
    for (const nucleo::Perfil& p : nucleo::perfisProntos())
        if (p.nome == "Compressão relativa (pinça)") return p;
    throw std::runtime_error("sem o perfil pronto da compressão relativa");
}

std::uint8_t codigo(const nucleo::Escala& escala, double valor) {
    return static_cast<std::uint8_t>(std::clamp(std::round(escala.codigo(valor)), 0.0, 255.0));
}

// Os canais do perfil: o da pinça (o canal a da análise) e o da faísca do cilindro 1.
std::size_t canalDaPinca(const nucleo::Perfil& p) { return static_cast<std::size_t>(p.analise.a); }
std::size_t canalDaFaisca(const nucleo::Perfil& p) { return static_cast<std::size_t>(p.analise.sinc); }

// A partida inteira cabe na janela do perfil, com o disparo no meio.
nucleo::Captura capturaDaPartida(const compressao_teste::Partida& partida) {
    nucleo::Captura c;
    c.perfil = perfilDaCompressao();
    c.taxa = taxa;
    c.instante = 1'700'000'000.0;
    c.amostras = partida.amostras(taxa);
    c.disparo = c.amostras / 2;
    const nucleo::Escala pinca = c.perfil.canais[canalDaPinca(c.perfil)].escala();
    const nucleo::Escala faisca = c.perfil.canais[canalDaFaisca(c.perfil)].escala();
    for (std::size_t i = 0; i < c.amostras; ++i) {
        bool centelha = false;
        const double amperes = partida.amperes(static_cast<double>(i) / taxa, &centelha);
        c.dados[canalDaPinca(c.perfil)].push_back(codigo(pinca, amperes));
        c.dados[canalDaFaisca(c.perfil)].push_back(codigo(faisca, centelha ? 6.0 : 0.0));
    }
    return c;
}

// O que o teste guiado recebe da mesma captura: a pinça no CH3 e a faísca no CH4 do catálogo.
nucleo::EntradaGuia entradaDa(const nucleo::Captura& c) {
    nucleo::EntradaGuia e;
    const std::pair<std::size_t, std::size_t> doCatalogo[] = {{2, canalDaPinca(c.perfil)},
                                                              {3, canalDaFaisca(c.perfil)}};
    for (const auto& [guia, perfil] : doCatalogo) {
        e.canais[guia] = c.dados[perfil];
        e.escalas[guia] = c.perfil.canais[perfil].escala();
    }
    e.taxa = c.taxa;
    e.motor = c.perfil.analise.motor;
    return e;
}

class AppGuiaCompressao : public testing::Test {
protected:
    AppGuiaCompressao() { plataforma::usarRelogioFalso(&relogio); }
    ~AppGuiaCompressao() override {
        if (app.tarefaMedicao.pendente()) app.tarefaMedicao.esperar();
        plataforma::usarRelogioFalso(nullptr);
    }

    // A linha de estado depois de medir a janela da captura aberta.
    std::string linhaDaCaptura(const nucleo::Captura& c) {
        app.abrirCaptura(sinal::gravar(c, pasta.raiz / "Compressao.vtl"));
        EXPECT_TRUE(app.historicoDoArquivo) << app.textoMensagem;
        for (int quadro = 0; quadro < 10; ++quadro) {
            if (app.tarefaMedicao.pendente()) app.tarefaMedicao.esperar();
            relogio.ms += 200;
            app.medirAgora();
        }
        return app.linhaDeEstado();
    }

    plataforma::RelogioFalso relogio{10'000, 0.0};
    PastaDoApp pasta;
    tela::App app{pasta.opcoes(), {nullptr, nullptr}};
};

TEST_F(AppGuiaCompressao, LinhaDeEstadoComANotaEOTituloDoTesteGuiado) {
    struct Caso {
        std::map<int, double> forca;
        int nota;
    };
    const Caso casos[] = {{{}, 1}, {{{3, 0.7}}, 3}};
    for (const Caso& caso : casos) {
        compressao_teste::Partida partida;
        partida.forca = caso.forca;
        partida.parado = 0.45;  // 4 s: a janela do perfil
        const nucleo::Captura c = capturaDaPartida(partida);
        const nucleo::ResultadoGuia r = nucleo::avaliarGuia(nucleo::guiaCompressao, entradaDa(c));
        ASSERT_EQ(r.nota, caso.nota) << r.resultado;
        std::string esperada = "; analise Compressão relativa nota " + std::to_string(r.nota) + " " + r.resultado;
        for (const nucleo::LinhaResultado& l : r.linhas)
            if (l.nota == 2 || l.nota == 3) esperada += " | " + l.item + " = " + l.medido;

        const std::string linha = linhaDaCaptura(c);
        const std::size_t onde = linha.find(esperada);
        ASSERT_NE(onde, std::string::npos) << linha << "\n" << esperada;
        const std::string depois = linha.substr(onde + esperada.size());
        EXPECT_TRUE(depois.empty() || depois.starts_with("; ")) << depois;
    }
}

}  // namespace
