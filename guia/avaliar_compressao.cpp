/*
 * Prepares a relative compression test for the general profile analysis and turns its answer into
 * the guide's result. CH3 carries the clamp current and CH4, when present, the spark used as a
 * reference. Both are converted from codes to values, the analysis does the measuring, and what is
 * left here is to move its rows, add advice and decide whether the verdict is conclusive.
 */
#include "guia/avaliar_compressao.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "guia/ferramentas_guia.h"
#include "nucleo/tipo_analise.h"
#include "plataforma/memoria_fisica.h"

namespace nucleo {

namespace {

constexpr int canalDaPinca = 2;  // CH3
constexpr int canalDaFaisca = 3;  // CH4

// Percorre os códigos dando o valor de cada um numa tabela: o vetor de valores é escrito numa
// passada só, sem antes ser zerado.
struct ValorDoCodigo {
    using iterator_category = std::forward_iterator_tag;
    using value_type = double;
    using difference_type = std::ptrdiff_t;
    using pointer = const double*;
    using reference = const double&;

    const std::uint8_t* codigo = nullptr;
    const double* tabela = nullptr;

    // Returns a reference into the table, so the table must outlive the iterator.
    reference operator*() const { return tabela[*codigo]; }
    ValorDoCodigo& operator++() {
        ++codigo;
        return *this;
    }
    ValorDoCodigo operator++(int) {
        const ValorDoCodigo antes = *this;
        ++codigo;
        return antes;
    }
    // Compares just the position, so both ends must come from the same buffer of codes.
    bool operator==(const ValorDoCodigo& outro) const { return codigo == outro.codigo; }
};

// Os códigos na unidade do canal. Um trecho longo dá centenas de megabytes: em páginas grandes,
// as faltas de página pesam bem menos que a própria escrita.
std::vector<double> valoresDoCanal(const std::vector<std::uint8_t>& codigos, const Escala& escala) {
    // The scale is applied 256 times in all, and not once per sample.
    std::array<double, 256> valor{};
    for (std::size_t c = 0; c < valor.size(); ++c) valor[c] = escala.valor(static_cast<double>(c));
    std::vector<double> v;
    // The order matters: reserve obtains the memory without writing to it, the hint is given while
    // the pages are still untouched, and assign then fills that same block without reallocating.
    // At 8 bytes per value, 50 million samples take 400 MB.
    v.reserve(codigos.size());
    plataforma::sugerirPaginasGrandes(v.data(), v.capacity() * sizeof(double));
    v.assign(ValorDoCodigo{codigos.data(), valor.data()}, ValorDoCodigo{codigos.data() + codigos.size(), valor.data()});
    return v;
}

}  // namespace

PedidoDaCompressao pedidoDaCompressao(const EntradaGuia& e) {
    const auto pinca = static_cast<std::size_t>(canalDaPinca);
    const auto faisca = static_cast<std::size_t>(canalDaFaisca);
    PedidoDaCompressao p;
    p.series[pinca] = valoresDoCanal(e.canais[pinca], e.escalas[pinca]);
    p.series[faisca] = valoresDoCanal(e.canais[faisca], e.escalas[faisca]);
    p.unidades[pinca].push_back('A');  // só a pinça tem unidade; as outras a análise mostra em V
    p.analise.tipo = analiseCompressao;
    p.analise.a = canalDaPinca;
    p.analise.b = canalDaPinca;
    p.analise.c = canalDaFaisca;
    p.analise.motor = e.motor;
    // Without CH4 the analysis receives -1 and runs with no spark reference; only the clamp is
    // mandatory.
    p.analise.sinc = p.series[faisca].empty() ? -1 : canalDaFaisca;
    p.analise.vale = false;
    return p;
}

void avaliarCompressao(const EntradaGuia& e, ResultadoGuia& r) {
    if (e.canais[static_cast<std::size_t>(canalDaPinca)].empty()) {
        definirVeredito(r, 2, false, "Sem o sinal da pinça", "Ligue o CH3 com a pinça de corrente e repita.", {});
        return;
    }
    const PedidoDaCompressao p = pedidoDaCompressao(e);
    // Not const, so that the rows and the title can be moved out of it below.
    ResultadoAnalise a = analisarPerfil(p.analise, p.series, e.taxa, p.unidades);
    r.linhas = std::move(a.linhas);
    std::vector<std::string> procurar;
    if (a.nota == 3) {
        procurar = {"Confirme com o manômetro de compressão no cilindro apontado, e compare com um vizinho bom.",
                    "Pingue um pouco de óleo no cilindro e meça de novo: se a pressão subir, são os anéis; se não, "
                    "válvula ou junta.",
                    "Dois cilindros vizinhos fracos juntos apontam a junta do cabeçote entre eles.",
                    "Todos fracos e parecidos: sincronismo da correia ou corrente fora do ponto."};
    }
    const std::string explicacao =
        (e.interrompida ? "A captura foi interrompida durante o teste: repita para confirmar. " : "") + a.dica;
    // An interrupted capture keeps its note but loses the conclusion: a note of 3 is still shown
    // as 3, with the request to repeat in front.
    const bool conclusivo = (a.nota == 1 || a.nota == 3) && !e.interrompida;
    // A note of 0 becomes 2, so an analysis without a judgement appears as inconclusive.
    definirVeredito(r, a.nota == 0 ? 2 : a.nota, conclusivo, std::move(a.titulo), explicacao, std::move(procurar));
}

}  // namespace nucleo
