#pragma once
#include <cstdint>
#include <vector>

#include "analise/medidas/frequencias.h"
#include "nucleo/escala.h"
#include "nucleo/historico.h"
#include "nucleo/tarefa.h"

// O espectro da janela em segundo plano: os códigos do canal são copiados do histórico em
// pedaços, no máximo kCodigosDoEspectroPorQuadro por quadro, e analisados numa tarefa, uma de
// cada vez, no máximo a cada kIntervaloDoEspectro segundos; um resultado de antes da troca do
// histórico é jogado fora.
namespace tela {

inline constexpr std::uint64_t kCodigosDoEspectroPorQuadro = std::uint64_t{1} << 21;  // 2 MiB: bem menos de 2 ms
inline constexpr std::uint64_t kMaximoDoEspectro = 8388608;                          // amostras por tarefa
inline constexpr double kIntervaloDoEspectro = 0.3;                                   // segundos entre começos
inline constexpr std::uint64_t kPicosDoEspectro = 6;

// O último espectro e o que ele analisou; vazio: canal -1, inicio e fim 0.
struct ResultadoEspectro {
    nucleo::Espectro espectro;
    std::int32_t canal = -1;
    std::uint64_t inicio = 0;
    std::uint64_t fim = 0;  // exclusivo, já limitado a kMaximoDoEspectro amostras
};

// O que a janela pede neste quadro; valido falso: sem vista, sem trecho, canal desligado no
// trecho ou janela vazia.
struct PedidoDoEspectro {
    bool valido = false;
    std::int32_t canal = 0;
    std::uint64_t inicio = 0;
    std::uint64_t fim = 0;  // o fim da janela, antes do limite
    nucleo::Escala escala;
    double taxa = 0.0;
};

// A análise dos códigos copiados: cada código vira valor pela escala.
ResultadoEspectro calcularEspectroDosCodigos(const std::vector<std::uint8_t>& codigos, nucleo::Escala escala,
                                             double taxa, std::int32_t canal, std::uint64_t inicio);

class CalculoDoEspectro {
public:
    // Um quadro: colhe a tarefa terminada em `resultado`, continua a cópia e, passado o
    // intervalo desde `hora`, começa outra quando o pedido não é o do resultado. Um pedido
    // inválido esvazia o resultado. agora em segundos do relógio contínuo.
    void avancar(const PedidoDoEspectro& pedido, const nucleo::Historico& historico, double agora,
                 ResultadoEspectro& resultado, double& hora);
    // Outro histórico: a cópia se perde e a tarefa a caminho não vale mais.
    void descartar();
    bool ocupado() const { return copiando_ || tarefa_.pendente(); }
    void esperar() const { tarefa_.esperar(); }

private:
    bool copiarPedaco(const nucleo::Historico& historico);

    bool copiando_ = false;
    const nucleo::Historico* historico_ = nullptr;
    PedidoDoEspectro copia_;  // fim já limitado
    std::uint64_t proxima_ = 0;
    std::vector<std::uint8_t> codigos_;
    nucleo::Tarefa<ResultadoEspectro> tarefa_;
    std::int32_t geracao_ = 0;
};

}  // namespace tela
