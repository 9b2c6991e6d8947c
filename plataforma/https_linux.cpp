/*
 * Performs one HTTPS GET with libcurl and passes the body on in blocks. getHttps configures the
 * session and blocks in curl_easy_perform, which calls back for headers, body data and progress on
 * the same thread. Those callbacks share one Transferencia: the header callback records status and
 * length, and the body callback relies on that status to accept or refuse data. A full buffer goes
 * to the consumer during the transfer, and the remainder only after it succeeds. The libcurl
 * result and the recorded state then decide which FalhaHttps is returned.
 */
#include <curl/curl.h>

#include <cctype>
#include <charconv>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "plataforma/ambiente.h"
#include "plataforma/https.h"
#include "plataforma/https_curl_linux.h"

namespace plataforma {

namespace {

constexpr std::size_t kBloco = 65'536;
constexpr long kConectarMs = 8'000;
constexpr long kSegundosLento = 30;
constexpr long kRedirecionamentos = 5;
constexpr const char* kSoHttps = "https";

bool comecaCom(std::string_view texto, std::string_view prefixo) {
    if (texto.size() < prefixo.size()) return false;
    for (std::size_t i = 0; i < prefixo.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(texto[i])) != prefixo[i]) return false;
    }
    return true;
}

// A libcurl inicia o estado global uma vez, antes da primeira sessão de qualquer thread.
void iniciarCurl() {
    // call_once makes concurrent first callers wait until the initialization has finished.
    static std::once_flag uma;
    std::call_once(uma, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// O que os retornos da libcurl acompanham durante um pedido.
struct Transferencia {
    CURL* curl;
    // References, not copies: the request and the consumer must outlive the transfer, which holds
    // because getHttps runs it to the end before returning.
    const PedidoHttps& pedido;
    const BlocosHttps& blocos;
    std::vector<char> buffer = std::vector<char>(kBloco);
    std::size_t cheio = 0;
    std::uint64_t total = 0;  // Content-Length da resposta em curso
    long status = 0;          // da última resposta cujos cabeçalhos terminaram
    bool corpoRecusado = false;

    // O que está no buffer vai ao consumidor.
    bool entregar() {
        // An empty buffer counts as success without calling the consumer, which is why it never
        // receives an empty block.
        if (cheio == 0) return true;
        const std::size_t n = cheio;
        cheio = 0;
        return blocos(buffer.data(), n, total);
    }
};

std::size_t aoReceberCabecalho(char* dados, std::size_t, std::size_t n, void* eu) {
    auto& t = *static_cast<Transferencia*>(eu);
    const std::string_view linha(dados, n);
    constexpr std::string_view kTamanho = "content-length:";
    // A status line opens each response, redirects included, so the values of the previous one are
    // cleared here.
    if (linha.starts_with("HTTP/")) {
        t.total = 0;
        t.status = 0;
    } else if (comecaCom(linha, kTamanho)) {
        std::size_t i = kTamanho.size();
        while (i < linha.size() && (linha[i] == ' ' || linha[i] == '\t')) ++i;
        // Stays 0 when the number is malformed or too large, which the consumer sees as an unknown
        // total.
        std::uint64_t valor = 0;
        std::from_chars(linha.data() + i, linha.data() + linha.size(), valor);
        t.total = valor;
    } else if (linha == "\r\n" || linha == "\n") {
        // The blank line ends the headers; from here on the body callback can trust status.
        curl_easy_getinfo(t.curl, CURLINFO_RESPONSE_CODE, &t.status);
    }
    return n;
}

std::size_t aoReceberCorpo(char* dados, std::size_t, std::size_t n, void* eu) {
    auto& t = *static_cast<Transferencia*>(eu);
    if (t.status != 200) {
        // libcurl reports this refusal as CURLE_WRITE_ERROR, the same code as a consumer that
        // stops, so the flag is what tells the two apart.
        t.corpoRecusado = true;
        return CURL_WRITEFUNC_ERROR;
    }
    for (std::size_t feito = 0; feito < n;) {
        // With 60000 bytes held and 10000 arriving, 5536 complete the block of 65536, which is
        // delivered, and the other 4464 wait in the buffer.
        const std::size_t parte = std::min(n - feito, kBloco - t.cheio);
        std::memcpy(t.buffer.data() + t.cheio, dados + feito, parte);
        t.cheio += parte;
        feito += parte;
        if (t.cheio == kBloco && !t.entregar()) return CURL_WRITEFUNC_ERROR;
    }
    return n;
}

int aoProgredir(void* eu, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto& t = *static_cast<const Transferencia*>(eu);
    // A nonzero return makes libcurl abort with CURLE_ABORTED_BY_CALLBACK, which becomes
    // interrompido.
    return t.pedido.parar != nullptr && t.pedido.parar->load() ? 1 : 0;
}

}  // namespace

FalhaHttps falhaDoCurl(int codigo, bool depoisDo200) {
    // Interruptions are sorted out first so that stopping in the middle of a 200 body is not
    // reported as caiuNoMeio.
    switch (static_cast<CURLcode>(codigo)) {
        case CURLE_OK: return FalhaHttps::nenhuma;
        case CURLE_ABORTED_BY_CALLBACK:
        case CURLE_WRITE_ERROR: return FalhaHttps::interrompido;
        default: break;
    }
    if (depoisDo200) return FalhaHttps::caiuNoMeio;
    switch (static_cast<CURLcode>(codigo)) {
        case CURLE_UNSUPPORTED_PROTOCOL: return FalhaHttps::naoHttps;
        case CURLE_URL_MALFORMAT: return FalhaHttps::enderecoInvalido;
        case CURLE_FAILED_INIT:
        case CURLE_OUT_OF_MEMORY: return FalhaHttps::semSessao;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS: return FalhaHttps::certificado;
        default: return FalhaHttps::semResposta;
    }
}

ResultadoHttps getHttps(const PedidoHttps& pedido, const BlocosHttps& blocos) {
    if (!comecaCom(pedido.url, "https://")) return {FalhaHttps::naoHttps};
    iniciarCurl();
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> sessao(curl_easy_init(), curl_easy_cleanup);
    if (!sessao) return {FalhaHttps::semSessao};
    // libcurl keeps the pointer to this list instead of copying it, so it has to live until the
    // transfer ends.
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> cabecalhos(
        curl_slist_append(nullptr, "Cache-Control: no-cache"), curl_slist_free_all);
    CURL* c = sessao.get();
    Transferencia t{c, pedido, blocos};
    const std::string autoridades = lerVariavel("ONDARIS_CA_ATUALIZACAO");

    CURLcode montagem = cabecalhos ? CURLE_OK : CURLE_OUT_OF_MEMORY;
    auto opcao = [&](CURLcode resultado) {
        // Keeps the first failure; later options are still set but cannot overwrite it.
        if (montagem == CURLE_OK) montagem = resultado;
    };
    opcao(curl_easy_setopt(c, CURLOPT_URL, pedido.url.c_str()));
    opcao(curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, kSoHttps));
    // Checked by libcurl at every hop, which the prefix test on the initial address cannot do.
    opcao(curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, kSoHttps));
    opcao(curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L));
    opcao(curl_easy_setopt(c, CURLOPT_MAXREDIRS, kRedirecionamentos));
    opcao(curl_easy_setopt(c, CURLOPT_HTTPGET, 1L));
    opcao(curl_easy_setopt(c, CURLOPT_USERAGENT, pedido.agente.c_str()));
    opcao(curl_easy_setopt(c, CURLOPT_HTTPHEADER, cabecalhos.get()));
    opcao(curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L));
    // The value 2 requires the certificate to match the host name.
    opcao(curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L));
    opcao(curl_easy_setopt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2)));
    if (!autoridades.empty()) {
        opcao(curl_easy_setopt(c, CURLOPT_CAINFO, autoridades.c_str()));
        // Clears the default certificate directory too, otherwise its authorities would be
        // accepted besides those in the named file.
        opcao(curl_easy_setopt(c, CURLOPT_CAPATH, nullptr));
    }
    opcao(curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, kConectarMs));
    opcao(curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L));
    opcao(curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, kSegundosLento));
    // Keeps libcurl from using signals for timeouts, which is unsuitable in a multithreaded
    // program.
    opcao(curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L));
    opcao(curl_easy_setopt(c, CURLOPT_BUFFERSIZE, static_cast<long>(kBloco)));
    opcao(curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, aoReceberCabecalho));
    opcao(curl_easy_setopt(c, CURLOPT_HEADERDATA, &t));
    opcao(curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, aoReceberCorpo));
    opcao(curl_easy_setopt(c, CURLOPT_WRITEDATA, &t));
    opcao(curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, aoProgredir));
    opcao(curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t));
    // Progress is off by default, and without this aoProgredir would never be called and parar
    // would go unread.
    opcao(curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L));
    if (montagem != CURLE_OK) return {FalhaHttps::pedido};

    const CURLcode fim = curl_easy_perform(c);
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    // Tested before the libcurl code, since a refused body would otherwise pass for interrompido.
    // The second condition covers a non-200 response without a body, where the write callback
    // never ran.
    if (t.corpoRecusado || (fim == CURLE_OK && status != 200)) return {FalhaHttps::status, status};
    if (fim != CURLE_OK) return {falhaDoCurl(fim, t.status == 200), t.status};
    // Delivers the last partial block; a consumer that returns false even here turns the result
    // into interrompido.
    return {t.entregar() ? FalhaHttps::nenhuma : FalhaHttps::interrompido, status};
}

}  // namespace plataforma
