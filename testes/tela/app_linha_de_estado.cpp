// A linha de estado lida pelos programas de fora, e os textos de nome e data.
#include <gtest/gtest.h>

#include <memory>

#include "nucleo/captura.h"
#include "nucleo/opcoes_demo.h"
#include "plataforma/relogio.h"
#include "tela/nome_e_data.h"
#include "testes/tela/historico_sintetico.h"

namespace {

using sintetico::AppSintetico;

// Compares the whole line, because outside programs read it and depend on order, separators and
// number style. Measured values carry a decimal comma and fixed places, while settings such as
// janela and pre use a point and no trailing zeros.
TEST(AppLinhaDeEstado, PecasNaOrdemComNumerosDeCadaJeito) {
    AppSintetico t(1);
    tela::App& app = t.app;
    // The three counters are quedas, perdas and reinicios in this order, but the line prints
    // perdas first: "perdas 2; quedas 1; reinicios 3".
    app.estadoAquisicao = {nucleo::SituacaoAquisicao::adquirindo, "Demonstração", 1, 2, 3};
    // 0.4 of the 0.05 s window lies before the reference, 0.02 s, which gives "vista -0.02 a
    // 0.03".
    t.janela(0.05, 0.4);
    // 3000 samples with a period of 100 give the 30 triggers expected.
    sintetico::trecho(t.h(), 1000.0, 3000, 100);
    app.disparador.atualizar(t.h(), app.disparoAtual(), 0);
    app.irParaAmostra(1234, false);
    app.resultado.medido[0] = true;
    app.resultado.canais[0].nivelBaixo = -0.5;
    app.resultado.canais[0].nivelAlto = 12.25;
    app.resultado.canais[0].frequencia = 1234.5678;
    app.resultado.canais[0].pulsoBaixo = 0.000125;
    // Channel 3 is not marked as measured, so it gets no level piece, yet its rise time still
    // appears in "bordas CH3 2 0", in microseconds.
    app.resultado.canais[2].tempoSubida = 2e-6;
    app.resultado.atraso.quantidade = 4;
    app.resultado.atraso.media = 0.0015;
    app.perfil.canais[0].filtro_hz = -1.0;  // automático: 384 / 50 ms pede 20 kHz
    app.marcas.push_back({20, "bico"});
    app.simulacao.defeito = 3;
    app.textoMensagem = "oi";
    // Channel 1 keeps its own volt_div, so the expected 8 followed by three 7s shows that each
    // channel is read separately.
    for (std::size_t c = 1; c < nucleo::kCanais; ++c) {
        app.perfil.canais[c].volt_div = 7;
        app.perfil.canais[c].zero = 127;
    }
    app.perfil.time_div = 16;
    app.perfil.disparo_largura_s = 0.0;

    const std::string esperada =
        "estado 2 Demonstração; perdas 2; quedas 1; reinicios 3; trechos 1; amostras 3000; disparos 30"
        "; rodando 1 seguindo 1 janela 0.05 pre 0.4 nivel 0 ref 1234 vista -0.02 a 0.03"
        "; CH1 -0,500/12,250 V 1234,568 Hz baixo 125,0 us"
        "; marcas 1 [20 bico]"
        "; moto " + std::to_string(nucleo::empacotarOpcoesDemo(app.simulacao)) + " oculta 0"
        "; motos 0 em uso  arquivos 0 aberto "
        "; vdiv 8 zero 127; vdiv 7 zero 127; vdiv 7 zero 127; vdiv 7 zero 127"
        "; rapido 0 fotos 0 taxa 1000"
        "; filtro CH1 -1 efetivo 20000"
        "; atraso 4 1500 us; bordas CH3 2 0"
        "; disparo CH1 sobe falha 0 largura 0 0 us tdiv 16 ajustando 0 aviso oi";
    EXPECT_EQ(app.linhaDeEstado(), esperada);
}

TEST(AppLinhaDeEstado, DiferencaEAnaliseQuandoExistem) {
    AppSintetico t(1);
    tela::App& app = t.app;
    sintetico::trecho(t.h(), 1000.0, 3000, 100);
    app.perfil.diferenca.a = 0;
    app.perfil.diferenca.b = 2;
    app.perfil.diferenca.correcao_v = 0.25;
    // The fields are validity, minimum, maximum and mean; the line puts the mean first.
    app.resultado.diferenca = {true, -1.0, 2.0, 0.5};
    app.perfil.analise.tipo = 20;
    app.resultado.analise.nota = 3;
    app.resultado.analise.titulo = "Linha K sem resposta";
    // Only items graded 2 or 3 reach the line, in the order they were added: this one, graded 1,
    // is left out. The hint of the third argument pair, "abaixo de 2 V", is not printed either.
    app.resultado.analise.adicionar(1, "Repouso", "12,0 V", "");
    app.resultado.analise.adicionar(3, "Nível baixo", "4,0 V", "abaixo de 2 V");
    app.resultado.analise.adicionar(2, "Taxa", "9,6 kbit/s", "");
    const std::string linha = app.linhaDeEstado();
    EXPECT_NE(linha.find("; diferenca CH1 - CH3 media 0,500 de -1,000 a 2,000 correcao 0.25; moto "),
              std::string::npos)
        << linha;
    EXPECT_TRUE(linha.ends_with("; analise Linha K (ISO 9141 / KWP2000) nota 3 Linha K sem resposta"
                                " | Nível baixo = 4,0 V | Taxa = 9,6 kbit/s"))
        << linha;

    app.irParaAmostra(10, false);  // o trecho em vista é de um perfil sem análise
    nucleo::Perfil antigo = app.perfil;
    antigo.analise.tipo = 0;
    // The entry applies to samples before 3000, so sample 10 is read with the old profile and the
    // analysis piece disappears, although app.perfil still has type 20 and the result is still
    // filled.
    app.perfisVigentes.push_back({3000, antigo});
    EXPECT_EQ(app.linhaDeEstado().find("; analise "), std::string::npos);
}

TEST(AppLinhaDeEstado, ReferenciaETendenciasNaTelaDelas) {
    AppSintetico t(1);
    tela::App& app = t.app;
    nucleo::Captura captura;
    captura.taxa = 1000.0;
    captura.amostras = 100;
    // The trigger position of the capture is what the line prints as "zero 40".
    captura.disparo = 40;
    captura.dados[0].assign(100, 128);
    app.referencia = std::make_unique<tela::Referencia>(captura, "Bico bom");
    app.referencia->fatorTempo = 2.0;
    app.resultadoReferencia.medido[0] = true;
    app.resultadoReferencia.canais[0].nivelAlto = 14.0;
    app.tendencias.emplace_back(0, 7);
    // The lower value comes second, so "-2.5 a 3" proves that the line gives the minimum and
    // maximum, not the first and last points.
    app.tendencias.back().pontos = {{0.0, 3.0, false}, {1.0, -2.5, false}};
    app.tendencias.back().lacunas.push_back({0.2, 0.4});
    std::string linha = app.linhaDeEstado();
    EXPECT_NE(linha.find("; referencia Bico bom fator 2 atraso 0 zero 40 CH1 14,000 V baixo 0,0; moto "),
              std::string::npos)
        << linha;
    EXPECT_EQ(linha.find("; tendencia"), std::string::npos);  // só na tela de tendências
    app.telaAtual = 3;
    EXPECT_TRUE(app.linhaDeEstado().ends_with("; tendencia CH1 tipo 7 2 pontos -2.5 a 3 lacunas 1"));
    // Hiding is enough to remove the piece; the reference stays loaded.
    app.referencia->mostrar = false;
    EXPECT_EQ(app.linhaDeEstado().find("; referencia"), std::string::npos);
}

// Only the last extension is removed and underscores become spaces. A name that merely starts with
// a dot has no extension, so ".vtl" stays whole, as does "..".
TEST(NomeEData, NomeSemExtensaoComEspacos) {
    EXPECT_EQ(tela::nomeSemExtensao("/a/b/SIMULACAO_Bico_1.vtl"), "SIMULACAO Bico 1");
    EXPECT_EQ(tela::nomeSemExtensao("/a/b/.vtl"), ".vtl");
    EXPECT_EQ(tela::nomeSemExtensao("/a/b/sem_ponto"), "sem ponto");
    EXPECT_EQ(tela::nomeSemExtensao("/a/b/dois.pontos.vtl"), "dois.pontos");
    EXPECT_EQ(tela::nomeSemExtensao(".."), "..");
}

TEST(NomeEData, DataEHoraLocais) {
    // The digits depend on the time zone of the machine, so only the length of the text is
    // compared.
    const std::string texto = tela::formatarDataHora(86400.0 * 365, "%d/%m/%Y %H:%M:%S");
    EXPECT_EQ(texto.size(), std::string("dd/mm/aaaa hh:mm:ss").size());
    EXPECT_EQ(tela::formatarDataHora(0.0, "%%"), "%");
}

}  // namespace
