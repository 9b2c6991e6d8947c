/*
 * Finds LIN frames in the codes of one channel and turns them into messages with their fields.
 * decodificarLin gets a two-level line and walks its segments; bitDoCabecalho tests for a header
 * at a segment and measures the bit time, lerQuadro reads the ID and response bytes with it, and
 * conferirResposta settles the state and outcome. The search then resumes at the first falling
 * edge at or after the end of the frame.
 */
#include "analise/medidas/barramento_lin.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analise/medidas/barramento_linha.h"
#include "analise/medidas/barramento_somas.h"
#include "analise/medidas/barramento_uart.h"
#include "nucleo/estatistica.h"

namespace nucleo {

namespace {

constexpr std::size_t kSegmentosDoCabecalho = 11;  // break, delimitador e os 9 segmentos do sync
constexpr double kBitsDoBreak = 10.0;
constexpr double kBitsDoDelimitador = 0.5;
constexpr double kFolgaDoSync = 0.3;
constexpr double kMinimoPorBit = 4.0;
constexpr double kJanelaDoId = 14.0;
constexpr double kJanelaDaResposta = 50.0;
constexpr double kJanelaDoByteSeguinte = 30.0;
constexpr std::size_t kMaximoDeBytes = 9;
constexpr std::uint8_t kDiagnosticoPedido = 0x3C;
constexpr std::uint8_t kDiagnosticoResposta = 0x3D;

// Tempo de bit medido num cabeçalho que começa no segmento k; 0 quando não é um.
double bitDoCabecalho(const LinhaDigital& linha, std::size_t k) {
    // A break is low, which makes k + 2 the low start bit of the sync. The caller guarantees k +
    // 11 < n, so every index used here exists and segment k + 10 ends at a real transition.
    if (linha.nivelDoSegmento(k)) return 0.0;
    const std::vector<std::uint64_t>& t = linha.transicoes;
    // Both ends are falling edges, from the start bit to the last data bit of the sync, eight bits
    // apart. Edges at 1000 and 1160 give 20 samples per bit; each of the nine segments may then
    // last 13 to 27 samples, the break needs 200 and the delimiter 10.
    const double b = static_cast<double>(t[k + 10] - t[k + 2]) / 8.0;
    if (b < 1.0) return 0.0;
    for (std::size_t j = k + 2; j <= k + 10; ++j)
        if (std::abs(static_cast<double>(linha.duracao(j)) - b) > kFolgaDoSync * b + 1.0) return 0.0;
    if (static_cast<double>(linha.duracao(k)) < kBitsDoBreak * b) return 0.0;
    if (static_cast<double>(linha.duracao(k + 1)) < kBitsDoDelimitador * b) return 0.0;
    return b;
}

struct Quadro {
    MensagemBarramento m;
    std::vector<CampoBarramento> campos;
    DesfechoMensagem desfecho = DesfechoMensagem::Erro;
};

void campo(Quadro& q, TipoCampo tipo, std::uint64_t de, std::uint64_t ate, std::string texto, bool erro) {
    q.campos.push_back({de, ate, tipo, std::move(texto), erro, -1});
}

// O estado pelo ID e pela resposta, com a soma conferida quando a resposta está inteira.
void conferirResposta(Quadro& q, const ByteUart& id, const std::vector<ByteUart>& resposta) {
    const std::uint8_t p = id.valor;
    // The outcome starts as Erro, so each early return only has to name the state. The order
    // matters: a bad ID is reported before anything about the response.
    if (p != idProtegidoLin(static_cast<std::uint8_t>(q.m.id))) {
        q.m.estado = "paridade do ID errada";
        return;
    }
    if (!id.paradaOk) {
        q.m.estado = "bit de parada errado";
        return;
    }
    if (resposta.empty()) {
        q.m.estado = "sem resposta";
        q.desfecho = DesfechoMensagem::SemResposta;
        return;
    }
    // Checking the last byte is enough, because lerQuadro stops collecting at the first wrong stop
    // bit.
    if (!resposta.back().paradaOk) {
        q.m.estado = "bit de parada errado";
        return;
    }
    if (resposta.size() == 1) {
        q.m.estado = "resposta incompleta";
        return;
    }
    for (std::size_t i = 0; i + 1 < resposta.size(); ++i) q.m.dados.push_back(resposta[i].valor);
    const std::uint8_t recebida = resposta.back().valor;
    const bool soDiagnostico = q.m.id == kDiagnosticoPedido || q.m.id == kDiagnosticoResposta;
    bool ok = false;
    // The enhanced sum, which also covers the protected ID, is tried first and the classic one is
    // accepted after it. The diagnostic IDs 0x3C and 0x3D use only the classic sum.
    if (!soDiagnostico && somaLin(p, q.m.dados, true) == recebida) {
        ok = true;
        q.m.somaAprimorada = true;
    } else if (somaLin(p, q.m.dados, false) == recebida) {
        ok = true;
    }
    // At least two bytes arrived if this point is reached, so the last field is the one lerQuadro
    // marked as the sum.
    CampoBarramento& soma = q.campos.back();
    soma.texto = ok ? "soma ok" : "soma " + hex2(recebida) + " errada";
    soma.erro = !ok;
    q.m.estado = ok ? "ok" : "soma errada";
    if (ok) q.desfecho = DesfechoMensagem::Ok;
}

// Lê o quadro de um cabeçalho achado; nada quando ele passa do fim do trecho.
std::optional<Quadro> lerQuadro(const LinhaDigital& linha, std::size_t k, double b) {
    const std::vector<std::uint64_t>& t = linha.transicoes;
    Quadro q;
    q.m.inicio = t[k];
    const double inicioDoSync = static_cast<double>(t[k + 2]);
    const double fimDoSync = inicioDoSync + 10.0 * b;
    campo(q, TipoCampo::Abertura, t[k], t[k + 2], "break", false);
    // The sync takes ten bits; its stop bit is sampled in the middle, at 9.5 bits, and a low level
    // there marks the field as wrong.
    campo(q, TipoCampo::Sincronia, t[k + 2], static_cast<std::uint64_t>(fimDoSync), "sync",
          !linha.nivelEm(inicioDoSync + 9.5 * b));

    const ByteUart id = lerByteUart(linha, fimDoSync, b, kJanelaDoId);
    if (id.fimDosDados) return std::nullopt;
    if (!id.achou) {
        q.m.estado = "sem ID";
        // The message ends with the sync even though the failure mark extends two bits further, so
        // the search can still find a break that starts right there.
        q.m.fim = static_cast<std::uint64_t>(fimDoSync);
        campo(q, TipoCampo::Falha, q.m.fim, static_cast<std::uint64_t>(fimDoSync + 2.0 * b), "sem ID", true);
        return q;
    }
    const std::uint8_t p = id.valor;
    // The low six bits are the ID and the top two its parity: 0x7D gives ID 0x3D.
    q.m.id = p & 0x3Fu;
    q.m.descricao = hex2(static_cast<std::uint8_t>(q.m.id));
    const bool idOk = p == idProtegidoLin(static_cast<std::uint8_t>(q.m.id)) && id.paradaOk;
    campo(q, TipoCampo::Identificador, id.inicio, id.fim, "ID " + q.m.descricao, !idOk);
    q.m.fim = id.fim;

    std::vector<ByteUart> resposta;
    double depois = static_cast<double>(id.fim);
    // The header does not tell the length of the response, so bytes are taken until a gap exceeds
    // the window, a stop bit is wrong or nine have arrived, eight of data and the sum.
    while (resposta.size() < kMaximoDeBytes) {
        const ByteUart r = lerByteUart(linha, depois, b, resposta.empty() ? kJanelaDaResposta : kJanelaDoByteSeguinte);
        if (r.fimDosDados) return std::nullopt;
        if (!r.achou) break;
        resposta.push_back(r);
        depois = static_cast<double>(r.fim);
        if (!r.paradaOk) break;
    }
    for (std::size_t i = 0; i < resposta.size(); ++i) {
        // A lone byte cannot be told apart as a sum, so it stays a data field.
        const bool soma = i + 1 == resposta.size() && resposta.size() >= 2;
        campo(q, soma ? TipoCampo::Soma : TipoCampo::Dado, resposta[i].inicio, resposta[i].fim,
              hex2(resposta[i].valor), !resposta[i].paradaOk);
    }
    if (!resposta.empty()) q.m.fim = resposta.back().fim;
    conferirResposta(q, id, resposta);
    return q;
}

}  // namespace

LeituraBarramento decodificarLin(std::span<const std::uint8_t> amostras, double taxaDeAmostragem) {
    LeituraBarramento r;
    const std::optional<LinhaDigital> linha = linhaParaDecodificar(
        amostras, taxaDeAmostragem, 0.02, 0.98, "Sem mensagens: o fio não muda de nível no trecho.", r.aviso);
    if (!linha) return r;
    std::vector<double> bits;
    bool poucas = false;
    const std::size_t n = linha->segmentos();
    std::size_t k = 0;
    while (k + kSegmentosDoCabecalho < n) {
        const double b = bitDoCabecalho(*linha, k);
        if (b <= 0.0) {
            ++k;
            continue;
        }
        // The header has the right shape but too few samples per bit to read bytes from; this is
        // remembered only to choose the warning when no message is found.
        if (b < kMinimoPorBit) {
            poucas = true;
            ++k;
            continue;
        }
        std::optional<Quadro> q = lerQuadro(*linha, k, b);
        // The frame runs past the end of the stretch, so it is left out rather than shown as an
        // error.
        if (!q) break;
        const std::uint64_t fim = q->m.fim;
        r.acrescentar(std::move(q->m), q->desfecho, q->campos);
        bits.push_back(b);
        k = linha->proximaDescida(static_cast<double>(fim));
    }
    if (r.mensagens.empty()) {
        r.aviso = poucas ? "Poucas amostras por bit: aumente a amostragem (menu Mais) para ler as mensagens."
                         : "Nenhuma mensagem LIN reconhecida no trecho. Confira se a ponta está no fio LIN e se a "
                           "tela mostra mensagens inteiras.";
        return r;
    }
    // There is one bit time per message, so the list is not empty here. At 1000000 samples per
    // second, a median of 52 samples gives about 19231 bits per second.
    r.taxaDeBits = taxaDeAmostragem / mediana(bits);
    return r;
}

}  // namespace nucleo
