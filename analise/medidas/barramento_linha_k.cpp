/*
 * Turns the samples of one channel into K-line or MUT-II messages. The bit rate is measured first,
 * giving h, the samples per bit; bytesDaLinha then walks the falling edges and lists inits and
 * bytes in time order. lerMensagens cuts that list into groups at pauses longer than a limit and
 * hands each group to Agrupador, which names the fields, checks them and appends a message to the
 * shared LeituraBarramento. Positions and pauses are counted in samples throughout, so limits
 * given in seconds are multiplied by the sampling rate before use.
 */
#include "analise/medidas/barramento_linha_k.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analise/medidas/barramento_linha.h"
#include "analise/medidas/barramento_somas.h"
#include "analise/medidas/barramento_taxa.h"

namespace nucleo {

namespace {

constexpr std::size_t kMinimoDeCorridas = 10;
constexpr double kBit5Baud = 0.2;          // s
// A 5 baud start bit lasts 0.2 s, so a low of 0.17 s or more is accepted as one, leaving 15% for a
// fast sender.
constexpr double kBaixoDo5Baud = 0.17;     // s
constexpr double kInitRapidoMinimo = 0.018;  // s, baixo e depois alto
constexpr double kInitRapidoMaximo = 0.032;
constexpr double kMinimoPorBit = 4.0;
// The byte 0x00 holds the line low for nine bits, start bit included; the extra 0.6 bit absorbs
// edge and rate errors.
constexpr double kBreak = 9.6;  // bits baixos que já não são um byte
constexpr double kPausaKwp = 0.022;  // s
constexpr double kRazaoDosQuartis = 2.5;
constexpr double kBitsNoFim = 3.0;
constexpr std::uint8_t kSincronia = 0x55;

enum class TipoByteK { Barramento, Init5Baud, InitRapido };

struct ByteLinhaK {
    TipoByteK tipo = TipoByteK::Barramento;
    std::uint8_t valor = 0;
    bool paradaOk = true;
    std::uint64_t inicio = 0;
    std::uint64_t fim = 0;
};

// Byte 8N1 com bits de b amostras começando na descida e.
ByteLinhaK byteEm(const LinhaDigital& linha, double e, double b, TipoByteK tipo) {
    // The start bit fills the first bit time, so data bit i is sampled at its centre, i + 1.5 bits
    // after the edge, least significant bit first. The stop bit is read at 9.5 and must be high; a
    // low there only clears paradaOk, and the byte is kept.
    ByteLinhaK r;
    r.tipo = tipo;
    for (int i = 0; i < 8; ++i)
        if (linha.nivelEm(e + (i + 1.5) * b)) r.valor = static_cast<std::uint8_t>(r.valor | (1u << i));
    r.paradaOk = linha.nivelEm(e + 9.5 * b);
    r.inicio = static_cast<std::uint64_t>(e);
    r.fim = static_cast<std::uint64_t>(e + 10.0 * b);
    return r;
}

bool ehInitRapido(double segundos) { return segundos >= kInitRapidoMinimo && segundos <= kInitRapidoMaximo; }

// Inits e bytes do trecho, a partir da primeira descida; para num byte que passaria do fim.
std::vector<ByteLinhaK> bytesDaLinha(const LinhaDigital& linha, double taxa, double h) {
    // The order of the tests matters: the two init shapes are tried before the byte rules, and
    // they depend on time alone, so inits are found even when h is 0 because no bit rate was
    // measured.
    std::vector<ByteLinhaK> lista;
    const double w = kBit5Baud * taxa;
    const auto total = static_cast<double>(linha.total);
    const std::size_t n = linha.segmentos();
    std::size_t k = linha.proximaDescida(0.0);
    while (k < n) {
        const auto e = static_cast<double>(linha.transicoes[k]);
        const auto l = static_cast<double>(linha.duracao(k));
        if (l / taxa >= kBaixoDo5Baud) {
            // The ten bits at 5 baud take 2 s. When they don't fit in the samples left, the whole
            // scan ends here, so the list never holds a half-read byte.
            if (e + 10.0 * w > total) break;
            lista.push_back(byteEm(linha, e, w, TipoByteK::Init5Baud));
            // The search resumes in the middle of the stop bit rather than at its end, so a next
            // start bit that comes slightly early is still found.
            k = linha.proximaDescida(e + 9.5 * w);
        } else if (ehInitRapido(l / taxa) && k + 1 < n &&
                   ehInitRapido(static_cast<double>(linha.duracao(k + 1)) / taxa)) {
            // The low segment k and the high segment k + 1 both have to last 18 to 32 ms. The
            // entry covers the two, and its paradaOk is fixed at true since there is no stop bit
            // to read.
            lista.push_back({TipoByteK::InitRapido, 0, true, linha.transicoes[k], linha.fimDoSegmento(k + 1)});
            k = linha.proximaDescida(static_cast<double>(linha.fimDoSegmento(k + 1)));
        } else if (h < kMinimoPorBit || l > kBreak * h) {
            // Bytes are not read below four samples per bit, nor from a low too long to be one;
            // the scan skips just this low segment and goes on.
            k = linha.proximaDescida(static_cast<double>(linha.fimDoSegmento(k)));
        } else {
            if (e + 10.0 * h > total) break;
            lista.push_back(byteEm(linha, e, h, TipoByteK::Barramento));
            k = linha.proximaDescida(e + 9.5 * h);
        }
    }
    return lista;
}

double pausaEntre(const ByteLinhaK& anterior, const ByteLinhaK& seguinte) {
    // Converted to double before subtracting because the next byte may start before the nominal
    // end of the previous one. The pause is then negative, where unsigned arithmetic would wrap to
    // a huge value.
    return static_cast<double>(seguinte.inicio) - static_cast<double>(anterior.fim);
}

// Na MUT-II a pausa que separa as trocas sai dos quartis das pausas entre bytes;
// 0 quando não há separação clara (cada pedido fica com o byte seguinte).
double pausaDaMut(const std::vector<ByteLinhaK>& lista, double h) {
    std::vector<double> pausas;
    // Only pauses between two neighbouring bus bytes count; one next to an init would distort the
    // quartiles.
    for (std::size_t i = 1; i < lista.size(); ++i)
        if (lista[i - 1].tipo == TipoByteK::Barramento && lista[i].tipo == TipoByteK::Barramento)
            pausas.push_back(pausaEntre(lista[i - 1], lista[i]));
    if (pausas.size() < 4) return 0.0;
    std::sort(pausas.begin(), pausas.end());
    const std::size_t n = pausas.size();
    // Raising the lower quartile to at least one bit keeps it positive when bytes run back to
    // back, so the ratio and the square root stay meaningful.
    const double q1 = std::max(h, pausas[n / 4]);
    const double q3 = pausas[3 * n / 4];
    // The limit is the geometric mean of the quartiles. With q1 = 20 and q3 = 180 samples, 180
    // exceeds 2.5 * 20, so the limit is sqrt(3600) = 60; with q3 = 45 it doesn't, and the result
    // is 0.
    return q3 > kRazaoDosQuartis * q1 ? std::sqrt(q1 * q3) : 0.0;
}

// Reads one init or one group at a time. It keeps references to the byte list and to the reading,
// so both must outlive it. Ranges are half-open, [de, ate), and must hold at least one byte.
class Agrupador {
public:
    Agrupador(const std::vector<ByteLinhaK>& lista, LeituraBarramento& leitura) : b(lista), leitura(leitura) {}

