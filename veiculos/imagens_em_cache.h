#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "veiculos/carga_de_previas.h"
#include "veiculos/imagens_na_tela.h"

// O cache das listas de imagens por perfil, com as prévias carregadas aos poucos.
//
//     ListaImagensPerfil& l = listaDoCache(cache, perfil, geracao, [&] { return nucleo::imagensDoPerfil(...); },
//                                          soltas);
//     if (visivel) tentarPrevia(l.itens[i], noQuadro, kPreviasPorQuadro, carregar);
//
// Texturas que saem do cache vão para `soltas`: quem desenha as libera depois do quadro.
namespace tela {

using Textura = void*;
using CarregarPrevia = std::function<Textura(const std::filesystem::path& arquivo, int& largura, int& altura)>;
using ListarImagens = std::function<std::vector<nucleo::ImagemPerfil>()>;
using CacheDeImagens = std::map<std::string, ListaImagensPerfil>;

// Prévias por quadro na faixa, nos cartões e na vista da galeria juntos; e no banco.
inline constexpr int kPreviasPorQuadro = 2;
inline constexpr int kPreviasDoBancoPorQuadro = 3;
// Perfis guardados além dos quais o cache cai inteiro antes de montar outra lista.
inline constexpr std::size_t kPerfisNoCache = 3;

ImagemComPrevia comPrevia(const nucleo::ImagemPerfil& imagem);
nucleo::ImagemPerfil semPrevia(const ImagemComPrevia& imagem);

// Põe a textura em `soltas` e a zera.
void soltarTextura(Textura& textura, std::vector<Textura>& soltas);
void soltarTexturas(std::vector<ImagemComPrevia>& itens, std::vector<Textura>& soltas);

// A lista do perfil, igual quando a geração é a mesma; senão refeita com `listar` (sem
// prévias), depois de esvaziar o cache inteiro quando ele já tem mais de kPerfisNoCache perfis.
ListaImagensPerfil& listaDoCache(CacheDeImagens& cache, const std::string& perfil, int geracao,
                                 const ListarImagens& listar, std::vector<Textura>& soltas);

// Uma imagem ainda não tentada, enquanto `noQuadro` < limite: com a carga em segundo plano
// ligada e com vaga, a decodificação começa e a imagem fica `carregando`; sem ela, recebe na
// hora a textura de `carregar` (nula quando falha). Marcada como tentada e contada no quadro
// quando começou; verdadeiro então.
bool tentarPrevia(ImagemComPrevia& imagem, int& noQuadro, int limite, const CarregarPrevia& carregar,
                  CargaDePrevias* fundo = nullptr);
// Uma prévia decodificada para os itens que a esperam: a textura (criada só quando algum
// espera) vai ao primeiro, os outros voltam a ser tentados; numa falha, todos ficam sem prévia.
void entregarPrevia(const std::vector<ImagemComPrevia*>& esperando, CargaDePrevias::Pronta& pronta,
                    const std::function<Textura(const plataforma::ImagemRgba&)>& criarTextura);
// A imagem tentada cuja carga terminou sem textura.
inline bool semPreviaPossivel(const ImagemComPrevia& imagem) {
    return imagem.tentada && !imagem.carregando && !imagem.textura;
}

// "nenhuma", "1 imagem" ou "<n> imagens".
std::string textoDeImagens(std::size_t quantas);

// Tipo, título e notas de `imagem` em todo item do cache com o mesmo arquivo.
void copiarNotasNoCache(CacheDeImagens& cache, const nucleo::ImagemPerfil& imagem);

}  // namespace tela
