#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "configuracoes/atualizador.h"
#include "configuracoes/textos.h"

// O que a janela "Atualização do Ondaris" mostra em cada estado do atualizador: a
// janela só desenha estes textos e chama as ações.
namespace tela {

// A parte de baixo da janela, depois das novidades.
enum class ParteDaAtualizacao {
    nada,       // estados 0, 1 e 2, e 6 sem versão remota
    oferta,     // 3, ou 6 com versão remota: `texto`, `botao` (baixar) e `botaoAoLado` (fecha)
    progresso,  // 4: a barra com `fracao` e `progresso`, e `botao` (levanta cancelar)
    pronto,     // 5: `texto`, `nota`, `botao` (instalar) e `botaoAoLado` (fecha)
};

struct ConteudoDaAtualizacao {
    std::string titulo;        // em negrito
    std::string versaoEmUso;   // apagado
    std::string semNovidades;  // cinza-claro, quando nenhuma seção das novidades foi desenhada
    ParteDaAtualizacao parte = ParteDaAtualizacao::nada;
    std::string texto;         // oferta: apagado, ou na cor de erro; pronto: na cor de sucesso
    bool textoDeErro = false;
    std::string botao;
    std::string botaoAoLado;
    float fracao = 0.0f;       // baixados / total; 0 sem total
    std::string progresso;     // sobre a barra
    std::string nota;          // apagada
    bool instalarBloqueado = false;  // `botao` desabilitado
    std::string dicaBloqueado;       // ao passar sobre o botão desabilitado
    std::string avisoBloqueado;      // âmbar, na linha de `botaoAoLado`
};

// As novidades vindas do servidor, lidas de novo só quando o texto muda.
struct NovidadesDaAtualizacao {
    std::string texto;
    std::vector<Secao> secoes;
    const std::vector<Secao>& de(const std::string& novidades);
};

// Megabytes de 1.000.000 de bytes com uma casa e ponto decimal, em qualquer locale.
std::string megabytes(std::uint64_t bytes);

// `bloqueada`: uma gravação longa em andamento ou um salvamento ainda sem resultado.
ConteudoDaAtualizacao conteudoDaAtualizacao(const EstadoAtualizacao& estado, std::string_view versaoAtual,
                                            bool bloqueada);

}  // namespace tela
