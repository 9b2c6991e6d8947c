#include "nucleo/historico.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#include <new>

#include "plataforma/memoria_fisica.h"

namespace nucleo {

namespace {

constexpr std::uint16_t resumoVazio = 255;  // menor 255, maior 0

std::uint64_t arredondarAcima(std::uint64_t i) {
    return (i + Historico::amostrasPorBloco - 1) / Historico::amostrasPorBloco * Historico::amostrasPorBloco;
}

std::uint64_t arredondarAbaixo(std::uint64_t i) {
    return i / Historico::amostrasPorBloco * Historico::amostrasPorBloco;
}

// Os resumos lidos como bytes: o menor de cada bloco nas casas pares, o maior nas ímpares. O
// menor e o maior de cada casa de 16 bytes dispensam separar as metades de cada resumo.
void juntarResumos(const std::uint16_t* r, std::uint64_t n, MinMaxCodigo& mm) {
    static_assert(std::endian::native == std::endian::little);
    using Vetor = std::uint8_t __attribute__((vector_size(16)));
    constexpr std::uint64_t porVetor = sizeof(Vetor) / sizeof(std::uint16_t);
    std::uint64_t k = 0;
    if (n >= porVetor) {
        Vetor menores;
        std::memcpy(&menores, r, sizeof menores);
        Vetor maiores = menores;
        for (k = porVetor; k + porVetor <= n; k += porVetor) {
            Vetor v;
            std::memcpy(&v, r + k, sizeof v);
            menores = v < menores ? v : menores;
            maiores = v > maiores ? v : maiores;
        }
        for (std::size_t j = 0; j < sizeof(Vetor); j += 2) {
            mm.minimo = std::min(mm.minimo, menores[j]);
            mm.maximo = std::max(mm.maximo, maiores[j + 1]);
        }
    }
    for (; k < n; ++k) {
        mm.minimo = std::min(mm.minimo, static_cast<std::uint8_t>(r[k] & 0xFF));
        mm.maximo = std::max(mm.maximo, static_cast<std::uint8_t>(r[k] >> 8));
    }
}

bool canalValido(int canal) { return canal >= 0 && canal < Historico::canais; }

}  // namespace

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
    if (bits > bitsMaximos) throw std::bad_alloc();
    const std::uint64_t capacidade = std::uint64_t{1} << bits;
    const std::uint64_t blocos = capacidade / amostrasPorBloco;
    Memoria m;
    for (int c = 0; c < canais; ++c) {
        const auto i = static_cast<std::size_t>(c);
        // calloc: páginas novas já vêm zeradas e só ocupam memória quando escritas. Um resumo
        // zerado é {0, 0}, o de um bloco de zeros; cada bloco é refeito quando começa a ser escrito.
        m.aneis[i].reset(static_cast<std::uint8_t*>(std::calloc(capacidade, 1)));
        m.resumos[i].reset(static_cast<std::uint16_t*>(std::calloc(blocos, sizeof(std::uint16_t))));
        if (!m.aneis[i] || !m.resumos[i]) throw std::bad_alloc();
        // Páginas grandes: menos faltas ao encher o anel e menos saltos de página nas leituras
        // espalhadas pelo anel (as pontas dos baldes da tela).
        plataforma::sugerirPaginasGrandes(m.aneis[i].get(), capacidade);
    }
    return m;
}

Historico::Historico(unsigned bits) {
    bits = std::max(bits, bitsMinimos);
    Memoria m = alocar(bits);
    aneis_ = std::move(m.aneis);
    resumos_ = std::move(m.resumos);
    mascara_ = (std::uint64_t{1} << bits) - 1;
}

void Historico::novoTrecho(double taxa, double instante, int motivo, const AjustesAquisicao& ajustes) {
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
    if (trechos_.empty()) return;
    std::uint64_t feitos = 0;
    while (feitos < n) {
        const std::uint64_t noBloco = fim_ % amostrasPorBloco;
        const std::uint64_t pedaco = std::min(amostrasPorBloco - noBloco, n - feitos);
        const std::uint64_t pos = fim_ & mascara_;
        for (std::size_t c = 0; c < canais; ++c) {
            // Canal que nunca teve códigos: anel e resumos ainda zerados, nada a escrever.
            if (!codigos[c] && !escrito_[c]) continue;
            escrito_[c] = true;
            std::uint8_t* destino = aneis_[c].get() + pos;
            std::uint16_t& resumo = resumos_[c][pos / amostrasPorBloco];
            if (noBloco == 0) resumo = resumoVazio;
            std::uint8_t menor = static_cast<std::uint8_t>(resumo & 0xFF);
            std::uint8_t maior = static_cast<std::uint8_t>(resumo >> 8);
            if (codigos[c]) {
                std::memcpy(destino, codigos[c] + feitos, pedaco);
                faixaDosCodigos(destino, pedaco, menor, maior);
            } else {
                std::memset(destino, 0, pedaco);
                menor = 0;
            }
            resumo = static_cast<std::uint16_t>(menor | (maior << 8));
        }
        fim_ += pedaco;
        feitos += pedaco;
    }
    trechos_.back().fim = fim_;
    descartarAntigos();
}

