#include "aquisicao/fonte_demo.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "aquisicao/base_tempo.h"
#include "nucleo/escala.h"
#include "nucleo/opcoes_demo.h"

namespace aquisicao {

namespace {

// A demonstração supõe sempre uma ponta x10 (o gerador já escala as saídas em que a ponta pesa).
constexpr double pontaDaDemo = 10.0;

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

Demo::Demo(Relogio relogio_) : relogio(std::move(relogio_)), fotoA(gerador), fotoB(gerador) {}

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

std::uint8_t Demo::codigo(const std::array<double, 4>& saidas, int canal) {
    const nucleo::CanalAquisicao& c = ajustes.canais[static_cast<std::size_t>(canal)];
    const double v = saidas[static_cast<std::size_t>((ajustes.mapaDemo >> (2 * canal)) & 3)];
    const double voltsPorCodigo = nucleo::voltsPorDivisao(c.vdiv) * 8.0 / 255.0 * pontaDaDemo;
    sementeRuido = sementeRuido * 1664525u + 1013904223u;
    const double r = static_cast<double>(sementeRuido >> 24);
    const double x = std::round(v / voltsPorCodigo + c.zero + (r / 255.0 - 0.5) * 1.6);
    if (!(x > 0.0)) return 0;  // também NaN
    return x >= 255.0 ? 255 : static_cast<std::uint8_t>(x);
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
    const double dt = 1.0 / taxa;
    for (std::uint64_t i = 0; i < n; ++i) {
        const std::array<double, 4> saidas = gerador.avancar(dt);
        for (int c = 0; c < nucleo::canaisAquisicao; ++c) canais[static_cast<std::size_t>(c)][i] = codigo(saidas, c);
    }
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
    const int canal = std::clamp(ajustes.fonteDisparo, 0, 3);
    const std::size_t cd = static_cast<std::size_t>(canal);

    if (cursor < agora - atrasoMaximoDaBusca) cursor = agora - atrasoMaximoDaBusca;
    if (primeiraBusca) {
        primeiraBusca = false;
        fotoB = gerador;
        fotoA = fotoB;
        tempoA = tempoB = cursor;
        ultimoBloco = agora;
    }
    bool achou = false;
    while (cursor < agora && !achou) {
        if (cursor - tempoB > pre + passoDaBusca) {
            fotoA = fotoB;
            tempoA = tempoB;
            fotoB = gerador;
            tempoB = cursor;
        }
        const std::array<double, 4> saidas = gerador.avancar(passoDaBusca);
        cursor += passoDaBusca;
        const int x = codigo(saidas, canal);
        // Só vale o cruzamento que tem o pré-disparo inteiro depois da foto mais antiga.
        achou = cruzou(codigoAnterior, x) && cursor - passoDaBusca - pre >= tempoA;
        codigoAnterior = x;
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
        while (comeco >= t0 + dt) {
            gerador.avancar(dt);
            t0 += dt;
        }
        extra = static_cast<std::int32_t>(std::ceil(taxa * passoDaBusca)) + 1;
    }

    const std::size_t total = static_cast<std::size_t>(n) + static_cast<std::size_t>(extra);
    for (auto& v : bloco) v.resize(total);
    for (std::size_t i = 0; i < total; ++i) {
        const std::array<double, 4> saidas = gerador.avancar(dt);
        for (int c = 0; c < nucleo::canaisAquisicao; ++c) bloco[static_cast<std::size_t>(c)][i] = codigo(saidas, c);
    }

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
