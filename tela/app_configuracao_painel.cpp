/*
 * Describes the panel settings as one table that ties each text key to a field of the App, with
 * its form, limits, default and the texts for the settings tab. Reading and writing both go
 * through this table, so a new entry is loaded and saved without further code here. The entries
 * hold pointers into the App rather than copies, so reading changes the App directly. The table is
 * rebuilt on each call, and its order matters where one value is checked against another read
 * earlier.
 */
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

// Builds the plain entry that the other helpers extend. The entries that use it without
// preferencia or mantida have an empty label: they are state kept between sessions, such as open
// groups or the next tip, with no default or note given here. The limits stay at 0 when the form
// has no use for a range, as with the yes/no entries.
AjusteGuardado ajuste(std::string chave, std::string rotulo, F forma, CampoDoAjuste campo, double minimo = 0.0,
                      double maximo = 0.0) {
    return {std::move(chave), std::move(rotulo), forma, campo, minimo, maximo, {}, {}};
}

// Um inteiro aceito só quando é um dos valores dados.
AjusteGuardado escolha(std::string chave, std::string rotulo, std::int32_t* campo, std::vector<std::int32_t> valores) {
    // The accepted values go in a list instead of the limits, which stay at 0. For acumulado_ondas
    // this means 100 is accepted, while 300 is not, although it lies between two accepted values.
    AjusteGuardado a = ajuste(std::move(chave), std::move(rotulo), F::escolha, campo);
    a.escolhas = std::move(valores);
    return a;
}

// Uma preferência da aba: volta ao padrão dado, com a nota embaixo do controle.
AjusteGuardado preferencia(AjusteGuardado a, double padrao, std::string nota = {}) {
    // Takes an entry and returns it completed, so calls can be nested around ajuste. The default
    // is a double whatever the form, which is why yes/no and colour defaults are written as
    // numbers too. A call without a note leaves the note empty.
    a.padrao = padrao;
    a.nota = std::move(nota);
    return a;
}

// Uma preferência que o "Voltar ao padrão" deixa como está.
AjusteGuardado mantida(AjusteGuardado a, double padrao, std::string nota = {}) {
    // Goes through preferencia first, so the entry still has a default and a note, then sets the
    // flag. It is used for the screens menu, the mask and watch options and the list of defective
    // channels.
    a = preferencia(std::move(a), padrao, std::move(nota));
    a.mantidoNoPadrao = true;
    return a;
}

// Defaults of the yes/no entries, written as doubles because padrao holds one number for every
// form.
constexpr double kSim = 1.0;
constexpr double kNao = 0.0;
// Default of the channel and ruler colours: a negative number, standing for no colour of their
// own.
constexpr double kCorDoTema = -1.0;

}  // namespace

