// Conferência dos perfis prontos contra uma transcrição feita à parte das tabelas.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "nucleo/perfis_prontos.h"

namespace {

// One row of kPerfis, filled by position: the member order here is the column order of the table,
// and moving or inserting a member shifts the values after it. Channel columns count from 1 and
// the tests subtract 1 before comparing, so a, b, c = 1, 2, 4 in "Bico injetor" is checked against
// 0, 1, 3. Strings are plain pointers to literals, which live as long as the program.
struct LinhaPerfil {
    // Links this row to the profile and to the other three tables, so the spelling must be the
    // same in each, down to accents and commas.
    const char* nome;
    // Must be written exactly as in kOrdemDasCategorias. A row with another spelling is left out
    // by transcritosEmOrdem, and the size check in MesmosNomesNaMesmaOrdem then fails.
    const char* categoria;
    // analise is compared with analise.tipo as it stands; a, b and c are channels. They are filled
    // and checked even for rows whose type is 0.
    int analise, a, b, c;
    // Compared with time_div directly. It is not a channel, so nothing is subtracted.
    int base;
    // janela is in seconds, from 0.0002 in "Rede CAN" to 20 in "Velas aquecedoras (pinça)". pre is
    // compared with pre_disparo and stays between 0.1 and 0.5 in this table.
    double janela, pre;
    // Only canal is shifted by 1; modo is compared as written.
    int modo, canal;
    // Trigger level in the unit the channel shows, so clamp rows hold amperes. Four rows carry a
    // long fraction such as 351.3725490196079; the comparison allows only a few units in the last
    // binary place, so a shortened 351.37 would fail.
    double nivel;
    // Opposite sense to Perfil::disparo_subida: true here means the falling edge, and the test
    // negates it. "Virabrequim" has true and expects disparo_subida to be false.
    bool descida;
    // In seconds: 0.000045 is 45 microseconds. The other rows hold 0, which is checked too.
    double pulsoMin;
    // The two channels of the difference. They are compared even when difLigada is false, so a
    // change in how the default pair is chosen shows up in the rows that do not use it.
    int difA, difB;
    // True in three rows: "Sensor de rotação, dois fios", "Perda em fio ou conector" and "Rede
    // CAN". In each of them the pair is CH1 and CH2.
    bool difLigada;
    // Only "Perda em fio ou conector" has a value other than 0 here, 1000.
    double difFiltro;
    // Channels for the delay and for the spectrum. Both functions must be off in each ready
    // profile, yet their channels are still compared.
    int atrA, atrB, espectro;
    // Compact text that lerMedidas turns into pairs. Groups and types must be in the order of the
    // profile: the calibration row opens with "2:" because its CH2 measurements come first.
    const char* medidas;
    // Unlike the channel columns, these numbers start at 0 and are compared without a shift.
    // Position 0 is CH1, so {1, 0, 2, 3} gives signal 1 to CH1 and signal 0 to CH2. Each row must
    // use 0 to 3 once, since sinaisDemo returns a permutation.
    int demo[4];
};

// Holds the fields that five profiles change and the rest leave at their defaults. CamposDoPerfil
// builds a default row for a profile that has none here, so a changed default must be updated
// there, not in 57 table rows.
struct ExtraPerfil {
    // A misspelled name is never looked up: the profile would be compared with the defaults and
    // fail on the fields that differ.
    const char* nome;
    // Compared with motor.cilindros. "Bateria na partida" and "Pressão no cilindro, partida" use
    // 1; the default is 4.
    int cilindros;
    // Firing order in text form, as textoDaOrdem writes it, such as "1-3-4-2". An empty string
    // means that no order is set.
    const char* ordem;
    // sinc and fase are channels counted from 1, with 0 for none, so subtracting 1 gives the -1
    // that the profile stores. "Compressão relativa (pinça)" has sinc 2, which expects 1, that is
    // CH2. vale is 0 or 1 and is compared as a bool.
    int sinc, vale, ciclo, partes, fase;
};

// One row of kCanais, also filled by position. Canais looks rows up by profile and channel
// together, and a channel without a row is expected to hold the defaults written in that test. A
// new lit channel therefore needs a row, and so does an unlit one that differs from those
// defaults.
struct LinhaCanal {
    // Must repeat LinhaPerfil::nome exactly. A row whose name fits no profile is never read, and
    // its channel is then compared with the defaults.
    const char* perfil;
    // Counts from 1 to 4, and it is half of the lookup key. Two rows with the same profile and
    // channel would leave only the later one in use.
    int canal;
    // Needed as a column because unlit channels can have rows too: CH2 to CH4 of "Uso geral" are
    // off but use volt_div 6 and zero 32 instead of 7 and 127.
    bool ligado;
    // Channel name, compared in full. For channels without a row the test expects "Canal "
    // followed by the number.
    const char* nome;
    // Compared as the raw integers the profile stores. Changing vdiv or zero of a trigger channel
    // may also call for a new level in kPerfis, where some levels are derived from these settings.
    int vdiv, zero, acoplamento;
    // Factor between the input voltage and the value shown. A 20:1 attenuator with the probe at x1
    // gives 20, and at x10 gives 200. For a clamp it is amperes per volt: 10 mV/A means 1 V for
    // 100 A, so 100.
    double ponta;
    // Kept apart from ponta because the factor alone does not tell a clamp from a voltage probe:
    // 10 is used both by the ordinary probe and by the 100 mV/A clamp.
    bool pinca;
    // Empty except in four transducer rows, which use "bar", "psi" and "kPa".
    const char* unidade;
    // Five doubles in a row, so two swapped values would compile and only fail in the test. minimo
    // and maximo may be negative, as in -20 to 500 for "Primário da bobina (atenuador x200)", and
    // tolerancia is a percentage. Rows with 0 for both limits are compared like the others, not
    // skipped.
    double vPorUnidade, vNoZero, minimo, maximo, tolerancia;
};

// One warning text. Profiles without a row are expected to have an empty warning, so an added
// warning fails until its row is written. "Uso geral" and "Virabrequim" are two profiles without
// one.
struct LinhaAviso {
    // Name of the profile, used as the map key in CamposDoPerfil.
    const char* perfil;
    // The whole text is compared, including spaces where literals meet. Some rows join several
    // literals and the macros below into a single string.
    const char* aviso;
};

// Perfis prontos transcritos à parte, um por linha, como a lista pronta os devolve.
// Canais contados de 1 (CH1..CH4); 0 = nenhum. Medidas: "canal:tipos;canal:tipos" na ordem da lista.
// Extras de análise/graus só onde diferem do padrão.
const LinhaPerfil kPerfis[] = {
    // nome, categoria, análise, a, b, c, base, janela, pré, modo, canal, nível, descida, pulso mín.,
    // dif a, dif b, dif ligada, filtro dif, atraso a, atraso b, espectro, medidas, demo
    {"Borboleta (TPS)", "Sensores", 3, 1, 3, 4, 20, 3, 0.5, 0, 1, 1, false, 0, 3, 4, false, 0, 3, 4, 1, "1:0,1,3", {1, 0, 2, 3}},
    {"Borboleta motorizada (2 trilhas)", "Sensores", 6, 1, 2, 4, 20, 4, 0.5, 0, 1, 1, false, 0, 2, 4, false, 0, 2, 4, 1, "1:0,1,3;2:0,1,3", {1, 2, 0, 3}},
    {"MAF analógico", "Sensores", 3, 1, 3, 4, 20, 3, 0.5, 0, 1, 1, false, 0, 3, 4, false, 0, 3, 4, 1, "1:0,1,3", {1, 0, 2, 3}},
    {"MAF digital (frequência)", "Sensores", 1, 1, 3, 4, 16, 0.005, 0.4, 1, 1, 2.5, false, 0, 3, 4, false, 0, 3, 4, 1, "1:7,2,1", {1, 0, 2, 3}},
    {"MAP analógico", "Sensores", 3, 1, 3, 4, 20, 3, 0.5, 0, 1, 1, false, 0, 3, 4, false, 0, 3, 4, 1, "1:0,1,3", {1, 0, 2, 3}},
    {"MAP digital (frequência)", "Sensores", 1, 1, 3, 4, 16, 0.02, 0.4, 1, 1, 2.5, false, 0, 3, 4, false, 0, 3, 4, 1, "1:7,2,1", {1, 0, 2, 3}},
    {"Pedal do acelerador (2 trilhas)", "Sensores", 6, 1, 2, 4, 20, 4, 0.5, 0, 1, 1, false, 0, 2, 4, false, 0, 2, 4, 1, "1:0,1,3;2:0,1,3", {1, 2, 0, 3}},
    {"Rotação + fase (comando)", "Sensores", 1, 2, 2, 4, 18, 0.2, 0.4, 1, 1, 2.5, true, 0, 2, 4, false, 0, 2, 4, 1, "1:7,2,1;2:7,2,1", {1, 2, 0, 3}},
    {"Sensor de detonação", "Sensores", 13, 1, 3, 4, 16, 0.01, 0.2, 2, 1, 0.2, false, 0, 3, 4, false, 0, 3, 4, 1, "1:7,2,1", {1, 0, 2, 3}},
    {"Sensor de etanol (flex)", "Sensores", 4, 1, 3, 4, 19, 0.05, 0.4, 1, 1, 2.5, false, 0, 3, 4, false, 0, 3, 4, 1, "1:7,2,1", {1, 0, 2, 3}},
    {"Sensor de rotação, dois fios", "Sensores", 1, 1, 2, 4, 16, 0.05, 0.4, 1, 1, 0.3, false, 0, 1, 2, true, 0, 2, 4, 1, "1:9,5,6;2:10,5,6", {1, 2, 0, 3}},
    {"Sonda lambda (zircônia)", "Sensores", 5, 1, 3, 4, 21, 10, 0.5, 0, 1, 1, false, 0, 3, 4, false, 0, 3, 4, 1, "1:0,1,3", {1, 0, 2, 3}},
    {"Temperatura (água ou ar)", "Sensores", 3, 1, 3, 4, 21, 10, 0.5, 0, 1, 1, false, 0, 3, 4, false, 0, 3, 4, 1, "1:0,1,3", {1, 0, 2, 3}},
    {"Virabrequim", "Sensores", 0, 1, 3, 4, 16, 0.05, 0.4, 1, 1, 2.5, true, 0.000045, 3, 4, false, 0, 3, 4, 1, "1:10,5,6", {1, 0, 2, 3}},

    {"Aquecedor da sonda lambda", "Atuadores", 2, 1, 3, 4, 20, 1, 0.5, 0, 1, 1, false, 0, 3, 4, false, 0, 3, 4, 1, "1:0,1,3", {1, 0, 2, 3}},
    {"Bico + bobina (tipo A)", "Atuadores", 0, 1, 2, 3, 16, 0.05, 0.4, 1, 2, 6, true, 0.000045, 2, 3, false, 0, 2, 3, 1, "1:10,5,6;2:10,5,6;3:10,5,6", {1, 2, 3, 0}},
    {"Bico em funcionamento (atenuador)", "Atuadores", 15, 2, 2, 4, 16, 0.02, 0.4, 1, 2, 6, true, 0.000045, 2, 4, false, 0, 2, 4, 1, "1:7,2,1;2:7,2,1", {1, 2, 0, 3}},
    {"Bico injetor", "Atuadores", 0, 1, 2, 4, 16, 0.05, 0.4, 1, 2, 6, true, 0.000045, 2, 4, false, 0, 2, 4, 1, "1:10,5,6;2:10,5,6", {1, 2, 0, 3}},
    {"Bico: fechamento da agulha (atenuador)", "Atuadores", 19, 1, 3, 4, 16, 1, 0.1, 1, 1, 14, false, 0, 3, 4, false, 0, 3, 4, 1, "1:0,1,3", {1, 0, 2, 3}},
    {"Bobina tipo A (12 V para 0 V)", "Atuadores", 0, 1, 4, 2, 16, 0.05, 0.4, 1, 2, 6, true, 0.000045, 4, 2, false, 0, 4, 2, 1, "1:10,5,6;2:10,5,6", {1, 3, 0, 2}},
    {"Bobina tipo B (0 V para 5 V)", "Atuadores", 0, 1, 4, 2, 16, 0.05, 0.4, 1, 2, 2, false, 0.000045, 4, 2, false, 0, 4, 2, 1, "1:10,5,6;2:9,5,6", {1, 3, 0, 2}},
    {"Bomba de combustível", "Atuadores", 0, 3, 1, 4, 19, 5, 0.1, 1, 1, 6, false, 0, 1, 4, false, 0, 1, 4, 3, "1:0,1,3", {2, 0, 1, 3}},
    {"Bomba, no fusível (carro)", "Atuadores", 0, 3, 1, 4, 19, 5, 0.1, 1, 1, 6, false, 0, 1, 4, false, 0, 1, 4, 3, "1:0,1,3", {2, 0, 1, 3}},
    {"Primário da bobina (atenuador x200)", "Atuadores", 17, 1, 4, 1, 16, 0.01, 0.3, 1, 1, 100, false, 0, 4, 1, false, 0, 4, 1, 3, "1:7,2,1", {3, 0, 1, 2}},
    {"Válvula PWM (cânister, EGR, variador)", "Atuadores", 2, 1, 3, 4, 19, 0.05, 0.4, 1, 1, 6, true, 0, 3, 4, false, 0, 3, 4, 1, "1:7,2,1", {1, 0, 2, 3}},

    {"Bico diesel piezo (atenuador x200)", "Diesel", 15, 1, 1, 4, 16, 0.005, 0.2, 1, 1, 60, false, 0, 1, 4, false, 0, 1, 4, 3, "1:7,2,1", {2, 0, 1, 3}},
    {"Bico diesel solenoide (atenuador)", "Diesel", 15, 1, 1, 4, 16, 0.005, 0.2, 1, 1, 30, false, 0, 1, 4, false, 0, 1, 4, 3, "1:7,2,1", {2, 0, 1, 3}},
    {"Pressão do rail (diesel)", "Diesel", 3, 1, 3, 4, 21, 10, 0.5, 0, 1, 1, false, 0, 3, 4, false, 0, 3, 4, 1, "1:0,1,3", {1, 0, 2, 3}},
    {"Turbo: pressão e atuador", "Diesel", 2, 2, 2, 4, 19, 0.05, 0.4, 1, 2, 6, true, 0, 2, 4, false, 0, 2, 4, 1, "1:7,2,1;2:7,2,1", {1, 2, 0, 3}},
    {"Válvula reguladora do rail (diesel)", "Diesel", 2, 2, 2, 4, 19, 0.05, 0.4, 1, 2, 6, true, 0, 2, 4, false, 0, 2, 4, 1, "1:7,2,1;2:7,2,1", {1, 2, 0, 3}},

    {"Bateria na partida", "Elétrica", 7, 1, 1, 2, 16, 5, 0.2, 1, 1, 11, true, 0, 1, 2, false, 0, 1, 2, 4, "1:0,1,3;2:0,1,3", {2, 3, 0, 1}},
    {"Perda em fio ou conector", "Elétrica", 0, 4, 1, 2, 16, 5, 0.4, 0, 2, 6, false, 0, 1, 2, true, 1000, 1, 2, 4, "1:0,1,3;2:0,1,3", {2, 3, 0, 1}},
    {"Sistema de carga", "Elétrica", 10, 2, 1, 2, 16, 5, 0.2, 1, 1, 13, false, 0, 1, 2, false, 0, 1, 2, 4, "1:0,1,3;2:0,1,3", {2, 3, 0, 1}},

    {"Saída de calibração (ponta x1)", "Geral", 0, 1, 3, 4, 16, 0.005, 0.5, 1, 1, 1, false, 0, 3, 4, false, 0, 3, 4, 1,
     "2:7,2,5,6,11;1:7,2,5,6,11;3:7,2,5,6,11;4:7,2,5,6,11", {1, 0, 2, 3}},
    {"Uso geral", "Geral", 0, 1, 3, 4, 16, 0.01, 0.4, 1, 1, 2, false, 0, 3, 4, false, 0, 3, 4, 1, "1:7,2,1", {1, 0, 2, 3}},

    {"Conversor DC-DC (12 V)", "Híbrido e elétrico (12 V)", 10, 2, 1, 2, 16, 0.005, 0.4, 0, 1, 7.403921568627451, false, 0, 1, 2, false, 0, 1, 2, 4, "1:7,2,1;2:7,2,1", {2, 3, 0, 1}},
    {"Resolver do motor elétrico", "Híbrido e elétrico (12 V)", 12, 1, 2, 3, 16, 0.002, 0.4, 1, 1, 0, false, 0, 3, 4, false, 0, 3, 4, 2, "1:7,2,1;2:7,2,1;3:7,2,1", {0, 1, 2, 3}},

    {"Bobina de pulso (CDI)", "Moto", 1, 1, 3, 4, 18, 0.2, 0.4, 1, 1, 0.5, false, 0, 3, 4, false, 0, 3, 4, 1, "1:7,2,1", {1, 0, 2, 3}},
    {"Estator (gerador de 3 fases)", "Moto", 11, 1, 2, 3, 16, 0.05, 0.4, 1, 1, 0, false, 0, 3, 4, false, 0, 3, 4, 2, "1:7,2,1;2:7,2,1;3:7,2,1", {0, 1, 2, 3}},
    {"Primário da bobina CDI (atenuador x200)", "Moto", 15, 1, 3, 4, 18, 0.2, 0.4, 1, 1, 50, false, 0, 3, 4, false, 0, 3, 4, 1, "1:7,2,1", {1, 0, 2, 3}},

    {"Compressão relativa (pinça)", "Pinça de corrente", 7, 1, 1, 2, 20, 4, 0.5, 0, 1, 351.3725490196079, false, 0, 1, 2, false, 0, 1, 2, 4, "1:0,1,3;2:0,1,3", {2, 3, 0, 1}},
    {"Corrente da bobina (pinça)", "Pinça de corrente", 15, 2, 4, 2, 16, 0.05, 0.4, 1, 2, 2, false, 0, 4, 2, false, 0, 4, 2, 1, "1:7,2,1;2:7,2,1", {1, 3, 0, 2}},
    {"Corrente da bomba (pinça)", "Pinça de corrente", 1, 1, 1, 4, 18, 0.05, 0.4, 1, 1, 2, false, 0, 1, 4, false, 0, 1, 4, 3, "1:7,2,1", {2, 0, 1, 3}},
    {"Corrente do alternador (pinça)", "Pinça de corrente", 10, 2, 1, 2, 18, 0.02, 0.4, 0, 1, 7.027450980392157, false, 0, 1, 2, false, 0, 1, 2, 4, "1:7,2,1;2:7,2,1", {2, 3, 0, 1}},
    {"Corrente do bico (pinça)", "Pinça de corrente", 15, 2, 1, 2, 16, 0.01, 0.2, 1, 2, 0.5, false, 0, 1, 2, false, 0, 1, 2, 4, "1:7,2,1;2:7,2,1", {2, 3, 0, 1}},
    {"Motor de partida (pinça)", "Pinça de corrente", 0, 2, 3, 4, 17, 1, 0.5, 0, 2, 1, false, 0, 3, 4, false, 0, 3, 4, 2, "1:0,1,3;2:0,1,3;3:0,1,3;4:0,1,3", {0, 1, 2, 3}},
    {"Motor de partida, carro (pinça)", "Pinça de corrente", 0, 2, 3, 4, 17, 1, 0.5, 0, 2, 1, false, 0, 3, 4, false, 0, 3, 4, 2, "1:0,1,3;2:0,1,3;3:0,1,3;4:0,1,3", {0, 1, 2, 3}},
    {"Velas aquecedoras (pinça)", "Pinça de corrente", 0, 3, 1, 4, 21, 20, 0.5, 0, 1, 70.27450980392157, false, 0, 1, 4, false, 0, 1, 4, 3, "1:0,1,3", {2, 0, 1, 3}},

    {"Linha K (ISO 9141 / KWP2000)", "Rede e ABS", 20, 1, 3, 4, 17, 0.2, 0.1, 1, 1, 6, true, 0, 3, 4, false, 0, 3, 4, 1, "1:7,2,1", {1, 0, 2, 3}},
    {"Mitsubishi MUT-II", "Rede e ABS", 21, 1, 3, 4, 17, 0.1, 0.1, 1, 1, 6, true, 0, 3, 4, false, 0, 3, 4, 1, "1:7,2,1", {1, 0, 2, 3}},
    {"Rede CAN", "Rede e ABS", 8, 1, 2, 4, 15, 0.0002, 0.1, 1, 1, 3, false, 0, 1, 2, true, 0, 2, 4, 1, "1:7,2,1;2:7,2,1", {1, 2, 0, 3}},
    {"Rede LIN", "Rede e ABS", 9, 1, 3, 4, 16, 0.01, 0.1, 1, 1, 6, true, 0, 3, 4, false, 0, 3, 4, 1, "1:7,2,1", {1, 0, 2, 3}},
    {"Sensor de roda ABS ativo", "Rede e ABS", 14, 1, 3, 4, 18, 0.1, 0.4, 1, 1, 1, false, 0, 3, 4, false, 0, 3, 4, 1, "1:7,2,1", {1, 0, 2, 3}},
    {"Sensor de roda ABS passivo", "Rede e ABS", 14, 1, 3, 4, 18, 0.1, 0.4, 1, 1, 0.1, false, 0, 3, 4, false, 0, 3, 4, 1, "1:7,2,1", {1, 0, 2, 3}},

    {"Ignição COP (sonda na bobina)", "Transdutores", 17, 1, 3, 4, 16, 0.005, 0.1, 1, 1, 4, false, 0, 3, 4, false, 0, 3, 4, 1, "1:7,2,1", {1, 0, 2, 3}},
    {"Pressão de combustível (transdutor)", "Transdutores", 3, 1, 3, 4, 21, 10, 0.5, 0, 1, 1, false, 0, 3, 4, false, 0, 3, 4, 1, "1:0,1,3", {1, 0, 2, 3}},
    {"Pressão no cilindro, motor ligado", "Transdutores", 15, 1, 3, 4, 20, 1, 0.5, 0, 1, 1, false, 0, 3, 4, false, 0, 3, 4, 1, "1:0,1,3", {1, 0, 2, 3}},
    {"Pressão no cilindro, partida", "Transdutores", 7, 1, 3, 4, 20, 4, 0.5, 0, 1, 1, false, 0, 3, 4, false, 0, 3, 4, 1, "1:0,1,3", {1, 0, 2, 3}},
    {"Pulso do escapamento", "Transdutores", 16, 1, 3, 4, 18, 0.5, 0.4, 0, 1, 0.05, false, 0, 3, 4, false, 0, 3, 4, 1, "1:7,2,1", {1, 0, 2, 3}},
    {"Ressonância (som do motor)", "Transdutores", 18, 1, 3, 4, 18, 0.5, 0.4, 0, 1, 0.05, false, 0, 3, 4, false, 0, 3, 4, 1, "1:7,2,1", {1, 0, 2, 3}},
    {"Secundário da ignição (sonda HT25)", "Transdutores", 17, 1, 3, 4, 16, 0.005, 0.1, 1, 1, 3000, false, 0, 3, 4, false, 0, 3, 4, 1, "1:7,2,1", {1, 0, 2, 3}},
    {"Vácuo na admissão (TVA)", "Transdutores", 16, 1, 3, 4, 18, 0.5, 0.4, 0, 1, 1, false, 0, 3, 4, false, 0, 3, 4, 1, "1:7,2,1", {1, 0, 2, 3}},
};

// Extras do bloco de análise e dos graus (o resto fica no padrão: 4 cilindros, sem ordem, sinc nenhum,
// vale 0; graus desligados, ciclo 360, 12 partes, fase nenhuma).
const ExtraPerfil kExtras[] = {
    // nome, cilindros, ordem, sinc, vale, ciclo, partes, fase
    {"Bico + bobina (tipo A)", 4, "", 0, 0, 720, 8, 2},
    {"Bateria na partida", 1, "", 0, 0, 360, 12, 0},
    {"Pressão no cilindro, partida", 1, "", 0, 0, 360, 12, 0},
    {"Compressão relativa (pinça)", 4, "1-3-4-2", 2, 0, 360, 12, 0},
    {"Vácuo na admissão (TVA)", 4, "", 0, 1, 360, 12, 0},
};

// Canais ligados, e os desligados que diferem do padrão em mais que nome e sinal de demonstração.
const LinhaCanal kCanais[] = {
    // perfil, canal, ligado, nome, V/div, zero, acoplamento (1 = AC), ponta, pinça, unidade, V por unidade,
    // V no zero, mínimo, máximo, tolerância
    {"Borboleta (TPS)", 1, true, "TPS, sinal", 5, 32, 0, 10, false, "", 1, 0, 0.2, 4.8, 10},
    {"Borboleta motorizada (2 trilhas)", 1, true, "Borboleta, trilha 1", 5, 32, 0, 10, false, "", 1, 0, 0.2, 4.8, 10},
    {"Borboleta motorizada (2 trilhas)", 2, true, "Borboleta, trilha 2", 5, 32, 0, 10, false, "", 1, 0, 0.2, 4.8, 10},
    {"MAF analógico", 1, true, "MAF, sinal", 5, 32, 0, 10, false, "", 1, 0, 0.2, 4.8, 10},
    {"MAF digital (frequência)", 1, true, "MAF, sinal", 5, 32, 0, 10, false, "", 1, 0, -0.5, 5.6, 10},
    {"MAP analógico", 1, true, "MAP, sinal", 5, 32, 0, 10, false, "", 1, 0, 0.2, 4.8, 10},
    {"MAP digital (frequência)", 1, true, "MAP, sinal", 5, 32, 0, 10, false, "", 1, 0, -0.5, 5.6, 10},
    {"Pedal do acelerador (2 trilhas)", 1, true, "Pedal, trilha 1", 5, 32, 0, 10, false, "", 1, 0, 0.2, 4.8, 10},
    {"Pedal do acelerador (2 trilhas)", 2, true, "Pedal, trilha 2", 5, 32, 0, 10, false, "", 1, 0, 0.2, 4.8, 10},
    {"Rotação + fase (comando)", 1, true, "Virabrequim", 5, 64, 0, 10, false, "", 1, 0, -0.5, 5.6, 0},
    {"Rotação + fase (comando)", 2, true, "Fase (comando)", 6, 16, 0, 10, false, "", 1, 0, -0.5, 14.9, 10},
    {"Sensor de detonação", 1, true, "Detonação", 4, 127, 1, 10, false, "", 1, 0, 0, 0, 0},
    {"Sensor de etanol (flex)", 1, true, "Etanol, sinal", 5, 32, 0, 10, false, "", 1, 0, -0.5, 5.6, 10},
    {"Sensor de rotação, dois fios", 1, true, "Sensor, fio 1", 6, 127, 1, 10, false, "", 1, 0, 0, 0, 0},
    {"Sensor de rotação, dois fios", 2, true, "Sensor, fio 2", 6, 127, 1, 10, false, "", 1, 0, 0, 0, 0},
    {"Sonda lambda (zircônia)", 1, true, "Lambda, sinal", 3, 32, 0, 10, false, "", 1, 0, 0, 1, 10},
    {"Temperatura (água ou ar)", 1, true, "Temperatura, sinal", 5, 32, 0, 10, false, "", 1, 0, 0.2, 4.8, 10},
    {"Virabrequim", 1, true, "Virabrequim", 5, 64, 0, 10, false, "", 1, 0, -0.5, 5.6, 0},

    {"Aquecedor da sonda lambda", 1, true, "Comando do aquecedor", 7, 32, 0, 10, false, "", 1, 0, 0, 0, 0},
    {"Bico + bobina (tipo A)", 1, true, "Virabrequim", 5, 64, 0, 10, false, "", 1, 0, -0.5, 5.6, 0},
    {"Bico + bobina (tipo A)", 2, true, "Comando do bico", 7, 64, 0, 10, false, "", 1, 0, -2, 16, 0},
    {"Bico + bobina (tipo A)", 3, true, "Comando da bobina", 7, 64, 0, 10, false, "", 1, 0, -2, 16, 0},
    {"Bico em funcionamento (atenuador)", 1, true, "Virabrequim", 5, 64, 0, 10, false, "", 1, 0, -0.5, 5.6, 0},
    {"Bico em funcionamento (atenuador)", 2, true, "Bico, comando", 7, 32, 0, 20, false, "", 1, 0, -2, 90, 10},
    {"Bico injetor", 1, true, "Virabrequim", 5, 64, 0, 10, false, "", 1, 0, -0.5, 5.6, 0},
    {"Bico injetor", 2, true, "Comando do bico", 7, 64, 0, 10, false, "", 1, 0, -2, 16, 0},
    {"Bico: fechamento da agulha (atenuador)", 1, true, "Bico, comando", 6, 10, 0, 20, false, "", 1, 0, 0, 0, 0},
    {"Bobina tipo A (12 V para 0 V)", 1, true, "Virabrequim", 5, 64, 0, 10, false, "", 1, 0, -0.5, 5.6, 0},
    {"Bobina tipo A (12 V para 0 V)", 2, true, "Comando da bobina", 7, 64, 0, 10, false, "", 1, 0, -2, 16, 0},
    {"Bobina tipo B (0 V para 5 V)", 1, true, "Virabrequim", 5, 64, 0, 10, false, "", 1, 0, -0.5, 5.6, 0},
    {"Bobina tipo B (0 V para 5 V)", 2, true, "Comando da bobina", 6, 64, 0, 10, false, "", 1, 0, -0.5, 5.6, 0},
    {"Bomba de combustível", 1, true, "Bomba", 7, 64, 0, 10, false, "", 1, 0, -2, 16, 0},
    {"Bomba, no fusível (carro)", 1, true, "Bomba, no fusível", 7, 64, 0, 10, false, "", 1, 0, -2, 16, 0},
    {"Primário da bobina (atenuador x200)", 1, true, "Primário da bobina", 7, 10, 0, 200, false, "", 1, 0, -20, 500, 10},
    {"Válvula PWM (cânister, EGR, variador)", 1, true, "Comando da válvula", 7, 32, 0, 10, false, "", 1, 0, 0, 0, 0},

    {"Bico diesel piezo (atenuador x200)", 1, true, "Bico piezo", 6, 64, 0, 200, false, "", 1, 0, -10, 220, 10},
    {"Bico diesel solenoide (atenuador)", 1, true, "Bico diesel", 8, 32, 0, 20, false, "", 1, 0, -5, 120, 10},
    {"Pressão do rail (diesel)", 1, true, "Pressão do rail", 5, 32, 0, 10, false, "", 1, 0, 0.2, 4.8, 10},
    {"Turbo: pressão e atuador", 1, true, "Pressão do turbo", 5, 32, 0, 10, false, "", 1, 0, 0.2, 4.8, 10},
    {"Turbo: pressão e atuador", 2, true, "Comando do atuador", 7, 32, 0, 10, false, "", 1, 0, 0, 0, 0},
    {"Válvula reguladora do rail (diesel)", 1, true, "Pressão do rail", 5, 32, 0, 10, false, "", 1, 0, 0.2, 4.8, 10},
    {"Válvula reguladora do rail (diesel)", 2, true, "Comando da válvula", 7, 32, 0, 10, false, "", 1, 0, 0, 0, 0},

    {"Bateria na partida", 1, true, "Bateria", 6, 16, 0, 10, false, "", 1, 0, 5, 14.9, 0},
    {"Bateria na partida", 2, true, "Terra do motor", 4, 32, 0, 10, false, "", 1, 0, 0, 0, 0},
    {"Perda em fio ou conector", 1, true, "Lado da bateria", 6, 10, 0, 10, false, "", 1, 0, 0, 0, 0},
    {"Perda em fio ou conector", 2, true, "Lado da peça", 6, 10, 0, 10, false, "", 1, 0, 0, 0, 0},
    {"Sistema de carga", 1, true, "Carga da bateria", 6, 10, 0, 10, false, "", 1, 0, 5, 15, 0},
    {"Sistema de carga", 2, true, "Ondulação", 4, 127, 1, 10, false, "", 1, 0, 0, 0, 0},

    {"Saída de calibração (ponta x1)", 1, true, "Calibração", 7, 64, 0, 1, false, "", 1, 0, -0.3, 2.3, 0},
    {"Saída de calibração (ponta x1)", 2, false, "Calibração", 7, 64, 0, 1, false, "", 1, 0, -0.3, 2.3, 0},
    {"Saída de calibração (ponta x1)", 3, false, "Calibração", 7, 64, 0, 1, false, "", 1, 0, -0.3, 2.3, 0},
    {"Saída de calibração (ponta x1)", 4, false, "Calibração", 7, 64, 0, 1, false, "", 1, 0, -0.3, 2.3, 0},
    {"Uso geral", 1, true, "Canal 1", 6, 32, 0, 10, false, "", 1, 0, 0, 0, 0},
    {"Uso geral", 2, false, "Canal 2", 6, 32, 0, 10, false, "", 1, 0, 0, 0, 0},
    {"Uso geral", 3, false, "Canal 3", 6, 32, 0, 10, false, "", 1, 0, 0, 0, 0},
    {"Uso geral", 4, false, "Canal 4", 6, 32, 0, 10, false, "", 1, 0, 0, 0, 0},

    {"Conversor DC-DC (12 V)", 1, true, "Bateria 12 V", 6, 10, 0, 10, false, "", 1, 0, 12.4, 15, 10},
    {"Conversor DC-DC (12 V)", 2, true, "Ondulação", 3, 127, 1, 10, false, "", 1, 0, 0, 0, 0},
    {"Resolver do motor elétrico", 1, true, "Excitação", 6, 127, 0, 10, false, "", 1, 0, 0, 0, 0},
    {"Resolver do motor elétrico", 2, true, "Seno", 6, 127, 0, 10, false, "", 1, 0, 0, 0, 0},
    {"Resolver do motor elétrico", 3, true, "Cosseno", 6, 127, 0, 10, false, "", 1, 0, 0, 0, 0},

    {"Bobina de pulso (CDI)", 1, true, "Bobina de pulso", 6, 127, 1, 10, false, "", 1, 0, 0, 0, 0},
    {"Estator (gerador de 3 fases)", 1, true, "Fase 1", 8, 127, 0, 10, false, "", 1, 0, 0, 0, 0},
    {"Estator (gerador de 3 fases)", 2, true, "Fase 2", 8, 127, 0, 10, false, "", 1, 0, 0, 0, 0},
    {"Estator (gerador de 3 fases)", 3, true, "Fase 3", 8, 127, 0, 10, false, "", 1, 0, 0, 0, 0},
    {"Primário da bobina CDI (atenuador x200)", 1, true, "Saída do CDI", 7, 64, 0, 200, false, "", 1, 0, -50, 450, 10},

    {"Compressão relativa (pinça)", 1, true, "Corrente de partida", 5, 16, 0, 1000, true, "", 1, 0, 0, 0, 0},
    {"Compressão relativa (pinça)", 2, true, "Faísca do cilindro 1", 6, 127, 0, 10, false, "", 1, 0, 0, 0, 0},
    {"Corrente da bobina (pinça)", 1, true, "Virabrequim", 5, 64, 0, 10, false, "", 1, 0, -0.5, 5.6, 0},
    {"Corrente da bobina (pinça)", 2, true, "Corrente da bobina", 6, 16, 0, 10, true, "", 1, 0, 0, 0, 0},
    {"Corrente da bomba (pinça)", 1, true, "Corrente da bomba", 6, 16, 0, 10, true, "", 1, 0, 0, 0, 0},
    {"Corrente do alternador (pinça)", 1, true, "Tensão da bateria", 6, 16, 0, 10, false, "", 1, 0, 12.4, 14.9, 10},
    {"Corrente do alternador (pinça)", 2, true, "Corrente de carga", 6, 64, 0, 100, true, "", 1, 0, 0, 0, 0},
    {"Corrente do bico (pinça)", 1, true, "Bico, comando", 7, 32, 0, 20, false, "", 1, 0, 0, 0, 0},
    {"Corrente do bico (pinça)", 2, true, "Corrente do bico", 3, 32, 0, 10, true, "", 1, 0, 0, 0, 0},
    {"Motor de partida (pinça)", 1, true, "Virabrequim", 5, 64, 0, 10, false, "", 1, 0, -0.5, 5.6, 0},
    {"Motor de partida (pinça)", 2, true, "Corrente de partida", 6, 16, 0, 100, true, "", 1, 0, 0, 0, 0},
    {"Motor de partida (pinça)", 3, true, "Bateria", 6, 16, 0, 10, false, "", 1, 0, 5, 14.9, 0},
    {"Motor de partida (pinça)", 4, true, "Terra do motor", 4, 32, 0, 10, false, "", 1, 0, 0, 0, 0},
    {"Motor de partida, carro (pinça)", 1, true, "Virabrequim", 5, 64, 0, 10, false, "", 1, 0, -0.5, 5.6, 0},
    {"Motor de partida, carro (pinça)", 2, true, "Corrente de partida", 4, 16, 0, 1000, true, "", 1, 0, 0, 0, 0},
    {"Motor de partida, carro (pinça)", 3, true, "Bateria", 6, 16, 0, 10, false, "", 1, 0, 5, 14.9, 0},
    {"Motor de partida, carro (pinça)", 4, true, "Terra do motor", 4, 32, 0, 10, false, "", 1, 0, 0, 0, 0},
    {"Velas aquecedoras (pinça)", 1, true, "Corrente da vela", 6, 16, 0, 100, true, "", 1, 0, 0, 0, 0},

    {"Linha K (ISO 9141 / KWP2000)", 1, true, "Linha K", 6, 16, 0, 10, false, "", 1, 0, -0.5, 15, 10},
    {"Mitsubishi MUT-II", 1, true, "Linha K (MUT)", 6, 16, 0, 10, false, "", 1, 0, -0.5, 15, 10},
    {"Rede CAN", 1, true, "CAN-H", 5, 32, 0, 10, false, "", 1, 0, 1, 4.5, 10},
    {"Rede CAN", 2, true, "CAN-L", 5, 32, 0, 10, false, "", 1, 0, 0.5, 4, 10},
    {"Rede LIN", 1, true, "LIN", 6, 16, 0, 10, false, "", 1, 0, -0.5, 15, 10},
    {"Sensor de roda ABS ativo", 1, true, "ABS, sinal", 4, 32, 0, 10, false, "", 1, 0, 0, 0, 0},
    {"Sensor de roda ABS passivo", 1, true, "ABS, dois fios", 4, 127, 1, 10, false, "", 1, 0, 0, 0, 0},

    {"Ignição COP (sonda na bobina)", 1, true, "Sonda COP", 6, 64, 0, 10, false, "", 1, 0, 0, 0, 0},
    {"Pressão de combustível (transdutor)", 1, true, "Pressão de combustível", 7, 16, 0, 1, false, "bar", 0.4, 0.5, 0, 0, 0},
    {"Pressão no cilindro, motor ligado", 1, true, "Pressão no cilindro", 7, 16, 0, 1, false, "psi", 0.01, 0, 0, 0, 0},
    {"Pressão no cilindro, partida", 1, true, "Pressão no cilindro", 7, 16, 0, 1, false, "psi", 0.01, 0, 0, 0, 0},
    {"Pulso do escapamento", 1, true, "Pulso do escapamento", 5, 127, 1, 1, false, "", 1, 0, 0, 0, 0},
    {"Ressonância (som do motor)", 1, true, "Som", 5, 127, 1, 1, false, "", 1, 0, 0, 0, 0},
    {"Secundário da ignição (sonda HT25)", 1, true, "Secundário (HT25)", 6, 25, 0, 10000, false, "", 1, 0, 0, 0, 0},
    {"Vácuo na admissão (TVA)", 1, true, "Vácuo na admissão", 7, 16, 0, 1, false, "kPa", 0.04, 0.5, 0, 0, 0},
};

// A macro rather than a constant because adjacent string literals are joined at compile time,
// which does not work with a variable. The text ends at the full stop, so each row that continues
// it starts its own part with a space, as in " Sem resistor.".
#define BOBINA_DESCONECTADA "Bobina sempre DESCONECTADA: com ela ligada, o pico pode passar de 300 V."
// Has no space at either end. A row that places text before it ends that text with a space, and
// one that continues after it starts the next part with a space.
#define SO_FIOS_12V "Em híbrido ou elétrico, só nos fios de 12 V e de sensores: nunca nos cabos laranja de alta tensão."
// Begins with a space, unlike the two macros above, because rows append it directly after a full
// stop. Adding another space in a row would change the expected text.
#define SENSIBILIDADE_PROVISORIA \
    " Sensibilidade provisória: ajuste no cartão (escolha Transdutor no seletor da ponta) pela folha do seu transdutor."

// Avisos; os perfis que não aparecem aqui têm aviso vazio.
const LinhaAviso kAvisos[] = {
    {"Borboleta (TPS)", "Chave ligada e motor parado. Abra a borboleta devagar até o fim e volte: o sinal deve subir e descer liso, sem quedas."},
    {"Borboleta motorizada (2 trilhas)", "Chave ligada e motor parado. Pise no pedal devagar: a borboleta acompanha e as duas trilhas devem andar juntas."},
    {"MAF analógico", "Motor ligado. Cerca de 1 V em marcha lenta e até perto de 4,5 V acelerando forte. Ao soltar, deve cair rápido."},
    {"MAF digital (frequência)", "Motor ligado. A frequência sobe com o ar: centenas de Hz a alguns kHz, conforme o tipo. Acelere e veja se acompanha."},
    {"MAP analógico", "Motor ligado. Em marcha lenta, cerca de 1 a 1,5 V; acelerando forte, sobe para perto de 4,5 V. Em motor de um cilindro, pulsa a cada admissão."},
    {"MAP digital (frequência)", "Chave ligada. A frequência muda com a pressão: compare com o motor parado e ligado."},
    {"Pedal do acelerador (2 trilhas)", "Chave ligada e motor parado. Pise devagar até o fim e solte: as duas trilhas devem andar juntas."},
    {"Rotação + fase (comando)", "Motor ligado ou na partida. A fase pulsa uma vez a cada duas voltas e deve cair sempre no mesmo dente depois da falha."},
    {"Sensor de detonação", "Motor parado: bata de leve no bloco perto do sensor. Cada batida deve dar uma onda alternada."},
    {"Sensor de etanol (flex)", "Chave ligada. 50 Hz = gasolina pura, 150 Hz = etanol puro. A maioria dos flex brasileiros não tem este sensor: calcula pelo sinal da lambda."},
    {"Sonda lambda (zircônia)", "Motor quente, a uns 2.000 rpm. O sinal deve trocar entre 0,1 e 0,9 V, várias vezes por segundo."},
    {"Temperatura (água ou ar)", "Frio: 3 a 4 V. Quente: 0,5 a 1 V. Deve mudar devagar, sem saltos. Mexa no chicote para achar mau contato."},
    {"Aquecedor da sonda lambda", "Motor ligado, no fio de comando do aquecedor (o que vai para a central). Com o motor frio, fica mais tempo ligado."},
    {"Bico + bobina (tipo A)", BOBINA_DESCONECTADA " Resistor de 47 ohms entre 12 V e comando."},
    {"Bico em funcionamento (atenuador)", "Bico conectado e motor funcionando. Atenuador 20:1 com ponta em x1 (x20). Ao fechar, o pico passa de 50 V."},
    {"Bico injetor", "Bico desconectado, com resistor de 47 ohms no chicote."},
    {"Bico: fechamento da agulha (atenuador)", "Bico conectado, bomba pressurizando, bobina desligada. Atenuador 20:1 com ponta em x1 (x20) no fio de comando. 4 V/div com o 0 V embaixo: o calombo pode ficar perto de 16 V. Dê partidas curtas: a análise junta todos os pulsos da tela e procura o calombo do fechamento."},
    {"Bobina tipo A (12 V para 0 V)", BOBINA_DESCONECTADA " Resistor de 47 ohms entre 12 V e comando."},
    {"Bobina tipo B (0 V para 5 V)", BOBINA_DESCONECTADA " Sem resistor."},
    {"Bomba de combustível", "Tanque fora do veículo, sem cheiro de gasolina. Medir no chicote, com resistor."},
    {"Bomba, no fusível (carro)", "Nada é aberto nem desconectado: medir no alto do fusível, sem resistor. Não fazer em híbrido ou elétrico."},
    {"Primário da bobina (atenuador x200)", "PERIGO: com a bobina ligada, o comando passa de 300 V. Atenuador 20:1 com ponta em x10 (x200), garra presa antes da partida; não toque nos fios. Comece em 100 V/div; para ver melhor a linha de queima, 40 V/div."},
    {"Válvula PWM (cânister, EGR, variador)", "Motor ligado e válvula conectada. A central liga a válvula para o terra: o tempo em baixo é o tempo ligado. " SO_FIOS_12V},
    {"Bico diesel piezo (atenuador x200)", "PERIGO: o bico piezo recebe até 200 V. Atenuador 20:1 com ponta em x10 (x200), garra presa antes de ligar o motor. Não toque nos fios com o motor ligado."},
    {"Bico diesel solenoide (atenuador)", "PERIGO: a central aplica de 50 a 90 V no bico. Atenuador 20:1 com ponta em x1 (x20), garra presa antes de ligar o motor."},
    {"Pressão do rail (diesel)", "Motor ligado: cerca de 1 V em marcha lenta, subindo ao acelerar. Ao desligar, deve baixar devagar: cair de uma vez para 0,5 V indica vazamento (bico, válvula ou bomba)."},
    {"Turbo: pressão e atuador", "Motor ligado. Acelere: o comando da válvula do turbo muda e a pressão deve acompanhar, sem atraso grande."},
    {"Válvula reguladora do rail (diesel)", "Motor ligado. Compare o comando da válvula com a pressão: ao acelerar, a pressão deve seguir a mudança do comando."},
    {"Conversor DC-DC (12 V)", "Veículo em READY, nos polos da bateria de 12 V. " SO_FIOS_12V " A tensão fica perto de 14 V com ondulação pequena."},
    {"Resolver do motor elétrico", "Só nos fios do resolver, no conector de sinal. " SO_FIOS_12V " CH1 = excitação, CH2 = seno, CH3 = cosseno. Gire a roda devagar (veículo desligado e suspenso)."},
    {"Bobina de pulso (CDI)", "Bobina de pulso desconectada do CDI, nos dois fios dela. Na partida, deve dar um pulso por volta, que cresce com a rotação."},
    {"Estator (gerador de 3 fases)", "Regulador desconectado e uma garra só. Com 3 canais: fases em CH1, CH2 e CH3 e a garra no metal do motor (mostra também uma fase encostada no metal). Com 2 canais: garra na fase 3, CH1 na fase 1, CH2 na fase 2 e o CH3 desligado. Motor a uns 3.000 rpm: os três pares devem ter a mesma tensão. Acima de 40 V, use atenuador."},
    {"Primário da bobina CDI (atenuador x200)", "PERIGO: a saída do CDI passa de 200 V. Atenuador 20:1 com ponta em x10 (x200), garra presa antes da partida. Não toque nos fios."},
    {"Compressão relativa (pinça)", "Pinça CC-650 em 650 A (1 mV/A) no cabo da bateria. Impeça o motor de pegar (bomba desligada) e dê partida por 4 s. Confira o motor e a ordem de ignição no painel. Com a sonda na bobina ou no cabo de vela do cilindro 1 no outro canal, cada compressão ganha o número do cilindro."},
    {"Corrente da bobina (pinça)", "Bobina conectada: só a pinça no fio de 12 V ou de comando. Não ligue a ponta de prova no comando com a bobina ligada (passa de 300 V). CC-65 em 20 A (100 mV/A)."},
    {"Corrente da bomba (pinça)", "Pinça CC-65 em 20 A (100 mV/A) no fio da bomba. Cada ondinha é um segmento do motor: todas devem ser parecidas. Uma falhando a cada volta indica escova ou coletor gasto."},
    {"Corrente do alternador (pinça)", "Pinça CC-650 em 60 A (10 mV/A) no cabo de saída do alternador, com faróis e ventilação ligados. A ondulação deve ser regular."},
    {"Corrente do bico (pinça)", "Pinça CC-65 na faixa de 20 A (100 mV/A), zerada antes de abraçar o fio. A corrente sobe em rampa; um pequeno degrau na subida é a agulha abrindo."},
    {"Motor de partida (pinça)", "Pinça CC-650 em 60 A (10 mV/A) no cabo do motor de partida. Impeça o motor de pegar (bomba desligada) e dê partida por 4 a 6 s. Cada onda é uma compressão; de perto, cada ondinha é uma lâmina do induzido. Use o teste guiado Motor de partida para medir."},
    {"Motor de partida, carro (pinça)", "Pinça CC-650 em 650 A (1 mV/A) no cabo do motor de partida. Impeça o motor de pegar (fusível ou relé da bomba) e dê partida por 4 a 6 s. Cada onda é uma compressão; de perto, cada ondinha é uma lâmina do induzido. Use o teste guiado Motor de partida (carro) para medir."},
    {"Velas aquecedoras (pinça)", "Diesel. Pinça CC-650 em 60 A (10 mV/A), uma vela de cada vez. A corrente começa alta e cai conforme a vela aquece; compare as velas entre si."},
    {"Linha K (ISO 9141 / KWP2000)", "Ponta no fio K (pino 7 do conector OBD), garra no negativo da bateria, chave ligada e o scanner conversando. Parado, o fio fica perto da tensão da bateria; cada byte puxa para perto de 0 V. A central só fala quando o scanner pergunta."},
    {"Mitsubishi MUT-II", "Ponta no fio K (pino 7 do conector), garra no negativo da bateria, chave ligada. A central só responde com o pino 1 do conector aterrado e depois do init de 5 baud do scanner (2 s em baixo). Depois, um byte de pedido e um de resposta, a 15625 baud."},
    {"Rede CAN", "Chave ligada. Parados, os dois fios ficam em 2,5 V; com mensagem, CAN-H sobe para 3,5 V e CAN-L desce para 1,5 V."},
    {"Rede LIN", "Chave ligada. Parado, o fio fica perto da tensão da bateria; cada mensagem puxa para perto de 0 V."},
    {"Sensor de roda ABS ativo", "Chave ligada, roda suspensa: gire com a mão. No fio de sinal, a tensão alterna entre dois níveis (corrente de 7 e 14 mA). Não meça a resistência deste sensor."},
    {"Sensor de roda ABS passivo", "Sensor desconectado do módulo do ABS: ponta num fio e a garra no outro (com o sensor ligado, a garra aterraria um fio). Roda suspensa: gire com a mão. A onda cresce com a velocidade; um dente com defeito aparece como uma onda menor ou torta."},
    {"Ignição COP (sonda na bobina)", "Sonda encostada na bobina (COP), sem desligar nada. Mostra a forma da ignição: disparo, queima e oscilações. Os valores são relativos: compare as bobinas."},
    {"Pressão de combustível (transdutor)", "Transdutor na linha ou no rail, com adaptador. Ligue a chave, dê partida e acelere: a pressão deve ficar firme e voltar ao normal." SENSIBILIDADE_PROVISORIA},
    {"Pressão no cilindro, motor ligado", "Transdutor no lugar da vela de um cilindro, motor em marcha lenta com os outros cilindros. Guarde a onda como referência para comparar." SENSIBILIDADE_PROVISORIA},
    {"Pressão no cilindro, partida", "Transdutor no lugar da vela, motor sem pegar (bicos ou bomba desligados). Dê partida por 3 s." SENSIBILIDADE_PROVISORIA},
    {"Pulso do escapamento", "Transdutor na ponta do escapamento, motor em marcha lenta. Cada cilindro dá um pulso; um pulso menor ou faltando é falha de queima. Ajuste os cilindros no painel."},
    {"Ressonância (som do motor)", "Transdutor de ressonância encostado no ponto a investigar, motor ligado. Mostra as frequências mais fortes e se a batida se repete."},
    {"Secundário da ignição (sonda HT25)", "Sonda HT25 presa no cabo de vela, longe da bobina e do escapamento; BNC direto no aparelho (x10.000). Mostra a tensão de disparo em kV, a linha de queima e as oscilações. Os kV são aproximados: compare os cilindros."},
    {"Vácuo na admissão (TVA)", "TVA na mangueira de vácuo do coletor, motor em marcha lenta. Cada cilindro dá uma queda; uma queda diferente aponta válvula ou junta." SENSIBILIDADE_PROVISORIA},
};

// Turns "1:0,1,3;2:0,1,3" into {0,0}, {0,1}, {0,3}, {1,0}, {1,1}, {1,3}: channel counted from 0,
// then type, in the order written. An empty text gives an empty list. Each group needs a channel,
// a colon and at least one type, and std::stoi throws when a part does not start with a number.
std::vector<nucleo::ParMedida> lerMedidas(const std::string& texto) {
    std::vector<nucleo::ParMedida> pares;
    std::stringstream grupos(texto);
    std::string grupo;
    // A final ';' adds no empty group, because getline then finds nothing left to read. An empty
    // group between two ';' would reach stoi and throw.
    while (std::getline(grupos, grupo, ';')) {
        // The text before the colon is the channel as the table counts it. The subtraction happens
        // here, so callers must not shift it again.
        const int canal = std::stoi(grupo.substr(0, grupo.find(':'))) - 1;
        // A fresh stream for each group keeps the end-of-input state of one group from stopping
        // the reading of the next. For "2:7,2,1" it receives "7,2,1".
        std::stringstream tipos(grupo.substr(grupo.find(':') + 1));
        std::string tipo;
        while (std::getline(tipos, tipo, ',')) pares.emplace_back(canal, std::stoi(tipo));
    }
    return pares;
}

// Builds the list once for the whole suite instead of once per test. The three tests only read it,
// so they can run alone or in any order; a test that changed it would affect those that run after
// it.
class PerfisProntosTranscritos : public ::testing::Test {
protected:
    // GoogleTest calls this before the first test of the suite. The vector allocated here belongs
    // to the fixture until TearDownTestSuite.
    static void SetUpTestSuite() { lista = new std::vector<nucleo::Perfil>(nucleo::perfisProntos()); }
    // Runs after the last test of the suite. The pointer is not valid from here on, until
    // SetUpTestSuite assigns a new list.
    static void TearDownTestSuite() { delete lista; }
    // Static because the two suite functions are static and each test gets its own fixture object;
    // a normal member would not be shared.
    static std::vector<nucleo::Perfil>* lista;
};
// A static data member that is not inline needs this definition outside the class. It stays null
// until SetUpTestSuite runs, so it must not be read while other globals are being initialised.
std::vector<nucleo::Perfil>* PerfisProntosTranscritos::lista = nullptr;

// As tabelas vêm agrupadas por categoria; a lista pronta põe as categorias nesta ordem.
const char* const kOrdemDasCategorias[] = {"Atuadores", "Diesel", "Elétrica", "Geral", "Híbrido e elétrico (12 V)",
                                           "Moto", "Pinça de corrente", "Rede e ABS", "Sensores", "Transdutores"};

// Rearranges the rows of kPerfis into the order expected from perfisProntos(). Inside a category
// the rows keep their table order, so they must be written there in name order. The result points
// into kPerfis, which lives as long as the program, so no row is copied.
std::vector<const LinhaPerfil*> transcritosEmOrdem() {
    std::vector<const LinhaPerfil*> ordem;
    // The category loop must be the outer one. Sensores comes first in the table, but 48 profiles
    // of other categories are placed ahead of it or after it here: its 14 rows land at positions
    // 40 to 53. With the loops exchanged, the table order would come back.
    for (const char* categoria : kOrdemDasCategorias)
        for (const auto& t : kPerfis)
            if (std::string(t.categoria) == categoria) ordem.push_back(&t);
    return ordem;
}

// Compares names position by position after three size checks, each of which narrows the cause of
// a failure. One profile inserted or removed in the middle shifts the following names, so look
// first at the lowest position reported.
TEST_F(PerfisProntosTranscritos, MesmosNomesNaMesmaOrdem) {
    const auto ordem = transcritosEmOrdem();
    // Guards the transcription itself: a row lost or added in kPerfis is reported here, before the
    // program's list is blamed.
    ASSERT_EQ(std::size(kPerfis), 62u);
    // Fails when a row has a category that is not in kOrdemDasCategorias, since such a row is not
    // copied to ordem.
    ASSERT_EQ(ordem.size(), std::size(kPerfis));
    // Must be an ASSERT, because the loop below uses the same index in both vectors and would read
    // past the end of the shorter one.
    ASSERT_EQ(lista->size(), ordem.size());
    for (size_t i = 0; i < lista->size(); ++i) EXPECT_EQ((*lista)[i].nome, ordem[i]->nome) << "posição " << i;
}

// Checks the profile fields outside the channels. Three maps index the tables by name, so this
// test does not depend on the order of the list and a wrong order is reported only by the test
// above. Each profile is then compared with its row, with its extras or the defaults, and with its
// warning or an empty text.
TEST_F(PerfisProntosTranscritos, CamposDoPerfil) {
    std::map<std::string, const ExtraPerfil*> extras;
    // The map keeps the address of the row. This needs the loop variable to be a reference: with a
    // copy, the pointers would dangle after each turn.
    for (const auto& e : kExtras) extras[e.nome] = &e;
    std::map<std::string, std::string> avisos;
    for (const auto& a : kAvisos) avisos[a.perfil] = a.aviso;
    std::map<std::string, const LinhaPerfil*> transcritos;
    // As with the other maps, a repeated name would replace the earlier row without notice. The
    // size comparison below exposes that, because the map would then hold fewer names than the
    // list.
    for (const auto& t : kPerfis) transcritos[t.nome] = &t;

    // Compares with the number of distinct names transcribed, not with the number of rows.
    ASSERT_EQ(lista->size(), transcritos.size());
    for (const nucleo::Perfil& p : *lista) {
        // Must stop the test: operator[] on an unknown name would insert a null pointer, and the
        // next line dereferences it.
        ASSERT_TRUE(transcritos.count(p.nome)) << p.nome;
        const LinhaPerfil& t = *transcritos[p.nome];
        // Adds the profile name to each failure reported until the end of this turn. The checks
        // below have no message of their own and would not say which profile is wrong.
        SCOPED_TRACE(t.nome);
        EXPECT_EQ(p.categoria, t.categoria);
        // count comes first so that operator[] is used only for names that have a row. The other
        // branch makes the test demand an empty warning.
        EXPECT_EQ(p.aviso, avisos.count(t.nome) ? avisos[t.nome] : "");
        EXPECT_EQ(p.analise.tipo, t.analise);
        // From here on, "- 1" turns a table channel into a profile index: CH1 is 1 in the table
        // and 0 in the profile.
        EXPECT_EQ(p.analise.a, t.a - 1);
        EXPECT_EQ(p.analise.b, t.b - 1);
        EXPECT_EQ(p.analise.c, t.c - 1);
        EXPECT_EQ(p.time_div, t.base);
        // EXPECT_DOUBLE_EQ accepts a difference of up to 4 units in the last place, enough for
        // rounding but not for a different setting.
        EXPECT_DOUBLE_EQ(p.janela_s, t.janela);
        EXPECT_DOUBLE_EQ(p.pre_disparo, t.pre);
        EXPECT_EQ(p.disparo_modo, t.modo);
        EXPECT_EQ(p.disparo_canal, t.canal - 1);
        EXPECT_DOUBLE_EQ(p.disparo_nivel_v, t.nivel);
        // The table marks the falling edge and the profile the rising one, hence the negation.
        EXPECT_EQ(p.disparo_subida, !t.descida);
        EXPECT_DOUBLE_EQ(p.pulso_minimo_s, t.pulsoMin);
        // This field and disparo_largura have no column: the ready profiles must share these
        // values. A profile that needs another one calls for a new column in LinhaPerfil, not for
        // a looser check here.
        EXPECT_FALSE(p.disparo_na_falha);
        EXPECT_EQ(p.disparo_largura, 0);
        // Checked without looking at ligado. "Virabrequim" has the difference off and still
        // expects channels 2 and 3, from 3 and 4 in the table.
        EXPECT_EQ(p.diferenca.a, t.difA - 1);
        EXPECT_EQ(p.diferenca.b, t.difB - 1);
        EXPECT_EQ(p.diferenca.ligado, t.difLigada);
        EXPECT_DOUBLE_EQ(p.diferenca.filtro_hz, t.difFiltro);
        EXPECT_EQ(p.atraso.a, t.atrA - 1);
        EXPECT_EQ(p.atraso.b, t.atrB - 1);
        // No ready profile may start with the delay measurement on, although its two channels are
        // already chosen above.
        EXPECT_FALSE(p.atraso.ligado);
        // The spectrum channel is stored while the spectrum itself is off, so both facts are
        // checked separately.
        EXPECT_EQ(p.espectro_canal, t.espectro - 1);
        EXPECT_FALSE(p.espectro_ligado);
        // Vector equality covers length, order and both numbers of each pair.
        EXPECT_EQ(p.medicoes, lerMedidas(t.medidas));
        EXPECT_TRUE(p.tendencias.empty());
        // The search block must equal a default-constructed one, so a ready profile never brings
        // search settings of its own.
        EXPECT_EQ(p.busca, nucleo::BuscaPerfil{});
        // Compares the result of sinaisDemo, not the stored demo fields.
        // CanaisCompactadosENomeados, in the other tests of this list, checks that the two agree.
        EXPECT_EQ(p.sinaisDemo(), (std::array<int, 4>{t.demo[0], t.demo[1], t.demo[2], t.demo[3]}));

        // Expected values for a profile without a row in kExtras: 4 cylinders, no order, no sync
        // channel, vale off, a 360 degree cycle in 12 parts and no phase channel. The name is
        // filled only to complete the row and is not compared.
        const ExtraPerfil padrao{t.nome, 4, "", 0, 0, 360, 12, 0};
        // Both branches are const lvalues of the same type, so the reference binds to the chosen
        // row without a copy. The count test keeps operator[] from inserting a null pointer that
        // would then be dereferenced.
        const ExtraPerfil& e = extras.count(t.nome) ? *extras[t.nome] : padrao;
        EXPECT_EQ(p.analise.motor.cilindros, e.cilindros);
        // The order is compared in text form, which lets the table show it as "1-3-4-2". An empty
        // order must come back as an empty string.
        EXPECT_EQ(nucleo::textoDaOrdem(p.analise.motor.ordem), e.ordem);
        EXPECT_TRUE(p.analise.motor.angulos.empty());
        // 0 in the table means none and becomes -1 here; the same holds for the phase channel
        // below.
        EXPECT_EQ(p.analise.sinc, e.sinc - 1);
        EXPECT_EQ(p.analise.vale, e.vale != 0);
        // Off even in "Bico + bobina (tipo A)", which stores a 720 degree cycle, 8 parts and CH2
        // as the phase channel.
        EXPECT_FALSE(p.graus.ligado);
        EXPECT_EQ(p.graus.ciclo, e.ciclo);
        EXPECT_EQ(p.graus.partes, e.partes);
        EXPECT_EQ(p.graus.canal_fase, e.fase - 1);
    }
}

// Compares the four channels of each profile, lit or not, which makes 248 channels for 62
// profiles. Unlit channels count too: a leftover setting in one of them fails here.
TEST_F(PerfisProntosTranscritos, Canais) {
    std::map<std::pair<std::string, int>, const LinhaCanal*> tabela;
    // The key joins name and channel because neither is unique alone: "Rede CAN" has rows for
    // channels 1 and 2.
    for (const auto& c : kCanais) tabela[{c.perfil, c.canal}] = &c;

    for (const nucleo::Perfil& p : *lista) {
        for (int i = 0; i < 4; ++i) {
            // Names the profile and channel in each failure, for example "Rede CAN CH2".
            SCOPED_TRACE(p.nome + " CH" + std::to_string(i + 1));
            const nucleo::CanalPerfil& c = p.canais[i];
            // find is used because a missing row is normal here and selects the defaults;
            // operator[] would insert a null pointer instead.
            const auto achado = tabela.find({p.nome, i + 1});
            // Must be a named variable that outlives padrao, which keeps only the pointer from
            // c_str(). A temporary string would be destroyed at the end of its statement and leave
            // that pointer dangling.
            const std::string nomePadrao = "Canal " + std::to_string(i + 1);
            // What a channel without a row must hold: off, volt_div 7, zero 127, coupling 0, ponta
            // 10, no clamp, no unit, factor 1 and zeros for the rest. CH2 of "Virabrequim" has no
            // row, so it is checked against these values and the name "Canal 2".
            const LinhaCanal padrao{"", i + 1, false, nomePadrao.c_str(), 7, 127, 0, 10, false, "", 1, 0, 0, 0, 0};
            const LinhaCanal& t = achado != tabela.end() ? *achado->second : padrao;
            EXPECT_EQ(c.ligado, t.ligado);
            // One side is a std::string, so the characters are compared and not the pointers.
            EXPECT_EQ(c.nome, t.nome);
            EXPECT_EQ(c.volt_div, t.vdiv);
            EXPECT_EQ(c.zero, t.zero);
            EXPECT_EQ(c.acoplamento, t.acoplamento);
            // Doubles use the tolerant comparison while the integer and bool fields around them
            // must match exactly.
            EXPECT_DOUBLE_EQ(c.ponta, t.ponta);
            EXPECT_EQ(c.pinca, t.pinca);
            EXPECT_EQ(c.unidade, t.unidade);
            EXPECT_DOUBLE_EQ(c.volts_por_unidade, t.vPorUnidade);
            EXPECT_DOUBLE_EQ(c.volts_no_zero, t.vNoZero);
            // Limits are compared in both directions of sign, since several rows have a negative
            // minimum such as -0.5.
            EXPECT_DOUBLE_EQ(c.esperado_min_v, t.minimo);
            EXPECT_DOUBLE_EQ(c.esperado_max_v, t.maximo);
            EXPECT_DOUBLE_EQ(c.tolerancia_pct, t.tolerancia);
            // Inversion and the filter have no column: no ready channel may use them. A profile
            // that needs either one would require a new member in LinhaCanal and a value in its
            // rows.
            EXPECT_FALSE(c.inverter);
            EXPECT_DOUBLE_EQ(c.filtro_hz, 0.0);
        }
    }
}

}  // namespace
