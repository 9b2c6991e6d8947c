// O atualizador contra um servidor HTTPS local: transições, respostas recusadas, o
// download conferido na pasta só do usuário e o que sobra de cada falha.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "configuracoes/atualizador.h"
#include "testes/fixturas/servidor_de_atualizacao.h"

namespace {

namespace fs = std::filesystem;
using tela::Atualizador;
using tela::EstadoAtualizacao;
namespace estado = tela::atualizacao;

// Runs the updater against a local HTTPS server and checks the states it goes through, from the
// version query to a verified installer or a failure. The tests publish files on the fixture's
// server, build an Atualizador on one of its base addresses, call consultar and, where a download
// matters, baixar. The work happens on the updater's own thread, so they poll estadoAtual until
// the state leaves procurando or baixando before judging it. They also look at the download
// folder, because a failure must leave no file behind. Publishing comes before consultar, and the
// query must end before baixar has a version to fetch.
constexpr const char* kIncompleta = "a resposta do servidor de atualizações veio incompleta";
constexpr const char* kSemPasta = "não consegui gravar na pasta temporária";
constexpr const char* kNovidades = "## 1.26.0 (01/01/2027)\n- Novo\n";

// Espera até a condição valer (no máximo 20 s) e devolve o estado daquele momento.
EstadoAtualizacao esperar(const Atualizador& a, const std::function<bool(const EstadoAtualizacao&)>& ate) {
    EstadoAtualizacao e = a.estadoAtual();
    // The condition is tested before the first pause, so a state already reached returns at once.
    // Running out of the 4000 turns of 5 ms raises no failure here: the last snapshot goes back
    // and the caller's own check reports it.
    for (int i = 0; i < 4000 && !ate(e); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        e = a.estadoAtual();
    }
    // This is the very snapshot the condition was judged on; reading the state again could give a
    // later one.
    return e;
}
// Waits for the state to leave procurando, so it belongs right after consultar: before that the
// state is parado and the wait would end at once. The release notes may still be on their way when
// it returns.
EstadoAtualizacao fimDaConsulta(const Atualizador& a) {
    return esperar(a, [](const EstadoAtualizacao& e) { return e.estado != estado::procurando; });
}
// Same idea for baixando, which baixar sets before it returns. A download that never started would
// come back immediately with its old state.
EstadoAtualizacao fimDoDownload(const Atualizador& a) {
    return esperar(a, [](const EstadoAtualizacao& e) { return e.estado != estado::baixando; });
}

std::string bytesDoInstalador(std::size_t n) {
    std::string b(n, '\0');
    // The shift changes the pattern every 512 bytes, so neighbouring stretches differ: byte 0 is
    // 0, while byte 512 is 0 ^ 1 = 1. The content is the same in each run.
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<char>((i * 131) ^ (i >> 9));
    return b;
}

unsigned modo(const fs::path& p) {
    struct stat s {};
    // lstat looks at a link itself and not at its target, so a link can't pass for the real file.
    // A missing path gives 0, which never equals the 0700 the tests expect.
    return ::lstat(p.c_str(), &s) == 0 ? s.st_mode & 07777 : 0u;
}

class AtualizadorHttps : public testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a server
    // that didn't start.
    void SetUp() override { ASSERT_TRUE(servidor.pronto()); }

    // Uma consulta que acha a 1.26.0 e espera o estado 3.
    void consultarNova(Atualizador& a) {
        a.consultar("1.25.1", false);
        // This ASSERT leaves only the helper; the calling test goes on to its own checks.
        ASSERT_EQ(fimDaConsulta(a).estado, estado::haVersaoNova) << a.estadoAtual().erro;
    }
    std::vector<std::string> naPasta() const {
        std::vector<std::string> nomes;
        std::error_code ec;
        // With the error_code, a folder that doesn't exist gives an empty list instead of an
        // exception, so "no folder" and "no files" look alike here.
        for (const auto& e : fs::directory_iterator(servidor.pastaDosDownloads(), ec)) nomes.push_back(e.path().filename());
        // Directory order is unspecified; sorting lets the result be compared with a fixed list.
        std::sort(nomes.begin(), nomes.end());
        return nomes;
    }

