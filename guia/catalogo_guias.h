#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// O catálogo dos testes guiados: 18 entradas fixas, montadas uma vez no primeiro uso.
//
// Uso típico:
//     const std::vector<nucleo::Guia>& catalogo = nucleo::catalogoDeGuias();
//     const nucleo::Guia& guia = catalogo[sessao.guia];
//     const nucleo::Guia mostrada = nucleo::guiaComCanais(guia, mapa);  // canais_guia.h
//
// Os canais das entradas (o campo canal dos pontos e os "CH1".."CH4" e "tecla 1".."tecla 4"
// dos textos) são os do catálogo; antes de mostrar, passam pelo mapa do teste.
namespace nucleo {

// O que cada entrada testa; escolhe a avaliação e as regras de tempo da gravação.
enum TipoGuia : std::int32_t {
    guiaSensorHall = 0,        // virabrequim de três fios
    guiaSensorIndutivo = 1,    // virabrequim de dois fios
    guiaComandoBico = 2,
    guiaBobinaTipoA = 3,       // sem módulo interno: 12 V puxados para 0 V
    guiaBobinaTipoB = 4,       // com módulo interno: pulso de 0 V para 5 V
    guiaBicoEBobina = 5,       // bico e bobina tipo A juntos
    guiaBateria = 6,
    guiaBombaDeCombustivel = 7,
    guiaCarga = 8,
    guiaCompressao = 9,        // pela corrente do motor de partida
    guiaMotorDePartida = 10,
    tiposDeGuia = 11,
};

// Para que veículo vale a entrada.
enum VarianteGuia : std::int32_t {
    varianteQualquer = 0,
    varianteMoto = 1,
    varianteCarro = 2,
};

// Onde vai a ponta de um canal.
struct PontoGuia {
    std::int32_t canal = 0;  // 0..3 (CH1..CH4) do catálogo
    std::string onde;
    bool opcional = false;  // o canal pode ficar desligado; o teste avalia sem ele
};

struct Guia {
    std::int32_t tipo = guiaSensorHall;
    std::string nome;      // cartão da lista e título das telas
    std::string pergunta;  // segunda linha do cartão
    std::string perfil;    // nome do perfil pronto que o teste aplica
    std::vector<std::string> checklist;  // itens de segurança, marcados antes de ligar
    std::vector<PontoGuia> pontos;       // em ordem de canal
    std::vector<std::string> dicas;
    std::string esperadoRepouso;  // antes da gravação
    std::string esperadoTeste;    // durante a gravação
    std::string limite;           // o que o teste não diz
    std::string passo1;
    std::string passo2;
    std::string durante;
    std::string garra;  // onde vai a única garra
    std::int32_t variante = varianteQualquer;
};

// O catálogo, montado na primeira chamada (de forma segura entre threads) e nunca mudado.
const std::vector<Guia>& catalogoDeGuias();

// As 18 entradas: as 11 de base (posição = tipo) e as 7 variantes de carro depois delas.
std::vector<Guia> montarCatalogoDeGuias();

// Marca a cópia como de carro, põe " (carro)" no nome e a acrescenta ao catálogo.
void adicionarVarianteCarro(std::vector<Guia>& catalogo, Guia copia);

// A linha sobre o atenuador do tipo da entrada (texto fixo, vale até o fim do programa).
std::string_view conselhoDoAtenuador(const Guia& guia);

}  // namespace nucleo
