// "Salvar a captura do teste": o trecho avaliado com o perfil em que foi gravado e a nota com o
// teste, o resultado e os ciclos.
#include "tela/app.h"
#include "veiculos/anotacao.h"

namespace tela {

void App::salvarCapturaDoGuia() {
    const SessaoGuia& s = sessaoGuia;
    const std::vector<nucleo::Guia>& catalogo = nucleo::catalogoDeGuias();
    if (s.guia < 0 || static_cast<std::size_t>(s.guia) >= catalogo.size()) return;
    const nucleo::TrechoHist* trecho = historico->trechoDe(s.primeira);
    if (!trecho) {
        mensagem("Não há sinal gravado para avaliar", true);
        return;
    }
    nucleo::Anotacao nota;
    nota.teste = catalogo[static_cast<std::size_t>(s.guia)].nome;
    nota.resultadoGuia = s.resultadoGuia;
    nota.ciclos = s.tempos;
    salvarIntervalo(s.primeira, s.ultima, perfilDoTrecho(*trecho), false, std::move(nota), std::nullopt, "");
}

}  // namespace tela
