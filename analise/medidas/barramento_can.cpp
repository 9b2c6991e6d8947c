#include "analise/medidas/barramento_can.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "analise/medidas/barramento_bits_can.h"
#include "analise/medidas/barramento_linha.h"
#include "analise/medidas/barramento_somas.h"
#include "analise/medidas/barramento_taxa.h"

namespace nucleo {

namespace {

constexpr std::size_t kMinimoDeCorridas = 10;
constexpr int kRecessivosAntesDoSof = 10;
constexpr std::uint8_t kDominante = 0;
constexpr std::uint8_t kRecessivo = 1;
constexpr std::size_t kBitsDoFimDeQuadro = 10;  // delimitador do CRC, ACK, delimitador e 7 de EOF

// j L de um segmento enorme cabe em 128 bits.
__extension__ using Largo = unsigned __int128;

// Bits crus do trecho: cada segmento da linha vira round(L / s) bits iguais (alto é
// dominante), o j-ésimo começando floor(j L / nb) amostras depois do começo do segmento.
class FluxoCan {
public:
    FluxoCan(const LinhaDigital& linha, double amostrasPorBit) : l(linha) {
        bits.reserve(static_cast<std::size_t>(static_cast<double>(linha.total) / amostrasPorBit) + 16);
        primeiroBit.reserve(linha.segmentos() + 1);
        for (std::size_t k = 0; k < linha.segmentos(); ++k) {
            primeiroBit.push_back(bits.size());
            bits.resize(bits.size() + bitsNoSegmento(linha.duracao(k), amostrasPorBit),
                        linha.nivelDoSegmento(k) ? kDominante : kRecessivo);
        }
        primeiroBit.push_back(bits.size());
    }

    std::vector<std::uint8_t> bits;

    // Amostra onde o bit começa; total para um índice além do último bit. As consultas vêm
    // quase sempre em ordem: a busca parte do segmento da consulta anterior.
    std::uint64_t amostra(std::size_t bit) {
        if (bit >= bits.size()) return l.total;
        if (bit < primeiroBit[k])
            k = static_cast<std::size_t>(std::upper_bound(primeiroBit.begin(), primeiroBit.end(), bit) -
                                         primeiroBit.begin() - 1);
        while (primeiroBit[k + 1] <= bit) ++k;
        const std::uint64_t j = bit - primeiroBit[k];
        const std::uint64_t nb = primeiroBit[k + 1] - primeiroBit[k];
        const std::uint64_t duracao = l.duracao(k);
        const std::uint64_t deslocamento = j <= UINT64_MAX / duracao
                                               ? j * duracao / nb
                                               : static_cast<std::uint64_t>(Largo{j} * duracao / nb);
        return l.transicoes[k] + deslocamento;
    }

private:
    // round(L / s) com as metades para longe do zero; L / s é finito e não negativo.
    static std::uint64_t bitsNoSegmento(std::uint64_t l, double amostrasPorBit) {
        const double x = static_cast<double>(l) / amostrasPorBit;
        const auto inteiro = static_cast<std::uint64_t>(x);
        return inteiro + (x - static_cast<double>(inteiro) >= 0.5 ? 1 : 0);
    }

    const LinhaDigital& l;
    std::vector<std::size_t> primeiroBit;  // por segmento, e o total de bits no fim
    std::size_t k = 0;                     // segmento da última consulta
};

// Como a leitura de um quadro terminou: ele ficou e a busca segue em proximo, ou a
// busca acaba (quadro cortado, descartado).
struct Desfecho {
    bool continua = false;
    std::size_t proximo = 0;
};

class LeitorDeQuadro {
public:
    LeitorDeQuadro(FluxoCan& fluxo, std::size_t sof, LeituraBarramento& leitura)
        : f(fluxo), sof(sof), leitor(fluxo.bits, sof), leitura(leitura) {
        m.inicio = f.amostra(sof);
    }

