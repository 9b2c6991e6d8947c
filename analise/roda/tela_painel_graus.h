#pragma once
#include <array>
#include <string>

#include "analise/roda/cache_graus.h"
#include "nucleo/perfil.h"
#include "tela/osciloscopio/estado_editor_motor.h"

struct ImFont;

// O corpo do grupo "Graus do motor": os ajustes da escala, as notas, as réguas de ângulo
// e onde caem os pulsos de cada canal. Edita o perfil e as réguas pelos ponteiros.
namespace tela {

// O identificador do editor do motor no grupo, também a chave do estado do editor.
inline constexpr const char* kIdDoMotorNosGraus = "graus";

struct EstadoDoPainelGraus {
    nucleo::Perfil* perfil = nullptr;  // graus e dados do motor do perfil em vigor
    EstadoEditorMotor* estadoDoMotor = nullptr;
    const nucleo::CacheGraus* cache = nullptr;
    int canalDoVirabrequim = 0;
    bool todaTela = false;  // a escala repetida na tela toda
    double inicioDaJanela = 0.0;
    double fimDaJanela = 0.0;
    bool* reguasDeTempo = nullptr;
    double* reguaT1 = nullptr;
    double* reguaT2 = nullptr;
    std::array<std::string, 2>* reguaPresaEm = nullptr;
    bool* prenderNasBordas = nullptr;
    ImFont* fonteNegrito = nullptr;
};

// O que o corpo pede a quem o chama.
struct PedidosDoPainelGraus {
    bool posicionarMarcas = false;
    int reguaNoAngulo = -1;  // 0 T1, 1 T2, -1 nenhuma
    double angulo = 0.0;
};

// Dos ajustes até os cilindros; falso quando o resto não é desenhado (graus desligados
// ou sem escala).
bool desenharAjustesDosGraus(const EstadoDoPainelGraus& e, PedidosDoPainelGraus& pedidos);
// A seção "Réguas de ângulo".
void desenharReguasDeAngulo(const EstadoDoPainelGraus& e, PedidosDoPainelGraus& pedidos);
// Uma linha por canal examinado.
void desenharPulsosDosCanais(const EstadoDoPainelGraus& e);

}  // namespace tela
