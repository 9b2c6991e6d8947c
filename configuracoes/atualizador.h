#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace tela {

// O que a interface lê do atualizador, copiado sob a trava.
// estado: 0 parado, 1 procurando, 2 em dia, 3 há versão nova, 4 baixando,
// 5 instalador pronto, 6 falhou (erro diz por quê).
struct EstadoAtualizacao {
    std::int32_t estado = 0;
    bool mostrar = false;  // o usuário pediu: mostrar o resultado mesmo sem novidade
    std::string versaoRemota;
    std::string novidades;
    std::string erro;
    std::uint64_t baixados = 0;
    std::uint64_t total = 0;
    std::filesystem::path caminhoInstalador;
};

// Recebe (bytes, quantos, total anunciado ou 0); falso para a transferência.
using ConsumidorDeDados = std::function<bool(const char* dados, std::size_t quantos, std::uint64_t total)>;

// Um GET do endereço, em blocos de até 64 KiB entregues ao consumidor. Texto vazio
// quando deu certo, senão o motivo. Esta compilação lê só endereços "file://" (um
// servidor numa pasta local); os outros dão "sem acesso à internet".
std::string baixarUrl(const std::string& url, const ConsumidorDeDados& consumidor);

// O valor da chave num JSON simples (texto entre aspas ou até ",", "}" ou fim de linha).
std::string campoJson(std::string_view json, std::string_view chave);

// (maior, menor, correção) de um texto como "1.25.1"; o que não se lê fica 0.
std::array<std::int32_t, 3> partesDaVersao(std::string_view versao);

// Procura uma versão nova no servidor de atualizações, numa única thread de trabalho.
// Construído sem thread; destruí-lo levanta o pedido de cancelar e espera a thread.
class Atualizador {
public:
    explicit Atualizador(std::string enderecoBase);
    ~Atualizador();
    Atualizador(const Atualizador&) = delete;
    Atualizador& operator=(const Atualizador&) = delete;

    // Começa uma consulta (estados 0, 2 e 6) ou só marca para mostrar o resultado que
    // espera (3 e 5); nada enquanto uma thread trabalha (1 e 4).
    void consultar(std::string versaoAtual, bool mostrar);
    EstadoAtualizacao estadoAtual() const;
    // Nos estados 2 e 6, volta ao estado 0.
    void descartar();
    // A base seguida do nome.
    std::string endereco(std::string_view nome) const;

    std::atomic<bool> cancelar{false};

private:
    void consultarAgora();
    void limparResultado();

    std::string enderecoBase_;
    std::string versaoAtual_;
    std::string instalador_;
    std::string sha256_;
    std::uint64_t tamanho_ = 0;
    mutable std::mutex trava_;
    EstadoAtualizacao estado_;
    std::thread trabalhador_;
};

}  // namespace tela
