#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "aquisicao/fonte.h"
#include "nucleo/ajustes_aquisicao.h"

// Lado do processo de aquisição na memória compartilhada: amostras, eventos e
// situação, na ordem que o leitor do programa principal espera.
namespace aquisicao {

class Publicador {
public:
    // Continua o total de amostras e a contagem de eventos que estão na memória.
    explicit Publicador(nucleo::MemoriaAquisicao& memoria);

    // n amostras de cada canal (limitado ao que os vetores têm e ao tamanho do anel);
    // o novo total só aparece depois dos bytes dos quatro anéis.
    void publicarAmostras(const Canais& canais, std::size_t n);
    // Texto (só gravado quando muda) e depois a situação.
    void publicarEstado(nucleo::SituacaoAquisicao estado, std::string_view texto);
    // Registro inteiro na posição do total atual, depois a nova contagem.
    void publicarEvento(double valor, nucleo::TipoEvento tipo, const nucleo::AjustesAquisicao& ajustes);

    std::uint64_t totalAmostras() const { return total; }

private:
    nucleo::MemoriaAquisicao& memoria;
    std::uint64_t total;
    std::uint32_t numEventos;
};

}  // namespace aquisicao