    ServidorDeAtualizacao servidor;
    // Larger than one 64 KiB block, so a download takes several: four of 65,536 bytes make 262,144
    // and 37,856 remain.
    const std::string instalador = bytesDoInstalador(300'000);
};

TEST_F(AtualizadorHttps, ComparaAsVersoesETrazAsNovidades) {
    servidor.publicar("novidades.md", kNovidades);
    struct Caso {
        const char* remota;
        std::int32_t estado;
    };
    // An older remote version counts as up to date, not as an update, and a number with only two
    // parts, 1.26, still ranks above 1.25.1.
    for (const Caso c : {Caso{"1.25.1", estado::emDia}, Caso{"1.25.0", estado::emDia},
                         Caso{"1.25.2", estado::haVersaoNova}, Caso{"1.26", estado::haVersaoNova}}) {
        servidor.publicarVersao(c.remota, "Ondaris.run", "abc");
        Atualizador a(servidor.base());
        // Building the updater starts nothing; the query waits for consultar.
        EXPECT_EQ(a.estadoAtual().estado, estado::parado);
        a.consultar("1.25.1", false);
        const EstadoAtualizacao e = fimDaConsulta(a);
        EXPECT_EQ(e.estado, c.estado) << c.remota << " " << e.erro;
        EXPECT_EQ(e.versaoRemota, c.remota);
        if (c.estado != estado::haVersaoNova) continue;
        // The installer published above is the text "abc", hence 3 bytes.
        EXPECT_EQ(e.total, 3u);
        // The notes arrive after the state is already haVersaoNova, so the wait is on the field
        // and not on the state.
        EXPECT_EQ(esperar(a, [](const EstadoAtualizacao& x) { return !x.novidades.empty(); }).novidades, kNovidades);
        EXPECT_FALSE(a.estadoAtual().mostrar);
        a.consultar("1.25.1", true);  // só marca para mostrar
        EXPECT_EQ(a.estadoAtual().estado, estado::haVersaoNova);
        EXPECT_TRUE(a.estadoAtual().mostrar);
        a.consultar("1.25.1", false);  // nunca desmarca
        EXPECT_TRUE(a.estadoAtual().mostrar);
    }
}

TEST_F(AtualizadorHttps, NovidadesQueFalhamFicamEmSilencio) {
    servidor.publicarVersao("1.26.0", "Ondaris.run", "abc");
    // The empty case has to come first: it publishes no notes at all, and a file published by the
    // other case would stay on the server.
    for (const std::string& novidades : {std::string(), std::string(1'048'576, '#')}) {
        if (!novidades.empty()) servidor.publicar("novidades.md", novidades);  // 1 MiB: "cancelado"
        Atualizador a(servidor.base());
        a.consultar("1.25.1", true);
        EXPECT_EQ(fimDaConsulta(a).estado, estado::haVersaoNova);
        // A failed fetch of the notes leaves no mark in the state, so there is nothing to wait
        // for; the pause only gives the thread time to finish.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const EstadoAtualizacao e = a.estadoAtual();
        EXPECT_EQ(e.estado, estado::haVersaoNova);
        EXPECT_TRUE(e.novidades.empty());
        EXPECT_TRUE(e.erro.empty());
    }
}

TEST_F(AtualizadorHttps, RespostasRecusadas) {
    const std::string sha = std::string(64, 'a');
    // Joins the values without escaping them, so a quote or backslash in an argument would break
    // the JSON.
    auto json = [&](const std::string& versao, const std::string& nome, const std::string& digest) {
        return "{\"versao\": \"" + versao + "\", \"instalador\": \"" + nome + "\", \"sha256\": \"" + digest + "\"}";
    };
    struct Caso {
        std::string base;
        std::string json;
        std::string erro;
    };
    const std::string aceita = json("1.26.0", "x.run", sha);
    // Each entry spoils one thing: digest length or alphabet, a name that isn't a plain file name,
    // an empty version, the size, or the address. The padded answer is exactly 65,536 bytes and
    // still valid JSON, since trailing spaces are allowed, so only its size can refuse it.
    // substr(5) drops "https" from the base, and "http" takes its place with the same port.
    const Caso casos[] = {
        {servidor.base(), json("1.26.0", "x.run", std::string(63, 'a')), kIncompleta},
        {servidor.base(), json("1.26.0", "x.run", std::string(65, 'a')), kIncompleta},
        {servidor.base(), json("1.26.0", "x.run", std::string(63, 'a') + "z"), kIncompleta},
        {servidor.base(), json("1.26.0", "pasta/x.run", sha), kIncompleta},
        {servidor.base(), json("1.26.0", "..", sha), kIncompleta},
        {servidor.base(), json("1.26.0", "c:x.run", sha), kIncompleta},
        {servidor.base(), json("", "x.run", sha), kIncompleta},
        {servidor.base(), aceita + std::string(65'536 - aceita.size(), ' '), "cancelado"},
        {"http" + servidor.base().substr(5), aceita, "o endereço de atualização precisa começar com https://"},
        {servidor.base("para-http/"), aceita, "o endereço de atualização precisa começar com https://"},
        {servidor.base("laco/"), aceita, "sem resposta do servidor de atualizações (sem internet?)"},
        {servidor.baseDeOutroNome(), aceita, "o certificado do servidor de atualizações não confere"},
        {servidor.base("nada/"), aceita, "o servidor respondeu 404"},
    };
    for (const Caso& c : casos) {
        // Replaces the previous case's answer, so it must come before the new updater asks.
        servidor.publicar("versao.json", c.json);
        Atualizador a(c.base);
        a.consultar("1.25.1", false);
        const EstadoAtualizacao e = fimDaConsulta(a);
        EXPECT_EQ(e.estado, estado::falhou) << c.base << " " << c.json.substr(0, 100);
        EXPECT_EQ(e.erro, c.erro) << c.base << " " << c.json.substr(0, 100);
        EXPECT_EQ(e.falhas, 1u);
        // Uma resposta recusada não se baixa depois.
        a.baixar();
        EXPECT_EQ(a.estadoAtual().estado, estado::falhou);
        // Discarding is what takes a failed query back to parado and clears its text.
        a.descartar();
        EXPECT_EQ(a.estadoAtual().estado, estado::parado);
        EXPECT_TRUE(a.estadoAtual().erro.empty());
    }
    // Checked after all the cases: a query, even one followed by a refused baixar, doesn't create
    // the download folder.
    EXPECT_FALSE(fs::exists(servidor.pastaDosDownloads()));

    // 65.535 bytes ainda servem.
    servidor.publicar("versao.json", aceita + std::string(65'535 - aceita.size(), ' '));
    // Together with the 65,536-byte case above, this pins the limit to the exact byte.
    Atualizador a(servidor.base());
    a.consultar("1.25.1", false);
    EXPECT_EQ(fimDaConsulta(a).estado, estado::haVersaoNova);
}

TEST_F(AtualizadorHttps, InstaladorConferidoNaPastaSoDoUsuario) {
    servidor.publicarVersao("1.26.0", "Ondaris-1.26.0.run", instalador);
    Atualizador a(servidor.base());
    consultarNova(a);
    // Sets only the mostrar mark on the version already found; the mark must survive the download,
    // as checked below.
    a.consultar("1.25.1", true);
    a.baixar();
    // Read with no wait: baixar changes the state itself before the thread has done any work.
    EXPECT_EQ(a.estadoAtual().estado, estado::baixando);
    a.consultar("1.25.1", false);  // baixando: nada muda
    const EstadoAtualizacao e = fimDoDownload(a);
    ASSERT_EQ(e.estado, estado::instaladorPronto) << e.erro;
    EXPECT_TRUE(e.mostrar);
    EXPECT_EQ(e.baixados, instalador.size());
    EXPECT_EQ(e.total, instalador.size());
    EXPECT_EQ(e.caminhoInstalador, servidor.pastaDosDownloads() / "Ondaris-1.26.0.run");
    EXPECT_EQ(ServidorDeAtualizacao::ler(e.caminhoInstalador), instalador);
    // A single name proves that the .parcial file used while downloading is gone.
    EXPECT_EQ(naPasta(), std::vector<std::string>{"Ondaris-1.26.0.run"});
    // The owner needs the execute bit to run the installer, and nobody else gets any access. The
    // two folders above it are held to the same mode.
    EXPECT_EQ(modo(e.caminhoInstalador), 0700u);
    EXPECT_EQ(modo(servidor.pastaDosDownloads()), 0700u);
    EXPECT_EQ(modo(servidor.cache / "Ondaris"), 0700u);
    // Pronto: nada o tira do estado 5.
    a.baixar();
    a.descartar();
    a.consultar("1.25.1", false);
    EXPECT_EQ(a.estadoAtual().estado, estado::instaladorPronto);
}

TEST_F(AtualizadorHttps, DigestEmMaiusculasESemTamanhoNemContentLength) {
    std::string sha = ServidorDeAtualizacao::sha256(instalador);
    // The cast matters because toupper is undefined for negative char values. The uppercase digest
    // must still match the computed one.
    for (char& c : sha) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    servidor.publicar("x.run", instalador);
    // tamanho is text here and not a number; the answer is accepted and the size is simply treated
    // as unknown.
    servidor.publicar("versao.json", "{\"versao\": \"1.26.0\", \"instalador\": \"x.run\", \"sha256\": \"" + sha +
                                         "\", \"tamanho\": \"nenhum\"}");
    Atualizador a(servidor.base("sem-tamanho/"));
    consultarNova(a);
    // A total of 0 means unknown size, not an empty installer.
    EXPECT_EQ(a.estadoAtual().total, 0u);
    a.baixar();
    const EstadoAtualizacao e = fimDoDownload(a);
    EXPECT_EQ(e.estado, estado::instaladorPronto) << e.erro;
    EXPECT_EQ(e.total, 0u);  // nem tamanho nem Content-Length
    EXPECT_EQ(e.baixados, instalador.size());
}

TEST_F(AtualizadorHttps, DownloadsRecusadosNaoDeixamArquivo) {
    const std::string tamanhoErrado = "o download veio com tamanho errado";
    const std::string outroResumo = "o arquivo baixado não confere (SHA-256 diferente)";
    struct Caso {
        std::string prefixo;
        std::string json;
        std::string erro;
    };
    const std::string sha = ServidorDeAtualizacao::sha256(instalador);
    // tamanho goes in without quotes, so the JSON holds a number.
    auto json = [&](const std::string& digest, const std::string& tamanho, const std::string& nome = "x.run") {
        return "{\"versao\": \"1.26.0\", \"instalador\": \"" + nome + "\", \"sha256\": \"" + digest +
               "\", \"tamanho\": " + tamanho + "}";
    };
    const std::string n = std::to_string(instalador.size());
    // The real file has 300,000 bytes. A promise of 300,001 can fail only at the end, while
    // 299,999 is already exceeded by the announced length. With 100,000 and no length announced,
    // the count itself must stop it: one 65,536-byte block fits, a second makes 131,072. The wrong
    // digest comes with the right size, so that the comparison of digests is what refuses it.
    const Caso casos[] = {
        {"", json(std::string(64, 'b'), n), outroResumo},
        {"", json(sha, std::to_string(instalador.size() + 1)), tamanhoErrado},  // menor que o prometido
        {"", json(sha, std::to_string(instalador.size() - 1)), tamanhoErrado},  // o Content-Length passa
        {"sem-tamanho/", json(sha, "100000"), tamanhoErrado},                  // os bytes passam
        {"", json(sha, n, "nao-existe.run"), "o servidor respondeu 404"},
    };
    servidor.publicar("x.run", instalador);
    for (const Caso& c : casos) {
        servidor.publicar("versao.json", c.json);
        Atualizador a(servidor.base(c.prefixo));
        consultarNova(a);
        a.baixar();
        const EstadoAtualizacao e = fimDoDownload(a);
        EXPECT_EQ(e.estado, estado::falhou) << c.json;
        EXPECT_EQ(e.erro, c.erro) << c.json;
        // The version outlives the failed download, which is what lets the window offer another
        // try instead of showing nothing.
        EXPECT_EQ(e.versaoRemota, "1.26.0");
        EXPECT_TRUE(e.caminhoInstalador.empty());
        EXPECT_TRUE(naPasta().empty()) << c.json;
    }
}

TEST_F(AtualizadorHttps, CancelarComOServidorParadoETentarDeNovoDoZero) {
    servidor.publicarVersao("1.26.0", "x.run", instalador);
    Atualizador a(servidor.base("lento/"));
    consultarNova(a);
    a.baixar();
    // This address delivers one block and then stalls, so the count stays at 65,536 and the
    // cancellation lands in the middle of a transfer.
    EXPECT_EQ(esperar(a, [](const EstadoAtualizacao& e) { return e.baixados > 0; }).baixados, 65'536u);
    EXPECT_EQ(naPasta(), std::vector<std::string>{"x.run.parcial"});
    // The flag is set directly from the test's thread; the download has to notice it although no
    // more bytes arrive.
    a.cancelar = true;
    EstadoAtualizacao e = fimDoDownload(a);
    EXPECT_EQ(e.estado, estado::falhou);
    EXPECT_EQ(e.erro, "cancelado");
    EXPECT_TRUE(naPasta().empty());

    a.baixar();  // "Tentar de novo"
    e = a.estadoAtual();
    EXPECT_EQ(e.estado, estado::baixando);
    // The retry needs no new query, but it starts from zero: the first 65,536 bytes were deleted
    // with the partial file.
    EXPECT_EQ(e.baixados, 0u);
    EXPECT_TRUE(e.erro.empty());
    // baixar has to lower the flag itself, or the new download would be cancelled at once by the
    // old request.
    EXPECT_FALSE(a.cancelar);
    // Destruído no meio: o destrutor cancela a transferência parada e espera a thread.
}

TEST_F(AtualizadorHttps, BaixarDuranteAsNovidadesNaoEspera) {
    servidor.publicar("novidades.md", kNovidades);
    servidor.publicarVersao("1.26.0", "x.run", instalador);
    Atualizador a(servidor.base("notas-lentas/"));
    consultarNova(a);
    // As novidades levam 3 s: o pedido fica anotado e a mesma thread baixa depois delas.
    const auto inicio = std::chrono::steady_clock::now();
    a.baixar();
    // Half of the 3 s the notes take, so a baixar that waited for them would fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::milliseconds(1500));
    EXPECT_EQ(a.estadoAtual().estado, estado::baixando);
    a.baixar();  // baixando: nada muda
    const EstadoAtualizacao e = fimDoDownload(a);
    EXPECT_EQ(e.estado, estado::instaladorPronto) << e.erro;
    // Both jobs were completed: the installer is ready and the notes fetched before it are still
    // in the state.
    EXPECT_EQ(e.novidades, kNovidades);
}

TEST_F(AtualizadorHttps, DestruirNaoEsperaOServidorMudo) {
    const auto inicio = std::chrono::steady_clock::now();
    {
        // The inner block makes the destructor run before the clock is read again.
        Atualizador a(servidor.base("mudo/"));
        a.consultar("1.25.1", true);
        // Gives the request time to get under way, so that destruction meets a transfer that is
        // really waiting.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_EQ(a.estadoAtual().estado, estado::procurando);
    }
    // Bem antes dos 30 s sem bytes.
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(10));
}

TEST_F(AtualizadorHttps, PastaDosDownloadsQueNaoEDoUsuario) {
    servidor.publicarVersao("1.26.0", "x.run", instalador);
    const fs::path pasta = servidor.pastaDosDownloads();
    const fs::path alvo = servidor.raiz / "alvo";
    fs::create_directories(alvo);
    // Only the parent is created; the download folder itself is left for each case to put
    // something else in its place.
    fs::create_directories(pasta.parent_path());
    struct Caso {
        std::string nome;
        // Returns false when the machine doesn't allow the situation to be set up, and the case is
        // then skipped.
        std::function<bool()> preparar;
        std::string erro;
    };
    // The first three cases spoil the folder itself, so nothing can be saved in it. In the last
    // one the folder is good, but x.run is already a directory with something inside, which a file
    // can't be renamed over, hence the different text.
    const Caso casos[] = {
        {"link para outra pasta", [&] { fs::create_directory_symlink(alvo, pasta); return true; }, kSemPasta},
        {"arquivo no lugar da pasta", [&] { servidor.publicar("../cache/Ondaris/atualizacao", "x"); return true; },
         kSemPasta},
        {"pasta de outro usuário",
         [&] {
             fs::create_directory(pasta);
             // Giving the folder to another user takes root; without it the && stops before chown.
             return ::geteuid() == 0 && ::chown(pasta.c_str(), 65534, 65534) == 0;
         },
         kSemPasta},
        {"pasta no lugar do instalador", [&] { fs::create_directories(pasta / "x.run" / "dentro"); return true; },
         "não consegui preparar o instalador na pasta temporária"},
    };
    for (const Caso& c : casos) {
        std::error_code ec;
        // Clears what the previous case left, including one that was skipped after creating the
        // folder. A link is removed as a link, so alvo stays.
        fs::remove_all(pasta, ec);
        if (!c.preparar()) {
            std::cout << "sem root: " << c.nome << " fica de fora\n";
            continue;
        }
        Atualizador a(servidor.base());
        consultarNova(a);
        a.baixar();
        const EstadoAtualizacao e = fimDoDownload(a);
        EXPECT_EQ(e.estado, estado::falhou) << c.nome;
        EXPECT_EQ(e.erro, c.erro) << c.nome;
        // Shows that nothing was written through the link into the other folder.
        EXPECT_TRUE(fs::is_empty(alvo)) << c.nome;
        EXPECT_FALSE(fs::exists(pasta / "x.run.parcial")) << c.nome;
    }
}

TEST_F(AtualizadorHttps, ParcialAntigoOuLinkNoLugarDelaSaiSemSerSeguido) {
    servidor.publicarVersao("1.26.0", "x.run", instalador);
    const fs::path pasta = servidor.pastaDosDownloads();
    const fs::path alheio = servidor.raiz / "alheio.txt";
    servidor.publicar("../alheio.txt", "intocado");
    fs::create_directories(pasta);
    // Opening the partial file by name without care would follow this link and overwrite
    // alheio.txt.
    fs::create_symlink(alheio, pasta / "x.run.parcial");
    // An older installer under the final name must be replaced, not kept and not reported as an
    // error.
    servidor.publicar("../cache/Ondaris/atualizacao/x.run", "instalador velho");
    Atualizador a(servidor.base());
    consultarNova(a);
    a.baixar();
    const EstadoAtualizacao e = fimDoDownload(a);
    ASSERT_EQ(e.estado, estado::instaladorPronto) << e.erro;
    EXPECT_EQ(ServidorDeAtualizacao::ler(alheio), "intocado");
    // The full comparison shows that no byte of the older installer was mistaken for the new one.
    EXPECT_EQ(ServidorDeAtualizacao::ler(pasta / "x.run"), instalador);
    EXPECT_EQ(naPasta(), std::vector<std::string>{"x.run"});
}

}  // namespace
