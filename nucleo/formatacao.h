#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Números na tela: vírgula decimal, sem separador de milhar, sem "-" num valor que
// arredonda a zero, prefixos SI de G a n. De 1e15 para cima (em módulo) o número vai
// com expoente e até 6 algarismos significativos ("5,12346e300"), em qualquer função.
namespace nucleo {

struct MedidasCanal;
struct Perfil;

struct ValorComUnidade {
    std::string numero;   // com vírgula decimal
    std::string unidade;  // prefixo + unidade, pode ser vazia

    // numero, um branco, unidade (o branco fica mesmo sem unidade).
    std::string texto() const;
};

// Tipos de medida; os números ficam gravados em perfis e no painel.
enum class TipoMedida : std::int32_t {
    Minimo = 0,
    Maximo = 1,
    PicoAPico = 2,
    Media = 3,
    Rms = 4,
    NivelAlto = 5,
    NivelBaixo = 6,
    Frequencia = 7,
    Periodo = 8,
    PulsoAlto = 9,
    PulsoBaixo = 10,
    CicloAlto = 11,
    TempoSubida = 12,
    TempoDescida = 13,
};

// Nome completo e curto do tipo; vazio fora de 0..13.
const char* nomeDaMedida(TipoMedida tipo);
const char* nomeCurtoDaMedida(TipoMedida tipo);

std::string formatarNumero(double x, unsigned decimais);
// formatarNumero + "°"; decimais negativos contam como 0.
std::string textoEmGraus(double valor, int decimais);
// O ciclo de graus como o usuário lê: "0 a 720°".
std::string textoDoCiclo(int ciclo);
// Tira os zeros à direita e depois a vírgula que sobrar, só quando há parte decimal
// e nenhum expoente.
void tirarZerosDecimais(std::string& numero);
ValorComUnidade formatarComPrefixo(double x, std::string_view unidade, int digitos);
// Quatro dígitos sem zeros à direita: 1500 Hz -> "1,5 kHz".
std::string formatarCompacto(double x, std::string_view unidade);
// 0 decimais a partir de 100, senão 3, sem zeros à direita.
std::string formatarSemZeros(double x);
// Com as casas dadas, sem os zeros à direita nem a vírgula que sobrar.
std::string formatarSemZerosDecimais(double x, unsigned decimais);
// Casas pela resolução; "V" e "A" com resolução abaixo de 0,002 vão em mili.
ValorComUnidade formatarPelaResolucao(double valor, double resolucao, std::string_view unidade);
std::string formatarTempo(double segundos);
// Segundos com prefixo e 3 dígitos; 0 ou menos dá "--".
ValorComUnidade formatarSegundos(double segundos);
// Como formatarSegundos, mas abaixo de dois períodos de amostra mostra "< " e esse limite.
ValorComUnidade formatarDuracaoMedida(const MedidasCanal& medidas, double segundos);
ValorComUnidade formatarMedida(const MedidasCanal& medidas, TipoMedida tipo, double resolucao,
                               std::string_view unidade);

// "CH1".."CH4".
std::string textoCH(int canal);
// "CH" + número + " " + nome do canal.
std::string rotuloDoCanal(const Perfil& perfil, int canal);

}  // namespace nucleo
