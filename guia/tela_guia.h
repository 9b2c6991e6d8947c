#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "guia/catalogo_guias.h"
#include "nucleo/paleta.h"
#include "nucleo/resultado_guia.h"

struct ImFont;

// O painel dos testes guiados: a lista, o cabeçalho com as etapas e as quatro etapas. Cada tela
// recebe o que mostra e devolve o que o usuário pediu neste quadro; as entradas já vêm com os
// textos nos canais do aparelho.
//
// Uso, a cada quadro da tela 5:
//     const AcoesDaLista a = desenharListaDeGuias(vista);
//     if (a.escolhido >= 0) ...escolher o teste...;
namespace tela {

// Cores fixas das telas dos testes guiados.
struct CoresDoGuia {
    Cor fundo, cartao, texto, fraco, verde, ambar, vermelho, azul, botaoIr, botaoParar, botaoSecundario;
};
const CoresDoGuia& coresDoGuia();
// A cor de uma nota: 1 verde, 2 âmbar, 3 vermelho, outra o texto.
Cor corDaNotaDoGuia(std::int32_t nota);

struct FontesDoGuia {
    ImFont* regular = nullptr;
    ImFont* negrito = nullptr;
};

// Botão da largura toda, 42 unidades de altura, na cor dada.
bool botaoAlto(const char* rotulo, const Cor& cor);

struct VistaDaLista {
    std::int32_t tipo = 0;     // 0 nenhum, 1 moto, 2 carro
    bool comVeiculo = false;   // há um veículo em uso com ficha
    FontesDoGuia fontes;
};
struct AcoesDaLista {
    std::int32_t escolhido = -1;  // posição no catálogo
    std::int32_t tipo = 0;        // o tipo pedido; 0 nenhum pedido
};
AcoesDaLista desenharListaDeGuias(const VistaDaLista& vista);

// O botão "< Outros testes", o nome e as quatro etapas; verdadeiro quando pediram outro teste.
bool desenharCabecalhoDoGuia(const nucleo::Guia& guia, std::int32_t etapa, bool gravando, const FontesDoGuia& fontes);

struct VistaDaSeguranca {
    const nucleo::Guia* guia = nullptr;
    bool arquivoAberto = false;
    std::vector<std::uint8_t>* marcados = nullptr;  // a tela marca e desmarca
};
struct AcoesDaSeguranca {
    bool avaliarArquivo = false;
    bool continuar = false;
};
AcoesDaSeguranca desenharSegurancaDoGuia(const VistaDaSeguranca& vista);

struct VistaDaLigacao {
    const nucleo::Guia* guia = nullptr;
    std::function<bool()> editorDoMotor;  // vazio: o teste não usa os dados do motor
    FontesDoGuia fontes;
};
struct AcoesDaLigacao {
    bool motorMudou = false;
    bool continuar = false;
    bool voltar = false;
};
AcoesDaLigacao desenharLigacaoDoGuia(const VistaDaLigacao& vista);

// Uma linha "CHn agora: ..." da medição.
struct ValorAgora {
    std::int32_t canal = 0;
    std::string faixa;  // "de ... a ..." ou "--"
};
struct VistaDaMedicao {
    const nucleo::Guia* guia = nullptr;
    bool carro = false;
    bool demo = false;
    bool arquivoAberto = false;
    bool prontos = false;
    std::string avisoDaBobina;  // vazio: a bobina simulada serve
    std::vector<ValorAgora> valores;
    bool rodando = false;
    bool aquisicaoPronta = false;  // roda e o aparelho adquire
    bool gravando = false;
    double segundos = 0.0;  // desde Começar
    bool chaveLigada = false;
    std::size_t marcas = 0;
    // Bateria na carga: a tensão agora (0 nenhuma), passou do código 253, o canal dela.
    double tensaoDaBateria = 0.0;
    bool bateriaSaturada = false;
    std::int32_t canalDaBateria = 2;
    FontesDoGuia fontes;
};
struct AcoesDaMedicao {
    bool usarAjustes = false;
    bool rodar = false;
    bool comecar = false;
    bool terminar = false;
    bool voltar = false;
};
AcoesDaMedicao desenharMedicaoDoGuia(const VistaDaMedicao& vista);

struct VistaDoResultado {
    const nucleo::Guia* guia = nullptr;
    const nucleo::ResultadoGuia* resultado = nullptr;
    bool pronto = false;
    bool simulado = false;
    bool doArquivo = false;
    bool verDefeito = false;        // o defeito oculto é o do trecho: oferecer "Ver qual era o defeito"
    std::string defeito;            // "Defeito simulado: ..." quando não oculto
    bool repetirESalvar = false;    // trecho ao vivo da mesma fonte, sem arquivo aberto
    std::string veiculo;            // nome do veículo em uso; vazio sem veículo
    FontesDoGuia fontes;
};
struct AcoesDoResultado {
    bool verDefeito = false;
    bool repetir = false;
    bool salvar = false;
};
AcoesDoResultado desenharResultadoDoGuia(const VistaDoResultado& vista);

}  // namespace tela
