#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "aquisicao/fonte.h"
#include "fabricante/dll_hantek.h"
#include "fabricante/funcoes_dll.h"

// Fonte sobre a biblioteca do fabricante: blocos disparados ou rolagem contínua,
// com limite de blocos por segundo, e as amostras de 16 bits levadas a 8 bits.
namespace aquisicao {

class Hantek : public Fonte {
public:
    // A biblioteca vem de fabricante::caminhoDaDll().
    Hantek();
    // Os pontos de entrada já dados pela tabela (testes).
    explicit Hantek(const fabricante::BuscaSimbolo& tabela);

    bool abrir(std::string& erro) override;
    void fechar() override;
    bool aplicar(const nucleo::AjustesAquisicao& ajustes, double& taxa, std::string& erro) override;
    ResultadoLeitura ler(Canais& canais) override;

private:
    ResultadoLeitura lerBloco(Canais& canais);
    ResultadoLeitura lerRolagem(Canais& canais);
    // Copia as n primeiras amostras de cada canal, limitadas a 255.
    void copiar(Canais& canais, std::size_t n) const;

    // Nesta ordem: destruir libera os buffers e depois descarrega a biblioteca.
    fabricante::FuncoesDll funcoes;
    fabricante::DllHantek dll;
    bool modoBloco = false;
    std::uint32_t amostrasPorLeitura = 0;
    double proximoBloco = 0.0;  // segundos do relógio de tiques
    std::int32_t limiteBlocos = 0;
    std::int32_t lacunasVistas = 0;
    std::uint64_t ultimoDado = 0;  // ms do relógio de tiques
    std::filesystem::path caminhoDll;
};

}  // namespace aquisicao
