// Processo de aquisição falso para os testes da ligação: o próprio executável
// de testes, iniciado pela ligação com "--memoria", vira o filho antes de main.
// O comportamento vem de etapaDemo, lida a cada volta:
//   0 pulsa e sai quando pedem; 1 sai já com código 3; 2 para de pulsar;
//   3 pulsa e ignora o pedido de saída. O texto da situação diz se veio "--demo".
#include <cstdlib>
#include <string>
#include <vector>

#include "nucleo/protocolo_memoria.h"
#include "plataforma/atomico.h"
#include "plataforma/memoria_compartilhada.h"
#include "plataforma/processo.h"
#include "plataforma/relogio.h"

namespace {

int rodarFilhoFalso(const std::vector<std::string>& args) {
    std::string nome, texto = "Filho falso";
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--memoria" && i + 1 < args.size()) nome = args[i + 1];
        if (args[i] == "--demo") texto += " --demo";
    }
    plataforma::MemoriaCompartilhada mapa;
    std::string erro;
    if (!mapa.abrir(nome, nucleo::tamanhoMemoria, erro)) return 3;
    auto& m = *static_cast<nucleo::MemoriaAquisicao*>(mapa.dados());
    if (!nucleo::conferirMemoria(m, erro)) return 4;
    for (;;) {
        const int modo = plataforma::lerAtomico(m.etapaDemo);
        if (modo == 1) return 3;
        if (modo == 2) {
            nucleo::publicarSituacao(m, nucleo::SituacaoAquisicao::adquirindo, "sem pulso");
        } else {
            plataforma::somarAtomico(m.pulso, 1);
            nucleo::publicarSituacao(m, nucleo::SituacaoAquisicao::adquirindo, texto);
            if (modo == 0 && plataforma::lerAtomico(m.sair) != 0) return 0;
        }
        plataforma::dormirMs(1);
    }
}

const bool filhoFalso = [] {
    const std::vector<std::string> args = plataforma::argumentosDoProcesso();
    for (const std::string& a : args)
        if (a == "--memoria") std::exit(rodarFilhoFalso(args));
    return false;
}();

}  // namespace
