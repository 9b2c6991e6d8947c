#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tela {

// Um campo desenhado de uma mensagem do barramento.
struct CampoBarramento {
    std::uint64_t inicio = 0;
    std::uint64_t fim = 0;
    std::int32_t tipo = 0;
    std::string texto;
    bool erro = false;
    std::int32_t mensagem = -1;  // -1 enquanto a mensagem é montada
};

struct MensagemBarramento {
    std::uint64_t inicio = 0;
    std::uint64_t fim = 0;
    std::uint32_t id = 0xFFFFFFFFu;  // sem identificador
    std::string descricao;
    bool estendido = false;
    bool rtr = false;
    std::vector<std::uint8_t> dados;
    std::string estado;
    bool ok = false;
    bool somaAprimorada = false;
};

// Uma decodificação de um trecho de um canal.
struct LeituraBarramento {
    double taxaDeBits = 0.0;  // bit/s; 0 quando nenhuma foi reconhecida
    std::vector<CampoBarramento> campos;
    std::vector<MensagemBarramento> mensagens;
    std::int32_t comErro = 0;
    std::string aviso;
};

// De onde veio a leitura da tela.
struct ChaveBarramento {
    std::int32_t tipo = 0;
    bool invertido = false;
    std::uint64_t primeiraDoTrecho = 0;
    std::int32_t canal = 0;
    std::uint64_t fim = 0;
    std::uint64_t inicio = 0;
};

}  // namespace tela
