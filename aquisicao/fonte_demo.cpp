#include "aquisicao/fonte_demo.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <span>
#include <utility>

#include "aquisicao/base_tempo.h"
#include "nucleo/escala.h"
#include "nucleo/opcoes_demo.h"

namespace aquisicao {

namespace {

constexpr std::size_t amostrasPorLote = 512;  // saídas do gerador convertidas de cada vez

// A demonstração supõe sempre uma ponta x10 (o gerador já escala as saídas em que a ponta pesa).
constexpr double pontaDaDemo = 10.0;

// Ruído de quantização pelo byte alto r do sorteio: (r / 255 - 0,5) x 1,6 código.
constexpr std::array<double, 256> ruidoDeQuantizacao = [] {
    std::array<double, 256> t{};
    for (std::size_t r = 0; r < t.size(); ++r) t[r] = (static_cast<double>(r) / 255.0 - 0.5) * 1.6;
    return t;
}();

// Arredonda com metades para longe do zero e limita a 0..255 (NaN dá 0); igual a
// std::round seguido do limite: entre 0,5 e 254,5 a soma com 0,5 nunca arredonda
// para o inteiro seguinte.
std::uint8_t limitarCodigo(double x) {
    const double y = x >= 0.5 ? std::min(x, 254.5) : 0.0;
    return static_cast<std::uint8_t>(static_cast<int>(y + 0.5));
}

int canaisLigados(const nucleo::AjustesAquisicao& a) {
    return static_cast<int>(std::count_if(a.canais.begin(), a.canais.end(),
                                          [](const nucleo::CanalAquisicao& c) { return c.ligado != 0; }));
}

// Amostras por segundo que o aparelho usaria com esses ajustes.
double taxaDosAjustes(const nucleo::AjustesAquisicao& a) {
    const double segundos = segundosPorDivisao(a.baseTempo);
    if (a.modoRapido == 0) return amostrasPorDivisaoRolagem / segundos;
    const int ligados = canaisLigados(a);
    const double minimo = ligados <= 1 ? 0.25 : ligados == 2 ? 0.5 : 1.0;
    const double us = std::max(segundos * 1e6, minimo);
    if (us <= 0.25) return 1e9;
    if (us <= 0.5) return 5e8;
    if (us <= 1.0) return 2.5e8;
    return 1.25e8 / std::floor(us * 0.5 + 1e-9);
}

}  // namespace

double Demo::relogioContinuo() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Demo::Demo(Relogio relogio_) : relogio(std::move(relogio_)), fotoA(gerador), fotoB(gerador) { prepararConversao(); }

bool Demo::abrir(std::string&) { return true; }

void Demo::fechar() {}

void Demo::definirEtapa(std::int32_t etapa) {
    gerador.etapa = static_cast<std::uint32_t>(etapa) > 5u ? 5 : etapa;
}

bool Demo::aplicar(const nucleo::AjustesAquisicao& novos, double& taxaNova, std::string& erro) {
    if (canaisLigados(novos) == 0) {
        erro = "Ligue pelo menos um canal";
        return false;
    }
    ajustes = novos;
    prepararConversao();
    gerador.definirOpcoes(nucleo::lerOpcoesDemo(ajustes.opcoesDemo));
    taxa = taxaDosAjustes(ajustes);
    taxaNova = taxa;
    cursor = 0.0;
    proximoBloco = 0.0;
    primeiraBusca = true;
    inicio = relogio();
    produzidas = 0;
    return true;
}

void Demo::prepararConversao() {
    for (std::size_t c = 0; c < conversao.size(); ++c) {
        const nucleo::CanalAquisicao& canal = ajustes.canais[c];
        conversao[c] = {static_cast<std::size_t>((ajustes.mapaDemo >> (2 * c)) & 3),
                        nucleo::voltsPorDivisao(canal.vdiv) * 8.0 / 255.0 * pontaDaDemo,
                        static_cast<double>(canal.zero)};
    }
}

std::uint8_t Demo::codigo(const Conversao& k, const std::array<double, 4>& saidas, std::uint32_t& semente) {
    semente = semente * 1664525u + 1013904223u;
    return limitarCodigo(saidas[k.saida] / k.voltsPorCodigo + k.zero + ruidoDeQuantizacao[semente >> 24]);
}

void Demo::avancarSemGuardar(std::size_t n, double dt) {
    std::array<std::array<double, 4>, amostrasPorLote> saidas;
    for (std::size_t feitas = 0; feitas < n; feitas += saidas.size())
        gerador.avancar(dt, std::span(saidas.data(), std::min(saidas.size(), n - feitas)));
}

void Demo::sintetizar(Canais& destino, std::size_t n) {
    const double dt = 1.0 / taxa;
    // Cópias locais: as gravações de bytes não obrigam a reler conversão e semente.
    const std::array<Conversao, nucleo::canaisAquisicao> k = conversao;
    std::array<std::uint8_t*, nucleo::canaisAquisicao> p{};
    for (std::size_t c = 0; c < p.size(); ++c) p[c] = destino[c].data();
    std::uint32_t semente = sementeRuido;
    std::array<std::array<double, 4>, amostrasPorLote> saidas;
    for (std::size_t feitas = 0; feitas < n; feitas += saidas.size()) {
        const std::size_t m = std::min(saidas.size(), n - feitas);
        gerador.avancar(dt, std::span(saidas.data(), m));
        for (std::size_t i = 0; i < m; ++i)
            for (std::size_t c = 0; c < p.size(); ++c) p[c][feitas + i] = codigo(k[c], saidas[i], semente);
    }
    sementeRuido = semente;
}

bool Demo::cruzou(int anterior, int atual) const {
    const int nivel = ajustes.nivelDisparo;
    return ajustes.bordaDescida ? anterior > nivel && atual <= nivel : anterior < nivel && atual >= nivel;
}

ResultadoLeitura Demo::ler(Canais& canais) {
    return ajustes.modoRapido ? lerBloco(canais) : lerContinuo(canais);
}

ResultadoLeitura Demo::lerContinuo(Canais& canais) {
    const double devidas = (relogio() - inicio) * taxa;
    const std::uint64_t devido = devidas <= 0.0 ? 0 : devidas >= 1.8e19 ? ~std::uint64_t{0}
                                                                        : static_cast<std::uint64_t>(devidas);
    std::uint64_t n = devido - produzidas;
    if (n == 0) return {leituraVazia, 0};
    n = std::min<std::uint64_t>(n, maximoPorLeitura);  // o que falta vem nas próximas leituras
    for (auto& v : canais) v.resize(n);
    sintetizar(canais, n);
    produzidas += n;
    return {leituraContinua, static_cast<std::int32_t>(n)};
}

ResultadoLeitura Demo::lerBloco(Canais& saida) {
    const double agora = relogio() - inicio;
    if (proximoBloco > agora) return {leituraVazia, 0};
    // O bloco tem de caber num anel da memória compartilhada.
    const std::int32_t n = std::clamp<std::int32_t>(ajustes.amostras, minimoPorBloco,
                                                    static_cast<std::int32_t>(nucleo::amostrasPorAnel));
    // Amostras antes do cruzamento (pelo menos uma, para haver a anterior) e a sua duração.
    const std::size_t k = std::max<std::size_t>(
        1, static_cast<std::size_t>(std::clamp(ajustes.preDisparo, 0, 100)) * static_cast<std::size_t>(n) / 100);
    const double pre = static_cast<double>(k) / taxa;
    const auto cd = static_cast<std::size_t>(std::clamp(ajustes.fonteDisparo, 0, 3));

    if (cursor < agora - atrasoMaximoDaBusca) cursor = agora - atrasoMaximoDaBusca;
    if (primeiraBusca) {
        primeiraBusca = false;
        fotoB = gerador;
        fotoA = fotoB;
        tempoA = tempoB = cursor;
        ultimoBloco = agora;
    }
    // A foto mais nova fica para trás quando o cursor passa dela mais que o pré-disparo.
    const auto trocarFoto = [&](double c) { return c - tempoB > pre + passoDaBusca; };
    bool achou = false;
    std::array<std::array<double, 4>, amostrasPorLote> saidas;
    while (cursor < agora && !achou) {
        if (trocarFoto(cursor)) {
            fotoA = fotoB;
            tempoA = tempoB;
            fotoB = gerador;
            tempoB = cursor;
        }
        // Os passos até a próxima troca de foto (ou até agora) saem de uma vez; depois de
        // um cruzamento o gerador volta de uma foto, então os passos a mais não pesam.
        std::size_t m = 0;
        for (double c = cursor; m < saidas.size() && c < agora && (m == 0 || !trocarFoto(c)); c += passoDaBusca) ++m;
        gerador.avancar(passoDaBusca, std::span(saidas.data(), m));
        for (std::size_t j = 0; j < m && !achou; ++j) {
            cursor += passoDaBusca;
            const int x = codigo(conversao[cd], saidas[j], sementeRuido);
            // Só vale o cruzamento que tem o pré-disparo inteiro depois da foto mais antiga.
            achou = cruzou(codigoAnterior, x) && cursor - passoDaBusca - pre >= tempoA;
            codigoAnterior = x;
        }
    }

    const double dt = 1.0 / taxa;
    double t0 = cursor;
    std::int32_t extra = 0;
    if (!achou) {
        // Auto: depois de um tempo sem disparo vem um bloco assim mesmo.
        if (ajustes.disparoNormal || agora - ultimoBloco <= esperaDoAuto) return {leituraVazia, 0};
    } else {
        const double comeco = cursor - passoDaBusca - pre;
        if (comeco >= tempoB) {
            gerador = fotoB;
            t0 = tempoB;
        } else {
            gerador = fotoA;
            t0 = tempoA;
        }
        std::size_t passos = 0;
        while (comeco >= t0 + dt) {
            ++passos;
            t0 += dt;
        }
        avancarSemGuardar(passos, dt);
        extra = static_cast<std::int32_t>(std::ceil(taxa * passoDaBusca)) + 1;
    }

    const std::size_t total = static_cast<std::size_t>(n) + static_cast<std::size_t>(extra);
    for (auto& v : bloco) v.resize(total);
    sintetizar(bloco, total);

    // Acerto fino: o cruzamento vai exatamente para a amostra k.
    std::size_t inicioBloco = 0;
    if (extra > 0) {
        inicioBloco = static_cast<std::size_t>(extra);
        for (std::size_t j = k; j < k + static_cast<std::size_t>(extra) && j < total; ++j) {
            if (cruzou(bloco[cd][j - 1], bloco[cd][j])) {
                inicioBloco = j - k;
                break;
            }
        }
    }
    for (std::size_t c = 0; c < bloco.size(); ++c)
        saida[c].assign(bloco[c].begin() + static_cast<std::ptrdiff_t>(inicioBloco),
                        bloco[c].begin() + static_cast<std::ptrdiff_t>(inicioBloco + static_cast<std::size_t>(n)));

    cursor = t0 + static_cast<double>(total) / taxa;
    codigoAnterior = saida[cd].back();
    fotoB = gerador;
    fotoA = fotoB;
    tempoA = tempoB = cursor;
    ultimoBloco = agora;
    const double fotos = ajustes.fotosPorSegundo > 0 ? ajustes.fotosPorSegundo : fotosPadrao;
    proximoBloco = agora + 1.0 / fotos;
    return {leituraBloco, n};
}

std::unique_ptr<Fonte> criarDemo() { return std::make_unique<Demo>(); }

}  // namespace aquisicao
