#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "nucleo/captura.h"
#include "nucleo/historico.h"
#include "nucleo/perfil.h"
#include "tela/espaco_livre.h"

namespace tela {

// O que quem inicia uma gravação longa entrega ao gravador.
struct ConfigGravacao {
    bool simulado = false;
    std::string veiculo;  // nome da pasta do veículo em uso, ou vazio
    double segundosPorParte = 30.0;
    std::uint64_t reservaEmDisco = 2'147'483'648ull;  // bytes que ficam livres além da parte
};

// Uma parte começada: de onde a onde ela foi no histórico ao vivo e o seu tempo de gravação.
struct TrechoGravado {
    std::uint64_t inicio = 0;
    std::uint64_t fim = 0;  // um depois da última amostra tomada
    double t0 = 0.0;
    double taxa = 1.0;
};

// Situação do gravador.
struct EstadoGravacao {
    double segundos = 0.0;    // tempo de gravação alcançado
    std::uint64_t bytes = 0;  // amostras das partes gravadas, sem cabeçalhos
    std::int32_t partes = 0;
    std::int32_t interrupcoes = 0;
    bool terminou = false;  // o escritor acabou: nada mais vai para o disco
    std::string erro;       // o primeiro erro
};

// Uma marca da gravação em curso.
struct MarcaDaGravacao {
    std::uint64_t amostra = 0;  // índice no histórico ao vivo
    double tempo = 0.0;         // segundos de gravação
    std::string texto;
};

// Amostras por canal de uma parte: segundos x taxa, pelo menos 1 (segundos que não são
// finitos e positivos dão 1) e no máximo o que um arquivo de captura aceita.
std::uint64_t amostrasPorParte(double segundosPorParte, double taxa);

// Grava o sinal ao vivo numa pasta, em partes "parte_%05d.vtl" de duração fixa. A thread da
// interface alimenta e corta as partes; uma thread própria calcula os resumos e grava cada
// parte terminada, na ordem, com no máximo 8 na fila. O primeiro erro fica, e depois dele
// nada mais é gravado. Destruir para e espera o escritor.
class Gravador {
public:
    static constexpr std::size_t kFilaMaxima = 8;

    Gravador(std::filesystem::path pasta, ConfigGravacao config, ConsultaDeEspaco espacoLivre = consultaDoSistema());
    ~Gravador();
    Gravador(const Gravador&) = delete;
    Gravador& operator=(const Gravador&) = delete;

    // Toma o que é novo no histórico; o perfil vai nas partes começadas agora. A primeira
    // chamada só marca onde a gravação começa.
    void alimentar(const nucleo::Historico& historico, const nucleo::Perfil& perfil);
    // Fecha a parte em curso e manda o escritor terminar; chamar de novo não faz nada.
    void parar();
    EstadoGravacao estado() const;
    // Tempo de gravação de uma amostra do histórico ao vivo; falso fora das partes tomadas.
    bool tempoDaAmostra(std::uint64_t amostra, double& tempo) const;

    const std::filesystem::path& pasta() const { return pasta_; }
    bool parado() const { return parado_; }

private:
    void novaParte(const nucleo::TrechoHist& trecho, const nucleo::Perfil& perfil, std::uint64_t e, bool cont);
    void tomar(const nucleo::Historico& historico, const nucleo::Perfil& perfil);
    void fecharParte();
    void guardarErro(std::string erro);
    void escrever();

    std::filesystem::path pasta_;
    bool simulado_;
    std::string veiculo_;
    double segundosPorParte_;
    std::uint64_t reservaEmDisco_;
    ConsultaDeEspaco espacoLivre_;

    // Da thread da interface.
    bool iniciado_ = false;
    bool parado_ = false;
    bool parteAberta_ = false;
    bool continuar_ = false;
    std::uint64_t ultimaAmostra_ = 0;
    std::uint64_t trechoDaParte_ = ~std::uint64_t{0};
    double inicioAbsoluto_ = 0.0;
    std::int32_t numeroDaParte_ = 0;
    std::int32_t interrupcoes_ = 0;
    nucleo::Captura parte_;
    std::vector<TrechoGravado> trechos_;

    // Sob a trava: o que as duas threads dividem.
    mutable std::mutex trava_;
    std::condition_variable aviso_;
    std::deque<nucleo::Captura> fila_;
    bool fim_ = false;
    bool terminou_ = false;
    std::int32_t partesGravadas_ = 0;
    std::uint64_t bytesGravados_ = 0;
    std::string erro_;

    std::thread escritor_;  // por último: começa com tudo acima já pronto
};

}  // namespace tela