    Desfecho ler();

private:
    void campo(TipoCampo tipo, std::size_t de, std::size_t ate, std::string texto, bool erro = false) {
        campos.push_back({f.amostra(de), f.amostra(ate), tipo, std::move(texto), erro, -1});
    }
    // Lê n bits com enchimento; falso quando a leitura falhou.
    bool lerBits(int n, std::uint32_t& valor) {
        falha = leitor.ler(n, valor, semEnchimento);
        return falha == ResultadoBits::Lido;
    }
    Desfecho ficar(DesfechoMensagem desfecho, std::size_t fimEmBits, std::size_t proximo) {
        m.fim = f.amostra(fimEmBits);
        leitura.acrescentar(std::move(m), desfecho, campos);
        return {true, std::max(sof, proximo)};
    }
    Desfecho falhou();
    Desfecho fimDoQuadro(bool crcOk);

    FluxoCan& f;
    const std::size_t sof;
    LeitorDeBits leitor;
    LeituraBarramento& leitura;
    MensagemBarramento m;
    std::vector<CampoBarramento> campos;
    std::vector<std::uint8_t> semEnchimento;  // do SOF ao fim dos dados, para o CRC
    ResultadoBits falha = ResultadoBits::Lido;
};

Desfecho LeitorDeQuadro::falhou() {
    if (falha != ResultadoBits::ErroDeEnchimento) return {};
    const std::size_t i = leitor.posicao();
    m.estado = "erro de enchimento";
    campo(TipoCampo::Falha, i - 1, i + 6, "erro", true);
    return ficar(DesfechoMensagem::Erro, i + 6, i);
}

Desfecho LeitorDeQuadro::ler() {
    std::uint32_t v = 0;
    if (!lerBits(1, v)) return falhou();
    campo(TipoCampo::Sof, sof, leitor.posicao(), "SOF");

    const std::size_t inicioDoId = leitor.posicao();
    std::uint32_t base = 0, rtr = 0, ide = 0, extensao = 0;
    if (!lerBits(11, base) || !lerBits(1, rtr) || !lerBits(1, ide)) return falhou();
    if (ide != 0 && (!lerBits(18, extensao) || !lerBits(1, rtr))) return falhou();
    m.estendido = ide != 0;
    m.rtr = rtr != 0;
    m.id = m.estendido ? (base << 18) | extensao : base;
    m.descricao = hexIdCan(m.id, m.estendido);
    campo(TipoCampo::Identificador, inicioDoId, leitor.posicao(), "ID " + m.descricao);
    const std::size_t fimDoId = leitor.posicao();

    // A marca de CAN FD é o bit depois do IDE num quadro padrão (r0) e o bit depois do
    // RTR num estendido (r1); o r0 do estendido é reservado e não diz nada.
    std::uint32_t marca = 0;
    if (!lerBits(1, marca)) return falhou();
    if (marca == kRecessivo) {
        m.estado = "CAN FD (não lida)";
        campo(TipoCampo::Controle, fimDoId, leitor.posicao(), "FD");
        return ficar(DesfechoMensagem::NaoLida, leitor.posicao(), leitor.posicao());
    }
    std::uint32_t reservado = 0;
    if (m.estendido && !lerBits(1, reservado)) return falhou();

    std::uint32_t dlc = 0;
    if (!lerBits(4, dlc)) return falhou();
    campo(TipoCampo::Controle, fimDoId, leitor.posicao(), (m.rtr ? "RTR DLC " : "DLC ") + std::to_string(dlc));

    if (!m.rtr) {
        for (std::uint32_t i = 0; i < std::min<std::uint32_t>(dlc, 8); ++i) {
            const std::size_t inicioDoByte = leitor.posicao();
            std::uint32_t byte = 0;
            if (!lerBits(8, byte)) return falhou();
            m.dados.push_back(static_cast<std::uint8_t>(byte));
            campo(TipoCampo::Dado, inicioDoByte, leitor.posicao(), hex2(static_cast<std::uint8_t>(byte)));
        }
    }

    const std::uint16_t calculado = crcCan(semEnchimento);
    const std::size_t inicioDoCrc = leitor.posicao();
    std::uint32_t recebido = 0;
    if (!lerBits(15, recebido)) return falhou();
    const bool crcOk = recebido == calculado;
    campo(TipoCampo::Crc, inicioDoCrc, leitor.posicao(), crcOk ? "CRC ok" : "CRC errado", !crcOk);
    return fimDoQuadro(crcOk);
}

// Depois do CRC não há enchimento: delimitadores, ACK e EOF saem dos bits crus.
Desfecho LeitorDeQuadro::fimDoQuadro(bool crcOk) {
    const std::vector<std::uint8_t>& b = f.bits;
    const std::size_t p = leitor.posicao();
    if (b.size() - p < 3) return {};
    const bool delimitadoresOk = b[p] == kRecessivo && b[p + 2] == kRecessivo;
    const bool ack = b[p + 1] == kDominante;
    campo(TipoCampo::Ack, p, p + 3, ack ? "ACK" : "sem ACK", !(ack && delimitadoresOk));
    const std::size_t q = std::min(p + kBitsDoFimDeQuadro, b.size());
    const bool eofOk = std::all_of(b.begin() + static_cast<std::ptrdiff_t>(p + 3),
                                   b.begin() + static_cast<std::ptrdiff_t>(q),
                                   [](std::uint8_t x) { return x == kRecessivo; });
    if (p + 3 < q) campo(TipoCampo::Eof, p + 3, q, "EOF", !eofOk);
    DesfechoMensagem desfecho = DesfechoMensagem::Erro;
    if (!crcOk)
        m.estado = "CRC errado";
    else if (!delimitadoresOk || !eofOk)
        m.estado = "forma errada";
    else if (!ack)
        m.estado = "sem ACK";
    else {
        m.estado = "ok";
        desfecho = DesfechoMensagem::Ok;
    }
    return ficar(desfecho, q, p + 2);
}

// Um SOF é um bit dominante depois de pelo menos 10 recessivos; um quadro que já vinha
// do começo do trecho nunca é lido.
void procurarQuadros(FluxoCan& fluxo, LeituraBarramento& leitura) {
    const std::vector<std::uint8_t>& b = fluxo.bits;
    int recessivos = 0;
    std::size_t i = 0;
    while (i < b.size()) {
        if (b[i] == kRecessivo) {
            ++recessivos;
            ++i;
            continue;
        }
        if (recessivos < kRecessivosAntesDoSof) {
            recessivos = 0;
            ++i;
            continue;
        }
        const Desfecho d = LeitorDeQuadro(fluxo, i, leitura).ler();
        if (!d.continua) return;
        i = d.proximo;
        recessivos = 0;
    }
}

}  // namespace

LeituraBarramento decodificarCan(std::span<const std::uint8_t> amostras, double taxaDeAmostragem) {
    LeituraBarramento r;
    const std::optional<LinhaDigital> linha = linhaParaDecodificar(
        amostras, taxaDeAmostragem, 0.005, 0.995, "Sem mensagens: o fio não muda de nível no trecho.", r.aviso);
    if (!linha) return r;
    const std::vector<double> corridas = duracoesInternas(*linha);
    if (corridas.size() < kMinimoDeCorridas) {
        r.aviso = "Sem mensagens: quase nenhuma mudança de nível no trecho.";
        return r;
    }
    bool poucas = false;
    const double taxaDeBits = taxaDeBitsCan(corridas, taxaDeAmostragem, &poucas);
    if (taxaDeBits <= 0.0) {
        r.aviso = poucas ? "Poucas amostras por bit: aumente a amostragem (menu Mais) ou use 2 canais no máximo."
                         : "Velocidade não reconhecida: confira se a ponta está no CAN-H (ou CAN-L) e se há "
                           "mensagens na tela.";
        return r;
    }
    r.taxaDeBits = taxaDeBits;
    FluxoCan fluxo(*linha, taxaDeAmostragem / taxaDeBits);
    procurarQuadros(fluxo, r);
    if (r.mensagens.empty())
        r.aviso = "Nenhuma mensagem CAN inteira no trecho. Aumente o tempo da tela para caber uma mensagem com folga.";
    return r;
}

}  // namespace nucleo
