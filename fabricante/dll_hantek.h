#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "fabricante/funcoes_dll.h"
#include "fabricante/registros_dll.h"

// Um aparelho aberto pela biblioteca do fabricante: abertura com a calibração de
// zero, ajustes, captura de um bloco disparado e leitura contínua (rolagem).
namespace fabricante {

inline constexpr int palavrasCalibracao = 577;
inline constexpr Palavra marcaCalibracao = 0xFBCF;
inline constexpr Palavra palavraGuarda = 0xA5C3;
inline constexpr std::size_t palavrasGuarda = 64;
inline constexpr std::size_t folgaBuffer = 8256;  // a biblioteca pode passar 8192 do pedido

enum StatusCaptura : int {
    capturaOk = 0,
    capturaTempoEsgotado = 1,
    capturaFalhaUsb = 2,
    capturaBufferInvadido = 3,
    capturaCancelada = 4,
};

const char* nomeStatusCaptura(int status);

struct TemposBloco {
    double espera = 0.0;          // segundos até o disparo
    double transferencia = 0.0;   // segundos da leitura dos dados
};

struct DllHantek {
    FuncoesDll* funcoes = nullptr;  // não é dono
    std::int32_t indice = -1;       // -1 sem aparelho, senão 0..31
    double ultimaLeitura = 0.0;     // segundos da leitura em rolagem anterior, 0 nenhuma
    std::int32_t lacunas = 0;       // voltas do anel da biblioteca entre duas leituras
    std::array<Palavra, palavrasCalibracao> tabelaZero{};
    std::array<Palavra, palavrasCalibracao> tabelaGanho{};
    AjustesDll ajustes;
    ReleDll rele{};
    ControleDll controle{};
    std::array<std::vector<Palavra>, canaisDll> buffers;

    bool abrir(std::string& motivo);
    bool ajustar(const AjustesDll& novos, std::string& motivo);
    int lerBloco(double limiteSegundos, TemposBloco& tempos, const std::atomic<bool>* cancelar);
    bool iniciarRolagem();
    // -2 guardas danificadas, -1 aparelho perdido, 0 nada novo (ou a primeira
    // leitura), senão as amostras novas por canal.
    int lerRolagem();
    void prepararBuffers(std::uint32_t amostras);
    bool guardasIntactas() const;

private:
    Palavra dispositivo() const { return Palavra(indice); }
    // Depois de uma falha: solta o descritor e diz se o aparelho ainda responde.
    bool aindaResponde();
    // Uma chamada que falhou dá o motivo "<rótulo> falhou", se ainda não há motivo.
    static void erroDaChamada(Palavra resultado, const char* rotulo, std::string& motivo);
};

}  // namespace fabricante
