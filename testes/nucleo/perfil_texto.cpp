/*
 * Checks that a Perfil survives being saved as text and read back. escreverPerfil fills a Chaves
 * map, escreverChaves turns it into lines, and lerChaves and lerPerfil go the other way. The tests
 * pin the exact default text, then the limits put on bad input, the pair lists, the optional keys
 * and the spelling of numbers. One test changes the locale of the whole process and restores it on
 * leaving.
 */
#include "nucleo/perfil_texto.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <string>

#include "nucleo/chaves.h"

using nucleo::Chaves;
using nucleo::Perfil;

namespace {

// Texto exato do perfil padrão, uma chave por linha em ordem de bytes.
const char* const kTextoPadrao =
        "analise_a=1\n"
        "analise_b=2\n"
        "analise_c=3\n"
        "analise_sinc=-1\n"
        "analise_tipo=0\n"
        "analise_vale=0\n"
        "angulos_ignicao=\n"
        "atraso_a=2\n"
        "atraso_a_sobe=0\n"
        "atraso_b=3\n"
        "atraso_b_sobe=0\n"
        "atraso_ligado=0\n"
        "aviso=\n"
        "busca_canal=-1\n"
        "busca_intervalo_max_s=0\n"
        "busca_intervalo_min_s=0\n"
        "busca_manual=0\n"
        "busca_pulso_max_s=0\n"
        "busca_pulso_min_s=0\n"
        "categoria=\n"
        "ch1_acoplamento=0\n"
        "ch1_esperado_max_v=0\n"
        "ch1_esperado_min_v=0\n"
        "ch1_filtro_hz=0\n"
        "ch1_inverter=0\n"
        "ch1_ligado=0\n"
        "ch1_nome=\n"
        "ch1_pinca=0\n"
        "ch1_ponta=10\n"
        "ch1_tolerancia_pct=0\n"
        "ch1_unidade=\n"
        "ch1_volt_div=7\n"
        "ch1_volts_no_zero=0\n"
        "ch1_volts_por_unidade=1\n"
        "ch1_zero=127\n"
        "ch2_acoplamento=0\n"
        "ch2_esperado_max_v=0\n"
        "ch2_esperado_min_v=0\n"
        "ch2_filtro_hz=0\n"
        "ch2_inverter=0\n"
        "ch2_ligado=0\n"
        "ch2_nome=\n"
        "ch2_pinca=0\n"
        "ch2_ponta=10\n"
        "ch2_tolerancia_pct=0\n"
        "ch2_unidade=\n"
        "ch2_volt_div=7\n"
        "ch2_volts_no_zero=0\n"
        "ch2_volts_por_unidade=1\n"
        "ch2_zero=127\n"
        "ch3_acoplamento=0\n"
        "ch3_esperado_max_v=0\n"
        "ch3_esperado_min_v=0\n"
        "ch3_filtro_hz=0\n"
        "ch3_inverter=0\n"
        "ch3_ligado=0\n"
        "ch3_nome=\n"
        "ch3_pinca=0\n"
        "ch3_ponta=10\n"
        "ch3_tolerancia_pct=0\n"
        "ch3_unidade=\n"
        "ch3_volt_div=7\n"
        "ch3_volts_no_zero=0\n"
        "ch3_volts_por_unidade=1\n"
        "ch3_zero=127\n"
        "ch4_acoplamento=0\n"
        "ch4_esperado_max_v=0\n"
        "ch4_esperado_min_v=0\n"
        "ch4_filtro_hz=0\n"
        "ch4_inverter=0\n"
        "ch4_ligado=0\n"
        "ch4_nome=\n"
        "ch4_pinca=0\n"
        "ch4_ponta=10\n"
        "ch4_tolerancia_pct=0\n"
        "ch4_unidade=\n"
        "ch4_volt_div=7\n"
        "ch4_volts_no_zero=0\n"
        "ch4_volts_por_unidade=1\n"
        "ch4_zero=127\n"
        "cilindros=4\n"
        "diferenca_a=2\n"
        "diferenca_b=3\n"
        "diferenca_correcao_v=0\n"
        "diferenca_faixa_v=0\n"
        "diferenca_filtro_hz=0\n"
        "diferenca_ligado=0\n"
        "diferenca_zerada_em=\n"
        "disparo_canal=1\n"
        "disparo_largura=0\n"
        "disparo_largura_s=0\n"
        "disparo_modo=1\n"
        "disparo_na_falha=0\n"
        "disparo_nivel_v=1\n"
        "disparo_retencao_s=0\n"
        "disparo_subida=1\n"
        "espectro_canal=1\n"
        "espectro_db=0\n"
        "espectro_ligado=0\n"
        "graus_canal_fase=-1\n"
        "graus_ciclo=360\n"
        "graus_cilindros=0\n"
        "graus_ligado=0\n"
        "graus_manual=0\n"
        "graus_partes=12\n"
        "graus_pms=0\n"
        "graus_trocar_volta=0\n"
        "janela_s=0.05\n"
        "medicoes=\n"
        "ordem_ignicao=\n"
        "perfil=\n"
        "pre_disparo=0.4\n"
        "pulso_minimo_s=0\n"
        "tendencias=\n"
        "time_div=16\n";

// Starts from an empty map, so the result holds nothing but what escreverPerfil puts there.
Chaves escrito(const Perfil& perfil) {
    Chaves chaves;
    nucleo::escreverPerfil(perfil, chaves);
    return chaves;
}

// Takes the full path through text, unlike the tests that hand a Chaves map straight to lerPerfil.
Perfil lidoDe(const std::string& texto) { return nucleo::lerPerfil(nucleo::lerChaves(texto)); }

// Perfil com todos os campos fora do padrão.
Perfil perfilCheio() {
    // Values here must stay within the reading limits, or the round trip would return the limited
    // value instead. A new field needs a non-default value too, otherwise losing it on the way
    // would go unnoticed.
    Perfil p;
    p.nome = "Bico injetor \\ teste";
    p.aviso = "Ligue a ponta no negativo";
    p.categoria = "Atuadores";
    // The firing order has to be a permutation of 1 to 6 to match the six cylinders; the reader
    // discards an order that does not fit.
    p.analise = {16, 0, 3, 1, {6, {1, 5, 3, 6, 2, 4}, {0, 120, 240, 360, 480, 600.5}}, 2, true};
    for (int i = 0; i < 4; ++i) {
        nucleo::CanalPerfil& c = p.canais[i];
        c.ligado = i != 1;
        c.nome = "Canal " + std::to_string(i + 1) + " ç";
        c.volt_div = 2 + i;
        c.zero = 30 * i + 1;
        c.acoplamento = i % 2;
        // Sums such as 0.1 + 0.2 * i have no short decimal form, so they come back equal only if
        // enough digits are written.
        c.ponta = 0.1 + 0.2 * i;
        c.inverter = i == 3;
        c.esperado_min_v = -0.3 * i;
        c.esperado_max_v = 14.4;
        c.tolerancia_pct = 12.5;
        c.filtro_hz = i == 0 ? -1 : 2500;
        c.pinca = i == 2;
        c.unidade = i == 3 ? "bar" : "";
        c.volts_por_unidade = -0.0125;
        c.volts_no_zero = 0.5;
        c.demo = 3 - i;
    }
    p.time_div = 19;
    p.janela_s = 1e-5;
    p.pre_disparo = 0.1 + 0.2;
    p.disparo_modo = 3;
    p.disparo_canal = 2;
    p.disparo_nivel_v = -123456.0 / 7.0 / 100;
    p.disparo_subida = false;
    p.disparo_na_falha = true;
    p.disparo_largura = 2;
    p.disparo_largura_s = 0.00025;
    p.disparo_retencao_s = 0.75;
    p.pulso_minimo_s = 1.5e-6;
    p.medicoes = {{0, 7}, {0, 3}, {1, 0}, {3, 13}};
    p.tendencias = {{1, 8}, {2, 0}};
    p.graus = {true, true, 720, 72, -12.5, 3, true, true};
    p.busca = {0, true, 0.001, 0.002, 0.01, 0.02, -0.5, 13.8};
    // The text itself contains "=" and ";", so a line has to be split at its first "=" and this
    // value kept whole.
    p.diferenca = {true, 0, 3, 50, -1, 0.0125, "ch1=7;ch4=7"};
    p.atraso = {true, 1, 1, true, true};
    p.espectro_ligado = true;
    p.espectro_canal = 0;
    p.espectro_db = true;
    return p;
}

// Troca o locale do processo por um de vírgula decimal enquanto existir.
class LocaleDeVirgula {
public:
    LocaleDeVirgula() : antigo_(std::locale()) {
        for (const char* nome : {"pt_BR.UTF-8", "pt_BR.utf8", "de_DE.UTF-8"}) {
            // setlocale returns null when the locale is not installed, so it is tried first: the
            // std::locale constructor would throw for an unknown name. The first name that works
            // ends the search.
            if (std::setlocale(LC_ALL, nome) != nullptr) {
                std::locale::global(std::locale(nome));
                ativo_ = true;
                return;
            }
        }
    }
    ~LocaleDeVirgula() {
        // Setting a named C++ locale also changes the C one, so the "C" locale is put back last.
        std::locale::global(antigo_);
        std::setlocale(LC_ALL, "C");
    }
    bool ativo() const { return ativo_; }

private:
    std::locale antigo_;
    // Stays false when none of the names is installed, which lets the test skip instead of passing
    // without having tried a comma.
    bool ativo_ = false;
};

}  // namespace

