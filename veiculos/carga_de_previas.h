#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "nucleo/tarefa.h"
#include "plataforma/imagem.h"

// Prévias decodificadas em segundo plano: a thread da interface só pede e, depois, cria a
// textura do que ficou pronto. No máximo kDecodificacoesJuntas arquivos ao mesmo tempo,
// para que uma galeria de fotos grandes não encha a memória.
//
//     if (carga.comecar(arquivo)) item.carregando = true;          // quando há vaga
//     for (auto& [arquivo, imagem] : carga.colher()) ...           // uma vez por quadro
namespace tela {

class CargaDePrevias {
public:
    // Lê o arquivo numa imagem; roda fora da thread da interface, sem estado compartilhado.
    using Decodificar = std::function<bool(const std::filesystem::path&, plataforma::ImagemRgba&)>;
    static constexpr std::size_t kDecodificacoesJuntas = 2;

    void decodificarCom(Decodificar decodificar) { decodificar_ = std::move(decodificar); }
    bool ligada() const { return static_cast<bool>(decodificar_); }
    // Começa (ou já corre) a decodificação do arquivo; falso sem vaga ou desligada. `foraDaVez`
    // passa do limite: a prévia de um diálogo que não pode esperar vaga.
    bool comecar(const std::filesystem::path& arquivo, bool foraDaVez = false);
    std::size_t emAndamento() const { return tarefas_.size(); }

    struct Pronta {
        std::filesystem::path arquivo;
        bool ok = false;
        plataforma::ImagemRgba imagem;
    };
    // Até `maximo` decodificações que terminaram, sem esperar nenhuma (as outras ficam para
    // a próxima colheita).
    std::vector<Pronta> colher(std::size_t maximo);

private:
    Decodificar decodificar_;
    std::map<std::filesystem::path, nucleo::Tarefa<Pronta>> tarefas_;
};

}  // namespace tela
