// Cada perfil pronto com análise, no veículo bom da demonstração, como a tela o mostraria: o
// veredito nunca passa de "atenção" e é a nota que a análise dá para aquele sinal. As linhas com
// atenção são os casos em que a própria regra da análise a dá para o sinal da demonstração, cada
// uma com o motivo. Cada linha roda em vários começos da demonstração: uma análise que falha
// "uma vez em duas" (pela fase do sinal na janela) aparece aqui.
#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "nucleo/tipo_analise.h"
#include "testes/analise/demo_na_tela.h"

namespace {

// Segundos de demonstração antes da janela: fora de fase com os períodos dos sinais.
constexpr double kComecos[] = {0.0, 0.45, 1.3, 2.75};

struct Linha {
    const char* perfil;
    std::set<int> notas;  // as que a análise dá a este sinal
    const char* titulo;   // expressão regular
    const char* motivo = "";  // obrigatório quando alguma nota é de atenção
};

void PrintTo(const Linha& l, std::ostream* saida) { *saida << l.perfil; }

const Linha kLinhas[] = {
    {"Aquecedor da sonda lambda", {1}, "PWM de 100 Hz, ligado 30% do tempo"},
    {"Bico em funcionamento (atenuador)", {0}, "Pico de 5[67],[0-9] V"},
    {"Bico: fechamento da agulha (atenuador)", {1}, "Agulha fecha 9[3-5]5 µs depois do desligamento"},
    {"Primário da bobina (atenuador x200)", {1}, "Queima de 1,5[45] ms, com 3,5 oscilações"},
    {"Válvula PWM (cânister, EGR, variador)", {1}, "PWM de 100 Hz, ligado 30% do tempo"},
    {"Bico diesel piezo (atenuador x200)", {0}, "Pico de 140,5 V"},
    {"Bico diesel solenoide (atenuador)", {2}, "Pico de 7[6-8],[0-9] V",
     "a retenção picada a 25 kHz (46 V) passa do limiar de 50% do pico de abertura (78 V): a análise "
     "conta cada pico da retenção e os acha diferentes do maior"},
    {"Pressão do rail (diesel)", {1}, "Sinal sem falhas, de 0,56 V a 4,42 V"},
    {"Turbo: pressão e atuador", {1}, "PWM de 100 Hz, ligado 30% do tempo"},
    {"Válvula reguladora do rail (diesel)", {1}, "PWM de 100 Hz, ligado 30% do tempo"},
    {"Bateria na partida", {1}, "Partida com 4[0-4][0-9] rpm"},
    {"Sistema de carga", {1}, "Ondulação pequena \\(0,1[34] V\\)"},
    {"Conversor DC-DC (12 V)", {1}, "Ondulação pequena \\(0,1[34] V\\)"},
    {"Resolver do motor elétrico", {1}, "Resolver coerente"},
    {"Bobina de pulso (CDI)", {2}, "Sem pulsos na tela",
     "pulsos estreitos de 4 V a cada 150 ms: os níveis baixo e alto (os mais frequentes) ficam perto de "
     "0 V, e com menos de 0,2 V entre eles a análise diz que não há pulsos"},
    {"Estator (gerador de 3 fases)", {1}, "Fases equilibradas"},
    {"Primário da bobina CDI (atenuador x200)", {0}, "Pico de 2[3-6][0-9],[0-9] V"},
    {"Compressão relativa (pinça)", {1}, "Compressões parecidas em todos os cilindros"},
    {"Corrente da bobina (pinça)", {0}, "Corrente máxima de 7,[01] A"},
    {"Corrente da bomba (pinça)", {0}, "53[3-5] Hz \\(320[0-9]{2} por minuto\\)"},
    {"Corrente do alternador (pinça)", {1}, "Corrente de 38,8 A, ondulação de 6,9 A"},
    {"Corrente do bico (pinça)", {0}, "Corrente máxima de 1,1 A"},
    {"Linha K (ISO 9141 / KWP2000)", {1}, "Níveis do fio K normais"},
    // Nestes começos a janela cai na conversa; no fim da iniciação de 5 baud o fio fica parado em
    // alto e a análise diria "Sem conversa no fio K".
    {"Mitsubishi MUT-II", {1}, "Níveis do fio K normais"},
    {"Rede CAN", {1}, "Níveis de CAN normais"},
    {"Rede LIN", {1}, "Níveis de LIN normais"},
    {"Sensor de roda ABS ativo", {1}, "Sensor ativo pulsando a 150 Hz"},
    {"Sensor de roda ABS passivo", {1}, "Sensor passivo: 3,04 V a 150 Hz"},
    {"Borboleta (TPS)", {1}, "Sinal sem falhas, de 0,56 V a 4,42 V"},
    {"Borboleta motorizada (2 trilhas)", {1}, "As duas trilhas andam juntas, sem falhas"},
    {"MAF analógico", {1}, "Sinal sem falhas, de 0,56 V a 4,42 V"},
    {"MAF digital (frequência)", {0}, "1,00 kHz \\(60000 por minuto\\)|1000 Hz \\(599[0-9]{2} por minuto\\)"},
    {"MAP analógico", {1}, "Sinal sem falhas, de 0,56 V a 4,42 V"},
    {"MAP digital (frequência)", {0}, "1,00 kHz \\(60000 por minuto\\)|1000 Hz \\(599[0-9]{2} por minuto\\)"},
    {"Pedal do acelerador (2 trilhas)", {1}, "As duas trilhas andam juntas, sem falhas"},
    {"Rotação + fase (comando)", {2}, "Sem pulsos na tela",
     "a fase pulsa uma vez a cada duas voltas, e na rotação da demonstração esse ciclo passa dos 0,2 s da "
     "janela: sem um período inteiro, a análise diz que não há pulsos"},
    {"Sensor de detonação", {1}, "Sensor responde \\(2,2[67] V\\)"},
    {"Sensor de etanol (flex)", {1}, "Combustível com cerca de 27% de etanol"},
    {"Sensor de rotação, dois fios", {0, 2}, "4[0-6][0-9] Hz \\(2[4-7][0-9]{3} por minuto\\)",
     "a falha da roda 60-2 dá um período três vezes maior: quando ela cai na janela, a análise marca a "
     "regularidade com atenção"},
    {"Sonda lambda (zircônia)", {1}, "Sonda trocando 1,[12] vezes por segundo"},
    {"Temperatura (água ou ar)", {1}, "Sinal sem falhas, de 1,1[0-3] V a 1,19 V"},
    {"Ignição COP (sonda na bobina)", {1}, "Queima de 1,5[45] ms, com 3,5 oscilações"},
    {"Pressão de combustível (transdutor)", {1}, "Sinal sem falhas, de 3,38 bar a 3,61 bar"},
    {"Pressão no cilindro, motor ligado", {1}, "Pico de 243,1 psi"},
    // Um cilindro na partida: o corte no trecho da partida tomava uma compressão só.
    {"Pressão no cilindro, partida", {1}, "Partida com 25[01] rpm"},
    {"Pulso do escapamento", {1}, "Pulsos parecidos em todos os cilindros, a (79[0-9]|80[0-9]) rpm"},
    {"Ressonância (som do motor)", {2}, "Batida a cada 75,0 ms \\(80[01] por minuto\\)",
     "a demonstração simula uma batida a cada 75 ms, e a análise dá atenção à batida que se repete"},
    {"Secundário da ignição (sonda HT25)", {1}, "Queima de 1,5[45] ms, com 3,5 oscilações"},
    {"Vácuo na admissão (TVA)", {1}, "Pulsos parecidos em todos os cilindros, a (79[0-9]|80[0-9]) rpm"},
};

TEST(PerfisNaDemonstracao, TodoPerfilProntoComAnaliseTemUmaLinha) {
    std::set<std::string> daTabela;
    for (const Linha& l : kLinhas) {
        EXPECT_TRUE(daTabela.insert(l.perfil).second) << "duas linhas: " << l.perfil;
        EXPECT_EQ(l.notas.contains(2), *l.motivo != '\0') << "atenção sem motivo (ou motivo sem atenção): " << l.perfil;
    }
    for (const nucleo::Perfil& p : nucleo::perfisProntos()) {
        if (p.analise.tipo != nucleo::analiseNenhuma) {
            EXPECT_TRUE(daTabela.contains(p.nome)) << p.nome;
        }
    }
}

class PerfilNaDemonstracao : public testing::TestWithParam<Linha> {};

TEST_P(PerfilNaDemonstracao, VereditoDoSinalBom) {
    const Linha& l = GetParam();
    const nucleo::Perfil& p = demo_na_tela::pronto(l.perfil);
    for (const double comeco : kComecos) {
        SCOPED_TRACE(testing::Message() << "depois de " << comeco << " s de demonstração");
        tela::EntradaMedicao e;
        std::string erro;
        ASSERT_TRUE(demo_na_tela::janelaDaDemo(p, comeco, e, erro)) << erro;
        const nucleo::ResultadoAnalise r = tela::medirJanela(e).analise;
        EXPECT_LE(r.nota, 2) << r.titulo;
        EXPECT_TRUE(l.notas.contains(r.nota)) << r.nota << " " << r.titulo;
        EXPECT_TRUE(std::regex_match(r.titulo, std::regex(l.titulo))) << r.titulo;
    }
}

// Nome do caso: as letras e algarismos ASCII do perfil, com o índice na frente.
std::string nomeDoCaso(const testing::TestParamInfo<Linha>& info) {
    std::string nome = std::to_string(info.index) + "_";
    for (const char c : std::string(info.param.perfil)) {
        const bool ascii = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (ascii) {
            nome += c;
        } else if (nome.back() != '_') {
            nome += '_';
        }
    }
    return nome;
}

INSTANTIATE_TEST_SUITE_P(Prontos, PerfilNaDemonstracao, testing::ValuesIn(kLinhas), nomeDoCaso);

}  // namespace
