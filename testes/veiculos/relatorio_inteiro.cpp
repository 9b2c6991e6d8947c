// O documento inteiro de uma ficha pequena contra o arquivo revisto no navegador.
#include <gtest/gtest.h>

#include <cmath>

#include "guia/catalogo_guias.h"
#include "testes/caminhos_dos_testes.h"
#include "testes/nucleo/captura_pasta.h"
#include "testes/veiculos/captura_do_relatorio.h"
#include "veiculos/relatorio.h"

namespace {

// The comparison is byte by byte, so a change in the style, the markup, a fixed text or the
// catalogue entry used below also has to reach this file.
const std::filesystem::path kEsperado = std::filesystem::path(ONDARIS_FONTE) / "testes/veiculos/relatorio_pequeno.html";

// Saves two captures and an image and returns their entries out of order on purpose: the report
// must put the image first, as it has no key, then the 20th and then the 21st. The files have to
// stay in the folder until the report is built, because the entries carry only paths.
std::vector<nucleo::ArquivoSalvo> entradasPequenas(const PastaDeTeste& pasta) {
    std::string erro;
    // Janela de 10 ms em volta do disparo: 20 das 40 amostras.
    nucleo::Captura rapida = CapturaDeTeste::feita(2, 40, 0.01, 2000.0, 20, [](std::uint64_t i) {
        // 127 plus or minus 90 stays between 37 and 217, so the conversion to a byte does not wrap
        // and the signal does not touch the ends of the scale.
        return static_cast<std::uint8_t>(127 + std::lround(90.0 * std::sin(static_cast<double>(i) * 0.6)));
    });
    // Replaces the second channel with a square wave that changes level every 4 samples, starting
    // at 200.
    for (std::uint64_t i = 0; i < 40; ++i) rapida.dados[1][i] = i / 4 % 2 ? 40 : 200;
    rapida.perfil.canais[0].nome = "Sinal <A>";
    rapida.perfil.canais[1].pinca = true;
    rapida.perfil.medicoes = {{0, 1}, {1, 7}};
    EXPECT_TRUE(nucleo::salvarCaptura(rapida, pasta / "rapida.vtl", erro)) << erro;

    // Três segundos a 10 Hz do teste da bateria, com dois passos.
    nucleo::Captura lenta = CapturaDeTeste::feita(1, 30, 1.0, 10.0, 0, [](std::uint64_t i) {
        // One second at 200, then a ramp from 130 to 149 over the other two.
        return static_cast<std::uint8_t>(i < 10 ? 200 : 120 + i);
    });
    lenta.simulado = true;
    EXPECT_TRUE(nucleo::salvarCaptura(lenta, pasta / "lenta.vtl", erro)) << erro;
    // The length is given because the text has zero bytes, where a plain C string would end.
    pasta.criar("tela.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));

    nucleo::ArquivoSalvo a;
    a.caminho = pasta / "rapida.vtl";
    a.chave = "2026-12-20_09-15-00";
    a.data = "20/12/2026 09:15";
    a.titulo = "Sensor de rotação";
    a.anotacao.km = "23500";
    a.anotacao.momento = 1;
    a.anotacao.anotacao = "Conector \"oxidado\" & solto.\nLimpo.";
    // The trigger is sample 20 at 2 kHz, 10 ms from the start, so this mark lies 2 ms after it and
    // inside the window shown.
    a.anotacao.marcas = {{0.012, "falha"}};

    nucleo::ArquivoSalvo b;
    b.caminho = pasta / "lenta.vtl";
    b.chave = "2026-12-21_10-00-00";
    b.data = "21/12/2026 10:00";
    b.titulo = "Bateria";
    // Set in the entry as well as in the saved capture; one section must still give one notice.
    b.simulado = true;
    b.anotacao.teste = nucleo::catalogoDeGuias()[nucleo::guiaBateria].nome;
    b.anotacao.ciclos = {0.5, 1.5};
    b.anotacao.marcas = {{2.0, ""}};
    nucleo::ResultadoGuia& r = b.anotacao.resultadoGuia;
    r.nota = 3;
    r.conclusivo = true;
    r.resultado = "Bateria fraca";
    r.explicacao = "A tensão caiu abaixo de 9,6 V na partida.";
    r.procurar = {"Carga da bateria", "Terminais"};
    r.linhas = {{3, "Menor tensão", "8,9 V", "9,6 V ou mais"}, {1, "Repouso", "12,6 V", "12,4 V ou mais"}};

    nucleo::ArquivoSalvo c;
    c.caminho = pasta / "tela.png";
    c.titulo = "Tela";
    return {b, c, a};
}

TEST(RelatorioInteiro, FichaPequenaComoORevisto) {
    PastaDeTeste pasta;
    nucleo::Veiculo v;
    v.nome = "CG <Fan>";
    v.marca = "Honda";
    v.modelo = "CG 160 Fan";
    v.ano = "2019";
    v.placa = "ABC-1D23";
    v.km = "23500";
    v.defeito = "Falha na partida\ncom o motor quente";
    v.proprietario = "João 'Zé'";
    const std::string html = tela::montarRelatorio(v, entradasPequenas(pasta), "28/12/2026 11:57");
    const std::string esperado = PastaDeTeste::ler(kEsperado);
    // A plain comparison instead of EXPECT_EQ keeps two whole documents out of the test output.
    // The obtained text goes to the temporary folder, where it can be opened or compared with the
    // expected one.
    if (html != esperado) {
        const std::filesystem::path obtido = std::filesystem::temp_directory_path() / "relatorio_pequeno_obtido.html";
        PastaDeTeste::gravar(obtido, html);
        FAIL() << "diferente de " << kEsperado << "; o obtido está em " << obtido;
    }
}

}  // namespace
