/*
 * Checks how profile images are listed, previewed, searched and edited on screen, without a
 * window, real image files or real textures. Lister, loader, decoder and save functions are passed
 * in as lambdas that count their calls or fail on request, so a test can assert how often work was
 * done as well as its result. Textures are stood for by addresses of local array elements, and
 * comparing pointers shows who owns one after a cache drop or a delivery. The gallery cases share
 * cache entries with the edit being made, and the decoding cases hold the decoder until the test
 * lets it go.
 */
#include <gtest/gtest.h>

#include <array>
#include <future>
#include <string>
#include <vector>

#include "veiculos/banco_de_imagens.h"
#include "veiculos/galeria.h"
#include "veiculos/imagens_em_cache.h"
#include "veiculos/medidas_das_imagens.h"

namespace {

using tela::ImagemComPrevia;
using tela::Textura;

// Fills the fields by position, so the order must follow the struct. An example image gets an
// empty second field, while the others repeat their file name there.
nucleo::ImagemPerfil imagem(const std::string& arquivo, int tipo = nucleo::correto, const std::string& titulo = "",
                            const std::string& texto = "", bool exemplo = false) {
    return {arquivo, exemplo ? "" : arquivo, tipo, titulo, texto, exemplo};
}

// Três texturas falsas para cada perfil.
struct CacheComTexturas {
    tela::CacheDeImagens cache;
    // Textures the cache lets go of are appended here instead of being released inside it, so a
    // test can see which ones came out and in what order.
    std::vector<Textura> soltas;
    // Only the addresses of these elements matter; the integers themselves are not read.
    std::array<int, 16> texturas{};
    // Counts runs of the lister, which is how a test tells a cached answer from a fresh listing.
    int listagens = 0;