TEST(PerfilTexto, PerfilPadraoDaOTextoExato) {
    const Chaves chaves = escrito(Perfil{});
    EXPECT_EQ(chaves.size(), 115u);
    EXPECT_EQ(nucleo::escreverChaves(chaves), kTextoPadrao);
    // The defaults come back both from the full text and from an empty map, so a missing key means
    // its default.
    EXPECT_EQ(nucleo::lerPerfil(chaves), Perfil{});
    EXPECT_EQ(nucleo::lerPerfil(Chaves{}), Perfil{});
}

TEST(PerfilTexto, PerfilCheioIdaEVolta) {
    const Perfil original = perfilCheio();
    const std::string texto = nucleo::escreverChaves(escrito(original));
    EXPECT_EQ(texto.find('\r'), std::string::npos);
    const Perfil lido = lidoDe(texto);
    EXPECT_EQ(lido, original);
    // Writing the profile again must give the same text byte for byte, so repeated saves do not
    // drift.
    EXPECT_EQ(nucleo::escreverChaves(escrito(lido)), texto);

    const Chaves chaves = escrito(original);
    // The extra keys are optional ones that the default profile leaves out: two busca_tensao
    // limits and four channel demos.
    EXPECT_EQ(chaves.size(), 115u + 2 + 4);
    EXPECT_EQ(chaves.at("ordem_ignicao"), "1-5-3-6-2-4");
    EXPECT_EQ(chaves.at("angulos_ignicao"), "0-120-240-360-480-600.5");
    // A semicolon also closes the last pair. The reader needs it, as it drops a pair that ends
    // with the text.
    EXPECT_EQ(chaves.at("medicoes"), "0:7;0:3;1:0;3:13;");
    EXPECT_EQ(chaves.at("tendencias"), "1:8;2:0;");
    // Seventeen digits are needed here: "0.3" would read back as a different double.
    EXPECT_EQ(chaves.at("pre_disparo"), "0.30000000000000004");
    EXPECT_EQ(chaves.at("janela_s"), "1e-05");
    EXPECT_EQ(chaves.at("busca_tensao_min_v"), "-0.5");
    EXPECT_EQ(chaves.at("ch1_demo"), "3");
}

