// O GET por HTTPS: só https, certificados conferidos, os blocos e os motivos de falha.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "configuracoes/baixar_url.h"
#include "plataforma/https_curl_linux.h"
#include "testes/fixturas/servidor_de_atualizacao.h"

namespace {

using plataforma::FalhaHttps;

// Checks the HTTPS download from both ends: first the table that turns curl results into the
// user's texts, with no network, then real transfers from a local server. baixarUrl hands the body
// to a consumer block by block and returns a text, empty on success and otherwise the reason. A
// consumer that returns false and a raised cancel flag both end in "cancelado". The certificate
// tests swap the authority file through an environment variable between requests.
constexpr const char* kSemResposta = "sem resposta do servidor de atualizações (sem internet?)";
constexpr const char* kSoHttps = "o endereço de atualização precisa começar com https://";
constexpr const char* kCertificado = "o certificado do servidor de atualizações não confere";

TEST(BaixarUrl, ResultadosDaCurlViramOsTextosDoAtualizador) {
    struct Caso {
        CURLcode codigo;
        // Splits one curl code into two reasons: a timeout before the 200 means no answer, the
        // same timeout after it means the connection dropped halfway.
        bool depoisDo200;
        std::string texto;
    };
    // CURLE_WRITE_ERROR reads as a cancellation because it is what curl reports when the write
    // callback takes fewer bytes than it was given, as happens when the consumer stops.
    const Caso casos[] = {
        {CURLE_OK, false, ""},
        {CURLE_COULDNT_RESOLVE_HOST, false, kSemResposta},
        {CURLE_COULDNT_CONNECT, false, kSemResposta},
        {CURLE_OPERATION_TIMEDOUT, false, kSemResposta},
        {CURLE_TOO_MANY_REDIRECTS, false, kSemResposta},
        {CURLE_RECV_ERROR, false, kSemResposta},
        {CURLE_OPERATION_TIMEDOUT, true, "a conexão caiu no meio do download"},
        {CURLE_PARTIAL_FILE, true, "a conexão caiu no meio do download"},
        {CURLE_RECV_ERROR, true, "a conexão caiu no meio do download"},
        {CURLE_ABORTED_BY_CALLBACK, false, "cancelado"},
        {CURLE_ABORTED_BY_CALLBACK, true, "cancelado"},
        {CURLE_WRITE_ERROR, true, "cancelado"},
        {CURLE_UNSUPPORTED_PROTOCOL, false, kSoHttps},
        {CURLE_URL_MALFORMAT, false, "endereço inválido"},
        {CURLE_PEER_FAILED_VERIFICATION, false, kCertificado},
        {CURLE_SSL_CACERT_BADFILE, false, kCertificado},
        {CURLE_OUT_OF_MEMORY, false, "sem acesso à internet"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(tela::textoDaFalha({plataforma::falhaDoCurl(c.codigo, c.depoisDo200)}), c.texto)
            << c.codigo << " " << c.depoisDo200;
    }
    // A refused status isn't a curl error, so the number travels next to the reason.
    EXPECT_EQ(tela::textoDaFalha({FalhaHttps::status, 404}), "o servidor respondeu 404");
    EXPECT_EQ(tela::textoDaFalha({FalhaHttps::pedido}), "falha ao abrir o pedido");
}

class BaixarDoServidor : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(servidor.pronto()); }

    struct Recebido {
        std::string falha;
        std::string corpo;
        std::size_t blocos = 0;
        std::size_t maiorBloco = 0;
        std::uint64_t total = 0;
    };
    // Gathers what the consumer sees: the joined body, the number of blocks, the largest one and
    // the last announced total.
    static Recebido baixar(const std::string& url) {
        Recebido r;
        r.falha = tela::baixarUrl(url, [&](const char* dados, std::size_t n, std::uint64_t total) {
            r.corpo.append(dados, n);
            ++r.blocos;
            r.maiorBloco = std::max(r.maiorBloco, n);
            r.total = total;
            // An empty block would stop the transfer and show up as "cancelado" in falha.
            return n > 0;
        });
        return r;
    }

    ServidorDeAtualizacao servidor;
};

