#pragma once
#include <array>
#include <cstddef>

// Paleta de cores da interface: 27 cores globais, com um tema escuro e um claro.
namespace tela {

// Vermelho, verde, azul e alfa, de 0 a 1.
struct Cor {
    float r, g, b, a;
};

inline constexpr std::size_t kCoresDaPaleta = 27;
using TabelaDeCores = std::array<Cor, kCoresDaPaleta>;

// As globais começam com o tema escuro.
extern Cor corFundo;
extern Cor corFundoBarra;
extern Cor corFundoCampo;
extern Cor corBorda;
extern Cor corCampoSobre;
extern Cor corCampoAtivo;
extern Cor corFundoGrafico;
extern Cor corTexto;
extern Cor corTextoFraco;
extern Cor corTextoMedio;
extern Cor corBom;
extern Cor corRuim;
extern Cor corDestaque;
extern Cor corAviso;
extern Cor corDiferenca;
extern Cor corMarca;
extern Cor corBotaoBom;
extern Cor corBotaoRuim;
extern Cor corBotaoAviso;
extern Cor corBotaoDestaque;
extern Cor corBotaoGravar;
extern Cor corFundoAviso;
extern Cor corFundoRuim;
extern Cor corFundoMiniatura;
extern Cor corMiniaturaSobre;
extern Cor corBordaForte;
extern Cor corVeu;

// Valores dos dois temas, na ordem das vagas (corFundo é a vaga 0, corVeu a 26).
extern const TabelaDeCores paletaEscura;
extern const TabelaDeCores paletaClara;

// As 27 globais na ordem das vagas.
extern const std::array<Cor*, kCoresDaPaleta> vagasDaPaleta;

// Sobrescreve as 27 globais com o tema claro (true) ou escuro (false), vaga por vaga.
void aplicarPaleta(bool claro);

}  // namespace tela