TEST(PerfilTexto, IdaEVoltaSobLocaleDeVirgula) {
    LocaleDeVirgula locale;
    if (!locale.ativo()) GTEST_SKIP() << "nenhum locale de vírgula decimal instalado";
    const Perfil original = perfilCheio();
    const std::string texto = nucleo::escreverChaves(escrito(original));
    // Under this locale, functions that follow it would write a comma and stop reading at the
    // point. The point has to survive in both directions.
    EXPECT_NE(texto.find("pre_disparo=0.30000000000000004\n"), std::string::npos);
    EXPECT_EQ(lidoDe(texto), original);
}

TEST(PerfilTexto, ValoresForaDaFaixaSaoLimitadosELidosDeVolta) {
    // Most lines break one limit each. The last key belongs to no profile field and must be
    // ignored without disturbing the others.
    const Perfil lido = lidoDe(
        "perfil=Manual\n"
        "time_div=30\n"
        "janela_s=0\n"
        "pre_disparo=-2\n"
        "disparo_modo=2.9\n"
        "disparo_nivel_v=1e9\n"
        "disparo_subida=-3\n"
        "disparo_na_falha=0.5\n"
        "analise_tipo=abc\n"
        "analise_sinc=-7\n"
        "graus_ciclo=500\n"
        "graus_partes=100\n"
        "graus_pms=-1000\n"
        "busca_tensao_max_v=200000\n"
        "diferenca_a=3\n"
        "diferenca_b=3\n"
        "atraso_a=1\n"
        "atraso_b=1\n"
        "ch1_volts_por_unidade=0\n"
        "ch2_zero=300\n"
        "ch2_ponta=0\n"
        "ch2_volt_div=-1\n"
        "ch3_filtro_hz=-5\n"
        "ch4_demo=9\n"
        "chave_da_captura=7\n");
    EXPECT_EQ(lido.nome, "Manual");
    EXPECT_EQ(lido.time_div, 21);
    EXPECT_EQ(lido.janela_s, 1e-5);
    EXPECT_EQ(lido.pre_disparo, 0.0);
    // Whole numbers are cut, not rounded: 2.9 becomes 2.
    EXPECT_EQ(lido.disparo_modo, 2);
    EXPECT_EQ(lido.disparo_nivel_v, 100000.0);
    // Flags are not cut like that: -3 is false, but 0.5 counts as true.
    EXPECT_FALSE(lido.disparo_subida);
    EXPECT_TRUE(lido.disparo_na_falha);
    EXPECT_EQ(lido.analise.tipo, 0);
    EXPECT_EQ(lido.analise.sinc, -1);
    // The cycle is either 360 or 720, and 500 goes to the upper one.
    EXPECT_EQ(lido.graus.ciclo, 720);
    EXPECT_EQ(lido.graus.partes, 72);
    EXPECT_EQ(lido.graus.pms, -360.0);
    EXPECT_FALSE(lido.busca.tensao_min_v.has_value());
    EXPECT_EQ(lido.busca.tensao_max_v, 100000.0);
    // The two sides of the difference must be distinct channels. When they match, b moves to the
    // one after a and wraps round: 3 becomes 0. atraso, checked next, may use the same channel
    // twice.
    EXPECT_EQ(lido.diferenca.b, 0);
    EXPECT_EQ(lido.atraso.b, 1);
    // Zero is replaced by the default 1 instead of being held at a small limit, since the factor
    // may be negative as well.
    EXPECT_EQ(lido.canais[0].volts_por_unidade, 1.0);
    EXPECT_EQ(lido.canais[1].zero, 255);
    EXPECT_EQ(lido.canais[1].ponta, 0.001);
    EXPECT_EQ(lido.canais[1].volt_div, 0);
    EXPECT_EQ(lido.canais[2].filtro_hz, -1.0);
    EXPECT_EQ(lido.canais[3].demo, 3);

    Chaves volta = escrito(lido);
    EXPECT_EQ(volta.at("time_div"), "21");
    EXPECT_EQ(volta.at("janela_s"), "1e-05");
    EXPECT_EQ(volta.at("pre_disparo"), "0");
    EXPECT_EQ(volta.at("disparo_modo"), "2");
    EXPECT_EQ(volta.at("disparo_nivel_v"), "1e+05");
    EXPECT_EQ(volta.at("disparo_subida"), "0");
    EXPECT_EQ(volta.at("disparo_na_falha"), "1");
    EXPECT_EQ(volta.at("analise_tipo"), "0");
    EXPECT_EQ(volta.at("graus_ciclo"), "720");
    EXPECT_EQ(volta.at("graus_pms"), "-360");
    EXPECT_EQ(volta.count("busca_tensao_min_v"), 0u);
    EXPECT_EQ(volta.at("busca_tensao_max_v"), "1e+05");
    EXPECT_EQ(volta.at("diferenca_b"), "0");
    EXPECT_EQ(volta.at("ch1_volts_por_unidade"), "1");
    EXPECT_EQ(volta.at("ch2_zero"), "255");
    EXPECT_EQ(volta.at("ch2_ponta"), "0.001");
    EXPECT_EQ(volta.at("ch4_demo"), "3");
    // Channel 1 had no demo in the text, so writing must not invent one.
    EXPECT_EQ(volta.count("ch1_demo"), 0u);
    // Limited values are themselves within the limits, so a second trip changes nothing.
    EXPECT_EQ(lidoDe(nucleo::escreverChaves(volta)), lido);
}