    // Returns a reference into the cache, so a texture set through it stays in the stored entry.
    // The lister gives two images per profile and runs only when the cache decides it needs a
    // listing.
    tela::ListaImagensPerfil& lista(const std::string& perfil, int geracao) {
        tela::ListaImagensPerfil& l = tela::listaDoCache(
            cache, perfil, geracao,
            [&] {
                ++listagens;
                return std::vector<nucleo::ImagemPerfil>{imagem(perfil + "/1.png"), imagem(perfil + "/2.png")};
            },
            soltas);
        return l;
    }
};

TEST(CacheDeImagens, CincoPerfisDeixamSoOQuintoESoltamAsTexturasDosOutros) {
    CacheComTexturas c;
    const std::array<std::string, 5> perfis{"A", "B", "C", "D", "E"};
    // Four profiles still fit together. Each first item gets its own texture address, so a later
    // drop can be traced back to its profile.
    for (std::size_t k = 0; k < 4; ++k) c.lista(perfis[k], 0).itens[0].textura = &c.texturas[k];
    EXPECT_TRUE(c.soltas.empty());
    // The fifth profile empties the cache of the four before it, and their textures must come out
    // in the order 0, 1, 2, 3. Second items had no texture, and no null pointer may appear in the
    // list.
    c.lista("E", 0);
    ASSERT_EQ(c.cache.size(), 1u);
    EXPECT_EQ(c.cache.begin()->first, "E");
    EXPECT_EQ(c.soltas, (std::vector<Textura>{&c.texturas[0], &c.texturas[1], &c.texturas[2], &c.texturas[3]}));
}

TEST(CacheDeImagens, MesmaGeracaoNaoListaDeNovoEOutraRefazComAsTexturasSoltas) {
    CacheComTexturas c;
    tela::ListaImagensPerfil& l = c.lista("Bico", 3);
    l.itens[1].textura = &c.texturas[0];
    l.itens[1].tentada = true;
    // Equal addresses prove that the stored entry was returned and not rebuilt, so the texture and
    // the attempt mark set above survive.
    EXPECT_EQ(&c.lista("Bico", 3), &l);
    EXPECT_EQ(c.listagens, 1);
    EXPECT_EQ(l.itens[1].textura, &c.texturas[0]);

    // A new generation lists again, even for a known profile. The old texture moves to the loose
    // list, and the cleared attempt mark lets the preview be loaded anew.
    const tela::ListaImagensPerfil& nova = c.lista("Bico", 4);
    EXPECT_EQ(c.listagens, 2);
    EXPECT_EQ(nova.geracao, 4);
    ASSERT_EQ(nova.itens.size(), 2u);
    EXPECT_FALSE(nova.itens[1].tentada);
    EXPECT_EQ(nova.itens[1].textura, nullptr);
    EXPECT_EQ(c.soltas, std::vector<Textura>{&c.texturas[0]});
}

TEST(CacheDeImagens, DuasPreviasPorQuadroCadaImagemTentadaUmaVez) {
    std::array<int, 1> textura{};
    int chamadas = 0;
    const tela::CarregarPrevia carregar = [&](const std::filesystem::path& arquivo, int& w, int& h) -> Textura {
        ++chamadas;
        // A null result means the load failed; width and height are left untouched.
        if (arquivo == "ruim.png") return nullptr;
        w = 40;
        h = 30;
        return &textura[0];
    };
    std::vector<ImagemComPrevia> itens{tela::comPrevia(imagem("ruim.png")), tela::comPrevia(imagem("a.png")),
                                       tela::comPrevia(imagem("b.png"))};
    int noQuadro = 0;
    // The failed load uses up a place in the frame as well: ruim.png takes the first, a.png the
    // second, and b.png is left untried. That bounds the work per frame even when files are bad.
    for (ImagemComPrevia& i : itens) tela::tentarPrevia(i, noQuadro, tela::kPreviasPorQuadro, carregar);
    EXPECT_EQ(chamadas, 2);
    EXPECT_TRUE(itens[0].tentada);
    EXPECT_EQ(itens[0].textura, nullptr);
    EXPECT_EQ(itens[1].largura, 40);
    EXPECT_FALSE(itens[2].tentada);

    noQuadro = 0;  // o quadro seguinte: a que falhou não volta a ser tentada
    for (ImagemComPrevia& i : itens) tela::tentarPrevia(i, noQuadro, tela::kPreviasPorQuadro, carregar);
    EXPECT_EQ(chamadas, 3);
    // The first two items are already marked as tried and cost nothing in this frame, so only
    // b.png calls the loader and the counter ends at 1.
    EXPECT_EQ(noQuadro, 1);
    EXPECT_TRUE(itens[2].tentada);

    ImagemComPrevia semCarregador = tela::comPrevia(imagem("c.png"));
    // The counter stands at 1, below the limit, so the refusal comes from the empty loader. The
    // item must stay untried, otherwise it would get no preview once a loader exists.
    EXPECT_FALSE(tela::tentarPrevia(semCarregador, noQuadro, tela::kPreviasPorQuadro, {}));
    EXPECT_FALSE(semCarregador.tentada);
}

TEST(CacheDeImagens, TextoDasQuantidades) {
    EXPECT_EQ(tela::textoDeImagens(0), "nenhuma");
    EXPECT_EQ(tela::textoDeImagens(1), "1 imagem");
    EXPECT_EQ(tela::textoDeImagens(2), "2 imagens");
    EXPECT_EQ(tela::textoDeImagens(12), "12 imagens");
}

TEST(MedidasDasImagens, AjusteNaCaixa) {
    struct Caso {
        int w, h;
        float caixaW, caixaH;
        float largura, altura, margem;
    };
    // The smaller of the two side ratios sets the scale. For 1600x900 in 200x200 that is 200/1600
    // = 0.125, giving 200 by 112.5. For 100x400 it is 0.5, giving 50 by 200 with a margin of (200
    // - 50) / 2 = 75. The margin is horizontal only: the wide image keeps 0 although height is
    // left over.
    const Caso casos[] = {
        {1600, 900, 200, 200, 200, 112.5f, 0},  // larga: a largura manda
        {100, 400, 200, 200, 50, 200, 75},      // alta: centrada na horizontal
        {10, 5, 200, 200, 200, 100, 0},         // pequena é aumentada
        {0, 1, 100, 50, 50, 50, 25},            // lados abaixo de 2 contam como 1
    };
    for (const Caso& c : casos) {
        const tela::ImagemNaCaixa a = tela::ajustarNaCaixa(c.w, c.h, c.caixaW, c.caixaH);
        EXPECT_FLOAT_EQ(a.largura, c.largura) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(a.altura, c.altura) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(a.margem, c.margem) << c.w << "x" << c.h;
    }
}

TEST(MedidasDasImagens, MiniaturaDaFaixaEGradeDoBanco) {
    const tela::MiniaturaDaFaixa m = tela::miniaturaDaFaixa(275.0f, 8.0f, 16.0f, 1.0f);
    EXPECT_FLOAT_EQ(m.largura, 133.0f);  // piso(267 / 2)
    EXPECT_FLOAT_EQ(m.alturaDaImagem, 80.0f);
    EXPECT_FLOAT_EQ(m.altura, 102.0f);

    struct Caso {
        float disponivel, espaco, u;
        int colunas;
        float largura, alturaDaImagem;
    };
    // Widths share what remains after the gaps: (448 - 8) / 2 = 220. At 447 the count is 455 /
    // 228, just under 2, so one column takes the full width. With scale 2 the divisor grows to 2 *
    // 220 + 8 = 448, and 908 / 448 gives two columns where scale 1 would give three.
    const Caso casos[] = {
        {100.0f, 8.0f, 1.0f, 1, 100.0f, 56.0f},    // estreita: uma coluna, nunca zero
        {448.0f, 8.0f, 1.0f, 2, 220.0f, 123.0f},   // (448 + 8) / 228 = 2 exatos
        {447.0f, 8.0f, 1.0f, 1, 447.0f, 250.0f},   // um pixel a menos: uma
        {900.0f, 8.0f, 2.0f, 2, 446.0f, 250.0f},   // a escala aumenta o ladrilho
    };
    for (const Caso& c : casos) {
        const tela::GradeDoBanco g = tela::gradeDoBanco(c.disponivel, c.espaco, c.u);
        EXPECT_EQ(g.colunas, c.colunas) << c.disponivel;
        EXPECT_FLOAT_EQ(g.largura, c.largura) << c.disponivel;
        EXPECT_FLOAT_EQ(g.alturaDaImagem, c.alturaDaImagem) << c.disponivel;
        // Below the image each tile keeps 44 units that grow with the scale: 56 + 44 = 100 in the
        // first case, 250 + 88 = 338 in the last.
        EXPECT_FLOAT_EQ(g.altura, c.alturaDaImagem + 44.0f * c.u) << c.disponivel;
    }
}

TEST(BancoDeImagens, TextoParaBuscaDobraSoAsDezoitoLetras) {
    EXPECT_EQ(tela::textoParaBusca("áàâãÁ éêÉ íÍ óôõÓ úÚ çÇ"), "aaaaa eee ii oooo uu cc");
    // Fora da tabela ficam como estão; só A..Z em ASCII descem.
    EXPECT_EQ(tela::textoParaBusca("ÀÂÃÊÔÕ èüñ"), "ÀÂÃÊÔÕ èüñ");
    EXPECT_EQ(tela::textoParaBusca("Injeção"), "injecao");
    // Ç is folded but the capital Ã is not, so the same word in capitals gives a different search
    // text from the line above.
    EXPECT_EQ(tela::textoParaBusca("INJEÇÃO"), "injecÃo");
    EXPECT_EQ(tela::textoParaBusca("Bico 2 [X]"), "bico 2 [x]");
    // The text ends on the first byte of a two-byte letter. It must be copied as it is, without
    // looking for a second byte past the end.
    EXPECT_EQ(tela::textoParaBusca(std::string("a\xC3")), std::string("a\xC3"));  // par cortado no fim
}

TEST(BancoDeImagens, JuntaPerfisSemRepetirNomeNemArquivoComExemplosNoFim) {
    const auto listar = [](const std::string& perfil) -> std::vector<nucleo::ImagemPerfil> {
        if (perfil == "Bico") return {imagem("ex/Bico.png", nucleo::correto, "Exemplo", "", true), imagem("Bico/1")};
        // The trailing space makes this a different profile name that leads to the same files, so
        // comparing names alone would let the images in twice.
        if (perfil == "Bico ") return {imagem("ex/Bico.png", nucleo::correto, "Exemplo", "", true), imagem("Bico/1")};
        if (perfil == "Sonda") return {imagem("ex/Sonda.png", nucleo::correto, "", "", true), imagem("Sonda/1")};
        if (perfil == "Meu") return {imagem("Meu/1"), imagem("Meu/2")};
        return {};
    };
    // Sonda comes in both lists and is taken once. "Bico " brings only files already seen and adds
    // nothing. Own images keep the profile order, and the examples follow after all of them.
    const std::vector<tela::ItemBancoImagens> itens =
        tela::juntarBanco({"Bico", "Sonda"}, {"Sonda", "Meu", "Bico "}, listar);
    std::vector<std::string> achados;
    for (const tela::ItemBancoImagens& i : itens) achados.push_back(i.perfil + ":" + i.imagem.arquivo.string());
    EXPECT_EQ(achados, (std::vector<std::string>{"Bico:Bico/1", "Sonda:Sonda/1", "Meu:Meu/1", "Meu:Meu/2",
                                                 "Bico:ex/Bico.png", "Sonda:ex/Sonda.png"}));
}

TEST(BancoDeImagens, BuscaNoPerfilTituloENotasEFiltroDeTipo) {
    std::vector<tela::ItemBancoImagens> itens{
        {"Bico", tela::comPrevia(imagem("0001.png", nucleo::correto, "Injeção"))},
        {"Bico", tela::comPrevia(imagem("0002.png", nucleo::defeito, "INJEÇÃO"))},
        {"Sonda lambda", tela::comPrevia(imagem("0003.png", nucleo::nota, "", "Oscila entre 0,1 e 0,9 V"))},
    };
    struct Caso {
        int filtro;
        const char* busca;
        std::vector<int> mostrados;
    };
    // The expected numbers are positions in the full list. Filter 0 lets all types through, and
    // other values are the type plus one. The query is folded like the texts, so "SONDA" finds
    // "Sonda lambda", while "injecao" misses item 1, whose capital Ã stays unfolded.
    const Caso casos[] = {
        {0, "", {0, 1, 2}},
        {0, "injecao", {0}},
        {0, "SONDA", {2}},       // pelo perfil
        {0, "oscila", {2}},      // nas notas
        {0, "0001", {}},         // o nome do arquivo não conta
        {0, "nota técnica", {}}, // nem o nome do tipo
        {2, "", {1}},            // tipo + 1: defeito
        {2, "bico", {1}},
    };
    for (const Caso& c : casos) EXPECT_EQ(tela::mostradosDoBanco(itens, c.filtro, c.busca), c.mostrados) << c.busca;
}

// Names start again at i0.png on each call, so two lists built here share file names. The gallery
// fixture depends on that to have one file under two profiles.
std::vector<ImagemComPrevia> lista(std::initializer_list<int> tipos) {
    std::vector<ImagemComPrevia> itens;
    int n = 0;
    for (const int t : tipos) {
        const std::string arquivo = std::string(1, 'i').append(std::to_string(n++)).append(".png");
        itens.push_back(tela::comPrevia(imagem(arquivo, t)));
    }
    return itens;
}

TEST(Galeria, FiltroPrendeAtualESetasSemDarAVolta) {
    const std::vector<ImagemComPrevia> itens = lista({nucleo::correto, nucleo::defeito, nucleo::correto});
    // The result holds positions in the full list, not copies of items, so the current index keeps
    // its meaning when the filter changes.
    const std::vector<int> corretos = tela::mostradosDaGaleria(itens, nucleo::correto);
    EXPECT_EQ(corretos, (std::vector<int>{0, 2}));
    EXPECT_TRUE(tela::mostradosDaGaleria(itens, nucleo::nota).empty());

    tela::EstadoGaleria g;
    // A marker past the real positions that is resolved to the last image, here index 2, once the
    // list is known.
    g.atual = tela::kUltimaDaGaleria;
    tela::prenderAtual(g, itens.size(), tela::mostradosDaGaleria(itens, -1));
    EXPECT_EQ(g.atual, 2);
    g.atual = 1;  // fora do filtro: a primeira mostrada
    tela::prenderAtual(g, itens.size(), corretos);
    EXPECT_EQ(g.atual, 0);
    g.atual = -5;
    // With nothing shown there is no first image to fall back on, so the index must still end at 0
    // and not stay negative.
    tela::prenderAtual(g, itens.size(), {});
    EXPECT_EQ(g.atual, 0);

    // Steps follow the filtered positions: from 0 the next is 2, because 1 has another type. At
    // either end, or with an empty list, the index stays where it is.
    EXPECT_EQ(tela::vizinhaNaGaleria(corretos, 0, +1), 2);
    EXPECT_EQ(tela::vizinhaNaGaleria(corretos, 2, +1), 2);
    EXPECT_EQ(tela::vizinhaNaGaleria(corretos, 0, -1), 0);
    EXPECT_EQ(tela::vizinhaNaGaleria({}, 0, +1), 0);
}

// A gallery open on one profile with two cached lists, plus a save function whose result the test
// controls.
struct GaleriaComCache {
    tela::CacheDeImagens cache;
    tela::EstadoGaleria galeria;
    int salvamentos = 0;
    bool falhar = false;
    // The lambda holds the address of this object, so a copy of the struct would still count and
    // fail through the original. The tests use it in place.
    std::function<bool(const nucleo::ImagemPerfil&)> salvar = [this](const nucleo::ImagemPerfil&) {
        ++salvamentos;
        return !falhar;
    };

