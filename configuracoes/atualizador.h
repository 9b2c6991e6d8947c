#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

#include "configuracoes/baixar_url.h"
#include "configuracoes/versao_json.h"
#include "nucleo/tarefa.h"

namespace tela {

// Os estados do atualizador.
namespace atualizacao {
enum Estado : std::int32_t {
    parado = 0,            // nada procurado, ou o resultado foi descartado
    procurando = 1,        // a consulta roda
    emDia = 2,             // a versão do servidor não é mais nova
    haVersaoNova = 3,      // versaoRemota e total valem; as novidades podem chegar depois
    baixando = 4,          // o download roda; baixados e total andam
    instaladorPronto = 5,  // caminhoInstalador é o instalador conferido
    falhou = 6,            // erro diz por quê (consulta ou download)
};
}  // namespace atualizacao

// O que a interface lê do atualizador, copiado sob a trava.
struct EstadoAtualizacao {
    std::int32_t estado = atualizacao::parado;
    bool mostrar = false;  // o usuário pediu: mostrar o resultado mesmo sem novidade
    std::string versaoRemota;
    std::string novidades;
    std::string erro;
    std::uint64_t baixados = 0;
    std::uint64_t total = 0;  // 0 = desconhecido
    std::filesystem::path caminhoInstalador;
    std::uint32_t falhas = 0;  // quantas vezes chegou ao estado 6: cada falha tem o seu número
};

// A pasta dos downloads: $XDG_CACHE_HOME/Ondaris/atualizacao (ou ~/.cache/...).
std::filesystem::path pastaDaAtualizacao();

// Procura uma versão nova no servidor de atualizações, baixa e confere o instalador
// (tamanho e SHA-256), numa única thread de trabalho por vez; a interface só lê cópias
// do estado e nunca espera a rede. Destruí-lo levanta `cancelar` e espera a thread.
class Atualizador {
public:
    explicit Atualizador(std::string enderecoBase);
    ~Atualizador();
    Atualizador(const Atualizador&) = delete;
    Atualizador& operator=(const Atualizador&) = delete;

    // Começa uma consulta (estados 0, 2 e 6) ou só marca para mostrar o resultado que
    // espera (3 e 5); nada enquanto uma thread trabalha (1 e 4).
    void consultar(std::string versaoAtual, bool mostrar);
    // Começa o download (estado 3, ou 6 depois de uma resposta aceita). Com a consulta
    // ainda buscando as novidades, fica pedido, e a mesma thread baixa em seguida.
    void baixar();
    EstadoAtualizacao estadoAtual() const;
    // Nos estados 2 e 6, volta ao estado 0.
    void descartar();
    // A base seguida do nome.
    std::string endereco(std::string_view nome) const;

    std::atomic<bool> cancelar{false};

private:
    void consultarAgora();
    void baixarAgora();
    // O corpo da thread: a consulta ou o download, e os downloads pedidos durante ela.
    void trabalhar(bool consulta);
    void iniciarTrabalhador(bool consulta);
    void limparResultado();
    void falhar(std::string erro);

    std::string enderecoBase_;
    std::string versaoAtual_;
    std::string instalador_;
    std::string sha256_;
    std::uint64_t tamanho_ = 0;
    mutable std::mutex trava_;
    EstadoAtualizacao estado_;
    bool trabalhando_ = false;     // há thread que ainda vai olhar downloadPedido_
    bool downloadPedido_ = false;  // baixar() enquanto a thread trabalhava
    nucleo::Tarefa<void> trabalhador_;
};

}  // namespace tela
