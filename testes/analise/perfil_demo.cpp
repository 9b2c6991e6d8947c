// As análises dos perfis prontos sobre os sinais que a demonstração gera para eles.
#include <gtest/gtest.h>

#include <regex>

#include "aquisicao/base_tempo.h"
#include "aquisicao/demo_veiculo.h"
#include "nucleo/escala.h"
#include "nucleo/opcoes_demo.h"
#include "testes/analise/demo_na_tela.h"
#include "testes/analise/perfil_sinais.h"

namespace {

std::int32_t codigoDaPonta(double ponta) {
    std::int32_t codigo = 1;
    nucleo::codigoDaPontaDemo(ponta, codigo);
    return codigo;
}

// O modelo de sinal que a demonstração usa para a análise do perfil (o tipo, nas saídas dos
// canais a, b e c; na compressão a saída B leva a faísca), e os canais ligados na unidade
// deles, como a medição os entrega: o código de 8 bits que a demonstração grava (ponta x10,
// cortado na faixa do canal) lido pela escala do canal.
perfil_teste::Canais gerar(const nucleo::Perfil& p, double segundos, double taxa, int defeito = 0) {
    const nucleo::AnalisePerfil& a = p.analise;
    const nucleo::CanalPerfil& canalA = p.canais[static_cast<std::size_t>(a.a)];
    nucleo::OpcoesDemo o;
    o.defeito = defeito;
    o.modelo = a.tipo;
    o.saidaA = a.a;
    o.saidaB = a.tipo == 7 && a.sinc >= 0 ? a.sinc : a.b;
    o.saidaC = a.c;
    o.variante = canalA.pinca || (a.tipo == 16 && !a.vale);
    o.corrente = !canalA.unidade.empty();
    o.pontaA = codigoDaPonta(canalA.ponta);
    o.pontaB = codigoDaPonta(p.canais[static_cast<std::size_t>(a.b)].ponta);
    aquisicao::GeradorDemo g;
    g.definirOpcoes(o);
    std::vector<std::array<double, 4>> saidas(static_cast<std::size_t>(segundos * taxa));
    g.avancar(1.0 / taxa, saidas);

    perfil_teste::Canais c;
    for (std::size_t k = 0; k < nucleo::kCanais; ++k) {
        if (!p.canais[k].ligado) continue;
        const nucleo::CanalPerfil& canal = p.canais[k];
        const double voltsPorCodigo = nucleo::voltsPorDivisao(canal.volt_div) * 8.0 / 255.0 * 10.0;
        const nucleo::Escala escala = canal.escala();
        for (const auto& s : saidas)
            c.series[k].push_back(escala.valor(std::clamp(std::round(s[k] / voltsPorCodigo + canal.zero), 0.0, 255.0)));
        c.unidades[k] = p.canais[k].textoUnidade();
    }
    return c;
}

// Taxa da rolagem na base de tempo do perfil.
double taxaDo(const nucleo::Perfil& p) {
    return aquisicao::amostrasPorDivisaoRolagem / aquisicao::segundosPorDivisao(p.baseDeTempoEfetiva());
}

struct CasoDemo {
    const char* perfil;
    double segundos;
    int nota;
    const char* titulo;  // expressão regular
    int defeito = 0;
};

TEST(AnaliseDaDemonstracao, VereditosDosPerfisProntos) {
    const CasoDemo casos[] = {
        {"Aquecedor da sonda lambda", 1.0, 1, "PWM de 100 Hz, ligado 30% do tempo"},
        {"Sensor de etanol (flex)", 0.5, 1, "Combustível com cerca de 27% de etanol"},
        {"Sonda lambda (zircônia)", 10.0, 1, "Sonda trocando 1,[12] vezes por segundo"},
        {"Pedal do acelerador (2 trilhas)", 4.0, 1, "As duas trilhas andam juntas, sem falhas"},
        {"Compressão relativa (pinça)", 4.0, 1, "Compressões parecidas em todos os cilindros"},
        {"Compressão relativa (pinça)", 4.0, 3, "Cilindro 4 com compressão baixa \\(6[12]% do maior\\)", 22},
        {"Estator (gerador de 3 fases)", 0.1, 1, "Fases equilibradas"},
        {"Vácuo na admissão (TVA)", 0.5, 1, "Pulsos parecidos em todos os cilindros, a (79[0-9]|80[0-9]) rpm"},
    };
    for (const CasoDemo& caso : casos) {
        const nucleo::Perfil& p = demo_na_tela::pronto(caso.perfil);
        const double taxa = taxaDo(p);
        const nucleo::ResultadoAnalise r =
            perfil_teste::analisar(p.analise, gerar(p, caso.segundos, taxa, caso.defeito), taxa);
        SCOPED_TRACE(caso.perfil);
        EXPECT_TRUE(std::regex_match(r.titulo, std::regex(caso.titulo))) << r.titulo;
        EXPECT_EQ(r.nota, caso.nota);
    }
}

}  // namespace
