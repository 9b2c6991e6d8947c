#include "tela/osciloscopio/barra_apertada.h"

#include <algorithm>

namespace tela {

namespace {

// Folgas fixas, em S: depois do botão das telas, depois do nome, antes da ponta, antes
// do texto do rótulo e do indicador.
constexpr float kDepoisDasTelas = 12.0f;
constexpr float kDepoisDoNome = 24.0f;
constexpr float kAntesDaPonta = 10.0f;
constexpr float kFolgaDoRotulo = 18.0f;
constexpr float kFolgaDoIndicador = 22.0f;

// As duas larguras que cabem em `espaco`: o mais comprido perde primeiro, e nenhum fica
// abaixo do seu mínimo (o próprio texto, quando ele já é mais curto).
void repartir(float espaco, float minimo, float& a, float& b) {
    if (a + b <= espaco) return;
    const float menorA = std::min(a, minimo), menorB = std::min(b, minimo);
    const auto com = [](float teto, float largura, float menor) { return std::max(menor, std::min(largura, teto)); };
    float baixo = 0.0f, alto = std::max(a, b);
    for (int i = 0; i < 40; ++i) {
        const float teto = (baixo + alto) / 2.0f;
        if (com(teto, a, menorA) + com(teto, b, menorB) <= espaco) baixo = teto;
        else alto = teto;
    }
    a = com(baixo, a, menorA);
    b = com(baixo, b, menorB);
}

}  // namespace

PlanoDaBarra planejarBarra(const MedidasDaBarra& m) {
    const float s = m.escala;
    PlanoDaBarra p;
    // Do início ao fim do meio, sem os dois textos que encolhem.
    const auto semTextos = [&](const PlanoDaBarra& q) {
        const float recuo = q.recuoMenor ? m.recuoMenor : m.recuo;
        return m.inicio + m.botaoDeTelas + kDepoisDasTelas * s + (q.semNome ? 0.0f : m.nome + kDepoisDoNome * s) +
               q.texto * (m.perfilPrefixo + m.meioTextos + m.meioComOTexto) + 2.0f * recuo * (m.meioBotoes + 1) +
               m.meioFixo;
    };
    const auto rotulo = [&](const PlanoDaBarra& q) {
        const float texto = q.rotuloCurto ? m.rotuloCurto : m.rotulo;
        return texto > 0.0f ? kFolgaDoRotulo * s + q.texto * texto : 0.0f;
    };
    p.perfilNome = m.perfilNome;
    p.indicadorTexto = m.indicadorTexto;
    // Como sempre: o rótulo inteiro cabe, ou "Simulação" cabe, antes do indicador.
    const float cursor = semTextos(p) + m.perfilNome;
    const float indicador = kFolgaDoIndicador * s + m.indicadorTexto;
    for (const bool curto : {false, true}) {
        p.rotuloCurto = curto;
        const float r = rotulo(p);
        if (cursor + (r > 0.0f ? r : kAntesDaPonta * s) <= m.limite - indicador) return p;
    }

    // Os passos que abrem espaço; em cada um os dois textos ficam com o que sobra.
    const float menor = kMenorTextoDaBarra * s;
    for (int passo = 0; passo < 2 + static_cast<int>(kTextosDaBarra.size()); ++passo) {
        p.semNome = passo >= 1;
        p.recuoMenor = passo >= 2;
        p.texto = kTextosDaBarra[static_cast<std::size_t>(std::max(passo - 2, 0))];
        const float espaco =
            m.limite - semTextos(p) - kAntesDaPonta * s - rotulo(p) - kFolgaDoIndicador * s;
        p.perfilNome = p.texto * m.perfilNome;
        p.indicadorTexto = p.texto * m.indicadorTexto;
        repartir(espaco, menor, p.perfilNome, p.indicadorTexto);
        p.cabe = p.perfilNome + p.indicadorTexto <= espaco + 0.01f;
        if (p.cabe) return p;
    }
    return p;
}

}  // namespace tela
