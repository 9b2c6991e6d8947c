#pragma once
#include <array>
#include <cstdint>
#include <string>

// Uma falha achada pela busca num canal: o tipo, quando começa e o que foi medido.
namespace nucleo {

// Tipos de falha (Falha::tipo); os números são os da tela e do vigia.
enum TipoFalha : std::int32_t {
    falhaFaltaramPulsos = 0,
    falhaPulsosSumiram = 1,
    falhaPulsoAMais = 2,
    falhaPulsoCurto = 3,
    falhaPulsoLongo = 4,
    falhaForaDoRitmo = 5,
    falhaIntervaloCurto = 6,
    falhaIntervaloLongo = 7,
    falhaTensaoBaixa = 8,
    falhaTensaoAlta = 9,
};
inline constexpr int kTiposDeFalha = 10;

// Um interruptor por tipo, na ordem dos tipos.
using TiposDeFalha = std::array<bool, kTiposDeFalha>;

struct Falha {
    std::int32_t tipo = falhaFaltaramPulsos;
    double tempo = 0.0;       // segundos desde a primeira amostra do trecho
    double valor = 0.0;       // largura, intervalo, tempo sem pulsos ou duração fora da faixa (s)
    double referencia = 0.0;  // o normal com que se comparou (s); 0 sem
    std::int32_t quantidade = 0;  // pulsos que faltaram, só em falhaFaltaramPulsos
    bool ateOFim = false;     // ainda em curso no fim dos dados
    double extremo = 0.0;     // tipos de tensão: o menor ou o maior valor, na unidade do canal
};

// Nome do tipo, como no filtro da tela; vazio fora de 0..9.
const char* rotuloDaFalha(std::int32_t tipo);

// Tipos que vêm dos pontos de tensão, e não dos pulsos.
inline bool ehFalhaDeTensao(std::int32_t tipo) { return tipo == falhaTensaoBaixa || tipo == falhaTensaoAlta; }

// Uma linha que diz a falha ("Faltou 1 pulso em 4,60 ms"); unidade é a do canal.
std::string descreverFalha(const Falha& falha, const std::string& unidade);

}  // namespace nucleo