TEST(PerfilTexto, CasosDeLeituraDaTabela) {
    EXPECT_EQ(lidoDe("time_div=abc\n").time_div, 16);
    EXPECT_EQ(lidoDe("graus_ciclo=100\n").graus.ciclo, 360);
    // Infinity counts as unreadable and gives the default 360, not the upper choice.
    EXPECT_EQ(lidoDe("graus_ciclo=inf\n").graus.ciclo, 360);
    // The choice is made before the fraction is cut; otherwise 360.5 would end up as 360.
    EXPECT_EQ(lidoDe("graus_ciclo=360.5\n").graus.ciclo, 720);
    EXPECT_EQ(lidoDe("diferenca_a=1\ndiferenca_b=1\n").diferenca.b, 2);
    // Three entries do not fit four cylinders, so the whole order is dropped instead of being
    // completed.
    EXPECT_EQ(lidoDe("cilindros=4\nordem_ignicao=1-2-3\n").analise.motor.ordem.size(), 0u);
    EXPECT_EQ(lidoDe("cilindros=4\nordem_ignicao=1-3-4-2\n").analise.motor.ordem,
              (std::vector<int>{1, 3, 4, 2}));
    // The length is right here, but cylinder 3 does not exist in an engine of two. The angles are
    // dropped together with the order they belong to.
    EXPECT_EQ(lidoDe("cilindros=2\nordem_ignicao=1-3\nangulos_ignicao=90-270\n").analise.motor,
              (nucleo::MotorPerfil{2, {}, {}}));
    // 20 cylinders are limited before the order is checked, which is why twelve entries are
    // accepted.
    EXPECT_EQ(lidoDe("cilindros=20\nordem_ignicao=1-2-3-4-5-6-7-8-9-10-11-12\n")
                  .analise.motor.ordem.size(),
              12u);
    // An old wording is replaced while reading, and the second "fora da moto" stays as it was.
    EXPECT_EQ(lidoDe("aviso=Ligue a ponta fora da moto e fora da moto\n").aviso,
              "Ligue a ponta fora do veículo e fora da moto");
}

