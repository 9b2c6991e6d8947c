#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "nucleo/ajustes_aquisicao.h"
#include "plataforma/memoria_compartilhada.h"
#include "plataforma/processo.h"

namespace nucleo {

class Historico;

// Ponta do programa principal na ligação com o processo de aquisição: cria a
// memória compartilhada, inicia e vigia o filho, envia ajustes e puxa eventos e
// amostras para o histórico ao vivo. Só a thread da interface a usa.
class LigacaoAquisicao {
public:
    static constexpr const char* prefixoDaMemoria = "voltrilha-";
    static constexpr std::uint64_t semPulsoMs = 7999;      // mais que isso sem pulso: travado
    static constexpr std::uint64_t esperaReinicioMs = 2000;
    static constexpr std::uint64_t esperaMaximaMs = 30000;   // teto da espera entre falhas seguidas
    static constexpr int falhasParaErro = 2;  // falhas imediatas seguidas que viram erro
    static constexpr unsigned esperaAoFecharMs = 3000;
    static constexpr unsigned esperaAoMatarMs = 1000;
    static constexpr std::uint32_t atrasoMaximoEventos = 128;
    static constexpr std::uint64_t atrasoMaximoAmostras = 0x700000;
    static constexpr std::uint64_t atrasoAposSalto = 0x400000;

    // O programa "aquisicao" na pasta deste programa.
    static std::filesystem::path programaPadrao();

    // Cria a memória compartilhada; não inicia processo (isso fica para o primeiro atualizar).
    LigacaoAquisicao(std::filesystem::path programa, bool demo);
    ~LigacaoAquisicao();
    LigacaoAquisicao(const LigacaoAquisicao&) = delete;
    LigacaoAquisicao& operator=(const LigacaoAquisicao&) = delete;

    bool aberta() const { return memoria != nullptr; }

    // Uma vez por tique: vigia, (re)início do filho e leitura das amostras.
    void atualizar(Historico& historico);
    void lerAmostras(Historico& historico);
    // Grava os ajustes só quando diferem dos últimos gravados.
    void enviarAjustes(const AjustesAquisicao& ajustes);
    EstadoAquisicao estado() const;
    void definirEtapa(int etapa);

    // Para observação (testes, diagnóstico).
    const std::string& nomeDaMemoria() const { return nome; }
    int pidDoFilho() const { return processo.pid(); }
    int reiniciosContados() const { return reinicios; }
    int falhasSeguidasDoFilho() const { return falhasSeguidas; }
    std::int32_t eventosRecusadosDoFilho() const { return eventosRecusados; }

private:
    void iniciarProcesso(std::uint64_t agora);
    void filhoAcabou(std::uint64_t agora, std::string causa);
    std::uint64_t esperaAposFalha() const;

    std::filesystem::path programa;
    bool demo = false;
    std::string nome;
    plataforma::MemoriaCompartilhada mapeamento;
    plataforma::Processo processo;
    MemoriaAquisicao* memoria = nullptr;
    AjustesAquisicao ultimosAjustes;
    bool ajustesEnviados = false;
    std::uint64_t cursorAmostras = 0;
    std::uint32_t cursorEventos = 0;
    std::int32_t reinicios = 0;
    std::int32_t ultimoPulso = 0;
    std::uint64_t instanteDoPulso = 0;
    std::uint64_t proximoInicio = 0;
    bool jaIniciado = false;
    EventoAquisicao eventoAtual;
    // Falhas imediatas seguidas: o filho não iniciou, ou acabou sem nunca pulsar.
    std::int32_t pulsoNoInicio = 0;
    int falhasSeguidas = 0;
    std::string causaDaFalha;
    // Eventos com taxa fora de taxaAceita ou instante não finito; somam às perdas do estado
    // (vão ao registro de eventos).
    std::int32_t eventosRecusados = 0;
};

}  // namespace nucleo
