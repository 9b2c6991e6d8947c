#pragma once
#include <optional>
#include <span>
#include <string>

#include "nucleo/perfil.h"
#include "nucleo/resultado_analise.h"
#include "nucleo/tipo_analise.h"

// Tabela das análises do perfil: para cada tipo, os canais que ele exige e a função
// que o analisa. Cada análise declara a sua função no próprio cabeçalho; a linha do
// tipo chama essa função com as entradas que ela usa.
namespace nucleo {

// O que a moldura entrega a cada análise, já com os canais conferidos.
struct EntradaAnalise {
    const AnalisePerfil& analise;
    std::span<const double> a;
    std::span<const double> b;
    std::span<const double> c;
    std::span<const double> sinc;  // canal da faísca do cilindro 1; vazio sem ele ou quando é o próprio a
    double taxa = 0.0;
    const std::string& unidade;  // unidade do canal a; "V" quando vazia
    std::optional<double> teto;  // topo da escala do canal a, quando quem chama o conhece
};

using FuncaoAnalise = void (*)(ResultadoAnalise&, const EntradaAnalise&);

// Canais que precisam de pelo menos 16 valores (e que a dica lista).
enum class CanaisExigidos { a, aEB, aBEC };

struct LinhaDespacho {
    TipoAnalise tipo = analiseNenhuma;
    CanaisExigidos canais = CanaisExigidos::a;
    FuncaoAnalise analisar = nullptr;  // nula: o trecho fica sem veredito
};

// A linha do tipo; nula para o tipo 0 e fora de 1..21.
const LinhaDespacho* linhaDaAnalise(int tipo);

}  // namespace nucleo
