#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "nucleo/historico.h"
#include "nucleo/perfil.h"

// Ajuste automático: escolhe V/div e zero dos canais ligados, janela, base de tempo
// e disparo a partir do sinal ao vivo, sobre um perfil de teste (`alvo`) que só vai
// para a aquisição; quem conduz o ajuste copia o resultado no perfil no fim.
namespace tela {

// O que um passo pede a quem conduz o ajuste.
enum class PassoDoAjuste : std::int32_t {
    nada = 0,      // nada de novo
    enviar = 1,    // os ajustes de teste mudaram: enviar o pedido de `alvo`
    pronto = 2,    // terminou: `alvo` tem o resultado
    analisar = 3,  // só com analiseAdiada: os códigos do estágio do tempo estão em `amostrasDoTempo`
};

// Estágios do ajuste.
enum EtapaDoAjuste : std::int32_t {
    etapaCanais = 0,       // encaixe dos canais
    etapaTempo = 1,        // primeira olhada no tempo e no disparo
    etapaTempoFinal = 2,   // olhada final, com mais dados
};

// Os códigos que o estágio do tempo analisa, copiados do histórico.
struct AmostrasDoTempo {
    double taxa = 0.0;
    bool final = false;
    std::array<nucleo::MinMaxCodigo, nucleo::kCanais> faixas{};
    std::array<bool, nucleo::kCanais> analisar{};  // ligado, longe de 0 V e dentro do aparelho
    std::array<std::vector<std::uint8_t>, nucleo::kCanais> codigos;
};

struct AutoAjuste {
    AutoAjuste(const nucleo::Perfil& perfil, bool manterVdiv);

    PassoDoAjuste passo(const nucleo::Historico& h);
    // Encaixe dos canais sobre [de, ate): só os resumos por bloco; verdadeiro quando mudou algo.
    bool ajustarCanais(const nucleo::Historico& h, std::uint64_t de, std::uint64_t ate, bool soOsCortados);
    // Tempo, janela e disparo; verdadeiro quando o ajuste terminou.
    bool ajustarTempo(const nucleo::Historico& h, std::uint64_t de, std::uint64_t ate, double taxa, bool final);

    // As duas metades do estágio do tempo: a cópia dos códigos e a decisão sobre ela
    // (que só lê a cópia e pode rodar em segundo plano sobre uma cópia do ajuste).
    AmostrasDoTempo copiarParaTempo(const nucleo::Historico& h, std::uint64_t de, std::uint64_t ate, double taxa,
                                    bool final) const;
    bool concluirTempo(const AmostrasDoTempo& amostras);
    // Depois do estágio do tempo: pronto, ou a olhada final com mais dados.
    PassoDoAjuste depoisDoTempo(bool terminou);

    nucleo::Perfil inicial;
    nucleo::Perfil alvo;
    std::int32_t etapa = etapaCanais;
    std::int32_t mudancas = 0;
    std::uint64_t marco = 0;
    bool iniciado = false;
    bool disparoAjustado = false;
    std::array<std::int32_t, nucleo::kCanais> vdivMinimo{};
    std::array<bool, nucleo::kCanais> ajustado{};
    std::array<bool, nucleo::kCanais> noLimite{};
    std::vector<std::string> notas;
    bool notaDeErro = false;  // uma nota fala do limite do aparelho: a mensagem final é de erro

    // Com ela o passo não analisa o tempo: copia os códigos e devolve analisar.
    bool analiseAdiada = false;
    AmostrasDoTempo amostrasDoTempo;
};

// A mensagem do fim ("Ajustado..."), com o perfil já ajustado; erro quando uma nota
// fala do limite do aparelho.
struct MensagemDoAjuste {
    std::string texto;
    bool erro = false;
};
MensagemDoAjuste mensagemDoAjuste(const AutoAjuste& ajuste, const nucleo::Perfil& perfil);

}  // namespace tela
