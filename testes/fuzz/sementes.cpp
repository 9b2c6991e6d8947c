// Grava as entradas iniciais de cada alvo em <pasta>/<alvo>/, feitas pelos gravadores do
// próprio programa (capturas, perfis, anotações, tabelas, imagens) ou na forma dos exemplos.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "nucleo/captura.h"
#include "nucleo/perfil_texto.h"
#include "nucleo/perfis_prontos.h"
#include "nucleo/tabelas_ponta.h"
#include "plataforma/imagem.h"
#include "tela/capturas_de_tela.h"
#include "testes/aquisicao/motor_falso.h"
#include "veiculos/anotacao.h"
#include "veiculos/imagens_do_perfil.h"

namespace {

namespace fs = std::filesystem;

// Creates the missing folders first, because ofstream does not. Binary mode keeps CRLF and BOM
// bytes as given, where text mode could translate line ends.
void gravar(const fs::path& arquivo, const std::string& texto) {
    fs::create_directories(arquivo.parent_path());
    std::ofstream(arquivo, std::ios::binary) << texto;
}

void capturas(const fs::path& pasta) {
    nucleo::Captura c;
    c.perfil = nucleo::perfisProntos().front();
    for (int k = 0; k < 4; ++k) c.perfil.canais[k].ligado = k == 0 || k == 2;
    c.taxa = 1e6;
    c.instante = 1700000000.5;
    c.amostras = 48;
    c.disparo = 7;
    // Fills the two channels switched on above with amostras bytes, so the data agrees with the
    // profile. Channel 0 steps by 5 up to 235; channel 2 steps by 7 and wraps at 256, so its last
    // byte is 329 - 256 = 73.
    for (int k : {0, 2})
        for (std::uint64_t i = 0; i < c.amostras; ++i) c.dados[k].push_back(static_cast<std::uint8_t>(i * (k + 5)));
    c.parte.numero = 3;
    c.parte.t0 = 12.5;
    c.parte.continua = true;
    c.parte.veiculo = "Gol 1.6";
    c.parte.resumo[0] = {0xF010, 0x0201};
    std::string erro;
    fs::create_directories(pasta);
    nucleo::salvarCaptura(c, pasta / "duas.vtl", erro);
    // The same object is reused: parte goes back to its defaults so the second file has none of
    // the first one's part data, while taxa and instante carry over.
    c.parte = {};
    c.perfil = nucleo::Perfil{};
    for (int k = 0; k < 4; ++k) c.perfil.canais[k].ligado = k == 1;
    // Without this, channels 0 and 2 would keep 48 bytes each while amostras says 4.
    c.dados = {};
    c.dados[1] = {1, 2, 3, 4};
    c.amostras = 4;
    c.disparo = 1;
    nucleo::salvarCaptura(c, pasta / "uma.vtl", erro);
}

std::string textoDoPerfil(const nucleo::Perfil& perfil) {
    nucleo::Chaves chaves;
    nucleo::escreverPerfil(perfil, chaves);
    return nucleo::escreverChaves(chaves);
}

void anotacoes(const fs::path& pasta) {
    nucleo::Anotacao nota;
    // Puts a newline, a tab and a backslash inside a value, and the second mark has a newline too,
    // so the seed holds whatever form the writer gives them.
    nota.anotacao = "linha 1\nlinha\t2 \\ fim";
    nota.km = "123.456";
    nota.momento = 2;
    nota.teste = "Bico injetor";
    nota.resultadoGuia.resultado = "Reprovado";
    nota.resultadoGuia.explicacao = "pico baixo";
    nota.resultadoGuia.nota = 2;
    nota.resultadoGuia.conclusivo = true;
    nota.resultadoGuia.linhas.push_back({});
    nota.resultadoGuia.linhas.back().item = "Pico";
    nota.resultadoGuia.linhas.back().medido = "40 V";
    nota.resultadoGuia.procurar = {"conector", "chicote"};
    nota.ciclos = {0.01, 0.125, 1e-3};
    nota.marcas = {{0.5, "partida"}, {1.25, "acelerou\nforte"}};
    gravar(pasta / "completa.txt", nucleo::escreverChaves(nucleo::chavesDaAnotacao(nota)));
    gravar(pasta / "simples.txt", "anotacao=ok\nkm=10\nmomento=1\nmarca01=0.5 x\n");
}

// Three shapes of the same text: one from the writer, with a --- line inside the body; one typed
// with CRLF and a second = in the title; one with no --- line, a leading space and tipo given
// twice.
void notasDeImagens(const fs::path& pasta) {
    gravar(pasta / "gravada.txt", nucleo::textoDasNotasImagem(nucleo::defeito, "Marcha\r\nlenta", "linha\n---\nfim\r\n"));
    gravar(pasta / "crlf.txt", "tipo=nota\r\ntitulo=a=b\r\n---\r\numa linha\r\n");
    gravar(pasta / "sem_tracos.txt", " tipo=outro\ntitulo=Nota\ntipo=Nota\n");
}

void tabelas(const fs::path& pasta) {
    std::string linhas;
    // Both kinds of row go into one file, since the fuzz target tries each line with the two
    // readers.
    for (tela::Atenuacao a : tela::listaAtenuacoes()) linhas += tela::linhaAtenuacao(a) + "\n";
    linhas += tela::linhaTransdutor({"Pressão do óleo", "bar", 0.5, 0.5, 1}) + "\n";
    linhas += tela::linhaTransdutor({"Vácuo", "kPa", -0.025, 4.5, 10}) + "\n";
    gravar(pasta / "tabelas.txt", linhas);
}

void imagens(const fs::path& pasta) {
    constexpr int w = 12, h = 7;
    std::vector<unsigned char> rgba(w * h * 4);
    // One 336-byte pattern serves the images: 37 more per byte, wrapping at 256, so byte 7 is 259
    // - 256 = 3. The grey image uses the first 84 bytes and the RGB ones the first 252.
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<unsigned char>(i * 37);
    fs::create_directories(pasta);
    stbi_write_png((pasta / "rgba.png").c_str(), w, h, 4, rgba.data(), w * 4);
    stbi_write_png((pasta / "cinza.png").c_str(), w, h, 1, rgba.data(), w);
    stbi_write_bmp((pasta / "rgb.bmp").c_str(), w, h, 3, rgba.data());
    stbi_write_jpg((pasta / "rgb.jpg").c_str(), w, h, 3, rgba.data(), 80);
    plataforma::ImagemRgb rgb{w, h, std::vector<std::uint8_t>(rgba.begin(), rgba.begin() + w * h * 3)};
    std::string erro;
    tela::gravarPng(pasta / "rgb.png", rgb, erro);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "uso: fuzz_sementes <pasta>\n");
        return 2;
    }
    const fs::path raiz = argv[1];
    capturas(raiz / "captura");
    const std::vector<nucleo::Perfil> prontos = nucleo::perfisProntos();
    // The index names the file, so no two profiles overwrite each other.
    for (std::size_t i = 0; i < prontos.size(); ++i)
        gravar(raiz / "perfil" / (std::to_string(i) + ".txt"), textoDoPerfil(prontos[i]));
    gravar(raiz / "chaves" / "painel.txt", "disparo=1\nguia_cilindros=4\nmoto=Gol_1.6\npref_cor_ch1=FF00FFAA\n");
    // A profile preceded by the UTF-8 byte order mark, stored as input for the chaves target.
    gravar(raiz / "chaves" / "perfil.txt", "\xEF\xBB\xBF" + textoDoPerfil(prontos.back()));
    anotacoes(raiz / "anotacao");
    notasDeImagens(raiz / "notas_imagem");
    tabelas(raiz / "tabelas_ponta");
    std::string roteiro;
    for (const std::string& linha : teste::roteiroDeTeste()) roteiro += linha + "\r\n";
    gravar(raiz / "roteiro_abertura" / "teste.txt", roteiro);
    // Mixes LF with one CRLF line, a negative wheel value, repeated spaces inside a text and a
    // comment line.
    gravar(raiz / "roteiro_entrada" / "passos.txt",
           "2.5 mouse 400 300\n2.6 aperta\n2.7 solta\n4 roda -2.5\n5 png saida/tela.png\n"
           "6 texto   duas palavras\r\n7 tecla Enter\n# comentário\n");
    gravar(raiz / "pedido" / "simples.txt", "tela.png\n");
    gravar(raiz / "pedido" / "espaco.txt", "captura da tela.PNG \r\noutra linha\n");
    imagens(raiz / "imagem");
    return 0;
}
