#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "nucleo/perfil.h"

// As regras da aba "Perfis", sem desenho nem arquivos: a lista junta (os prontos e depois
// os do usuário), a primeira seleção, as linhas da lista com a busca, os nomes aceitos ao
// salvar, o nome de uma cópia e o arquivo livre de um perfil na pasta.
//
//     const int i = primeiraSelecao(prontos, doUsuario, perfil.nome);
//     if (std::string recusa = recusaDoNome(prontos, doUsuario, j, nome); !recusa.empty()) ...
//     const std::optional<std::string> copia = nomeDaCopia(p.nome, prontos, doUsuario, existe);
namespace tela {

// Mesmo texto chave=valor: as mesmas chaves com os mesmos valores, na mesma ordem.
bool perfisIguais(const nucleo::Perfil& a, const nucleo::Perfil& b);

// Quantos perfis tem a lista junta.
int totalDePerfis(const std::vector<nucleo::Perfil>& prontos, const std::vector<nucleo::Perfil>& doUsuario);
// O perfil do índice da lista junta, que precisa estar dentro dela.
const nucleo::Perfil& perfilPorIndice(const std::vector<nucleo::Perfil>& prontos,
                                      const std::vector<nucleo::Perfil>& doUsuario, int indice);
// O último perfil da lista junta com esse nome; 0 quando nenhum tem.
int primeiraSelecao(const std::vector<nucleo::Perfil>& prontos, const std::vector<nucleo::Perfil>& doUsuario,
                    const std::string& nome);

// A busca da lista: desligada com o texto vazio ou só de brancos.
bool buscaLigada(const std::string& busca);

// Uma linha da lista: a categoria antes dos prontos dela, ou um perfil (índice da lista junta).
struct LinhaDaLista {
    bool categoria = false;
    std::string texto;
    int indice = -1;
};

struct LinhasDaLista {
    std::vector<LinhaDaLista> prontos;    // categorias e perfis prontos, "  (alterado)" nos mudados
    std::vector<LinhaDaLista> doUsuario;  // só perfis
    bool nenhumPronto = false;            // a busca não achou nenhum pronto
    bool semPerfisDoUsuario = false;      // o usuário não tem nenhum perfil
    bool nenhumDoUsuario = false;         // tem, e a busca não achou nenhum
};

// As linhas dos perfis que a busca deixa; um pronto é mudado quando difere do original
// do mesmo índice.
LinhasDaLista linhasDaLista(const std::vector<nucleo::Perfil>& prontos, const std::vector<nucleo::Perfil>& doUsuario,
                            const std::vector<nucleo::Perfil>& originais, const std::string& busca);

// O nome sem os espaços do começo e do fim.
std::string semEspacosNasPontas(const std::string& nome);

// O motivo de não salvar o perfil do usuário `j` com o nome dado (já sem espaços nas
// pontas); vazio quando pode. Um nome que não mudou sempre pode (o perfil de "X_2.txt"
// divide o nome seguro com o de "X.txt"); um nome novo não pode dar o nome seguro de um
// pronto nem de outro perfil do usuário.
std::string recusaDoNome(const std::vector<nucleo::Perfil>& prontos, const std::vector<nucleo::Perfil>& doUsuario,
                         int j, const std::string& nome);

// Diz se já há um arquivo com esse nome seguro na pasta dos perfis do usuário.
using ArquivoExiste = std::function<bool(const std::string& nomeSeguro)>;
// O nome + " (cópia)", depois + " 2", " 3"... até um nome cujo nome seguro não seja de
// nenhum perfil das duas listas nem de um arquivo da pasta. Nada quando não há nome livre
// (um nome tão longo que o nome seguro corta o número).
std::optional<std::string> nomeDaCopia(const std::string& nome, const std::vector<nucleo::Perfil>& prontos,
                                       const std::vector<nucleo::Perfil>& doUsuario, const ArquivoExiste& existe);

// Diz se o caminho já é de outro perfil ou de outro arquivo.
using CaminhoOcupado = std::function<bool(const std::filesystem::path& caminho)>;
// O nome seguro + ".txt" na pasta ou, ocupado, com "_2", "_3"... antes do ".txt".
std::filesystem::path arquivoLivre(const std::filesystem::path& pasta, const std::string& nome,
                                   const CaminhoOcupado& ocupado);

// As contas dos campos do editor.
// Um número digitado guardado preso à faixa dada; sem número (campo esvaziado) nada muda.
void guardarNumero(const std::optional<double>& digitado, double& valor, double minimo, double maximo);
// "Tempo na tela (ms)": o número em ms, preso a 0,02..100.000, guardado em segundos.
void guardarJanelaEmMs(const std::optional<double>& ms, double& janela_s);
// O item mostrado no combo "Modo": o modo preso a 0..2.
int itemDoModo(int disparo_modo);
// Quantos combos de canal a análise pede: 3 (fases do gerador, resolver), 2 (duas trilhas,
// rede CAN), 1 (as outras), 0 sem análise.
int canaisDaAnalise(int tipo);

// "nenhuma", "1 imagem" ou "N imagens".
std::string textoDasImagens(std::size_t quantas);

}  // namespace tela