// Na ordem da leitura: os cilindros de cada motor vêm antes da ordem e dos ângulos
// dele, que são conferidos por eles.
std::vector<AjusteGuardado> ajustesGuardados(App& app) {
    // Upper limit for dica_proxima, which has no natural maximum. A double holds 2147483647
    // exactly, so the limit loses nothing in the conversion.
    constexpr double kMaiorInteiro = std::numeric_limits<std::int32_t>::max();
    // References, not copies: the entries below take addresses inside these two engines, so values
    // read from the file land in the App itself. The App must outlive the table.
    nucleo::MotorPerfil& moto = app.motoresPartida[0];
    nucleo::MotorPerfil& carro = app.motoresPartida[1];
    std::vector<AjusteGuardado> t;
    // The key and the open flag of a group share the index g, so both lists must keep the same
    // order. Reordering only one would restore the state of one group into another.
    for (std::size_t g = 0; g < totalDeGrupos; ++g) {
        t.push_back(ajuste(kChavesDosGrupos[g], "", F::booleano, &app.gruposAbertos[g]));
    }
    // The orders and angles receive the whole engine, not a single field, because checking them
    // needs its cylinder count. If a firing order came before its cylinders, a saved order for 4
    // would be checked against whatever count the App had before. When an entry has limits they
    // are the two numbers after the field: cylinders go from 1 to 12, the original wave's
    // intensity from 0.1 to 0.6 with 0.28 as default, and line thickness from 1 to 3 with 1.5.
    t.insert(t.end(), {
        mantida(ajuste("menu_telas", "Menu de telas à esquerda (tecla C ou o botão no começo da barra de cima)",
                       F::booleano, &app.menu_telas),
                kNao),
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
        mantida(ajuste("mascara_som", "Som quando uma onda sai da máscara", F::booleano, &app.mascara_som), kSim),
        mantida(ajuste("vigia_som", "Som do vigia de falhas", F::booleano, &app.vigia_som), kSim),
        mantida(ajuste("vigia_salvar", "Vigia salva o trecho de cada falha", F::booleano, &app.vigia_salvar), kSim),
        preferencia(ajuste("pref_original", "Mostrar a onda original, esmaecida, atrás da onda filtrada", F::booleano,
                           &app.pref_original),
                    kSim,
                    "Com um filtro de ruído ligado no canal, a onda sem filtro continua atrás, fraca. O filtro pode "
                    "ocultar um pico curto ou uma falha: com ela à vista, você não perde o defeito."),
        preferencia(ajuste("pref_intensidade", "Intensidade da onda original", F::real, &app.pref_intensidade, 0.1,
                           0.6),
                    0.28),
        preferencia(ajuste("pref_espessura", "Espessura da linha", F::real, &app.pref_espessura, 1.0, 3.0), 1.5),
        preferencia(ajuste("pref_pontos", "Marcar cada amostra quando a tela estiver muito ampliada", F::booleano,
                           &app.pref_pontos),
                    kSim,
                    "Um ponto em cada leitura do aparelho. Mostra onde há medida de verdade e onde a linha só liga os "
                    "pontos."),
        preferencia(ajuste("pref_valores", "Mostrar o valor das réguas T1 e T2 sobre a onda", F::booleano,
                           &app.pref_valores),
                    kSim, "Desligado, os valores aparecem só na tabela do grupo Réguas, no painel da direita."),
        preferencia(ajuste("pref_grafico_claro", "", F::booleano, &app.pref_grafico_claro), kNao),
        preferencia(ajuste("pref_valor_mouse", "Mostrar o valor sob o mouse, sem régua", F::booleano,
                           &app.pref_valor_mouse),
                    kSim,
                    "Com o mouse sobre os gráficos do osciloscópio, uma linha fina mostra o tempo e o valor de cada "
                    "canal naquele ponto. Some enquanto um botão do mouse está apertado."),
        preferencia(ajuste("pref_corrigir_sozinho", "Corrigir a escala sozinho quando a onda passar da tela",
                           F::booleano, &app.pref_corrigir_sozinho),
                    kNao,
                    "Aumenta o V/div e centraliza a onda só do canal que passou da tela, sem perguntar. Picos de ruído "
                    "isolados não contam. Não age nos testes guiados, no vigia nem durante a gravação. O que já passou "
                    "da tela não volta. Desligado, o aviso mostra o botão Corrigir."),
        preferencia(ajuste("pref_ajuste_mantem_vdiv", "O Ajustar não diminui o V/div que eu escolhi", F::booleano,
                           &app.pref_ajuste_mantem_vdiv),
                    kNao,
                    "Para medir algo que ainda vai acontecer, como a queda de tensão na partida: parado, o sinal é "
                    "pequeno, e o Ajustar escolheria uma escala em que o pico não cabe. Marcado, o Ajustar só aumenta "
                    "o V/div de cada canal (se a onda passar da tela) e ajusta a posição, o disparo e o tempo. "
                    "Desmarcado, ele escolhe a menor escala em que o sinal de agora cabe."),
        preferencia(ajuste("pref_graus_toda_tela", "Repetir a escala de ângulos em toda a tela", F::booleano,
                           &app.pref_graus_toda_tela),
                    kNao,
                    "Com os graus do motor ligados. Desmarcado, a escala mostra um só ciclo: o que contém o disparo, "
                    "ou o ciclo inteiro mais perto dele se faltar sinal (no disparo livre, o do meio da tela; com "
                    "marcas manuais, o trecho entre elas), com o início, o fim e as divisões, e as réguas de ângulo "
                    "ficam dentro dele. Marcado, as marcas se repetem a cada ciclo em toda a tela e as réguas andam "
                    "livres."),
        preferencia(ajuste("pref_lembrar_ultima", "Usar a última configuração escolhida ao abrir o programa",
                           F::booleano, &app.pref_lembrar_ultima),
                    kSim,
                    "Marcado, o programa abre com os canais, os perfis e o disparo da última vez. Desmarcado, abre no "
                    "perfil Uso geral, só com o primeiro canal sem defeito ligado, e o disparo desativado."),
    });
    for (std::size_t c = 0; c < app.pref_cor_ch.size(); ++c) {
        // The index starts at 0 and the channel names at 1: index 0 gives the key pref_cor_ch1 and
        // the label CH1.
        const std::string n = std::to_string(c + 1);
        t.push_back(preferencia(ajuste("pref_cor_ch" + n, "CH" + n, F::cor, &app.pref_cor_ch[c]), kCorDoTema));
    }
    for (std::size_t i = 0; i < app.pref_cor_regua_.size(); ++i) {
        // The key comes from the item's own chave, not from its position, while the field is
        // chosen by position. The items and pref_cor_regua_ must therefore keep the same order,
        // and changing a chave leaves the colour saved under the old key unread.
        const ItemRegua& item = itemRegua(static_cast<int>(i));
        t.push_back(preferencia(ajuste("pref_cor_regua_" + std::string(item.chave), std::string(item.rotulo), F::cor,
                                       &app.pref_cor_regua_[i]),
                                kCorDoTema));
    }
    // The entries left after the colours. The limit of 15 for the defective channels is the four
    // low bits set, one for each channel. The photo rate accepts 0 to 1000 and starts at 0, and
    // the photo time accepts 1 to 3600 seconds and starts at 10; planoModoRapido uses both. The
    // vehicle entry has to stay last, because the line after this list reaches it through back().
    t.insert(t.end(), {
        preferencia(ajuste("anot_cor", "Cor padrão dos textos e desenhos", F::corComAlfa, &app.anot_cor),
                    kCorPadraoDaAnotacao,
                    "Toda anotação nova começa com esta cor. Para trocar a cor de uma só, dê duplo clique nela ou use "
                    "o botão direito."),
        ajuste("anot_recentes", "", F::coresRecentes, &app.anot_recentes),
        preferencia(ajuste("pref_escala_tempo", "Escala de tempo (números embaixo dos gráficos, tecla X)", F::booleano,
                           &app.pref_escala_tempo),
                    kSim),
        preferencia(ajuste("pref_escala_tensao", "Escala de tensão (números à esquerda de cada gráfico, tecla Y)",
                           F::booleano, &app.pref_escala_tensao),
                    kSim),
        preferencia(ajuste("pref_grade", "Grade (linhas das divisões nos gráficos, tecla Z)", F::booleano,
                           &app.pref_grade),
                    kSim,
                    "Desligadas, as escalas dão à onda o espaço dos números; o V/div e o tempo na tela seguem nos "
                    "cartões e na barra de cima. Sem a grade, o fundo fica liso e as réguas, os graus do motor e as "
                    "marcas continuam. Vale para o osciloscópio e para o sinal da roda fônica. Sem a escala de tensão, "
                    "não dá para arrastar nem ampliar a onda por ela."),
        preferencia(ajuste("pref_botoes_vdiv", "Botões - e + no V/div dos mini cards dos canais", F::booleano,
                           &app.pref_botoes_vdiv),
                    kSim),
        preferencia(ajuste("pref_inverter_vdiv",
                           "Inverter os botões - e + (V/div e tempo na tela): o + diminui o valor", F::booleano,
                           &app.pref_inverter_vdiv),
                    kNao,
                    "Os mini cards ficam no painel da esquerda: um clique liga ou desliga o canal, dois cliques abrem "
                    "todos os ajustes dele. A chave AC | DC troca a entrada, e a roda do mouse sobre o card muda o "
                    "V/div. Sem inverter, o - diminui o V/div, como o número escrito entre os botões. A inversão vale "
                    "também para os botões - e + do tempo na tela, na barra de cima."),
        preferencia(ajuste("pref_dicas_ao_abrir", "Mostrar uma dica de medição ao abrir o programa", F::booleano,
                           &app.pref_dicas_ao_abrir),
                    kSim),
        preferencia(ajuste("pref_dicas_perfil", "Ao escolher um perfil, mostrar as dicas dele", F::booleano,
                           &app.pref_dicas_perfil),
                    kSim,
                    "As dicas vêm do manual: segurança, ligação das pontas e como achar o defeito. Todas ficam em Mais "
                    "> Dicas de medição. As de um perfil aparecem uma vez por sessão, na primeira vez que você escolhe "
                    "o perfil."),
        ajuste("dica_proxima", "", F::inteiro, &app.dica_proxima, 0, kMaiorInteiro),
        preferencia(ajuste("pref_procurar_atualizacoes", "Procurar atualizações ao abrir o programa", F::booleano,
                           &app.pref_procurar_atualizacoes),
                    kSim,
                    "O programa só pergunta ao servidor de atualizações qual é a versão mais nova; nenhum dado seu é "
                    "enviado. Sem internet, ele não diz nada. Quando há uma versão nova, aparece um botão azul na "
                    "barra de cima: ele mostra as novidades, baixa o instalador, confere o arquivo e instala. Nada é "
                    "baixado nem instalado sem você pedir."),
        preferencia(ajuste("pref_tamanho_mini", "Tamanho dos mini cards e das letras deles", F::real,
                           &app.pref_tamanho_mini, 1.0, 2.5),
                    1.0),
        preferencia(ajuste("pref_confirmar_perfil", "Mostrar os canais e as orientações antes de aplicar um perfil",
                           F::booleano, &app.pref_confirmar_perfil),
                    kSim,
                    "Ao escolher um perfil no menu, uma tela mostra os canais que ele usa, deixa mudar o canal e os "
                    "ajustes, e traz as orientações de ligação. Desligado, o perfil entra direto."),
        mantida(ajuste("pref_canais_defeito", "Canais com defeito no aparelho:", F::bits, &app.pref_canais_defeito, 0,
                       15),
                0.0,
                "Os perfis pulam os canais marcados: os canais do perfil vão para os próximos canais bons, na ordem. "
                "Com o CH1 marcado, o que seria do CH1 vai para o CH2, o do CH2 para o CH3, e assim por diante. Vale "
                "ao escolher um perfil e nos testes guiados."),
        preferencia(ajuste("pref_fotos_s", "Fotos por segundo", F::inteiro, &app.pref_fotos_s, 0, 1000), 0.0,
                    "O máximo depende da USB: cerca de 115 fotos por segundo com fotos curtas e 64 com as mais longas. "
                    "Com menos fotos por segundo, a mesma memória guarda mais tempo."),
        preferencia(ajuste("pref_segundos_fotos", "Guardar as fotos de pelo menos", F::inteiro,
                           &app.pref_segundos_fotos, 1, 3600),
                    10.0),
        ajuste("status_perfil:", "", F::medidasPorPerfil, &app.medidasNaBarra),
        ajuste("moto", "", F::pastaDoVeiculo, &app.veiculoEmUso),
    });
    // Gives the vehicle entry its base folder, which ajuste does not take as an argument. An entry
    // added after "moto" would receive this folder in its place.
    t.back().base = nucleo::pastaDosVeiculos(app.opcoes.pastaDeCapturas);
    return t;
}

// The table is a temporary, but its pointers lead to the App, so what is read stays there after it
// is gone. Keys are applied in table order, which is what puts the cylinders before the orders and
// angles.
void aplicarPainel(const nucleo::Chaves& chaves, App& app) { lerAjustes(chaves, ajustesGuardados(app)); }

// A escrita só lê os campos apontados pela tabela.
nucleo::Chaves chavesDoPainel(const App& app) { return escreverAjustes(ajustesGuardados(const_cast<App&>(app))); }

}  // namespace tela
