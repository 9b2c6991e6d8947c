/*
 * Makes one HTTPS request and reduces its outcome to a single string. baixarUrl passes the result
 * straight to textoDaFalha, so success is the empty string and every failure is a sentence ready
 * to show.
 */
#include "configuracoes/baixar_url.h"

#include "configuracoes/textos.h"

namespace tela {

std::string textoDaFalha(const plataforma::ResultadoHttps& resultado) {
    using plataforma::FalhaHttps;
    switch (resultado.falha) {
        case FalhaHttps::nenhuma: return {};
        case FalhaHttps::naoHttps: return "o endereço de atualização precisa começar com https://";
        case FalhaHttps::enderecoInvalido: return "endereço inválido";
        case FalhaHttps::semSessao: return "sem acesso à internet";
        case FalhaHttps::pedido: return "falha ao abrir o pedido";
        case FalhaHttps::semResposta: return "sem resposta do servidor de atualizações (sem internet?)";
        case FalhaHttps::certificado: return "o certificado do servidor de atualizações não confere";
        // The only message that carries a value: a 404 gives "o servidor respondeu 404".
        case FalhaHttps::status: return "o servidor respondeu " + std::to_string(resultado.status);
        case FalhaHttps::caiuNoMeio: return "a conexão caiu no meio do download";
        case FalhaHttps::interrompido: return "cancelado";
    }
    // Reached only by a value outside the cases above. The switch has no default, so compilers can
    // warn when a new enumerator lacks a text.
    return "cancelado";
}

std::string baixarUrl(const std::string& url, const ConsumidorDeDados& consumidor, const std::atomic<bool>* cancelar) {
    const plataforma::PedidoHttps pedido{url, "Ondaris/" + std::string(kVersaoDoPrograma), cancelar};
    return textoDaFalha(plataforma::getHttps(pedido, consumidor));
}

}  // namespace tela
