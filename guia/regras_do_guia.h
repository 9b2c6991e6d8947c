#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// As regras de tempo da gravação de um teste guiado, funções puras do relógio: a etapa que a
// demonstração simula, os pedidos de chave da bomba, as fases da carga e o fim.
//
// Uso, a cada quadro da gravação:
//     const nucleo::PassoDaGravacao p = nucleo::passoDaGravacao(tipo, t, demo, marcas, chave);
//     if (p.marcar) ...guardar o fim do histórico...;
//     ligacao.definirEtapa(p.etapa);
//     if (p.terminar) ...terminar e avaliar...;
namespace nucleo {

// Condição do motor que a demonstração simula.
enum EtapaDemo : std::int32_t {
    etapaNenhuma = 0,
    etapaChaveDesligada = 1,
    etapaChaveLigada = 2,
    etapaPartida = 3,
    etapaMarchaLenta = 4,
    etapaAcelerado = 5,
};

struct FaseDaCarga {
    double segundos;
    double segundosDemo;
    const char* titulo;
    const char* dica;
    std::int32_t etapa;
};
inline constexpr std::size_t kFasesDaCarga = 4;
extern const std::array<FaseDaCarga, kFasesDaCarga> fasesDaCarga;

struct FaseNoTempo {
    std::int32_t fase = 0;  // 0..3; 4 quando as quatro passaram
    double restante = 0.0;  // segundos que faltam na fase
};
FaseNoTempo faseDaCargaNoTempo(double segundos, bool demo);

// Esperas da bomba de combustível, em segundos.
struct TemposDaBomba {
    double espera;    // antes do primeiro pedido
    double ligada;    // chave ligada em cada vez
    double desligada; // chave desligada entre as vezes
    double ciclo() const { return ligada + desligada; }
    // O fim da décima janela de chave ligada.
    double fim() const { return ciclo() * kVezesDaBomba + espera - desligada; }
    static constexpr int kVezesDaBomba = 10;
};
TemposDaBomba temposDaBomba(bool demo);

inline constexpr double kSegundosDoTeste = 30.0;

// A etapa enviada sem gravação: na tela dos testes, na etapa 2 ("Medição").
std::int32_t etapaSemGravar(std::int32_t tipo, bool naMedicao);

// O que um quadro da gravação decide.
struct PassoDaGravacao {
    std::int32_t etapa = etapaChaveLigada;
    bool marcar = false;        // guardar o fim do histórico como pedido ou começo de fase
    bool alarme = false;        // com a marca da carga
    bool chaveLigada = false;   // o pedido da bomba agora
    bool bipe = false;          // o pedido da bomba mudou
    bool terminar = false;
};
// t: segundos desde Começar; marcas: as já guardadas; chaveLigada: o pedido anterior da bomba.
PassoDaGravacao passoDaGravacao(std::int32_t tipo, double t, bool demo, std::size_t marcas, bool chaveLigada);

// A gravação já não vale: arquivo aberto, outra fonte ou o histórico recomeçado.
bool gravacaoCancelada(bool arquivoAberto, bool simuladoAgora, bool simuladoNoComeco, std::uint64_t fimDoHistorico,
                       std::uint64_t primeira);

}  // namespace nucleo
