#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "nucleo/formatacao.h"
#include "nucleo/paleta.h"
#include "nucleo/perfil.h"

// A barra de status do pé da janela: itens de texto colorido da esquerda para a direita,
// os avisos da direita para a esquerda e o popup "menuStatus" das medidas escolhidas.
namespace tela {

struct PedacoDeTexto {
    std::string texto;
    Cor cor;
};

// Um item: os pedaços, e um botão invisível com dica por cima quando `botao` não é nulo.
struct ItemDaBarra {
    std::vector<PedacoDeTexto> pedacos;
    const char* botao = nullptr;
    std::string dica;
};

struct DadosDaBarraDeStatus {
    std::string veiculo;                // vazio: nenhum em uso
    std::vector<ItemDaBarra> esquerda;  // depois do veículo; cada um com o separador antes
    std::string textoDaLinhaDoTempo;    // logo depois do veículo, sem separador
    std::vector<ItemDaBarra> direita;   // da borda direita para a esquerda
};

struct PedidoDaBarraDeStatus {
    bool veiculo = false;  // clique no veículo
    bool menu = false;     // botão direito sobre a barra
};

PedidoDaBarraDeStatus desenharBarraDeStatus(const DadosDaBarraDeStatus& dados, float altura);

// As medidas que a barra oferece, na ordem do menu: tipo, rótulo no menu, nome na barra.
struct MedidaDaBarra {
    nucleo::TipoMedida tipo;
    const char* rotulo;
    const char* nome;
};
// O nome na barra do tipo; vazio para um tipo fora da tabela.
std::string_view nomeNaBarra(int tipo);

// Marcar acrescenta o par no fim; desmarcar tira todos os iguais, na ordem dos outros.
void escolherMedida(std::vector<nucleo::ParMedida>& lista, nucleo::ParMedida par, bool marcar);

// O canal do virabrequim para a rotação: o primeiro ligado cujo nome, de 10 bytes ou
// mais, contém "irabrequim"; -1 sem nenhum.
int canalDaRotacao(const nucleo::Perfil& perfil);

// "Quedas de USB: N   Perdas: M", na barra, no menu Mais e no aviso do painel.
std::string textoDasQuedas(std::int64_t quedas, std::int64_t perdas);

// "Gravando m:ss   X.X GB livres", com ponto decimal.
std::string textoDaGravacao(double segundos, std::uint64_t livres);
std::string textoDoEspacoLivre(std::uint64_t livres);

// O popup "menuStatus" enquanto aberto; true quando uma caixa mudou. Tira do mapa a lista
// do perfil que ficar vazia.
bool desenharMenuDasMedidas(std::map<std::string, std::vector<nucleo::ParMedida>>& mapa, const std::string& perfil,
                            const std::array<bool, nucleo::kCanais>& ligados);

}  // namespace tela
