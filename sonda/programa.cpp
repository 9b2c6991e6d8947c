/*
 * Takes one run from arguments to exit code, with each stage guarding the next: options, device
 * lock, the manufacturer's program, library, device, and finally the chosen test. A stage that
 * fails prints its reason and returns its own code, so later stages never run without the earlier
 * ones.
 */
#include "sonda/programa.h"

#include "fabricante/dll_hantek.h"
#include "fabricante/programa_hantek.h"
#include "plataforma/trava_dispositivo.h"
#include "sonda/modos.h"
#include "sonda/opcoes.h"
#include "sonda/texto.h"

namespace sonda {

int executar(const std::vector<std::string>& argumentos, Ambiente& a) {
    Opcoes opcoes;
    if (!lerOpcoes(argumentos, opcoes)) {
        a.saida << textoDeUso << "\n";
        return saidaUso;
    }
    // A mesma trava do processo de aquisição, segura até o fim.
    plataforma::TravaDispositivo trava;
    std::string motivo;
    if (trava.tomar(0, motivo) != plataforma::EstadoTrava::tomada) {
        a.saida << "outra aquisição já está aberta\n";
        return saidaOcupado;
    }
    if (fabricante::programaDaHantekAberto()) {
        a.saida << "feche o programa da Hantek (Scope.exe) antes\n";
        return saidaOcupado;
    }
    if (!a.funcoes.carregar(a.caminhoDll, motivo)) {
        a.saida << motivo << "\n";
        return saidaSemBiblioteca;
    }
    fabricante::DllHantek dll;
    // The function table has to be attached before abrir; the tests also call through this
    // pointer.
    dll.funcoes = &a.funcoes;
    if (!dll.abrir(motivo)) {
        a.saida << motivo << "\n";
        return saidaSemAparelho;
    }
    a.saida << "aparelho na posição " << std::to_string(dll.indice) << ", FPGA 0x"
            << hexa(a.funcoes.dsoGetFPGAVersion(fabricante::Palavra(dll.indice)), 4) << "\n";

    Sessao sessao{dll, a.saida, a.cancelar};
    // For info, the line printed above is the whole result.
    if (opcoes.modo == "info") return saidaSucesso;
    if (opcoes.modo == "bloco") return testeBloco(sessao, opcoes);
    if (opcoes.modo == "memoria") return testeMemoria(sessao, opcoes);
    if (opcoes.modo == "continuo") return testeContinuo(sessao, opcoes);
    a.saida << textoDeUso << "\n";
    return saidaUso;
}

}  // namespace sonda
