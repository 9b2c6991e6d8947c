#include "aquisicao/fonte_demo.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "aquisicao/base_tempo.h"
#include "aquisicao/demo_codigos.h"
#include "nucleo/escala.h"
#include "nucleo/opcoes_demo.h"
#include "plataforma/relogio.h"

namespace aquisicao {

namespace {

constexpr std::size_t amostrasPorLote = 512;  // saídas do gerador convertidas de cada vez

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

double Demo::relogioContinuo() { return static_cast<double>(plataforma::tiquesMs()) / 1000.0; }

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
    montagem.ativa = false;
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

void Demo::avancarGerador(double dt, std::span<std::array<double, 4>> saidas) {
    gerador.avancar(dt, saidas);
    passosNaLeitura += saidas.size();
}

void Demo::avancarSemGuardar(std::size_t n, double dt) {
    std::array<std::array<double, 4>, amostrasPorLote> saidas;
    for (std::size_t feitas = 0; feitas < n; feitas += saidas.size())
        avancarGerador(dt, std::span(saidas.data(), std::min(saidas.size(), n - feitas)));
}

void Demo::converter(std::span<const std::array<double, 4>> saidas, Canais& destino, std::size_t de) {
    Codificacao k;
    for (std::size_t c = 0; c < k.saida.size(); ++c) {
        k.saida[c] = conversao[c].saida;
        k.volts[c] = conversao[c].voltsPorCodigo;
        k.zero[c] = conversao[c].zero;
        k.destino[c] = destino[c].data() + de;
    }
    codificar(saidas, k, sementeRuido);
}

void Demo::sintetizar(Canais& destino, std::size_t de, std::size_t ate) {
    const double dt = 1.0 / taxa;
    std::array<std::array<double, 4>, amostrasPorLote> saidas;
    for (std::size_t feitas = de; feitas < ate; feitas += saidas.size()) {
        const std::span lote(saidas.data(), std::min(saidas.size(), ate - feitas));
        avancarGerador(dt, lote);
        converter(lote, destino, feitas);
    }
}

bool Demo::cruzou(int anterior, int atual) const {
    const int nivel = ajustes.nivelDisparo;
    return ajustes.bordaDescida ? anterior > nivel && atual <= nivel : anterior < nivel && atual >= nivel;
}

ResultadoLeitura Demo::ler(Canais& canais) {
    passosNaLeitura = 0;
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
    sintetizar(canais, 0, n);
    produzidas += n;
    return {leituraContinua, static_cast<std::int32_t>(n)};
}

ResultadoLeitura Demo::lerBloco(Canais& saida) {
    const double agora = relogio() - inicio;
    if (!montagem.ativa && !comecarBloco(agora)) return {leituraVazia, 0};
    if (!montarBloco()) return {leituraVazia, 0};
    return entregarBloco(saida, agora);
}

void Demo::tirarFotos() {
    fotoB = gerador;
    fotoA = fotoB;
    tempoA = tempoB = cursor;
}

std::size_t Demo::passosQueRestam() const {
    return passosNaLeitura < passosPorLeitura ? passosPorLeitura - passosNaLeitura : 0;
}

bool Demo::comecarBloco(double agora) {
    static_assert(atrasoMaximoDaBusca / passoDaBusca + amostrasPorLote < passosPorLeitura,
                  "a busca inteira cabe numa leitura e deixa passos para o bloco");
    if (proximoBloco > agora) return false;
    // O bloco tem de caber num anel da memória compartilhada.
    const std::int32_t n = std::clamp<std::int32_t>(ajustes.amostras, minimoPorBloco,
                                                    static_cast<std::int32_t>(nucleo::amostrasPorAnel));
    // Amostras antes do cruzamento (pelo menos uma, para haver a anterior) e a sua duração.
    const std::size_t k = std::max<std::size_t>(
        1, static_cast<std::size_t>(std::clamp(ajustes.preDisparo, 0, 100)) * static_cast<std::size_t>(n) / 100);
    const double pre = static_cast<double>(k) / taxa;
    const auto cd = static_cast<std::size_t>(std::clamp(ajustes.fonteDisparo, 0, 3));

    if (cursor < agora - atrasoMaximoDaBusca) {
        // A busca salta o que ficou para trás sem avançar o gerador: as fotos de antes do
        // salto já não correspondem ao cursor.
        cursor = agora - atrasoMaximoDaBusca;
        tirarFotos();
    }
    if (primeiraBusca) {
        primeiraBusca = false;
        tirarFotos();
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
        avancarGerador(passoDaBusca, std::span(saidas.data(), m));
        for (std::size_t j = 0; j < m && !achou; ++j) {
            cursor += passoDaBusca;
            const Conversao& k = conversao[cd];
            const int x = codigoDaAmostra(saidas[j][k.saida], k.voltsPorCodigo, k.zero, sementeRuido);
            // Só vale o cruzamento que tem o pré-disparo inteiro depois da foto mais antiga.
            achou = cruzou(codigoAnterior, x) && cursor - passoDaBusca - pre >= tempoA;
            codigoAnterior = x;
        }
    }

    Montagem m;
    m.amostras = static_cast<std::size_t>(n);
    m.pre = k;
    m.canal = cd;
    m.t0 = cursor;
    if (!achou) {
        // Auto: depois de um tempo sem disparo vem um bloco assim mesmo, do gerador como está.
        if (ajustes.disparoNormal || agora - ultimoBloco <= esperaDoAuto) return false;
    } else {
        // O bloco começa o pré-disparo antes do cruzamento: o gerador volta da foto que vem
        // antes desse instante e anda até ele (em montarBloco).
        m.comeco = cursor - passoDaBusca - pre;
        if (m.comeco >= tempoB) {
            gerador = fotoB;
            m.t0 = tempoB;
        } else {
            gerador = fotoA;
            m.t0 = tempoA;
        }
        m.extra = static_cast<std::size_t>(std::ceil(taxa * passoDaBusca)) + 1;
    }
    m.ativa = true;
    montagem = m;
    for (auto& v : bloco) v.resize(m.amostras + m.extra);
    return true;
}

bool Demo::montarBloco() {
    Montagem& m = montagem;
    const double dt = 1.0 / taxa;
    if (m.extra > 0) {
        std::size_t passos = 0;
        for (const std::size_t limite = passosQueRestam(); passos < limite && m.comeco >= m.t0 + dt; ++passos)
            m.t0 += dt;
        avancarSemGuardar(passos, dt);
        if (m.comeco >= m.t0 + dt) return false;  // segue na próxima leitura
    }
    const std::size_t total = m.amostras + m.extra;
    const std::size_t ate = std::min(total, m.feitas + passosQueRestam());
    sintetizar(bloco, m.feitas, ate);
    m.feitas = ate;
    return m.feitas == total;
}

ResultadoLeitura Demo::entregarBloco(Canais& saida, double agora) {
    Montagem& m = montagem;
    const std::size_t total = m.amostras + m.extra;
    const auto& disparo = bloco[m.canal];
    // Acerto fino: o cruzamento vai exatamente para a amostra do pré-disparo.
    std::size_t inicioBloco = m.extra;
    for (std::size_t j = m.pre; j < m.pre + m.extra && j < total; ++j) {
        if (cruzou(disparo[j - 1], disparo[j])) {
            inicioBloco = j - m.pre;
            break;
        }
    }
    for (std::size_t c = 0; c < bloco.size(); ++c)
        saida[c].assign(bloco[c].begin() + static_cast<std::ptrdiff_t>(inicioBloco),
                        bloco[c].begin() + static_cast<std::ptrdiff_t>(inicioBloco + m.amostras));

    cursor = m.t0 + static_cast<double>(total) / taxa;
    codigoAnterior = saida[m.canal].back();
    tirarFotos();
    ultimoBloco = agora;
    const double fotos = ajustes.fotosPorSegundo > 0 ? ajustes.fotosPorSegundo : fotosPadrao;
    proximoBloco = agora + 1.0 / fotos;
    m.ativa = false;
    return {leituraBloco, static_cast<std::int32_t>(m.amostras)};
}

std::unique_ptr<Fonte> criarDemo() { return std::make_unique<Demo>(); }

}  // namespace aquisicao