    GaleriaComCache() {
        // Dois nomes de perfil com a mesma pasta dividem os arquivos.
        cache["Bico"].itens = lista({nucleo::correto, nucleo::correto});
        cache["Bico_"].itens = lista({nucleo::correto, nucleo::correto});
        galeria.perfil = "Bico";
    }
    std::vector<ImagemComPrevia>& itens() { return cache["Bico"].itens; }
};

TEST(Galeria, SalvarCopiaAsNotasEmTodoItemDoMesmoArquivo) {
    GaleriaComCache c;
    // Nothing was being edited yet, so this first call only loads the current image into the edit.
    // The tests need it before changing the edit.
    EXPECT_TRUE(tela::acompanharAtual(c.galeria, c.itens(), c.cache, c.salvar));
    EXPECT_EQ(c.galeria.caminhoEmEdicao, "i0.png");
    EXPECT_EQ(c.salvamentos, 0);  // nada alterado, nada gravado

    c.galeria.edicao.titulo = "Marcha lenta";
    c.galeria.edicao.tipo = nucleo::defeito;
    c.galeria.alterada = true;
    // Moving the index before the call imitates the user going to another image with unsaved
    // notes. The call must save i0.png first and only then load i1.png, or the notes would land on
    // the wrong image.
    c.galeria.atual = 1;
    EXPECT_TRUE(tela::acompanharAtual(c.galeria, c.itens(), c.cache, c.salvar));
    EXPECT_EQ(c.salvamentos, 1);
    // The notes are matched by file, so the entry of the other profile is updated too and cannot
    // show old text. Item 1 has another file and stays as it was.
    for (const char* perfil : {"Bico", "Bico_"}) {
        EXPECT_EQ(c.cache[perfil].itens[0].titulo, "Marcha lenta") << perfil;
        EXPECT_EQ(c.cache[perfil].itens[0].tipo, nucleo::defeito) << perfil;
        EXPECT_EQ(c.cache[perfil].itens[1].titulo, "") << perfil;
    }
    EXPECT_EQ(c.galeria.caminhoEmEdicao, "i1.png");
    EXPECT_FALSE(c.galeria.alterada);
}

TEST(Galeria, FalhaAoSalvarGuardaAEdicaoEVoltaAImagemEditada) {
    GaleriaComCache c;
    tela::acompanharAtual(c.galeria, c.itens(), c.cache, c.salvar);
    c.galeria.edicao.titulo = "Não se perde";
    c.galeria.alterada = true;
    c.falhar = true;
    // A failed save leaves the changed mark set, which is what makes a later attempt possible.
    EXPECT_FALSE(tela::salvarEdicaoDaGaleria(c.galeria, c.cache, c.salvar));
    EXPECT_TRUE(c.galeria.alterada);

    c.galeria.atual = 1;
    EXPECT_FALSE(tela::acompanharAtual(c.galeria, c.itens(), c.cache, c.salvar));
    // The index goes back to the image whose notes are unsaved, so the text being edited and the
    // image on screen still belong together.
    EXPECT_EQ(c.galeria.atual, 0);
    EXPECT_EQ(c.galeria.edicao.titulo, "Não se perde");
    EXPECT_TRUE(c.galeria.alterada);
    // The cached item changes only after a successful save; until then it must not show text that
    // was not stored.
    EXPECT_EQ(c.itens()[0].titulo, "");

    c.itens()[1].tipo = nucleo::nota;  // um filtro que esconde a editada não a tira da vista
    c.galeria.filtroTipo = nucleo::nota;
    c.galeria.atual = 1;
    EXPECT_FALSE(tela::acompanharAtual(c.galeria, c.itens(), c.cache, c.salvar));
    EXPECT_EQ(c.galeria.atual, 0);
    // The edited image is of type correto and the filter shows only nota, so index 0 would be
    // hidden. Clearing the filter to -1 brings it back into view.
    EXPECT_EQ(c.galeria.filtroTipo, -1);

    c.falhar = false;  // a próxima troca salva e passa
    c.galeria.atual = 1;
    EXPECT_TRUE(tela::acompanharAtual(c.galeria, c.itens(), c.cache, c.salvar));
    EXPECT_EQ(c.itens()[0].titulo, "Não se perde");
    EXPECT_EQ(c.galeria.caminhoEmEdicao, "i1.png");
}

TEST(Galeria, OExemploNuncaESalvo) {
    GaleriaComCache c;
    c.galeria.edicao = imagem("ex.png", nucleo::correto, "Exemplo", "", true);
    c.galeria.alterada = true;
    // Success is reported although nothing is written, so a changed example does not count as a
    // failed save.
    EXPECT_TRUE(tela::salvarEdicaoDaGaleria(c.galeria, c.cache, c.salvar));
    EXPECT_EQ(c.salvamentos, 0);
}

}  // namespace

