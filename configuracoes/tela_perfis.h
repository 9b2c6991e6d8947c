#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "nucleo/perfil.h"

struct ImFont;
struct ImVec2;

// A aba "Perfis" e o editor de perfil. A aba lista os perfis prontos e os do usuário, escolhe
// o perfil editado (sem perder mudanças não salvas num clique) e pede as ações; o editor muda
// só a cópia de trabalho. Nenhum dos dois grava arquivo ou mexe nas listas.
//
// Uso, a cada quadro da aba:
//     EdicaoDosPerfis edicao{indice, trocaPendente, perfilEmEdicao, busca};
//     desenharTelaPerfis({prontos, doUsuario, originais, perfil.nome}, edicao, acoes, negrito, tamanho);
namespace tela {

struct ListasDosPerfis {
    const std::vector<nucleo::Perfil>& prontos;
    const std::vector<nucleo::Perfil>& doUsuario;
    const std::vector<nucleo::Perfil>& originais;  // os prontos do programa, do mesmo índice
    const std::string& nomeEmVigor;                // o nome do perfil em vigor: a primeira seleção
};

// O estado da aba, do dono: o índice editado (-1: nenhum ainda), o índice clicado com
// mudanças não salvas (-1: nenhum), a cópia de trabalho e o texto da busca.
struct EdicaoDosPerfis {
    int& indice;
    int& trocaPendente;
    nucleo::Perfil& emEdicao;
    std::string& busca;
};

struct AcoesDosPerfis {
    std::function<void(int indice)> editar;  // seleciona o índice e copia o perfil para a edição
    std::function<bool()> salvar;            // falso quando não salvou
    std::function<void()> usar;              // aplica o perfil guardado e volta ao osciloscópio
    std::function<void()> novo;              // "Novo a partir deste"
    std::function<void()> voltarAoOriginal;  // pede a confirmação
    std::function<void()> apagar;            // pede a confirmação
    std::function<void()> editor;            // o formulário do perfil em edição
};

void desenharTelaPerfis(const ListasDosPerfis& listas, EdicaoDosPerfis& edicao, const AcoesDosPerfis& acoes,
                        ImFont* negrito, const ImVec2& tamanho);

// O que o editor pede ao dono: as imagens do perfil guardado e os editores do motor e do
// canal da faísca do cilindro 1.
struct PartesDoEditor {
    std::size_t imagens = 0;
    std::function<void()> desenharImagens;
    std::function<bool(nucleo::MotorPerfil& motor)> editorMotor;
    std::function<bool(int& canal, int excluido)> escolherCanalSinc;
};

// O formulário da cópia de trabalho; o nome só muda num perfil do usuário.
void desenharEditorDePerfil(nucleo::Perfil& perfil, bool pronto, const PartesDoEditor& partes);

}  // namespace tela