    void init(const ByteLinhaK& e);
    void respostaAoInit(std::size_t de, std::size_t ate);
    void trocaMut(std::size_t de, std::size_t ate);
    // Devolve quantos bytes a mensagem tomou do grupo.
    std::size_t quadroKwp(std::size_t de, std::size_t ate);

private:
    void campo(TipoCampo tipo, const ByteLinhaK& e, std::string texto, bool erro) {
        campos.push_back({e.inicio, e.fim, tipo, std::move(texto), erro, -1});
    }
    // Takes the message's span from the first and last byte of the range, then moves m away, so
    // callers must finish filling m before this call.
    void acrescentar(MensagemBarramento& m, std::size_t de, std::size_t ate, DesfechoMensagem desfecho) {
        m.inicio = b[de].inicio;
        m.fim = b[ate - 1].fim;
        leitura.acrescentar(std::move(m), desfecho, campos);
    }
    bool paradasOk(std::size_t de, std::size_t ate) const {
        return std::all_of(b.begin() + static_cast<std::ptrdiff_t>(de), b.begin() + static_cast<std::ptrdiff_t>(ate),
                           [](const ByteLinhaK& e) { return e.paradaOk; });
    }

    const std::vector<ByteLinhaK>& b;
    LeituraBarramento& leitura;
    std::vector<CampoBarramento> campos;
};

void Agrupador::init(const ByteLinhaK& e) {
    MensagemBarramento m;
    m.descricao = "init";
    if (e.tipo == TipoByteK::Init5Baud) {
        m.dados.push_back(e.valor);
        m.estado = e.paradaOk ? "init 5 baud, endereço " + hex2(e.valor) : "init 5 baud com bit de parada errado";
        campo(TipoCampo::Abertura, e, "init 5 baud: " + hex2(e.valor), !e.paradaOk);
    } else {
        m.estado = "init rápido";
        campo(TipoCampo::Abertura, e, "init rápido", false);
    }
    m.inicio = e.inicio;
    m.fim = e.fim;
    leitura.acrescentar(std::move(m), e.paradaOk ? DesfechoMensagem::Ok : DesfechoMensagem::Erro, campos);
}

// The first byte is the 0x55 that lerMensagens has already checked. The rest are stored as plain
// data, with no checksum test; only stop bits decide the outcome.
void Agrupador::respostaAoInit(std::size_t de, std::size_t ate) {
    MensagemBarramento m;
    m.descricao = "sync";
    campo(TipoCampo::Sincronia, b[de], hex2(b[de].valor), !b[de].paradaOk);
    for (std::size_t i = de + 1; i < ate; ++i) {
        m.dados.push_back(b[i].valor);
        campo(TipoCampo::Dado, b[i], hex2(b[i].valor), !b[i].paradaOk);
    }
    const bool ok = paradasOk(de, ate);
    m.estado = ok ? "resposta ao init" : "bit de parada errado";
    acrescentar(m, de, ate, ok ? DesfechoMensagem::Ok : DesfechoMensagem::Erro);
}

void Agrupador::trocaMut(std::size_t de, std::size_t ate) {
    MensagemBarramento m;
    const ByteLinhaK& pedido = b[de];
    m.id = pedido.valor;
    m.descricao = hex2(pedido.valor);
    campo(TipoCampo::Identificador, pedido, "pedido " + m.descricao, !pedido.paradaOk);
    // An echo is assumed only in a group of exactly three bytes whose second repeats the first: 17
    // 17 80 gives request 17 and data 80. In the pair 17 17 the second byte is taken as the
    // answer.
    const bool comEco = ate - de == 3 && b[de + 1].valor == pedido.valor;
    for (std::size_t i = de + 1; i < ate; ++i) {
        if (comEco && i == de + 1) {
            campo(TipoCampo::Sincronia, b[i], "eco", !b[i].paradaOk);
            continue;
        }
        m.dados.push_back(b[i].valor);
        campo(TipoCampo::Dado, b[i], hex2(b[i].valor), !b[i].paradaOk);
    }
    DesfechoMensagem desfecho = DesfechoMensagem::Ok;
    // Stop bits are tested first, so a lone request with a bad stop bit is an error and not a
    // missing answer.
    if (!paradasOk(de, ate)) {
        m.estado = "bit de parada errado";
        desfecho = DesfechoMensagem::Erro;
    } else if (m.dados.empty()) {
        m.estado = "sem resposta";
        desfecho = DesfechoMensagem::SemResposta;
    } else {
        m.estado = m.dados.size() == 1 ? "ok" : "ok (mais de 1 byte)";
    }
    acrescentar(m, de, ate, desfecho);
}

std::size_t Agrupador::quadroKwp(std::size_t de, std::size_t ate) {
    const std::size_t grupo = ate - de;
    const std::uint8_t formato = b[de].valor;
    // The top two bits choose the layout: 01 is a three-byte header without a length, 10 and 11
    // are a three-byte header with one, and 00 is the format byte alone.
    const bool formaIso = (formato & 0xC0) == 0x40;  // 0x48, 0x68...: cabeçalho de 3 bytes, sem tamanho
    const bool comEnderecos = formaIso || (formato & 0x80) != 0;
    std::size_t cabecalho = comEnderecos ? 3 : 1;
    std::size_t tamanho = grupo;
    bool completa = true;
    if (!formaIso) {
        // The low six bits give the data length. For 82 10 F1 01 00 84, n is 2 and the announced
        // size is 3 + 2 + 1 = 6. For 80 10 F1 02 ..., n is 0, so the length 2 comes from the
        // fourth byte, the header grows to 4 and the size is 7. If n is still 0, the whole group
        // is taken as the message.
        std::size_t n = formato & 0x3Fu;
        if (n == 0) {  // o tamanho vem no byte depois do cabeçalho
            if (grupo > cabecalho) n = b[de + cabecalho].valor;
            ++cabecalho;
        }
        if (n > 0) {
            const std::size_t anunciado = cabecalho + n + 1;
            completa = grupo >= anunciado;
            tamanho = std::min(grupo, anunciado);
        }
    }
    const std::size_t fim = de + tamanho;
    MensagemBarramento m;
    // A single byte leaves nothing to check a sum against, so it is reported by itself.
    if (tamanho == 1) {
        const ByteLinhaK& e = b[de];
        m.descricao = "-";
        m.dados.push_back(e.valor);
        m.estado = e.paradaOk ? "byte avulso" : "bit de parada errado";
        campo(TipoCampo::Dado, e, hex2(e.valor), !e.paradaOk);
        acrescentar(m, de, fim, e.paradaOk ? DesfechoMensagem::Ok : DesfechoMensagem::Erro);
        return tamanho;
    }
    // The last byte is reserved for the checksum, so a short group gives up header bytes first.
    // The addresses are read only when all three header bytes remain.
    const std::size_t noCabecalho = std::min(cabecalho, tamanho - 1);
    if (comEnderecos && noCabecalho >= 3) {
        m.id = b[de + 1].valor;
        m.descricao = hex2(b[de + 2].valor) + "→" + hex2(b[de + 1].valor);
    }
    unsigned soma = 0;
    // The checksum is the sum of all bytes before it, modulo 256: 82 + 10 + F1 + 01 + 00 = 184
    // hex, so 84 is expected.
    for (std::size_t i = de; i + 1 < fim; ++i) soma += b[i].valor;
    const ByteLinhaK& recebida = b[fim - 1];
    const bool somaOk = (soma & 0xFFu) == recebida.valor;
    for (std::size_t i = de; i + 1 < fim; ++i) {
        const bool doCabecalho = i < de + noCabecalho;
        if (!doCabecalho) m.dados.push_back(b[i].valor);
        campo(doCabecalho ? TipoCampo::Identificador : TipoCampo::Dado, b[i], hex2(b[i].valor), !b[i].paradaOk);
    }
    campo(TipoCampo::Soma, recebida, somaOk ? "soma ok" : "soma " + hex2(recebida.valor) + " errada",
          !(somaOk && recebida.paradaOk));
    DesfechoMensagem desfecho = DesfechoMensagem::Erro;
    if (!paradasOk(de, fim))
        m.estado = "bit de parada errado";
    else if (!somaOk)
        m.estado = "soma errada";
    else if (!completa)
        m.estado = "incompleta";
    else {
        m.estado = "ok";
        desfecho = DesfechoMensagem::Ok;
    }
    acrescentar(m, de, fim, desfecho);
    return tamanho;
}

// Agrupa os bytes em mensagens pelas pausas e lê cada uma.
void lerMensagens(const std::vector<ByteLinhaK>& b, double pausa, double h, std::uint64_t total, bool mutII,
                  LeituraBarramento& leitura) {
    const auto ehByte = [&](std::size_t i) { return i < b.size() && b[i].tipo == TipoByteK::Barramento; };
    // Bytes do começo que continuam uma mensagem começada antes do trecho.
    std::size_t i = 0;
    while (ehByte(i) && (i == 0 ? static_cast<double>(b[0].inicio) : pausaEntre(b[i - 1], b[i])) <= pausa) ++i;

    // From here i is at an init or at a byte preceded by more than the pause limit, so the first
    // group starts on a real boundary.
    Agrupador agrupador(b, leitura);
    const double folgaNoFim = std::max(kBitsNoFim * h, pausa);
    bool depoisDo5Baud = false;
    while (i < b.size()) {
        if (!ehByte(i)) {
            agrupador.init(b[i]);
            depoisDo5Baud = b[i].tipo == TipoByteK::Init5Baud;
            ++i;
            continue;
        }
        std::size_t fim = i + 1;
        while (ehByte(fim) && pausaEntre(b[fim - 1], b[fim]) <= pausa) ++fim;
        // Only the first group straight after a 5 baud init can be its answer, and only if it
        // opens with 0x55; the flag is then cleared so that later groups are read normally.
        const bool respostaAoInit = depoisDo5Baud && b[i].valor == kSincronia;
        depoisDo5Baud = false;
        // With no usable MUT-II pause, bytes are paired instead: a request and the byte after it,
        // or the request alone when an init or the end of the list follows.
        if (!respostaAoInit && mutII && pausa == 0.0) fim = ehByte(i + 1) ? i + 2 : i + 1;
        // Um último grupo colado ao fim do trecho pode continuar depois dele.
        if (fim == b.size() && static_cast<double>(total) - static_cast<double>(b[fim - 1].fim) <= folgaNoFim)
            return;
        if (respostaAoInit) {
            agrupador.respostaAoInit(i, fim);
            i = fim;
        } else if (mutII) {
            agrupador.trocaMut(i, fim);
            i = fim;
        } else {
            // quadroKwp may take fewer bytes than the group holds; the remainder is grouped again
            // on the next pass. It takes at least one byte, so the loop advances.
            i += agrupador.quadroKwp(i, fim);
        }
    }
}

}  // namespace

LeituraBarramento decodificarLinhaK(std::span<const std::uint8_t> amostras, double taxaDeAmostragem, bool mutII) {
    LeituraBarramento r;
    const std::optional<LinhaDigital> linha = linhaParaDecodificar(
        amostras, taxaDeAmostragem, 0.001, 0.999,
        "Sem mensagens: o fio não muda de nível no trecho. A central só fala quando o scanner pergunta.", r.aviso);
    if (!linha) return r;
    const std::vector<double> corridas = duracoesInternas(*linha);
    bool poucas = false;
    // With too few durations the rate stays 0, which makes h 0 and leaves only the inits to be
    // found.
    r.taxaDeBits = corridas.size() >= kMinimoDeCorridas ? taxaDeBitsSerial(corridas, taxaDeAmostragem, &poucas) : 0.0;
    const double h = r.taxaDeBits > 0.0 ? taxaDeAmostragem / r.taxaDeBits : 0.0;

    const std::vector<ByteLinhaK> bytes = bytesDaLinha(*linha, taxaDeAmostragem, h);
    if (bytes.empty()) {
        if (poucas)
            r.aviso = "Poucas amostras por bit: aumente a amostragem (menu Mais).";
        else if (r.taxaDeBits > 0.0)
            r.aviso = "Nenhum byte inteiro no trecho: aumente o tempo da tela.";
        else
            r.aviso = "Nenhum byte reconhecido: confira se a ponta está no fio K e se o scanner está conversando.";
        return r;
    }
    // The KWP limit is a fixed 22 ms, for example 2200 samples at 100 kHz, while the MUT-II one is
    // derived from the bytes just read.
    const double pausa = mutII ? pausaDaMut(bytes, h) : kPausaKwp * taxaDeAmostragem;
    lerMensagens(bytes, pausa, h, linha->total, mutII, r);
    return r;
}

}  // namespace nucleo