namespace {

// Uma decodificação falsa que espera a liberação do teste.
struct DecodificacaoPresa {
    // Must be declared before the shared future, which is initialised from it.
    std::promise<void> solta;
    std::shared_future<void> espera = solta.get_future().share();
    tela::CargaDePrevias::Decodificar decodificar() {
        // The future is copied into the lambda, so several decodes can wait on the same release,
        // each through its own copy.
        return [espera = espera](const std::filesystem::path& arquivo, plataforma::ImagemRgba& imagem) {
            espera.wait();
            if (arquivo == "ruim.jpg") return false;
            imagem.largura = 4;
            imagem.altura = 3;
            return true;
        };
    }
};

// The loop ends only when the wanted number has arrived, so ask for no more results than decodes
// were started.
std::vector<tela::CargaDePrevias::Pronta> colherTudo(tela::CargaDePrevias& carga, std::size_t quantas) {
    std::vector<tela::CargaDePrevias::Pronta> prontas;
    while (prontas.size() < quantas) {
        for (auto& p : carga.colher(1)) prontas.push_back(std::move(p));
    }
    return prontas;
}

TEST(CargaDePrevias, DuasDeCadaVezContadasNoQuadroQuandoComecam) {
    DecodificacaoPresa presa;
    tela::CargaDePrevias carga;
    carga.decodificarCom(presa.decodificar());
    std::vector<ImagemComPrevia> itens{tela::comPrevia(imagem("a.jpg")), tela::comPrevia(imagem("ruim.jpg")),
                                       tela::comPrevia(imagem("c.jpg"))};
    int noQuadro = 0;
    // The frame limit of 5 is not what stops the third item: both decoding slots are taken. It is
    // neither marked nor counted, so a later frame can start it.
    for (ImagemComPrevia& i : itens) tela::tentarPrevia(i, noQuadro, 5, {}, &carga);
    EXPECT_EQ(noQuadro, 2);
    EXPECT_EQ(carga.emAndamento(), 2u);
    EXPECT_TRUE(itens[0].carregando);
    EXPECT_FALSE(itens[2].tentada);  // sem vaga: fica para depois, sem contar
    // While the decode is still running the failure is unknown, so the item must not yet be
    // reported as having no preview.
    EXPECT_FALSE(tela::semPreviaPossivel(itens[1]));
    EXPECT_TRUE(carga.comecar("dialogo.jpg", true));  // a prévia do diálogo não espera vaga

    presa.solta.set_value();
    std::array<int, 2> texturas{};
    int criadas = 0;
    // Results are matched by file, so their order does not matter. Three arrive but one texture is
    // made: ruim.jpg failed, and no item in the list waits for dialogo.jpg.
    for (tela::CargaDePrevias::Pronta& p : colherTudo(carga, 3)) {
        std::vector<ImagemComPrevia*> esperando;
        for (ImagemComPrevia& i : itens) {
            if (i.carregando && i.arquivo == p.arquivo) esperando.push_back(&i);
        }
        tela::entregarPrevia(esperando, p, [&](const plataforma::ImagemRgba&) { return &texturas[criadas++]; });
    }
    EXPECT_EQ(criadas, 1);
    EXPECT_EQ(itens[0].textura, &texturas[0]);
    EXPECT_EQ(itens[0].largura, 4);
    EXPECT_FALSE(itens[0].carregando);
    EXPECT_TRUE(tela::semPreviaPossivel(itens[1]));
    EXPECT_EQ(carga.emAndamento(), 0u);
}

TEST(CargaDePrevias, ATexturaVaiSoAUmItemESoQuandoAlguemEspera) {
    std::array<int, 1> textura{};
    int criadas = 0;
    const auto criar = [&](const plataforma::ImagemRgba&) -> Textura {
        ++criadas;
        return &textura[0];
    };
    tela::CargaDePrevias::Pronta pronta{"a.jpg", true, {}};
    tela::entregarPrevia({}, pronta, criar);  // a lista que pediu já saiu do cache
    EXPECT_EQ(criadas, 0);

    std::vector<ImagemComPrevia> doisDoMesmo{tela::comPrevia(imagem("a.jpg")), tela::comPrevia(imagem("a.jpg"))};
    // Puts both items in the state of a decode under way, without starting one.
    for (ImagemComPrevia& i : doisDoMesmo) i.tentada = i.carregando = true;
    tela::entregarPrevia({&doisDoMesmo[0], &doisDoMesmo[1]}, pronta, criar);
    EXPECT_EQ(criadas, 1);
    EXPECT_EQ(doisDoMesmo[0].textura, &textura[0]);
    // O segundo não divide a textura (seria liberada duas vezes): volta a ser tentado.
    EXPECT_EQ(doisDoMesmo[1].textura, nullptr);
    EXPECT_FALSE(doisDoMesmo[1].tentada);
}

}  // namespace
