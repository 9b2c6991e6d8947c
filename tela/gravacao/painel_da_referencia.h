#pragma once
#include <filesystem>
#include <functional>
#include <vector>

namespace nucleo {
struct Perfil;
}

namespace tela {

class Referencia;

// O que o painel pede à App neste quadro (um botão por quadro).
enum class PedidoDaReferencia {
    nenhum,
    salvarTela,
    tirar,
    salvarProvisoria,
    usarAjustes,
    voltarAosAjustes,
    disparoAnterior,
    disparoSeguinte,
    igualarRotacao,
    zerarAjustes,
    ligarMascara,
    desligarMascara,
};

struct SituacaoDoPainelReferencia {
    bool provisoria = false;     // a referência veio da tela e não tem arquivo
    bool usarAjustes = false;    // oferece "Usar os ajustes dela"
    bool voltarAjustes = false;  // oferece "Voltar aos meus ajustes"
    bool temMascara = false;
    double janela = 0.0;         // segundos na tela
};

// O corpo do grupo "Sinal de Referência" até a caixa "Testar com máscara": sem referência,
// salvar a tela ou abrir uma salva; com ela, mostrar, trocar, tirar, o disparo dela e as
// transformações, editadas aqui mesmo. "Abrir uma salva" e "Trocar" abrem o popup
// "referencias" (desenharMenuReferencias, chamado logo depois, no mesmo lugar).
PedidoDaReferencia desenharPainelReferencia(Referencia* referencia, const nucleo::Perfil& perfil,
                                            const SituacaoDoPainelReferencia& situacao);

// O popup "referencias": no primeiro quadro chama `listar`; um item escolhido vai para
// `escolhida`, e "Procurar outra captura" liga `procurar`.
void desenharMenuReferencias(const std::vector<std::filesystem::path>& salvas, const std::function<void()>& listar,
                             std::filesystem::path& escolhida, bool& procurar);

}  // namespace tela
