#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "nucleo/paleta.h"
#include "nucleo/perfil.h"

// Resumos de uma linha que os cabeçalhos do painel da direita mostram à direita do
// título, e o corte do resumo que não cabe. Sem a biblioteca da interface: a largura
// de um texto vem de quem chama.
namespace tela {

struct ResumoDoGrupo {
    std::string texto;  // vazio: sem resumo
    Cor cor{};
};

// O resumo inteiro quando cabe em `espaco`; senão, sem caracteres UTF-8 inteiros do fim
// até que ele e "..." caibam (só "..." quando nada cabe); `cortado` diz se houve corte.
std::string encurtarResumo(std::string_view resumo, float espaco,
                           const std::function<float(std::string_view)>& largura, bool& cortado);

// "livre", ou o canal, o tipo de borda e o nível pela resolução do canal do disparo.
ResumoDoGrupo resumoDoDisparo(const nucleo::Perfil& perfil);

// O que a máscara diz quando existe; senão o nome da referência mostrada, "oculto"
// ou "nenhum".
struct EstadoDaReferencia {
    std::string textoDaMascara;  // vazio: sem máscara
    Cor corDaMascara{};
    bool carregada = false;
    bool mostrada = false;
    std::string nome;
};
ResumoDoGrupo resumoDaReferencia(const EstadoDaReferencia& estado);

ResumoDoGrupo resumoDosGraus(const nucleo::GrausPerfil& graus, bool semPecas, bool faseIdentificada);

struct EstadoDaDiferenca {
    bool ligadoNoPerfil = false;
    bool canaisLigados = false;      // os dois canais dela estão ligados
    std::optional<double> media;     // a da última medição, quando houve
    double resolucao = 0.0;          // a maior das resoluções dos dois canais
    std::string rotulo;              // o rótulo da diferença do perfil
};
ResumoDoGrupo resumoDaDiferenca(const EstadoDaDiferenca& estado);

// `comDisparo`: a vista está posicionada num disparo e o modo não é Livre.
ResumoDoGrupo resumoDasAcumuladas(bool ligadas, bool comDisparo, std::size_t ondas);

// `maiorPico`: a frequência do primeiro pico do último espectro, quando houve pico.
ResumoDoGrupo resumoDoEspectro(bool ligado, std::optional<double> maiorPico);

ResumoDoGrupo resumoDasMarcas(std::size_t marcas);

}  // namespace tela