void Historico::descartarAntigos() {
    const std::uint64_t b = arredondarAcima(fim_);
    if (b > capacidade()) primeiro_ = std::max(primeiro_, b - capacidade());
    while (trechos_.size() > 1 && trechos_.front().fim <= primeiro_) trechos_.pop_front();
    // Pelo menos o trecho em que se escreve fica.
    const std::uint64_t limite = std::max<std::uint64_t>(limiteTrechos_, 1);
    while (trechos_.size() > limite) {
        trechos_.pop_front();
        primeiro_ = std::max(primeiro_, trechos_.front().primeiro);
    }
}

void Historico::copiarCanal(int canal, std::uint64_t de, std::uint64_t ate, std::vector<std::uint8_t>& saida) const {
    saida.clear();
    acrescentarCanal(canal, de, ate, saida);
}

void Historico::acrescentarCanal(int canal, std::uint64_t de, std::uint64_t ate,
                                 std::vector<std::uint8_t>& saida) const {
    const std::uint64_t i = std::max(de, primeiro_);
    const std::uint64_t e = std::min(ate, fim_);
    if (!canalValido(canal) || i >= e) return;
    const std::uint8_t* anel = aneis_[static_cast<std::size_t>(canal)].get();
    const std::uint64_t pos = i & mascara_;
    const std::uint64_t primeiraParte = std::min(e - i, capacidade() - pos);
    saida.insert(saida.end(), anel + pos, anel + pos + primeiraParte);
    saida.insert(saida.end(), anel, anel + ((e - i) - primeiraParte));
}

void Historico::varrer(int canal, std::uint64_t de, std::uint64_t ate, MinMaxCodigo& mm) const {
    const std::uint8_t* anel = aneis_[static_cast<std::size_t>(canal)].get();
    while (de < ate) {
        const std::uint64_t pos = de & mascara_;
        const std::uint64_t n = std::min(ate - de, capacidade() - pos);
        faixaDosCodigos(anel + pos, n, mm.minimo, mm.maximo);
        de += n;
    }
}

MinMaxCodigo Historico::minMax(int canal, std::uint64_t de, std::uint64_t ate) const {
    MinMaxCodigo mm;
    const std::uint64_t i = std::max(de, primeiro_);
    const std::uint64_t e = std::min(ate, fim_);
    if (!canalValido(canal) || i >= e) return mm;
    const std::uint64_t a = arredondarAcima(i);
    const std::uint64_t b = arredondarAbaixo(e);
    if (a >= b) {
        varrer(canal, i, e, mm);
        return mm;
    }
    varrer(canal, i, a, mm);
    const std::uint16_t* resumos = resumos_[static_cast<std::size_t>(canal)].get();
    const std::uint64_t totalBlocos = capacidade() / amostrasPorBloco;
    std::uint64_t bloco = (a / amostrasPorBloco) & (totalBlocos - 1);
    std::uint64_t faltam = (b - a) / amostrasPorBloco;
    while (faltam > 0) {
        const std::uint64_t n = std::min(faltam, totalBlocos - bloco);
        juntarResumos(resumos + bloco, n, mm);
        faltam -= n;
        bloco = 0;
    }
    varrer(canal, b, e, mm);
    return mm;
}

void Historico::minMaxEmBaldes(int canal, std::uint64_t de, std::uint64_t ate, std::uint64_t g,
                               std::vector<MinMaxCodigo>& saida) const {
    saida.clear();
    if (g == 0 || de >= ate) return;
    const std::uint64_t h0 = de - de % g;
    saida.resize(static_cast<std::size_t>((ate - h0 - 1) / g + 1));
    // Baldes de um bloco ou mais: as pontas caem em blocos espalhados pelo anel, e esperar
    // cada um da memória custa mais que varrê-lo. O bloco da borda alguns baldes adiante
    // é pedido antes (baldes menores se leem em sequência, e a memória já adianta sozinha).
    constexpr std::uint64_t adiante = 8;
    constexpr std::uint64_t linha = 64;
    const bool adiantar = canalValido(canal) && g >= amostrasPorBloco;
    const std::uint8_t* anel = adiantar ? aneis_[static_cast<std::size_t>(canal)].get() : nullptr;
    for (std::size_t k = 0; k < saida.size(); ++k) {
        const std::uint64_t h = h0 + k * g;
        if (adiantar && k + adiante < saida.size()) {
            const std::uint64_t bloco = (h + adiante * g) & mascara_ & ~(amostrasPorBloco - 1);
            for (std::uint64_t l = 0; l < amostrasPorBloco; l += linha) __builtin_prefetch(anel + bloco + l);
        }
        saida[k] = minMax(canal, std::max(h, de), std::min(ate, h + g));
    }
}