TEST(PerfilTexto, ListasDePares) {
    using Pares = std::vector<nucleo::ParMedida>;
    struct Caso {
        const char* chave;
        const char* texto;
        Pares esperado;
    };
    // A pair out of range is skipped and reading goes on, but text that is not a number ends the
    // list: after "a:1" even the valid "1:1" is lost. Spaces and other separators are accepted, so
    // "1,2|" counts as a closed pair. medicoes takes types up to 13. tendencias stops at 8, drops
    // repeats and keeps four pairs at most.
    const Caso casos[] = {
        {"medicoes", "0:7;1:3;", {{0, 7}, {1, 3}}},
        {"medicoes", "0:7;1:3", {{0, 7}}},
        {"medicoes", "5:1;0:2;", {{0, 2}}},
        {"medicoes", "0:14;", {}},
        {"medicoes", " 0 : 7 ; 1,2|x", {{0, 7}, {1, 2}}},
        {"medicoes", "0:7;a:1;1:1;", {{0, 7}}},
        {"tendencias", "0:1;0:1;1:2;", {{0, 1}, {1, 2}}},
        {"tendencias", "0:1;0:2;0:3;0:4;0:5;", {{0, 1}, {0, 2}, {0, 3}, {0, 4}}},
        {"tendencias", "0:9;3:8;", {{3, 8}}},
        {"tendencias", "-1:0;4:0;0:-1;1:9;-3:-2;2:8;", {{2, 8}}},  // canal fora de 0..3, tipo fora de 0..8
    };
    for (const Caso& caso : casos) {
        // A map with a single key leaves the other fields at their defaults, so the list read
        // comes from this case alone.
        const Perfil p = nucleo::lerPerfil(Chaves{{caso.chave, caso.texto}});
        const Pares& lidos = std::string(caso.chave) == "medicoes" ? p.medicoes : p.tendencias;
        EXPECT_EQ(lidos, caso.esperado) << caso.chave << "=" << caso.texto;
    }

    std::string muitas;
    // The pairs repeat every 28 steps, so reaching 64 shows that medicoes keeps repeats and that
    // the list is cut at 64 of the 70.
    for (int k = 0; k < 70; ++k) muitas += std::to_string(k % 4) + ":" + std::to_string(k % 14) + ";";
    EXPECT_EQ(nucleo::lerPerfil(Chaves{{"medicoes", muitas}}).medicoes.size(), 64u);
}

