#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "nucleo/captura.h"
#include "nucleo/disparador.h"
#include "nucleo/escala.h"
#include "nucleo/historico.h"
#include "nucleo/perfil.h"

namespace tela {

// Um sinal conhecido desenhado atrás do sinal ao vivo, com histórico próprio.
class Referencia {
public:
    // O que a posição k do gráfico mostra: o canal `origem` da referência (-1 nenhum),
    // com ganho e deslocamento na unidade desse canal.
    struct AjusteCanal {
        std::int32_t origem = -1;
        double ganho = 1.0;
        double deslocamento = 0.0;
    };

    // Copia as amostras da captura (que continua com quem chamou) num histórico de
    // 2^n amostras por canal, n >= 12 e 2^n >= amostras + 512, num trecho de motivo 5.
    Referencia(const nucleo::Captura& captura, std::string nome);
    // Fica com o histórico de um trecho já lido (nucleo::lerCapturaNoHistorico), com o cabeçalho
    // da captura; ligado = o canal tem códigos no trecho.
    Referencia(const nucleo::Captura& cabecalho, std::unique_ptr<nucleo::Historico> historico, std::string nome);
    Referencia(const Referencia&) = delete;
    Referencia& operator=(const Referencia&) = delete;

    // Transformações de volta ao padrão: a posição k mostra o canal k quando ele tem amostras.
    void reiniciarTransformacoes();

    std::string nome;
    nucleo::Perfil perfil;  // da captura; ligado = o canal tem amostras
    bool simulado = false;
    bool mostrar = true;
    double taxa = 1.0;
    double instante = 0.0;
    double deslocamentoTempo = 0.0;
    double fatorTempo = 1.0;
    std::array<AjusteCanal, 4> ajustes{};
    std::unique_ptr<nucleo::Historico> historico;
    nucleo::Disparador disparador;
    std::array<nucleo::Escala, 4> escalas{};
    std::uint64_t disparo = 0;
};

}  // namespace tela