void Historico::copiarResumos(int canal, std::uint64_t blocoDe, std::uint64_t blocoAte,
                              std::vector<MinMaxCodigo>& saida) const {
    saida.clear();
    if (!canalValido(canal) || blocoDe >= blocoAte) return;
    const std::uint16_t* resumos = resumos_[static_cast<std::size_t>(canal)].get();
    const std::uint64_t totalBlocos = capacidade() / amostrasPorBloco;
    saida.resize(static_cast<std::size_t>(std::min(blocoAte - blocoDe, totalBlocos)));
    for (std::size_t k = 0; k < saida.size(); ++k) {
        const std::uint16_t r = resumos[(blocoDe + k) & (totalBlocos - 1)];
        saida[k] = {static_cast<std::uint8_t>(r & 0xFF), static_cast<std::uint8_t>(r >> 8)};
    }
}

bool Historico::aumentar(unsigned bits) {
    const std::uint64_t capVelha = capacidade();
    if (bits <= static_cast<unsigned>(std::countr_zero(capVelha))) return true;
    Memoria m;
    try {
        m = alocar(bits);
    } catch (const std::bad_alloc&) {
        return false;
    }
    const std::uint64_t capNova = std::uint64_t{1} << bits;
    const std::uint64_t mascaraNova = capNova - 1;
    const std::uint64_t blocosVelhos = capVelha / amostrasPorBloco;
    const std::uint64_t blocosNovos = capNova / amostrasPorBloco;
    for (std::size_t c = 0; c < canais; ++c) {
        if (!escrito_[c]) continue;  // a memória nova já está zerada
        for (std::uint64_t i = primeiro_; i < fim_;) {
            const std::uint64_t pv = i & mascara_;
            const std::uint64_t pn = i & mascaraNova;
            const std::uint64_t n = std::min({fim_ - i, capVelha - pv, capNova - pn});
            std::memcpy(m.aneis[c].get() + pn, aneis_[c].get() + pv, n);
            i += n;
        }
        // O bloco em preenchimento também vai: as próximas amostras continuam nele.
        for (std::uint64_t k = primeiro_ / amostrasPorBloco; k < arredondarAcima(fim_) / amostrasPorBloco; ++k)
            m.resumos[c][k & (blocosNovos - 1)] = resumos_[c][k & (blocosVelhos - 1)];
    }
    aneis_ = std::move(m.aneis);
    resumos_ = std::move(m.resumos);
    mascara_ = mascaraNova;
    return true;
}

void Historico::tocarPaginas() {
    constexpr std::uint64_t pagina = 4096;
    const auto tocar = [](void* inicio, std::uint64_t bytes) {
        volatile auto* p = static_cast<std::uint8_t*>(inicio);
        for (std::uint64_t k = 0; k < bytes; k += pagina) p[k] = p[k];
    };
    for (std::size_t c = 0; c < canais; ++c) {
        tocar(aneis_[c].get(), capacidade());
        tocar(resumos_[c].get(), capacidade() / amostrasPorBloco * sizeof(std::uint16_t));
    }
}

void Historico::limpar() {
    primeiro_ = fim_;
    trechos_.clear();
}

void Historico::recomecar() {
    if (trechos_.empty()) {
        limpar();
        return;
    }
    const TrechoHist ultimo = trechos_.back();
    limpar();
    novoTrecho(ultimo.taxa, ultimo.tempoAbsoluto(fim_), 0, ultimo.ajustes);
}

const TrechoHist* Historico::trechoDe(std::uint64_t indice) const {
    if (indice < primeiro_ || indice > fim_) return nullptr;
    const auto depois = std::upper_bound(trechos_.begin(), trechos_.end(), indice,
                                         [](std::uint64_t i, const TrechoHist& t) { return i < t.primeiro; });
    if (depois == trechos_.begin()) return nullptr;
    return &*std::prev(depois);
}

}  // namespace nucleo
