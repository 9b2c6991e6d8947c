#include <limits>
#include <string>

#include "configuracoes/item_regua.h"
#include "nucleo/caminhos.h"
#include "tela/app.h"
#include "tela/app_configuracao.h"
#include "tela/app_tabelas.h"

namespace tela {

namespace {

using F = FormaDoAjuste;

AjusteGuardado ajuste(std::string chave, std::string rotulo, F forma, CampoDoAjuste campo, double minimo = 0.0,
                      double maximo = 0.0) {
    return {std::move(chave), std::move(rotulo), forma, campo, minimo, maximo, {}, {}};
}

// Um inteiro aceito só quando é um dos valores dados.
AjusteGuardado escolha(std::string chave, std::string rotulo, std::int32_t* campo, std::vector<std::int32_t> valores) {
    AjusteGuardado a = ajuste(std::move(chave), std::move(rotulo), F::escolha, campo);
    a.escolhas = std::move(valores);
    return a;
}

}  // namespace

// Na ordem da leitura: os cilindros de cada motor vêm antes da ordem e dos ângulos
// dele, que são conferidos por eles.
std::vector<AjusteGuardado> ajustesGuardados(App& app) {
    constexpr double kMaiorInteiro = std::numeric_limits<std::int32_t>::max();
    nucleo::MotorPerfil& moto = app.motoresPartida[0];
    nucleo::MotorPerfil& carro = app.motoresPartida[1];
    std::vector<AjusteGuardado> t;
    for (std::size_t g = 0; g < totalDeGrupos; ++g) {
        t.push_back(ajuste(kChavesDosGrupos[g], "", F::booleano, &app.gruposAbertos[g]));
    }
    t.insert(t.end(), {
        ajuste("menu_telas", "Menu de telas à esquerda (tecla C ou o botão no começo da barra de cima)", F::booleano,
               &app.menu_telas),
        ajuste("painel_direito", "", F::booleano, &app.painel_direito),
        ajuste("novidades_vista", "", F::texto, &app.novidades_vista),
        ajuste("guia_cilindros", "", F::inteiro, &app.motorGuia.cilindros, 1, 12),
        ajuste("partida_moto_cilindros", "", F::inteiro, &moto.cilindros, 1, 12),
        ajuste("partida_moto_ordem", "", F::ordem, &moto),
        ajuste("partida_carro_cilindros", "", F::inteiro, &carro.cilindros, 1, 12),
        ajuste("partida_carro_ordem", "", F::ordem, &carro),
        ajuste("guia_ordem", "", F::ordem, &app.motorGuia),
        ajuste("guia_angulos", "", F::angulos, &app.motorGuia),
        escolha("acumulado_ondas", "", &app.acumulado_ondas, {20, 100, 500, 2000}),
        ajuste("mascara_som", "Som quando uma onda sai da máscara", F::booleano, &app.mascara_som),
        ajuste("vigia_som", "Som do vigia de falhas", F::booleano, &app.vigia_som),
        ajuste("vigia_salvar", "Vigia salva o trecho de cada falha", F::booleano, &app.vigia_salvar),
        ajuste("pref_original", "Mostrar a onda original, esmaecida, atrás da onda filtrada", F::booleano,
               &app.pref_original),
        ajuste("pref_intensidade", "Intensidade da onda original", F::real, &app.pref_intensidade, 0.1, 0.6),
        ajuste("pref_espessura", "Espessura da linha", F::real, &app.pref_espessura, 1.0, 3.0),
        ajuste("pref_pontos", "Marcar cada amostra quando a tela estiver muito ampliada", F::booleano,
               &app.pref_pontos),
        ajuste("pref_valores", "Mostrar o valor das réguas T1 e T2 sobre a onda", F::booleano, &app.pref_valores),
        ajuste("pref_grafico_claro", "", F::booleano, &app.pref_grafico_claro),
        ajuste("pref_valor_mouse", "Mostrar o valor sob o mouse, sem régua", F::booleano, &app.pref_valor_mouse),
        ajuste("pref_corrigir_sozinho", "Corrigir a escala sozinho quando a onda passar da tela", F::booleano,
               &app.pref_corrigir_sozinho),
        ajuste("pref_ajuste_mantem_vdiv", "O Ajustar não diminui o V/div que eu escolhi", F::booleano,
               &app.pref_ajuste_mantem_vdiv),
        ajuste("pref_graus_toda_tela", "Repetir a escala de ângulos em toda a tela", F::booleano,
               &app.pref_graus_toda_tela),
        ajuste("pref_lembrar_ultima", "Usar a última configuração escolhida ao abrir o programa", F::booleano,
               &app.pref_lembrar_ultima),
    });
    for (std::size_t c = 0; c < app.pref_cor_ch.size(); ++c) {
        const std::string n = std::to_string(c + 1);
        t.push_back(ajuste("pref_cor_ch" + n, "CH" + n, F::cor, &app.pref_cor_ch[c]));
    }
    for (std::size_t i = 0; i < app.pref_cor_regua_.size(); ++i) {
        const ItemRegua& item = itemRegua(static_cast<int>(i));
        t.push_back(ajuste("pref_cor_regua_" + std::string(item.chave), std::string(item.rotulo), F::cor,
                           &app.pref_cor_regua_[i]));
    }
    t.insert(t.end(), {
        ajuste("anot_cor", "Cor padrão dos textos e desenhos", F::corComAlfa, &app.anot_cor),
        ajuste("anot_recentes", "", F::coresRecentes, &app.anot_recentes),
        ajuste("pref_escala_tempo", "Escala de tempo (números embaixo dos gráficos, tecla X)", F::booleano,
               &app.pref_escala_tempo),
        ajuste("pref_escala_tensao", "Escala de tensão (números à esquerda de cada gráfico, tecla Y)", F::booleano,
               &app.pref_escala_tensao),
        ajuste("pref_grade", "Grade (linhas das divisões nos gráficos, tecla Z)", F::booleano, &app.pref_grade),
        ajuste("pref_botoes_vdiv", "Botões - e + no V/div dos mini cards dos canais", F::booleano,
               &app.pref_botoes_vdiv),
        ajuste("pref_inverter_vdiv", "Inverter os botões - e + (V/div e tempo na tela): o + diminui o valor",
               F::booleano, &app.pref_inverter_vdiv),
        ajuste("pref_dicas_ao_abrir", "Mostrar uma dica de medição ao abrir o programa", F::booleano,
               &app.pref_dicas_ao_abrir),
        ajuste("pref_dicas_perfil", "Ao escolher um perfil, mostrar as dicas dele", F::booleano,
               &app.pref_dicas_perfil),
        ajuste("dica_proxima", "", F::inteiro, &app.dica_proxima, 0, kMaiorInteiro),
        ajuste("pref_procurar_atualizacoes", "Procurar atualizações ao abrir o programa", F::booleano,
               &app.pref_procurar_atualizacoes),
        ajuste("pref_tamanho_mini", "Tamanho dos mini cards e das letras deles", F::real, &app.pref_tamanho_mini, 1.0,
               2.5),
        ajuste("pref_confirmar_perfil", "Mostrar os canais e as orientações antes de aplicar um perfil", F::booleano,
               &app.pref_confirmar_perfil),
        ajuste("pref_canais_defeito", "Canais com defeito no aparelho:", F::bits, &app.pref_canais_defeito, 0, 15),
        ajuste("pref_fotos_s", "Fotos por segundo", F::inteiro, &app.pref_fotos_s, 0, 1000),
        ajuste("pref_segundos_fotos", "Guardar as fotos de pelo menos", F::inteiro, &app.pref_segundos_fotos, 1, 3600),
        ajuste("status_perfil:", "", F::medidasPorPerfil, &app.medidasNaBarra),
        ajuste("moto", "", F::pastaDoVeiculo, &app.veiculoEmUso),
    });
    t.back().base = nucleo::pastaDosVeiculos(app.opcoes.pastaDeCapturas);
    return t;
}

void aplicarPainel(const nucleo::Chaves& chaves, App& app) { lerAjustes(chaves, ajustesGuardados(app)); }

// A escrita só lê os campos apontados pela tabela.
nucleo::Chaves chavesDoPainel(const App& app) { return escreverAjustes(ajustesGuardados(const_cast<App&>(app))); }

}  // namespace tela
