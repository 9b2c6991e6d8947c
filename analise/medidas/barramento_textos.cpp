/*
 * Turns decoded bus messages and fields into what the screen shows: one-line summaries, hint text,
 * short box labels, box colours, table columns and help text. The functions share no state, so
 * they can be called in any order. Some read a message, some read a field, and the column and help
 * texts depend on the analysis type alone. A type without a case of its own gets the default
 * wording instead of an error.
 */
#include "analise/medidas/barramento_textos.h"

#include "analise/medidas/barramento_somas.h"
#include "nucleo/tipo_analise.h"

namespace tela {

namespace {

using nucleo::TipoCampo;

std::string bytesDeDados(const MensagemBarramento& m) { return std::to_string(m.dados.size()) + " bytes"; }

}  // namespace

// An empty description becomes "sem ID" even when the prefix is asked for, so "ID " never stands
// before a missing ID.
std::string textoDaMensagem(const MensagemBarramento& m, bool comPrefixoId) {
    std::string t = m.descricao.empty() ? "sem ID" : (comPrefixoId ? "ID " : "") + m.descricao;
    if (!m.dados.empty()) {
        t += " ·";
        // Each byte brings its own leading blank, so 04 and 7A give " · 04 7A" with no double
        // blank before the next separator.
        for (const std::uint8_t b : m.dados) {
            t += ' ';
            t += nucleo::hex2(b);
        }
    }
    return t + " · " + m.estado;
}

std::string textoDosBytes(const MensagemBarramento& m) {
    if (m.dados.empty()) return "-";
    std::string t;
    for (const std::uint8_t b : m.dados) {
        t += nucleo::hex2(b);
        t += ' ';
    }
    return t;
}

std::string detalheDaMensagem(int tipo, const MensagemBarramento& m) {
    switch (tipo) {
    case nucleo::analiseCan:
        // For a remote request the text names the RTR instead of a byte count.
        return std::string(m.estendido ? "ID estendido (29 bits)" : "ID padrão (11 bits)") +
               (m.rtr ? ", pedido de dados (RTR)" : ", " + bytesDeDados(m) + " de dados");
    case nucleo::analiseLin:
        // The kind of checksum is named only when the message is ok; otherwise somaAprimorada is
        // not shown.
        return bytesDeDados(m) + " de dados" +
               (!m.ok ? "" : m.somaAprimorada ? ", soma aprimorada (LIN 2)" : ", soma clássica (LIN 1)");
    case nucleo::analiseMut: return "Pedido e resposta, um byte cada";
    default: return bytesDeDados(m) + " depois do cabeçalho";
    }
}

std::string rotuloCurto(const CampoBarramento& c) {
    switch (c.tipo) {
    case TipoCampo::Abertura: return "B";
    case TipoCampo::Sincronia:
    case TipoCampo::Sof: return "S";
    case TipoCampo::Identificador:
    case TipoCampo::Controle: {
        // Keeps what follows the first blank, so "ID 21" shrinks to "21"; a text without a blank
        // is kept whole.
        const std::size_t branco = c.texto.find(' ');
        return branco == std::string::npos ? c.texto : c.texto.substr(branco + 1);
    }
    case TipoCampo::Soma:
    case TipoCampo::Crc:
    case TipoCampo::Ack: return c.erro ? "!" : "ok";
    case TipoCampo::Eof: return "E";
    default: return c.texto;
    }
}

std::uint32_t corDoCampo(const CampoBarramento& c) {
    constexpr std::uint32_t kErro = 0xB8473A;  // 184, 71, 58
    // Tested before the type, so a field in error is red whatever it is. A Falha field is red even
    // without the flag.
    if (c.erro) return kErro;
    switch (c.tipo) {
    case TipoCampo::Abertura:
    case TipoCampo::Eof: return 0x4A535C;
    case TipoCampo::Sincronia:
    case TipoCampo::Sof: return 0x3D5A73;
    case TipoCampo::Identificador: return 0x6A55A8;
    case TipoCampo::Soma:
    case TipoCampo::Crc:
    case TipoCampo::Ack: return 0x3F7F45;
    case TipoCampo::Controle: return 0x7A6A3A;
    case TipoCampo::Falha: return kErro;
    default: return 0x2A7A6C;  // dados e tipos desconhecidos
    }
}

std::array<ColunaDaTabela, 4> colunasDoBarramento(int tipo) {
    const bool mut = tipo == nucleo::analiseMut;
    // Starts as the plain ID column, which stays for types not matched below. CAN widens it by 0.5
    // and narrows the state column by 0.3, so its weights add up to 4.15 against 3.95 for the
    // plain layout.
    ColunaDaTabela segunda{"ID", 0.45f};
    if (tipo == nucleo::analiseCan) segunda = {"ID", 0.95f};
    if (tipo == nucleo::analiseLinhaK) segunda = {"De→para", 0.8f};
    if (mut) segunda = {"Pedido", 0.45f};
    return {{{"Tempo", 0.9f},
             segunda,
             {mut ? "Resposta" : "Dados", 1.6f},
             {"Estado", tipo == nucleo::analiseCan ? 0.7f : 1.0f}}};
}

std::string ajudaDoBarramento(int tipo) {
    const char* partes = "break, sync, ID, dados e soma.";
    if (tipo == nucleo::analiseCan) partes = "SOF, ID, DLC (quantos bytes), dados, CRC, ACK e EOF.";
    if (tipo == nucleo::analiseLinhaK) {
        partes = "init, cabeçalho (formato, destino e origem), dados e soma. F1 é o scanner; 10 ou 33, a central.";
    }
    if (tipo == nucleo::analiseMut) {
        partes = "init de 5 baud, resposta 55 EF 85, e cada pedido com a resposta. O significado de cada pedido "
                 "depende da central.";
    }
    // One side has to be a std::string for + to join the texts, since two character pointers
    // cannot be added.
    return std::string("Clique numa linha para levar a mensagem ao meio da tela. A faixa embaixo da onda mostra "
                       "cada parte: ") +
           partes;
}

}  // namespace tela
