#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Resultado da decodificação de um barramento (CAN, LIN, linha K) num trecho de um
// canal. Posições são índices de amostra contados do primeiro código do trecho;
// cada campo aponta a mensagem dona; comErro conta as mensagens com desfecho erro.
namespace nucleo {

// Tipos de campo desenhados na faixa (os números são os da tabela de cores).
enum class TipoCampo : std::int32_t {
    Abertura = 0,       // break do LIN; init da linha K
    Sincronia = 1,      // sync do LIN; 0x55 da resposta ao init; eco da MUT-II
    Identificador = 2,  // ID do CAN e do LIN; cabeçalho KWP; pedido MUT-II
    Dado = 3,
    Soma = 4,  // checksum do LIN ou do KWP
    Falha = 5,  // erro de enchimento do CAN; cabeçalho LIN sem ID
    Sof = 6,
    Controle = 7,  // DLC do CAN ou a marca de CAN FD
    Crc = 8,
    Ack = 9,  // delimitador do CRC, ACK e delimitador do ACK
    Eof = 10,
};

// Como a mensagem terminou: diz se ela conta em comErro sem olhar o texto do estado.
enum class DesfechoMensagem : std::int32_t {
    Ok = 0,
    Erro = 1,
    SemResposta = 2,  // cabeçalho ou pedido que ninguém respondeu: não conta como erro
    NaoLida = 3,      // quadro reconhecido e não lido (CAN FD): não conta como erro
};

struct CampoBarramento {
    std::uint64_t inicio = 0;
    std::uint64_t fim = 0;
    TipoCampo tipo = TipoCampo::Abertura;
    std::string texto;
    bool erro = false;
    std::int32_t mensagem = -1;  // -1 enquanto a mensagem é montada
};

inline constexpr std::uint32_t kSemIdentificador = 0xFFFFFFFFu;

struct MensagemBarramento {
    std::uint64_t inicio = 0;
    std::uint64_t fim = 0;
    std::uint32_t id = kSemIdentificador;
    std::string descricao;
    bool estendido = false;
    bool rtr = false;
    std::vector<std::uint8_t> dados;  // só a carga: sem cabeçalho, identificador, soma nem eco
    std::string estado;
    bool ok = false;
    bool somaAprimorada = false;  // LIN: a soma bateu na forma aprimorada
    DesfechoMensagem desfecho = DesfechoMensagem::Erro;
};

struct LeituraBarramento {
    double taxaDeBits = 0.0;  // bit/s; 0 quando nenhuma foi reconhecida
    std::vector<CampoBarramento> campos;
    std::vector<MensagemBarramento> mensagens;
    std::int32_t comErro = 0;
    std::string aviso;  // explica por que nada foi lido; vazio quando há mensagens

    // Acrescenta uma mensagem pronta com o desfecho dado: ok fica verdadeiro só com
    // o desfecho Ok, os campos ganham o índice da mensagem e os erros são contados.
    void acrescentar(MensagemBarramento mensagem, DesfechoMensagem desfecho, std::vector<CampoBarramento>& campos);
};

}  // namespace nucleo

namespace tela {

using nucleo::CampoBarramento;
using nucleo::LeituraBarramento;
using nucleo::MensagemBarramento;

// De onde veio a leitura da tela.
struct ChaveBarramento {
    std::int32_t tipo = 0;
    bool invertido = false;
    std::uint64_t primeiraDoTrecho = 0;
    std::int32_t canal = 0;
    std::uint64_t fim = 0;
    std::uint64_t inicio = 0;

    bool operator==(const ChaveBarramento&) const = default;
};

}  // namespace tela
