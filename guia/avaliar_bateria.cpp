#include "guia/avaliar_bateria.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "guia/ferramentas_guia.h"

namespace nucleo {

namespace {

constexpr std::size_t canalDaBateria = 2;  // CH3
constexpr std::size_t canalDoTerra = 3;    // CH4

// Em pontos da série de 5 ms.
constexpr std::size_t pontosMinimos = 200;      // 1 s
constexpr std::size_t pontosDoRepouso = 60;     // antes da partida; os últimos dão o "depois"
constexpr std::size_t pontosDoArranque = 40;    // os primeiros 200 ms da partida ficam de fora
constexpr std::size_t pontosDoNivel = 300;      // o nível da partida, para achar a volta
constexpr std::size_t pontosQueFecham = 30;     // seguidos sem estar baixos: a queda terminou
constexpr std::size_t pontosDepois = 160;       // 0,8 s depois da queda para valer o "depois"

constexpr double queda = 0.5;         // V abaixo do repouso: baixo
constexpr double soSubiu = 0.7;       // V acima do repouso sem queda nenhuma
constexpr double bateriaMinima = 6.0, bateriaMaxima = 15.0;
constexpr double carregada = 12.4;
constexpr double partidaBoa = 9.6, partidaRuim = 9.0;
constexpr double menorSegura = 7.0;
constexpr double depoisBom = 12.0, motorPegou = 13.2;
constexpr double duracaoMinima = 0.5;  // s
constexpr double terraPerto = 0.5;     // V de zero antes da partida
constexpr double perdaBoa = 0.3, perdaLimite = 0.5;
constexpr double codigosDeFolga = 2.0;  // a perda tem de passar de dois códigos do CH4

// Um trecho [inicio, fim) da série.
struct Queda {
    std::size_t inicio = 0;
    std::size_t fim = 0;
};

// A corrida mais longa de pontos abaixo do limiar: um baixo até 30 pontos depois do último
// baixo a continua (buracos de até 29 pontos), 30 seguidos sem estar baixos a fecham. Das de
// mesmo tamanho vale a primeira; vazia sem nenhum ponto baixo.
Queda maiorQueda(const std::vector<double>& serie, double limiar) {
    Queda maior;
    std::size_t i = 0;
    while (i < serie.size()) {
        if (!(serie[i] < limiar)) {
            ++i;
            continue;
        }
        std::size_t ultimo = i;
        for (std::size_t k = i + 1; k < serie.size() && k - ultimo <= pontosQueFecham; ++k)
            if (serie[k] < limiar) ultimo = k;
        if (ultimo + 1 - i > maior.fim - maior.inicio) maior = {i, ultimo + 1};
        i = ultimo + pontosQueFecham + 1;
    }
    return maior;
}

// Tira do fim da queda a volta da tensão: os pontos que já passaram da média entre o nível da
// partida e o repouso.
void tirarAVolta(const std::vector<double>& serie, double repouso, Queda& q) {
    const double nivel = medianaDoTrecho(serie, std::min(q.fim - 1, q.inicio + pontosDoArranque),
                                         std::min(q.fim, q.inicio + pontosDoNivel));
    const double volta = (nivel + repouso) / 2.0;
    while (q.fim > q.inicio + 1 && serie[q.fim - 1] >= volta) --q.fim;
}

std::string volts2(double v) { return textoVolts(v, 2); }

// O terra do motor no CH4: confirmado quando a perda foi medida e não passou de 0,5 V.
struct Terra {
    bool confirmado = false;
    bool perdaGrande = false;
    double perda = 0.0;
};

// Só com o CH4 ligado: mede a perda na queda e põe a linha dela.
Terra medirTerra(const EntradaGuia& e, const Queda& q, ResultadoGuia& r) {
    Terra t;
    const std::vector<std::uint8_t>& codigos = e.canais[canalDoTerra];
    if (codigos.empty()) return t;
    const std::vector<double> serie = serieDe5ms(codigos, e.taxa, e.escalas[canalDoTerra]);
    const double antes = medianaDoTrecho(serie, 0, pontosDoRepouso);
    t.perda = medianaDoTrecho(serie, q.inicio + pontosDoArranque, q.fim) - antes;
    const bool medida =
        std::fabs(antes) < terraPerto && std::fabs(t.perda) > codigosDeFolga * std::fabs(e.escalas[canalDoTerra].ganho);
    if (!medida) {
        r.linhas.push_back({2, "Perda no terra do motor", "não confirmada", "confira o contato do CH4"});
        return t;
    }
    r.linhas.push_back({t.perda <= perdaBoa ? 1 : t.perda <= perdaLimite ? 2 : 3, "Perda no terra do motor",
                        volts2(t.perda), "até ~0,3 V"});
    t.perdaGrande = t.perda > perdaLimite;
    t.confirmado = !t.perdaGrande;
    return t;
}

}  // namespace

void avaliarBateria(const EntradaGuia& e, ResultadoGuia& r) {
    const std::vector<std::uint8_t>& codigos = e.canais[canalDaBateria];
    if (codigos.empty()) {
        definirVeredito(r, 2, false, "CH3 desligado", "Use os ajustes do teste e repita.", {});
        return;
    }
    if (contarSaturadas(codigos) > 0) {
        definirVeredito(r, 2, false, "Tensão fora da escala", "Passou de cerca de 15 V ou o ajuste da ponta está errado.",
                        {"Chave x10 da ponta", "Se o motor pegou: regulador de tensão"});
        return;
    }
    const std::vector<double> serie = serieDe5ms(codigos, e.taxa, e.escalas[canalDaBateria]);
    if (serie.size() < pontosMinimos) {
        definirVeredito(r, 2, false, "Inconclusivo: gravação curta", "Repita com a gravação completa.", {});
        return;
    }

    const double repouso = medianaDoTrecho(serie, 0, pontosDoRepouso);
    const bool comCarga = repouso >= carregada;
    r.linhas.push_back({comCarga ? 1 : 2, "Antes da partida", volts2(repouso), "12,4 V ou mais"});
    if (repouso < bateriaMinima || repouso > bateriaMaxima) {
        definirVeredito(r, 2, false, "Tensão inesperada: " + textoVolts(repouso), "Não parece uma bateria de 12 V.",
                        {"Contato da ponta no polo positivo", "Garra no polo negativo", "Chave x10 da ponta"});
        return;
    }
    if (e.interrompida) {
        definirVeredito(r, 2, false, "Inconclusivo: captura interrompida",
                        "A captura foi interrompida durante o teste. Repita.", {});
        return;
    }

    Queda q = maiorQueda(serie, repouso - queda);
    if (q.fim == q.inicio) {
        if (*std::max_element(serie.begin(), serie.end()) > repouso + soSubiu)
            definirVeredito(r, 2, false, "Inconclusivo: a tensão só subiu",
                            "A partida pode ter começado antes da gravação. Espere 2 s depois de apertar Começar.", {});
        else
            definirVeredito(r, 2, false, "A tensão não caiu",
                            "Se você acionou a partida, o motor de partida quase não puxou corrente.",
                            {"Confirme que a partida foi acionada durante a gravação",
                             "Terminais e cabo positivo da bateria", "Relé de partida", "Motor de partida"});
        return;
    }
    tirarAVolta(serie, repouso, q);
    r.instante = static_cast<double>(q.inicio) * segundosPorPonto;
    const double duracao = static_cast<double>(q.fim - q.inicio) * segundosPorPonto;
    if (duracao < duracaoMinima) {
        definirVeredito(r, 2, false, "Inconclusivo: partida curta",
                        "A tensão só ficou caída por " + textoTempo(duracao) + ". Repita com uma partida de 3 a 5 s.",
                        {});
        return;
    }

    const double partida = medianaDoTrecho(serie, q.inicio + pontosDoArranque, q.fim);
    const double menor = *std::min_element(serie.begin() + static_cast<std::ptrdiff_t>(q.inicio),
                                           serie.begin() + static_cast<std::ptrdiff_t>(q.fim));
    r.linhas.push_back({partida < partidaRuim ? 3 : partida < partidaBoa ? 2 : 1, "Durante a partida", volts2(partida),
                        "9,6 V ou mais"});
    r.linhas.push_back({menor < menorSegura ? 2 : 0, "Menor tensão", volts2(menor),
                        menor < menorSegura ? "a central pode reiniciar" : "é normal cair mais no início"});
    r.linhas.push_back({0, "Tempo de partida", textoTempo(duracao), "3 a 5 s"});
    if (serie.size() - q.fim >= pontosDepois) {
        const double depois = medianaDoTrecho(serie, serie.size() - pontosDoRepouso, serie.size());
        r.linhas.push_back({depois > depoisBom ? 1 : 2, "Depois", volts2(depois),
                            depois > motorPegou ? "o motor pegou?" : "volta acima de 12 V"});
    }

    const Terra terra = medirTerra(e, q, r);
    if (terra.perdaGrande) {
        definirVeredito(r, 3, true, "O terra do motor perde " + textoVolts(terra.perda) + " na partida",
                        "Há resistência entre o polo negativo e o motor. Isso deixa a partida lenta, mesmo com a "
                        "bateria boa.",
                        {"Contato da ponta do CH4 no metal; repita", "Terminal negativo na bateria",
                         "Cabo de terra no quadro e no motor: limpar e apertar", "O cabo de terra"});
        return;
    }

    if (partida < partidaBoa && comCarga) {
        const bool ruim = partida < partidaRuim;
        definirVeredito(r, ruim ? 3 : 2, true, ruim ? "A tensão cai demais na partida" : "Tensão no limite durante a partida",
                        "A bateria está fraca ou o motor de partida puxa corrente demais.",
                        {"Contato da ponta e da garra nos polos; repita", "Teste de carga da bateria em uma loja",
                         "Motor de partida pesado ou travando"});
    } else if (partida < partidaBoa) {
        definirVeredito(r, 2, true, "Tensão baixa na partida, com a bateria sem carga completa",
                        "Carregue a bateria e repita antes de condená-la.",
                        {"Carga da bateria", "Teste de carga em uma loja", "Sistema de carga do veículo"});
    } else if (comCarga) {
        definirVeredito(r, 1, true, "A bateria aguentou esta partida",
                        "A tensão ficou acima de 9,6 V com a partida acionada.",
                        terra.confirmado
                            ? std::vector<std::string>{"Se a partida ainda é lenta: cabo positivo e relé de partida",
                                                       "Motor de partida"}
                            : std::vector<std::string>{
                                  "Se a partida ainda é lenta: cabo de terra, medindo com o CH4 no metal do motor",
                                  "Cabo positivo e relé de partida", "Motor de partida"});
    } else {
        definirVeredito(r, 2, true, "Aguentou a partida, mas está com pouca carga",
                        "Carregue a bateria. Se a carga cair de novo, procure a causa.",
                        {"Carga da bateria", "Sistema de carga do veículo", "Consumo com a chave desligada"});
    }
}

}  // namespace nucleo
