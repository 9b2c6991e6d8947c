/*
 * Supplies the values behind the top bar menus, with no drawing of its own. The sampling list
 * turns each time-base step into a rate and the time a history of the given capacity lasts at that
 * rate. The demo helpers draw a defect and build its options, and the profile helpers check a new
 * name before the profile is stored in the user's list.
 */
#include "tela/osciloscopio/escolhas_dos_menus.h"

#include <algorithm>

#include "nucleo/formatacao.h"
#include "tela/modo_rapido.h"

namespace tela {

namespace {

constexpr int kPrimeiroPasso = 15;
constexpr int kPrimeiroPassoComTres = 16;
constexpr int kUltimoPasso = 21;
constexpr double kAmostrasPorDivisao = 250.0;
constexpr double kSegundosEmSegundos = 120.0;  // abaixo disso o tempo guardado vai em segundos

// The unit changes at 120 s: 119 gives "119 s", while 120 gives "2 min".
std::string tempoGuardado(double segundos) {
    if (segundos < kSegundosEmSegundos) return nucleo::formatarNumero(segundos, 0) + " s";
    return nucleo::formatarNumero(segundos / 60.0, 0) + " min";
}

}  // namespace

double taxaDoPasso(int passo) { return kAmostrasPorDivisao / segundosPorDivisao(passo); }

std::vector<ItemDeAmostragem> itensDeAmostragem(int canaisLigados, std::uint64_t capacidade) {
    std::vector<ItemDeAmostragem> itens;
    for (int passo = canaisLigados >= 3 ? kPrimeiroPassoComTres : kPrimeiroPasso; passo <= kUltimoPasso; ++passo) {
        const double taxa = taxaDoPasso(passo);
        itens.push_back({passo, nucleo::formatarCompacto(taxa, "Sa/s") + ", guarda " +
                                    tempoGuardado(static_cast<double>(capacidade) / taxa)});
    }
    return itens;
}

// The remainder is taken on unsigned values, so it cannot be negative. The loop ends only when the
// generator yields a different remainder, so `aleatorio` must vary between calls.
int sortearOutroDefeito(int atual, const std::function<unsigned()>& aleatorio) {
    int novo = atual;
    while (novo == atual) novo = static_cast<int>(aleatorio() % static_cast<unsigned>(nucleo::kDefeitosDemo));
    return novo;
}

nucleo::OpcoesDemo opcoesDoDefeito(int defeito, bool bobinaLogica) {
    nucleo::OpcoesDemo o;
    o.defeito = defeito;
    o.bobinaLogica = bobinaLogica;
    o.cenario = 0;
    o.modelo = 0;
    o.saidaA = 1;
    o.saidaB = 2;
    o.saidaC = 3;
    o.variante = false;
    o.corrente = false;
    o.pontaA = 1;
    o.pontaB = 1;
    return o;
}

// A name already used by a user profile is accepted here, because guardarPerfilDoUsuario then
// replaces that profile in its place.
bool podeSalvarPerfilNovo(const std::string& nome, const std::vector<nucleo::Perfil>& prontos, bool arquivoAberto) {
    if (nome.empty() || arquivoAberto) return false;
    return std::none_of(prontos.begin(), prontos.end(), [&](const nucleo::Perfil& p) { return p.nome == nome; });
}

void guardarPerfilDoUsuario(std::vector<nucleo::Perfil>& perfis, const nucleo::Perfil& perfil) {
    const auto igual = std::find_if(perfis.begin(), perfis.end(),
                                    [&](const nucleo::Perfil& p) { return p.nome == perfil.nome; });
    if (igual != perfis.end()) *igual = perfil;
    else perfis.push_back(perfil);
}

}  // namespace tela
