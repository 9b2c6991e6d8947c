#pragma once
// Busca do menu de perfis e estado da janela que mostra como ligar as pontas antes de aplicar.
// Invariantes: `mapa` é sempre uma permutação de 0..3; o perfil escolhido fica na numeração
// dele; nada aqui toca o perfil em uso, só devolve a cópia a aplicar.
#include <array>
#include <string>
#include <vector>

#include "nucleo/perfil.h"

namespace tela {

inline constexpr int kMaxAchadosDoMenu = 40;

struct EscolhaPerfil {
    bool abrir = false;
    bool naoMostrarDeNovo = false;
    nucleo::Perfil perfilEscolhido;
    nucleo::MapaCanais mapa{0, 1, 2, 3};
    std::array<bool, nucleo::kCanais> desativar{};
    bool semDisparo = false;
};

struct PerfilAchado {
    const nucleo::Perfil* perfil = nullptr;
    bool pronto = false;
};

// Prontos primeiro, depois os do usuário, cada lista na sua ordem; no máximo 40.
std::vector<PerfilAchado> perfisAchados(const std::string& busca, const std::vector<nucleo::Perfil>& prontos,
                                        const std::vector<nucleo::Perfil>& doUsuario);
// "Nenhum perfil com "…"."
std::string textoSemAchados(const std::string& busca);
// Categorias não vazias na ordem em que aparecem pela primeira vez.
std::vector<std::string> categoriasEmOrdem(const std::vector<nucleo::Perfil>& prontos);
// A categoria leva "  •" quando é a do perfil em uso e algum pronto tem o nome dele.
bool categoriaDoPerfilEmUso(const std::string& categoria, const nucleo::Perfil& emUso,
                            const std::vector<nucleo::Perfil>& prontos);

// Mapa com que o perfil escolhido entra: identidade, ou o que foge dos canais com defeito
// quando é pronto ou quando um canal ligado cai num canal com defeito.
nucleo::MapaCanais mapaAoEscolher(const nucleo::Perfil& perfil, bool pronto, unsigned defeitos);
// Prepara a janela de escolha com o perfil e o mapa; o resto volta ao padrão.
void prepararEscolha(EscolhaPerfil& escolha, const nucleo::Perfil& perfil, const nucleo::MapaCanais& mapa);
// Leva o canal do perfil para o canal do aparelho `aparelho`, trocando com quem o usava.
void trocarCanalDoAparelho(nucleo::MapaCanais& mapa, int canalDoPerfil, int aparelho);

// Canais ligados do perfil escolhido, na ordem dos canais do aparelho.
std::vector<int> canaisListados(const EscolhaPerfil& escolha);
bool algumCanalAtivo(const EscolhaPerfil& escolha);
bool disparoDesativado(const EscolhaPerfil& escolha);
// Cópia a aplicar: canais desativados desligados, disparo Livre quando pedido ou quando
// o canal do disparo foi desativado, tudo movido pelo mapa.
nucleo::Perfil perfilParaAplicar(const EscolhaPerfil& escolha);

// "Ponta x10. ", "Ponta x1,5. ": o fator sem zeros à direita.
std::string textoDoFatorDaPonta(double ponta);
// Linha de orientação de um canal: "CH2: Nome. Ponta x10. Entrada DC."
std::string orientacaoDoCanal(const nucleo::CanalPerfil& canal, int aparelho);
// Série 1-2-5 de 100 µs a 50 s do "Tempo na tela" e o rótulo de cada valor.
const std::vector<double>& temposNaTela();
std::string textoDoTempoNaTela(double segundos);

}  // namespace tela
