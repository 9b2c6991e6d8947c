#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// Um GET por HTTPS. Só https, também em cada redirecionamento (no máximo 5); o
// certificado e o nome do servidor são sempre conferidos, contra as autoridades do
// sistema. A variável ONDARIS_CA_ATUALIZACAO, quando definida, nomeia um arquivo PEM
// com as autoridades aceitas no lugar das do sistema (testes).
namespace plataforma {

// Como terminou o pedido.
enum class FalhaHttps {
    nenhuma,
    naoHttps,          // o endereço, ou um redirecionamento, não é https
    enderecoInvalido,  // não se separa em esquema, servidor, porta e caminho
    semSessao,         // a biblioteca de rede não abriu uma sessão
    pedido,            // o pedido não pôde ser montado
    semResposta,       // nome, conexão, envio, tempo esgotado antes do status, redirecionamentos demais
    certificado,       // o certificado do servidor foi recusado
    status,            // a resposta final não foi 200
    caiuNoMeio,        // a transferência falhou depois do status 200
    interrompido,      // o consumidor dos blocos ou o pedido de parar interrompeu
};

struct ResultadoHttps {
    FalhaHttps falha = FalhaHttps::nenhuma;
    long status = 0;  // status da resposta final; 0 sem resposta
};

// Recebe (bytes, quantos, total do Content-Length ou 0); falso interrompe.
using BlocosHttps = std::function<bool(const char* dados, std::size_t quantos, std::uint64_t total)>;

struct PedidoHttps {
    std::string url;
    std::string agente;                        // User-Agent
    const std::atomic<bool>* parar = nullptr;  // lido ao menos uma vez por segundo, mesmo parado
};

// Blocos de até 64 KiB, nunca vazios, só do corpo de um status 200, por um único buffer.
// Conectar tem 8 s; menos de 1 byte/s durante 30 s interrompe. Proxies das variáveis de
// ambiente de costume (https_proxy, no_proxy...). Pede "Cache-Control: no-cache".
ResultadoHttps getHttps(const PedidoHttps& pedido, const BlocosHttps& blocos);

}  // namespace plataforma
