/*
 * Stores the codes of four channels in rings and answers range and min/max queries over them.
 * Samples have absolute indices that keep growing; the mask turns an index into a ring position,
 * and [primeiro_, fim_) is what can still be read. novoTrecho must open a section before
 * acrescentar stores anything; acrescentar then writes codes, refreshes group and block summaries
 * and drops what the ring has overwritten. minMax combines loose codes with those summaries, so
 * the codes and both summary levels must change together.
 */
#include "nucleo/historico.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#include <new>

#include "nucleo/faixa_vetorial.h"
#include "plataforma/memoria_fisica.h"

namespace nucleo {

namespace {

// Round to a multiple of passo, up here and down in abaixo: with 256, 300 goes to 512 and to 256,
// while 256 stays put in both.
std::uint64_t acima(std::uint64_t i, std::uint64_t passo) { return (i + passo - 1) / passo * passo; }
std::uint64_t abaixo(std::uint64_t i, std::uint64_t passo) { return i / passo * passo; }

// Minimum in the low byte, maximum in the high one: {3, 200} is stored as 0xC803. An empty range
// is 0x00FF, which differs from a zeroed summary.
std::uint16_t resumoDe(const MinMaxCodigo& mm) { return static_cast<std::uint16_t>(mm.minimo | (mm.maximo << 8)); }
MinMaxCodigo minMaxDe(std::uint16_t r) {
    return {static_cast<std::uint8_t>(r & 0xFF), static_cast<std::uint8_t>(r >> 8)};
}

bool canalValido(int canal) { return canal >= 0 && canal < Historico::canais; }

}  // namespace

// Starts from the values already in menor and maior, so calls can be chained over several pieces;
// n = 0 changes nothing. The local copies avoid writing on each step through references that could
// alias the codes.
void faixaDosCodigos(const std::uint8_t* p, std::uint64_t n, std::uint8_t& menor, std::uint8_t& maior) {
    std::uint8_t a = menor;
    std::uint8_t b = maior;
    for (std::uint64_t k = 0; k < n; ++k) {
        a = std::min(a, p[k]);
        b = std::max(b, p[k]);
    }
    menor = a;
    maior = b;
}

Historico::Memoria Historico::alocar(unsigned bits) {
    // Same exception as a lack of memory, so aumentar reports both as false; the constructor lets
    // it through to its caller.
    if (bits > bitsMaximos) throw std::bad_alloc();
    const std::uint64_t capacidade = std::uint64_t{1} << bits;
    const std::uint64_t bytesGrupos = capacidade / amostrasPorGrupo * sizeof(std::uint16_t);
    // With 8 bits: 256 codes, 4 group summaries (8 bytes) and 1 block summary (2 bytes), 266 in
    // all.
    const std::uint64_t bytes = capacidade + bytesGrupos + capacidade / amostrasPorBloco * sizeof(std::uint16_t);
    // O anel começa numa página grande (ou, pequeno, numa linha de cache): um grupo de 64
    // códigos fica numa linha só e o anel e os resumos, em poucas páginas.
    constexpr std::uint64_t paginaGrande = std::uint64_t{1} << 21;
    const std::uint64_t alinhamento = capacidade >= paginaGrande ? paginaGrande : 64;
    Memoria m;
    for (std::size_t c = 0; c < canais; ++c) {
        // calloc: páginas novas já vêm zeradas e só ocupam memória quando escritas. Um resumo
        // zerado é {0, 0}, o de códigos zero; cada um é refeito quando o seu trecho começa a ser escrito.
        m.donos[c].reset(static_cast<std::uint8_t*>(std::calloc(bytes + alinhamento, 1)));
        if (!m.donos[c]) throw std::bad_alloc();
        const auto endereco = reinterpret_cast<std::uintptr_t>(m.donos[c].get());
        // Skips to the next aligned address, using the extra bytes requested above: for 64, an
        // address 16 past a multiple advances 48, and an aligned one advances 0. donos keeps the
        // original pointer, the one that free needs.
        m.aneis[c] = m.donos[c].get() + ((alinhamento - endereco % alinhamento) % alinhamento);
        m.grupos[c] = reinterpret_cast<std::uint16_t*>(m.aneis[c] + capacidade);
        m.resumos[c] = reinterpret_cast<std::uint16_t*>(m.aneis[c] + capacidade + bytesGrupos);
        // Páginas grandes: menos faltas ao encher o anel e menos saltos de página nas leituras
        // espalhadas pelo anel (as pontas dos baldes da tela).
        plataforma::sugerirPaginasGrandes(m.aneis[c], bytes);
    }
    return m;
}

Historico::Historico(unsigned bits) {
    bits = std::max(bits, bitsMinimos);
    memoria_ = alocar(bits);
    // A power-of-two capacity lets index & mascara_ replace the remainder: 8 bits give 255.
    mascara_ = (std::uint64_t{1} << bits) - 1;
}

void Historico::novoTrecho(double taxa, double instante, int motivo, const AjustesAquisicao& ajustes) {
    // A section that received no samples is replaced, so the starts in trechos_ stay strictly
    // increasing, as the search in trechoDe expects.
    if (!trechos_.empty() && trechos_.back().primeiro == trechos_.back().fim) trechos_.pop_back();
    TrechoHist t;
    t.primeiro = fim_;
    t.fim = fim_;
    t.taxa = taxa;
    t.instante = instante;
    t.motivo = motivo;
    t.ajustes = ajustes;
    trechos_.push_back(t);
}

void Historico::acrescentar(const std::array<const std::uint8_t*, canais>& codigos, std::uint64_t n) {
    // Without an open section the codes are ignored and fim_ stays where it is.
    if (trechos_.empty()) return;
    std::uint64_t feitos = 0;
    while (feitos < n) {
        const std::uint64_t noBloco = fim_ % amostrasPorBloco;
        // No piece crosses a block, and the capacity is a whole number of blocks, so no piece
        // wraps around the ring either. With fim_ = 250 and n = 300 the pieces are 6, 256 and 38.
        const std::uint64_t pedaco = std::min(amostrasPorBloco - noBloco, n - feitos);
        const std::uint64_t pos = fim_ & mascara_;
        for (std::size_t c = 0; c < canais; ++c) {
            // Canal que nunca teve códigos: anel e resumos ainda zerados, nada a escrever.
            if (!codigos[c] && !escrito_[c]) continue;
            // From here on a null pointer must really write zeros, since the ring may hold codes
            // from an earlier lap.
            escrito_[c] = true;
            std::uint8_t* anel = memoria_.aneis[c];
            std::uint16_t& resumo = memoria_.resumos[c][pos / amostrasPorBloco];
            // Done before the summaries, which are computed from the ring itself.
            if (!codigos[c]) std::memset(anel + pos, 0, pedaco);
            if (pedaco == amostrasPorBloco) {
                // For a null channel the source and the destination are the same address, already
                // zeroed; copiarEResumirBloco has to accept that.
                const std::uint8_t* origem = codigos[c] ? codigos[c] + feitos : anel + pos;
                resumo = copiarEResumirBloco(origem, anel + pos, memoria_.grupos[c] + pos / amostrasPorGrupo);
                continue;
            }
            if (codigos[c]) std::memcpy(anel + pos, codigos[c] + feitos, pedaco);
            // The first sample of a block discards the summary left by the previous lap; later
            // pieces add to it. Without this reset, overwritten codes would still count in the
            // minimum and maximum.
            MinMaxCodigo doBloco = noBloco == 0 ? MinMaxCodigo{} : minMaxDe(resumo);
            // Cada grupo tocado junta ao seu resumo o que recebeu, e o bloco junta os grupos.
            for (std::uint64_t p = pos; p < pos + pedaco;) {
                const std::uint64_t noGrupo = p % amostrasPorGrupo;
                // End of the piece inside the group, from 1 to 64. For pos = 250 and 6 samples,
                // noGrupo is 58 and ate is 64, so p moves on to 256.
                const std::uint64_t ate = std::min(amostrasPorGrupo, noGrupo + (pos + pedaco - p));
                std::uint16_t& grupo = memoria_.grupos[c][p / amostrasPorGrupo];
                FaixaVetorial f;
                // A group already started keeps what it had; one starting now ignores its old
                // summary.
                if (noGrupo != 0) f.resumo(grupo);
                if (noGrupo == 0 && ate == amostrasPorGrupo)
                    f.grupoInteiro(anel + p);
                else
                    f.codigosDoGrupo(anel + (p - noGrupo), static_cast<unsigned>(noGrupo), static_cast<unsigned>(ate));
                const MinMaxCodigo mm = f.total();
                grupo = resumoDe(mm);
                doBloco.minimo = std::min(doBloco.minimo, mm.minimo);
                doBloco.maximo = std::max(doBloco.maximo, mm.maximo);
                p += ate - noGrupo;
            }
            resumo = resumoDe(doBloco);
        }
        // Advances after all channels are done, so the four write at the same position.
        fim_ += pedaco;
        feitos += pedaco;
    }
    trechos_.back().fim = fim_;
    descartarAntigos();
}

void Historico::descartarAntigos() {
    // Discards by whole blocks: once a block starts to be rewritten, its summary no longer
    // describes the old codes. With capacity 1024 and fim_ = 1100, b is 1280 and primeiro_ becomes
    // 256, not 76.
    const std::uint64_t b = acima(fim_, amostrasPorBloco);
    if (b > capacidade()) primeiro_ = std::max(primeiro_, b - capacidade());
    while (trechos_.size() > 1 && trechos_.front().fim <= primeiro_) trechos_.pop_front();
    // Pelo menos o trecho em que se escreve fica.
    const std::uint64_t limite = std::max<std::uint64_t>(limiteTrechos_, 1);
    while (trechos_.size() > limite) {
        trechos_.pop_front();
        // The samples of a dropped section go with it, so no readable sample is left without a
        // section.
        primeiro_ = std::max(primeiro_, trechos_.front().primeiro);
    }
}

void Historico::copiarCanal(int canal, std::uint64_t de, std::uint64_t ate, std::vector<std::uint8_t>& saida) const {
    saida.clear();
    acrescentarCanal(canal, de, ate, saida);
}

void Historico::acrescentarCanal(int canal, std::uint64_t de, std::uint64_t ate,
                                 std::vector<std::uint8_t>& saida) const {
    // Clipped to what is still kept, so the output may be shorter than the request, or empty.
    const std::uint64_t i = std::max(de, primeiro_);
    const std::uint64_t e = std::min(ate, fim_);
    if (!canalValido(canal) || i >= e) return;
    const std::uint8_t* anel = memoria_.aneis[static_cast<std::size_t>(canal)];
    const std::uint64_t pos = i & mascara_;
    // Up to the end of the ring; the rest comes from its start. With capacity 1024, [1000, 1100)
    // is copied as 24 and 76 codes. Without a wrap the second part is empty.
    const std::uint64_t primeiraParte = std::min(e - i, capacidade() - pos);
    saida.insert(saida.end(), anel + pos, anel + pos + primeiraParte);
    saida.insert(saida.end(), anel, anel + ((e - i) - primeiraParte));
}

// Reads codes only at the ends. For [100, 1000): codes 100 to 128 and 960 to 1000, groups 128 to
// 256 and 768 to 960, and the two blocks between 256 and 768. A summary is used only when its
// whole span lies in the range, so a block partly discarded or still filling never adds codes from
// outside.
MinMaxCodigo Historico::minMax(int canal, std::uint64_t de, std::uint64_t ate) const {
    const std::uint64_t i = std::max(de, primeiro_);
    const std::uint64_t e = std::min(ate, fim_);
    if (!canalValido(canal) || i >= e) return {};
    const auto c = static_cast<std::size_t>(canal);
    const std::uint8_t* anel = memoria_.aneis[c];
    const std::uint16_t* grupos = memoria_.grupos[c];
    const std::uint64_t totalGrupos = capacidade() / amostrasPorGrupo;
    FaixaVetorial f;
    // Códigos soltos [x, y) de um grupo; grupos inteiros [x, y) de um bloco; blocos inteiros.
    const auto codigos = [&](std::uint64_t x, std::uint64_t y) {
        const std::uint64_t g = abaixo(x, amostrasPorGrupo);
        f.codigosDoGrupo(anel + (g & mascara_), static_cast<unsigned>(x - g), static_cast<unsigned>(y - g));
    };
    const auto gruposDoBloco = [&](std::uint64_t x, std::uint64_t y) {
        const std::uint64_t b = abaixo(x, amostrasPorBloco);
        f.quatroResumos(grupos + ((b / amostrasPorGrupo) & (totalGrupos - 1)),
                        static_cast<unsigned>((x - b) / amostrasPorGrupo), static_cast<unsigned>((y - b) / amostrasPorGrupo));
    };
    // The limits by e and g0 handle a range inside one group: [70, 90) gives g0 = g1 = 90, and
    // just the first call reads codes. The blocks below use the same scheme.
    const std::uint64_t g0 = std::min(acima(i, amostrasPorGrupo), e);
    const std::uint64_t g1 = std::max(abaixo(e, amostrasPorGrupo), g0);
    if (i < g0) codigos(i, g0);
    if (g1 < e) codigos(g1, e);
    if (g0 < g1) {
        const std::uint64_t b0 = std::min(acima(g0, amostrasPorBloco), g1);
        const std::uint64_t b1 = std::max(abaixo(g1, amostrasPorBloco), b0);
        if (g0 < b0) gruposDoBloco(g0, b0);
        if (b1 < g1) gruposDoBloco(b1, g1);
        const std::uint64_t totalBlocos = capacidade() / amostrasPorBloco;
        // A second pass happens when the blocks wrap around the end of the summary array.
        for (std::uint64_t k = b0 / amostrasPorBloco; k < b1 / amostrasPorBloco;) {
            const std::uint64_t pos = k & (totalBlocos - 1);
            const std::uint64_t n = std::min(b1 / amostrasPorBloco - k, totalBlocos - pos);
            f.resumos(memoria_.resumos[c] + pos, n);
            k += n;
        }
    }
    return f.total();
}

void Historico::minMaxEmBaldes(int canal, std::uint64_t de, std::uint64_t ate, std::uint64_t g,
                               std::vector<MinMaxCodigo>& saida) const {
    saida.clear();
    if (g == 0 || de >= ate) return;
    // The grid is tied to multiples of g and not to de, so buckets keep their limits when the
    // range moves.
    const std::uint64_t h0 = de - de % g;
    // For [100, 1000) and g = 256, h0 is 0 and there are 4 buckets. An invalid channel gets the
    // same number, all empty.
    saida.resize(static_cast<std::size_t>((ate - h0 - 1) / g + 1));
    // Baldes de um bloco ou mais: as pontas caem espalhadas pelo anel, e esperar cada uma da
    // memória custa mais que lê-la. O grupo da borda alguns baldes adiante e o resumo dos
    // grupos do seu bloco são pedidos antes (baldes menores se leem em sequência).
    constexpr std::uint64_t adiante = 8;
    const bool adiantar = canalValido(canal) && g >= amostrasPorBloco;
    // Channel 0 just keeps the index valid when nothing is to be prefetched.
    const auto c = static_cast<std::size_t>(adiantar ? canal : 0);
    const std::uint8_t* anel = memoria_.aneis[c];
    const std::uint16_t* grupos = memoria_.grupos[c];
    const std::uint64_t totalGrupos = capacidade() / amostrasPorGrupo;
    for (std::size_t k = 0; k < saida.size(); ++k) {
        const std::uint64_t h = h0 + k * g;
        if (adiantar && k + adiante < saida.size()) {
            const std::uint64_t borda = h + adiante * g;
            // The mask keeps the address inside the ring even past fim_; a prefetch is a hint and
            // does not change the result.
            const std::uint64_t grupo = abaixo(borda & mascara_, amostrasPorGrupo);
            __builtin_prefetch(anel + grupo);
            __builtin_prefetch(grupos + ((borda / amostrasPorGrupo) & (totalGrupos - 1)));
        }
        saida[k] = minMax(canal, std::max(h, de), std::min(ate, h + g));
    }
}

void Historico::copiarResumos(int canal, std::uint64_t blocoDe, std::uint64_t blocoAte,
                              std::vector<MinMaxCodigo>& saida) const {
    saida.clear();
    if (!canalValido(canal) || blocoDe >= blocoAte) return;
    const std::uint16_t* resumos = memoria_.resumos[static_cast<std::size_t>(canal)];
    const std::uint64_t totalBlocos = capacidade() / amostrasPorBloco;
    // Limited to one lap, since beyond it the same summaries would repeat. There is no clipping to
    // primeiro_ and fim_ here.
    saida.resize(static_cast<std::size_t>(std::min(blocoAte - blocoDe, totalBlocos)));
    for (std::size_t k = 0; k < saida.size(); ++k) saida[k] = minMaxDe(resumos[(blocoDe + k) & (totalBlocos - 1)]);
}

bool Historico::aumentar(unsigned bits) {
    const std::uint64_t capVelha = capacidade();
    // The capacity is a power of two, so its trailing zeros are its bits: 1024 gives 10. A request
    // for the same size or less succeeds without changing anything, so the ring never shrinks.
    if (bits <= static_cast<unsigned>(std::countr_zero(capVelha))) return true;
    Memoria m;
    try {
        // Allocated apart, so a failure leaves the current rings intact; the old and the new
        // memory coexist until the move below.
        m = alocar(bits);
    } catch (const std::bad_alloc&) {
        return false;
    }
    const std::uint64_t capNova = std::uint64_t{1} << bits;
    const std::uint64_t mascaraNova = capNova - 1;
    // Os resumos de [primeiro_, fim_) passam para as casas novas; o bloco e o grupo em
    // preenchimento também vão: as próximas amostras continuam neles.
    const auto moverResumos = [&](const std::uint16_t* velhos, std::uint16_t* novos, std::uint64_t passo) {
        const std::uint64_t totalVelho = capVelha / passo;
        const std::uint64_t totalNovo = capNova / passo;
        for (std::uint64_t k = primeiro_ / passo; k < acima(fim_, passo) / passo; ++k)
            novos[k & (totalNovo - 1)] = velhos[k & (totalVelho - 1)];
    };
    for (std::size_t c = 0; c < canais; ++c) {
        if (!escrito_[c]) continue;  // a memória nova já está zerada
        for (std::uint64_t i = primeiro_; i < fim_;) {
            const std::uint64_t pv = i & mascara_;
            const std::uint64_t pn = i & mascaraNova;
            // Each copy stops at the end of the data, of the old ring or of the new one, whichever
            // comes first. From 1024 to 2048 with [1280, 2100), the pieces are 768 and 52 codes.
            const std::uint64_t n = std::min({fim_ - i, capVelha - pv, capNova - pn});
            std::memcpy(m.aneis[c] + pn, memoria_.aneis[c] + pv, n);
            i += n;
        }
        moverResumos(memoria_.resumos[c], m.resumos[c], amostrasPorBloco);
        moverResumos(memoria_.grupos[c], m.grupos[c], amostrasPorGrupo);
    }
    // Frees the old rings: pointers obtained from anel() stop being valid. The mask must change
    // along with the memory.
    memoria_ = std::move(m);
    mascara_ = mascaraNova;
    return true;
}

void Historico::tocarPaginas() {
    constexpr std::uint64_t pagina = 4096;
    const auto tocar = [](void* inicio, std::uint64_t bytes) {
        volatile auto* p = static_cast<std::uint8_t*>(inicio);
        // Writing back the same byte forces the page to exist without changing it; volatile keeps
        // the compiler from removing the assignment.
        for (std::uint64_t k = 0; k < bytes; k += pagina) p[k] = p[k];
    };
    for (std::size_t c = 0; c < canais; ++c) {
        tocar(memoria_.aneis[c], capacidade());
        tocar(memoria_.grupos[c], capacidade() / amostrasPorGrupo * sizeof(std::uint16_t));
        tocar(memoria_.resumos[c], capacidade() / amostrasPorBloco * sizeof(std::uint16_t));
    }
}

void Historico::limpar() {
    // Indices go on from fim_ instead of returning to zero. The block in progress still has
    // earlier codes in its summary, but minMax does not use it, because primeiro_ now falls inside
    // that block.
    primeiro_ = fim_;
    trechos_.clear();
}

void Historico::recomecar() {
    if (trechos_.empty()) {
        limpar();
        return;
    }
    // A copy, not a reference: limpar destroys the sections.
    const TrechoHist ultimo = trechos_.back();
    limpar();
    // The new section starts at the time the old one had reached: from instant 10 s at 1000
    // samples/s, after 5000 samples, it opens at 15 s.
    novoTrecho(ultimo.taxa, ultimo.tempoAbsoluto(fim_), 0, ultimo.ajustes);
}

const TrechoHist* Historico::trechoDe(std::uint64_t indice) const {
    // fim_ itself is accepted and belongs to the last section, although it has no sample yet.
    if (indice < primeiro_ || indice > fim_) return nullptr;
    // Finds the first section that starts after the index; the one before it holds the index. With
    // starts 0, 500 and 900, index 500 finds 900 and returns the section of 500. The pointer is
    // valid until that section is removed.
    const auto depois = std::upper_bound(trechos_.begin(), trechos_.end(), indice,
                                         [](std::uint64_t i, const TrechoHist& t) { return i < t.primeiro; });
    if (depois == trechos_.begin()) return nullptr;
    return &*std::prev(depois);
}

}  // namespace nucleo
