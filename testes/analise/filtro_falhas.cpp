#include "analise/medidas/filtro_falhas.h"

#include <gtest/gtest.h>

#include <vector>

using nucleo::Falha;
using nucleo::FeitoDaBusca;
using nucleo::FiltroDeFalhas;

namespace {

constexpr nucleo::TiposDeFalha todos = {true, true, true, true, true, true, true, true, true, true};

FeitoDaBusca feito(std::uint64_t trecho, std::vector<Falha> falhas, double firmeAte = 100.0, double firmeDesde = 0.0) {
    FeitoDaBusca f;
    f.pronto = true;
    f.trecho = trecho;
    f.resultado.falhas = std::move(falhas);
    f.resultado.firmeAte = firmeAte;
    f.resultado.firmeDesde = firmeDesde;
    f.resultado.dentesDaRoda = 60;
    return f;
}

std::vector<double> tempos(const std::vector<Falha>& falhas) {
    std::vector<double> v;
    for (const Falha& f : falhas) v.push_back(f.tempo);
    return v;
}

TEST(FiltroDeFalhas, SoOQueEhNovoEFirme) {
    FiltroDeFalhas filtro;
    EXPECT_TRUE(filtro.novas(FeitoDaBusca{}, todos, false).empty());  // sem resultado

    filtro.trecho = 500;
    filtro.desde = 2.0;  // armado aos 2 s do trecho
    const std::vector<Falha> falhas = {
        {.tipo = 0, .tempo = 1.0},                   // antes de armar
        {.tipo = 0, .tempo = 3.0},
        {.tipo = 3, .tempo = 4.0},                   // tipo desligado
        {.tipo = 2, .tempo = 9.5},                   // depois de firmeAte: ainda pode mudar
        {.tipo = 1, .tempo = 9.6, .ateOFim = true},  // em curso: vale já
        {.tipo = 8, .tempo = 9.7},                   // tensão não espera
    };
    nucleo::TiposDeFalha visiveis = todos;
    visiveis[3] = false;
    EXPECT_EQ(tempos(filtro.novas(feito(500, falhas, 9.0), visiveis, false)), (std::vector<double>{3.0, 9.6, 9.7}));
    // O próximo resultado firma a de 9,5; as outras já foram vistas, mesmo um pouco deslocadas.
    std::vector<Falha> depois = falhas;
    depois[1].tempo += 4e-5;
    depois[4].tempo -= 4e-5;
    depois.push_back({.tipo = 5, .tempo = 3.0 + 6e-5});  // longe o bastante de 3,0
    EXPECT_EQ(tempos(filtro.novas(feito(500, depois, 20.0), visiveis, false)), (std::vector<double>{9.5, 3.0 + 6e-5}));
}

TEST(FiltroDeFalhas, TrechoNovoComecaDoZero) {
    FiltroDeFalhas filtro;
    filtro.trecho = 500;
    filtro.desde = 5.0;
    const std::vector<Falha> falhas = {{.tipo = 0, .tempo = 1.0}, {.tipo = 0, .tempo = 6.0}};
    EXPECT_EQ(tempos(filtro.novas(feito(500, falhas), todos, false)), (std::vector<double>{6.0}));
    EXPECT_EQ(tempos(filtro.novas(feito(900, falhas), todos, false)), (std::vector<double>{1.0, 6.0}));
    EXPECT_EQ(filtro.trecho, 900u);
    EXPECT_EQ(filtro.desde, 0.0);
}

TEST(FiltroDeFalhas, JanelaCortadaERodaNaoReconhecida) {
    FiltroDeFalhas filtro;
    const std::vector<Falha> falhas = {
        {.tipo = 0, .tempo = 1.0}, {.tipo = 9, .tempo = 1.5}, {.tipo = 1, .tempo = 3.0}, {.tipo = 2, .tempo = 4.0}};
    // Antes de firmeDesde só a tensão vale: os pulsos não viram a vizinhança inteira.
    EXPECT_EQ(tempos(filtro.novas(feito(1, falhas, 100.0, 2.0), todos, false)), (std::vector<double>{1.5, 3.0, 4.0}));
    // Sensor de roda sem a roda reconhecida: só a parada dos pulsos e a tensão.
    FiltroDeFalhas roda;
    FeitoDaBusca semRoda = feito(1, falhas);
    semRoda.resultado.dentesDaRoda = 0;
    EXPECT_EQ(tempos(roda.novas(semRoda, todos, true)), (std::vector<double>{1.5, 3.0}));
}

TEST(FiltroDeFalhas, GuardaNoMaximoQuarentaMilTempos) {
    FiltroDeFalhas filtro;
    std::vector<Falha> falhas;
    for (int i = 0; i <= 40000; ++i) falhas.push_back({.tipo = 0, .tempo = 1e-3 * i});
    EXPECT_EQ(filtro.novas(feito(1, falhas, 1e9), todos, false).size(), 40001u);
    EXPECT_EQ(filtro.vistas.size(), FiltroDeFalhas::kMaximoDeVistas);
    EXPECT_EQ(*filtro.vistas.begin(), 1e-3);
}

}  // namespace
