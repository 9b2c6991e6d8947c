#pragma once
#include <algorithm>
#include <array>
#include <deque>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "aquisicao/motor_aparelho.h"
#include "aquisicao/transporte.h"

// Transporte falso: registra cada transferência e responde por tabelas.
namespace teste {

struct Transferencia {
    enum Tipo { controle, envio, recepcao };
    Tipo tipo = controle;
    std::uint8_t tipoPedido = 0;
    std::uint8_t pedido = 0;
    std::uint16_t valor = 0;
    std::uint16_t indice = 0;
    std::size_t comprimento = 0;
    std::vector<std::uint8_t> dados;  // o que saiu (controle de saída, envio)
};

class TransporteFalso : public motor::Transporte {
public:
    std::vector<Transferencia> registro;
    std::vector<unsigned> esperas;
    std::vector<std::size_t> esperasDepoisDe;  // transferências feitas antes de cada espera
    std::uint64_t ms = 1000;
    // Controle de entrada: resposta por (pedido, valor).
    std::map<std::pair<std::uint8_t, std::uint16_t>, std::vector<std::uint8_t>> respostasControle;
    // Resposta inteira a um comando do tubo de saída, entregue aos pedaços.
    std::function<std::vector<std::uint8_t>(const motor::Comando&)> responder;
    // Código de erro para a transferência de número `n` (0 = certa); já registrada.
    std::function<int(std::size_t n, const Transferencia&)> falhar;

    int controle(std::uint8_t tipoPedido, std::uint8_t pedido, std::uint16_t valor, std::uint16_t indice,
                 std::uint8_t* dados, std::uint16_t comprimento) override {
        Transferencia t{Transferencia::controle, tipoPedido, pedido, valor, indice, comprimento, {}};
        const bool entrada = tipoPedido & 0x80;
        if (!entrada) t.dados.assign(dados, dados + comprimento);
        if (const int r = anotar(t)) return r;
        if (entrada) {
            auto it = respostasControle.find({pedido, valor});
            if (it != respostasControle.end())
                std::copy_n(it->second.begin(), std::min<std::size_t>(comprimento, it->second.size()), dados);
        }
        return 0;
    }

    int enviar(std::span<const std::uint8_t> dados) override {
        Transferencia t{Transferencia::envio, 0, 0, 0, 0, dados.size(), {dados.begin(), dados.end()}};
        if (const int r = anotar(t)) return r;
        pendente = responder ? responder(t.dados) : std::vector<std::uint8_t>();
        lidos = 0;
        return 0;
    }

    int receber(std::span<std::uint8_t> destino) override {
        Transferencia t{Transferencia::recepcao, 0, 0, 0, 0, destino.size(), {}};
        if (const int r = anotar(t)) return r;
        for (std::uint8_t& b : destino) b = lidos < pendente.size() ? pendente[lidos++] : 0;
        return 0;
    }

    void esperar(unsigned tempo) override {
        esperas.push_back(tempo);
        esperasDepoisDe.push_back(registro.size());
        ms += tempo;
    }

    std::uint64_t relogioMs() override { return ms; }

    // Só as transferências de um tipo, em ordem.
    std::vector<Transferencia> doTipo(Transferencia::Tipo tipo) const {
        std::vector<Transferencia> saida;
        for (const auto& t : registro)
            if (t.tipo == tipo) saida.push_back(t);
        return saida;
    }
    std::vector<motor::Comando> comandos() const {
        std::vector<motor::Comando> saida;
        for (const auto& t : doTipo(Transferencia::envio)) saida.push_back(t.dados);
        return saida;
    }
    void limpar() {
        registro.clear();
        esperas.clear();
        esperasDepoisDe.clear();
    }

private:
    int anotar(const Transferencia& t) {
        registro.push_back(t);
        return falhar ? falhar(registro.size() - 1, t) : 0;
    }

    std::vector<std::uint8_t> pendente;
    std::size_t lidos = 0;
};

// O lado do aparelho nas capturas: estados da captura (o último se repete),
// endereço de escrita e byte 4 do cabeçalho, e o conteúdo da memória lida.
struct MemoriaFalsa {
    std::deque<std::uint8_t> estados;
    std::uint16_t endereco = 0;
    std::uint8_t byte4 = 0;
    std::vector<std::uint8_t> memoria;

