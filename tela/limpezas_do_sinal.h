#pragma once

namespace tela {

class App;

// Até onde uma troca do sinal limpa: as análises (App::limparAnalises), também o que
// deriva do sinal (App::limparDerivadosDoSinal), ou também o estado da vista
// (App::limparEstadoDoSinal). Cada alcance inclui os de antes.
enum AlcanceDaLimpeza { kLimpaAnalises, kLimpaDerivados, kLimpaEstado };

// Uma limpeza feita quando o sinal na tela muda, na ordem da tabela.
struct LimpezaDoSinal {
    const char* nome;
    AlcanceDaLimpeza alcance;
    void (*limpar)(App& app);
};

}  // namespace tela