TEST(PerfilTexto, ChavesOpcionaisEMapaReaproveitado) {
    // An empty value is still a present key and reads as 0. Without the key the optional stays
    // unset.
    EXPECT_EQ(lidoDe("busca_tensao_min_v=\n").busca.tensao_min_v, 0.0);
    EXPECT_FALSE(lidoDe("").busca.tensao_min_v.has_value());

    // Writing over a used map must erase the optional keys the new profile lacks, or old limits
    // would return on the next read. Keys that are not part of a profile stay, hence 115 + 1 at
    // the end.
    Chaves chaves{{"busca_tensao_min_v", "3"},
                  {"busca_tensao_max_v", "4"},
                  {"ch2_demo", "1"},
                  {"taxa", "1e+06"}};
    nucleo::escreverPerfil(Perfil{}, chaves);
    EXPECT_EQ(chaves.count("busca_tensao_min_v"), 0u);
    EXPECT_EQ(chaves.count("busca_tensao_max_v"), 0u);
    EXPECT_EQ(chaves.count("ch2_demo"), 0u);
    EXPECT_EQ(chaves.at("taxa"), "1e+06");
    EXPECT_EQ(chaves.size(), 116u);
}

TEST(PerfilTexto, TextosSemQuebras) {
    Perfil p;
    p.canais[0].nome = "linha 1\r\nlinha 2\n";
    p.canais[1].nome = "C:\\pasta";
    const Chaves chaves = escrito(p);
    // Each break character becomes one space, so "\r\n" leaves two. A raw break would split the
    // value over two lines of the text.
    EXPECT_EQ(chaves.at("ch1_nome"), "linha 1  linha 2 ");
    EXPECT_EQ(chaves.at("ch2_nome"), "C:\\pasta");
    EXPECT_EQ(nucleo::lerPerfil(chaves).canais[1].nome, "C:\\pasta");
    EXPECT_EQ(nucleo::semQuebras("a\rb\nc"), "a b c");
}

