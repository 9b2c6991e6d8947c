#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "nucleo/perfil.h"
#include "veiculos/anotacao.h"

namespace nucleo {
class Historico;
}

// O recorte de um arquivo aberto (ou do trecho carregado de uma gravação): o trecho entre
// as réguas de tempo ou o da tela vira uma captura ao lado da fonte, ou toma o lugar dela
// e a original vai para a lixeira. A escrita roda em segundo plano, sobre o histórico que
// o arquivo fechado deixou; nada do original se perde numa falha.
namespace tela {

struct VistaDoSinal;

// O diálogo (App::recorte).
struct EstadoDoRecorte {
    bool abrir = false;                  // abrir o diálogo no próximo quadro
    bool confirmarSubstituicao = false;  // o diálogo pergunta antes de substituir
    bool lixeiraDaGravacao = false;      // depois, a gravação inteira vai para a lixeira
};

// O trecho [de, ate) a recortar, num trecho só do histórico: o da tela ou, com as réguas
// de tempo, o entre elas (em qualquer ordem, presas ao trecho). Falso com menos de 2 amostras.
bool trechoDoRecorte(const VistaDoSinal& vista, bool reguasDeTempo, double reguaT1, double reguaT2,
                     std::uint64_t& de, std::uint64_t& ate);
// A duração com 4 algarismos e prefixo: "12,35 ms".
std::string textoDaDuracaoDoRecorte(double segundos);

// O primeiro nome livre ao lado da fonte: base + "_recorte.vtl", depois "_recorte_2.vtl"...
// A base é o nome sem extensão (arquivo) ou o da pasta (gravação). Um nome que não dá
// para conferir conta como ocupado e a procura para: falso com o motivo.
bool nomeDoRecorte(const std::filesystem::path& fonte, bool gravacao, std::filesystem::path& nome,
                   std::string& erro);
// A nota do recorte: texto, km e momento da nota do arquivo, com as marcas dadas; o teste,
// o resultado e os ciclos ficam vazios.
nucleo::Anotacao notaDoRecorte(const nucleo::Anotacao& doArquivo, std::vector<nucleo::MarcaAnotacao> marcas);

// Manda os caminhos para a lixeira, todos ou nenhum: quando um falha, os de antes voltam.
// Verdadeiro com a lista vazia.
bool mandarParaLixeira(const std::vector<std::filesystem::path>& caminhos);

// O que o recorte usa fora daqui: a nota ao lado de uma captura e a lixeira.
struct ServicosDoRecorte {
    std::function<std::filesystem::path(const std::filesystem::path& captura)> caminhoDaNota;
    // Grava a nota do recorte ao lado da captura; vazio quando o recorte não leva nota.
    std::function<bool(const std::filesystem::path& captura, std::string& erro)> gravarNota;
    std::function<bool(const std::vector<std::filesystem::path>& caminhos)> lixeira;
};

struct PedidoDeRecorte {
    std::shared_ptr<const nucleo::Historico> historico;  // o do arquivo, que já foi fechado
    std::uint64_t de = 0;
    std::uint64_t ate = 0;
    std::uint64_t disparo = 0;
    nucleo::Perfil perfil;  // janela e pré-disparo já os do recorte
    bool simulado = false;
    std::filesystem::path fonte;  // o arquivo, ou a pasta da gravação
    bool gravacao = false;
    bool substituir = false;          // só com um arquivo
    bool lixeiraDaGravacao = false;   // só com uma gravação
    std::filesystem::path novo;       // o nome livre, quando não substitui
};

struct ResultadoDoRecorte {
    std::string mensagem;
    bool erro = false;
    std::filesystem::path abrir;  // o que abre em seguida; vazio: nenhum
};

// O perfil do recorte: janela = duração do trecho, pré-disparo pelo disparo (0..1).
nucleo::Perfil perfilDoRecorte(const nucleo::Perfil& perfil, std::uint64_t de, std::uint64_t ate,
                               std::uint64_t disparo, double taxa);
// Grava o recorte e, ao substituir, troca a original pela nova pela lixeira.
ResultadoDoRecorte executarRecorte(const PedidoDeRecorte& pedido, const ServicosDoRecorte& servicos);

}  // namespace tela
