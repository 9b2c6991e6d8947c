#pragma once
#include <cstdint>

#include "nucleo/paleta.h"
#include "tela/gravacao/textos_referencia.h"

struct ImFont;

namespace tela {

// A cor do tema de cada tom.
const Cor& corDoTom(TomDoTexto tom);

struct Mascara;

// O que o painel da máscara pede à App neste quadro.
enum class PedidoDaMascara {
    nenhum,
    usarDisparo,
    foraAnterior,
    foraSeguinte,
    aceitar,
    folgasMudaram,
    canaisMudaram,
    somLigado,
};

struct SituacaoDoPainelMascara {
    bool simuladaSobreReal = false;  // a máscara é de sinal simulado e o sinal em uso não
    bool mesmoDisparo = true;
    std::uint64_t conferidas = 0;
    std::uint64_t fora = 0;
    bool ondaFora = false;           // a onda da tela tem trechos fora
    bool seguindoAoVivo = false;     // seguindo uma aquisição que roda, sem arquivo
    std::int32_t ondasSalvas = 0;
};

// As opções do teste que o painel edita.
struct OpcoesDoTeste {
    double* folgaNoTempo = nullptr;
    double* folgaNaTensao = nullptr;
    bool* som = nullptr;
    bool* pararNaPrimeira = nullptr;
    bool* salvarOndasFora = nullptr;
};

// A parte da máscara no grupo "Sinal de Referência": avisos, situação, ondas fora,
// folgas, canais testados (mudados aqui mesmo) e as opções do teste.
PedidoDaMascara desenharPainelMascara(Mascara& mascara, const SituacaoDoPainelMascara& situacao,
                                      const OpcoesDoTeste& opcoes, ImFont* negrito);

}  // namespace tela