TEST(PerfilTexto, TextoDoNumero) {
    struct Caso {
        double valor;
        const char* texto;
    };
    // The shorter of the plain and exponent forms wins, and a tie goes to the plain one. 0.001 and
    // 1e-03 both take five characters, so it stays 0.001, while 0.0001 takes six and becomes
    // 1e-04. The sign of negative zero is kept.
    const Caso casos[] = {
        {0.05, "0.05"},       {1e-5, "1e-05"},         {1e-4, "1e-04"},
        {0.001, "0.001"},     {10000, "10000"},        {100000, "1e+05"},
        {150000, "150000"},   {1000000, "1e+06"},      {123400000, "123400000"},
        {0.1 + 0.2, "0.30000000000000004"},            {16, "16"},
        {-1, "-1"},           {-0.0, "-0"},            {0, "0"},
        {1.0 / 0.0, "inf"},   {-1.0 / 0.0, "-inf"},    {-2.5e-7, "-2.5e-07"},
    };
    for (const Caso& caso : casos) EXPECT_EQ(nucleo::textoDoNumero(caso.valor), caso.texto);

    // NaN is built from its bits because arithmetic gives no firm control over sign and payload,
    // and the expected spelling depends on both.
    const auto nan = [](std::uint64_t bits) { return std::bit_cast<double>(bits); };
    EXPECT_EQ(nucleo::textoDoNumero(nan(0x7FF8000000000000ull)), "nan");
    EXPECT_EQ(nucleo::textoDoNumero(nan(0xFFF8000000000000ull)), "-nan(ind)");
    EXPECT_EQ(nucleo::textoDoNumero(nan(0xFFF8000000000001ull)), "-nan");
    EXPECT_EQ(nucleo::textoDoNumero(nan(0x7FF0000000000001ull)), "nan(snan)");

    for (const double v : {1.0 / 3.0, std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::denorm_min(), -123.456e-100}) {
        const Chaves chaves{{"x", nucleo::textoDoNumero(v)}};
        // Infinite limits keep the clamp out of the way, so this compares the bare number, from
        // the largest double down to the smallest subnormal.
        EXPECT_EQ(nucleo::lerNumero(chaves, "x", 0, -HUGE_VAL, HUGE_VAL), v) << chaves.at("x");
    }
}

TEST(PerfilTexto, LerNumero) {
    struct Caso {
        const char* texto;
        double esperado;
    };
    // The longest numeric start is used and the rest ignored: "7e" gives 7 and "0x10" stops at the
    // x with 0. A leading space or plus sign makes the text unreadable, as do infinity, NaN and
    // overflow, and the default -9 is returned. Underflow gives 0. Readable values are then held
    // between -100 and 100.
    const Caso casos[] = {
        {"12.5 V", 12.5}, {"1,5", 1},      {"-3e1x", -30}, {"2E-1", 0.2},  {"7e", 7},
        {".5", 0.5},      {"5.", 5},       {" 1", -9},      {"+1", -9},     {"0x10", 0},
        {"inf", -9},      {"-Infinity", -9}, {"NaN", -9},   {"1e400", -9},  {"1e-400", 0},
        {"", -9},         {"abc", -9},     {"500", 100},    {"-500", -100},
    };
    for (const Caso& caso : casos) {
        const Chaves chaves{{"x", caso.texto}};
        EXPECT_EQ(nucleo::lerNumero(chaves, "x", -9, -100, 100), caso.esperado) << caso.texto;
    }
    // The default is returned as given, even outside the limits: 42 is not cut to 1.
    EXPECT_EQ(nucleo::lerNumero(Chaves{}, "x", 42, 0, 1), 42);
    // Spaces and "=" inside a value are kept, and a missing key gives an empty string.
    EXPECT_EQ(nucleo::lerValor(Chaves{{"x", " a=b "}}, "x"), " a=b ");
    EXPECT_EQ(nucleo::lerValor(Chaves{}, "x"), "");
}