TEST_F(BaixarDoServidor, CorpoEmBlocosDe64KiBComOTotalAnunciado) {
    std::string bytes(300'000, '\0');
    // The i / 251 term keeps the blocks from being equal: byte 0 is 0, while byte 65,536 is 0 +
    // 261, which is 5 in one byte. A repeated or swapped neighbour would be noticed.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
    servidor.publicar("instalador.run", bytes);
    for (const std::string prefixo : {"", "vai/"}) {
        const Recebido r = baixar(servidor.base(prefixo) + "instalador.run");
        EXPECT_EQ(r.falha, "") << prefixo;
        EXPECT_EQ(r.corpo, bytes) << prefixo;
        EXPECT_EQ(r.blocos, 5u) << prefixo;  // quatro cheios e o resto
        // Four blocks of 65,536 bytes make 262,144, and the fifth carries the other 37,856.
        EXPECT_EQ(r.maiorBloco, 65'536u) << prefixo;
        EXPECT_EQ(r.total, bytes.size()) << prefixo;
    }
    const Recebido semTamanho = baixar(servidor.base("sem-tamanho/") + "instalador.run");
    EXPECT_EQ(semTamanho.falha, "");
    EXPECT_EQ(semTamanho.corpo, bytes);
    // Without an announced length the total stays 0; it isn't filled in with the bytes received.
    EXPECT_EQ(semTamanho.total, 0u);
}

TEST_F(BaixarDoServidor, RecusasComOSeuMotivo) {
    servidor.publicar("x.run", "conteudo");
    // Takes all that follows the host, so it holds the port and the final slash, ready to be
    // joined to another scheme.
    const std::string porta = servidor.base().substr(std::string("https://127.0.0.1:").size());
    struct Caso {
        std::string url;
        std::string falha;
    };
    const Caso casos[] = {
        {servidor.base() + "nao-existe.run", "o servidor respondeu 404"},
        {"http://127.0.0.1:" + porta + "x.run", kSoHttps},
        {"ftp://127.0.0.1/x.run", kSoHttps},
        {"x.run", kSoHttps},
        {"https://", "endereço inválido"},
        {servidor.base("para-http/") + "x.run", kSoHttps},
        {servidor.base("laco/") + "x.run", kSemResposta},
        {servidor.baseDeOutroNome() + "x.run", kCertificado},
        {"https://127.0.0.1:1/x.run", kSemResposta},
    };
    for (const Caso& c : casos) {
        const Recebido r = baixar(c.url);
        EXPECT_EQ(r.falha, c.falha) << c.url;
        // The body of an error answer never reaches the consumer, so a 404 page can't be saved as
        // the file.
        EXPECT_EQ(r.corpo, "") << c.url;
    }
    // Outra autoridade no lugar da que assinou o servidor; e um arquivo que não existe.
    ::setenv("ONDARIS_CA_ATUALIZACAO", servidor.autoridadeEstranha.c_str(), 1);
    // The change has to take effect on the very next request.
    EXPECT_EQ(baixar(servidor.base() + "x.run").falha, kCertificado);
    ::setenv("ONDARIS_CA_ATUALIZACAO", (servidor.raiz / "nenhuma.pem").c_str(), 1);
    // An authority file that can't be read refuses the server; it doesn't fall back to accepting
    // it.
    EXPECT_EQ(baixar(servidor.base() + "x.run").falha, kCertificado);
}

TEST_F(BaixarDoServidor, ConsumidorQueParaECancelarComATransferenciaParada) {
    servidor.publicar("grande.run", std::string(200'000, 'g'));
    std::size_t blocos = 0;
    // The counter makes the consumer accept the first block and refuse the second. The file's
    // 200,000 bytes would need four.
    EXPECT_EQ(tela::baixarUrl(servidor.base() + "grande.run",
                              [&](const char*, std::size_t, std::uint64_t) { return ++blocos < 2; }),
              "cancelado");
    EXPECT_EQ(blocos, 2u);

    // Um bloco e depois nada: o pedido de parar chega pelo progresso, bem antes dos 30 s
    // sem bytes que dariam "a conexão caiu".
    std::atomic<bool> cancelar{false};
    std::atomic<bool> recebeu{false};
    // The helper thread waits for the first block before it raises the flag, so the cancellation
    // meets a transfer already under way and not one still connecting.
    std::thread quem([&] {
        while (!recebeu) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        cancelar = true;
    });
    const auto inicio = std::chrono::steady_clock::now();
    const std::string falha = tela::baixarUrl(
        servidor.base("lento/") + "grande.run",
        [&](const char*, std::size_t, std::uint64_t) {
            recebeu = true;
            return true;
        },
        &cancelar);
    // Joined before the checks, because the thread uses local variables by reference.
    quem.join();
    EXPECT_EQ(falha, "cancelado");
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(10));
}

}  // namespace