    std::vector<std::uint8_t> responder(const motor::Comando& c) {
        std::vector<std::uint8_t> r(512);
        switch (c[0]) {
            case 0x06:
                r[0] = estados.empty() ? 1 : estados.front();
                if (estados.size() > 1) estados.pop_front();
                return r;
            case 0x0D:
                r[1] = std::uint8_t(endereco);
                r[2] = std::uint8_t(endereco >> 8);
                r[4] = byte4;
                for (int i = 5; i < 16; ++i) r[i] = std::uint8_t(i);
                return r;
            case 0x05:
                return memoria;
            default:
                return {};
        }
    }
    void ligar(TransporteFalso& usb) {
        usb.responder = [this](const motor::Comando& c) { return responder(c); };
    }
};

// Tabelas de calibração de teste: o par p do zero é (200 + p, 3000 + 5p), depois a
// marca; ganho[i] = 1024 + i % 50.
inline std::array<std::uint16_t, motor::palavrasZero> zeroDeTeste() {
    std::array<std::uint16_t, motor::palavrasZero> z{};
    for (std::size_t p = 0; p < z.size() / 2; ++p) {
        z[2 * p] = std::uint16_t(200 + p);
        z[2 * p + 1] = std::uint16_t(3000 + 5 * p);
    }
    z.back() = motor::marcaZero;
    return z;
}
inline std::array<std::uint16_t, motor::palavrasGanho> ganhoDeTeste() {
    std::array<std::uint16_t, motor::palavrasGanho> g{};
    for (std::size_t i = 0; i < g.size(); ++i) g[i] = std::uint16_t(1024 + i % 50);
    return g;
}

template <std::size_t N>
std::vector<std::uint8_t> bytesDasPalavras(const std::array<std::uint16_t, N>& palavras) {
    std::vector<std::uint8_t> b;
    for (std::uint16_t p : palavras) {
        b.push_back(std::uint8_t(p));
        b.push_back(std::uint8_t(p >> 8));
    }
    return b;
}

// Faz o transporte responder às leituras de calibração do roteiro de teste.
inline void responderCalibracao(TransporteFalso& usb,
                                const std::array<std::uint16_t, motor::palavrasZero>& zero = zeroDeTeste(),
                                const std::array<std::uint16_t, motor::palavrasGanho>& ganho = ganhoDeTeste()) {
    const std::vector<std::uint8_t> z = bytesDasPalavras(zero);
    usb.respostasControle[{0xA2, 0x1600}] = {z.begin(), z.begin() + 1024};
    usb.respostasControle[{0xA2, 0x1A00}] = {z.begin() + 1024, z.end()};
    usb.respostasControle[{0xA2, 0x1B00}] = bytesDasPalavras(ganho);
}

// Roteiro sintético na gramática do roteiro gravado (não é uma gravação).
inline motor::Roteiro roteiroDeTeste() {
    return {
        "0.0 CTRL_OUT 0x40 0xea 0x0000 0x0000 288c480094ffa60668ff STALL",
        "0.3 CTRL_IN 0xc0 0xb2 0x0000 0x0000 10",
        "0.6 CTRL_OUT 0x40 0xb3 0x0000 0x0000 0f030303d910f900fcf6",
        "0.4 BULK_OUT 0x02 0800000402310400",
        "0.4 CTRL_IN 0xc0 0xa2 0x1600 0x0000 1024",
        "44.7 CTRL_IN 0xc0 0xa2 0x1a00 0x0000 130",
        "0.9 CTRL_IN 0xc0 0xed 0x1716 0x0000 10 STALL",
        "1.0 CTRL_IN 0xc0 0xa2 0x1b00 0x0000 578",
        "282.9 CTRL_OUT 0x40 0xb3 0x0000 0x0000 0f030303d910f9000cfc",
        "0.4 BULK_IN 0x86 64",
        "0.4 BULK_OUT 0x02 30000100",
    };
}

// Aparelho aberto pelo roteiro de teste, com o registro do transporte limpo.
inline void abrirDeTeste(TransporteFalso& usb, motor::Aparelho& aparelho) {
    responderCalibracao(usb);
    std::string motivo;
    aparelho.abrir(roteiroDeTeste(), motivo);
    usb.limpar();
}

}  // namespace teste
