/*
 * Builds the list of ready-made profiles and supplies the helpers that describe their channels.
 * perfisProntos lets each group append its profiles, then fills in what they left open: trigger,
 * measurements and category. It then packs the enabled channels into the first device channels and
 * sorts the list. The order of these steps matters, since each relies on fields settled by the one
 * before.
 */
#include "nucleo/perfis_prontos.h"

#include <algorithm>
#include <string_view>

#include "nucleo/escala.h"
#include "nucleo/perfis_prontos_modelos.h"

namespace nucleo {

namespace prontos {

// The reference points into the vector, so it is valid only until the list reallocates.
Perfil& novoPronto(std::vector<Perfil>& lista, std::string nome) {
    Perfil& perfil = lista.emplace_back();
    perfil.nome = std::move(nome);
    return perfil;
}

void janelaLenta(Perfil& perfil, double segundos) {
    perfil.janela_s = segundos;
    perfil.pre_disparo = 0.5;
    perfil.disparo_modo = 0;
    // Longer windows take a higher time base step: 0.5 s gives 19, 2 s gives 20 and 5 s gives 21.
    perfil.time_div = segundos >= 5 ? 21 : segundos >= 1 ? 20 : 19;
}

// Overwrites all four channels, so any individual change must come afterwards.
void canaisIguais(Perfil& perfil, const CanalPerfil& canal) {
    perfil.canais.fill(canal);
}

CanalPerfil canalTensao(std::string nome, int voltDiv, int zero, int acoplamento, double ponta,
                        double minimo, double maximo) {
    CanalPerfil canal;
    canal.ligado = true;
    canal.nome = std::move(nome);
    canal.volt_div = voltDiv;
    canal.zero = zero;
    canal.acoplamento = acoplamento;
    canal.ponta = ponta;
    canal.esperado_min_v = minimo;
    canal.esperado_max_v = maximo;
    // Equal limits mean no expected range, so the tolerance is then 0 as well; 0.2 to 4.8 gets 10
    // percent.
    canal.tolerancia_pct = minimo < maximo ? 10 : 0;
    return canal;
}

CanalPerfil canalPinca(std::string nome, int voltDiv, int zero, double mvPorAmpere) {
    CanalPerfil canal;
    canal.ligado = true;
    canal.nome = std::move(nome);
    canal.volt_div = voltDiv;
    canal.zero = zero;
    // Turns millivolts per ampere into amperes per volt: 100 gives 10. The argument must not be
    // zero.
    canal.ponta = 1000 / mvPorAmpere;
    canal.pinca = true;
    return canal;
}

CanalPerfil canalSensor5V(std::string nome) {
    return canalTensao(std::move(nome), 5, 32, 0, 10, 0.2, 4.8);
}

CanalPerfil canalComando(std::string nome) {
    // Equal limits of 0 leave the channel without an expected range.
    return canalTensao(std::move(nome), 7, 32, 0, 10, 0, 0);
}

CanalPerfil canalTransdutor(std::string nome, int voltDiv, int zero, int acoplamento,
                            std::string unidade, double voltsPorUnidade, double voltsNoZero) {
    CanalPerfil canal;
    canal.ligado = true;
    canal.nome = std::move(nome);
    canal.volt_div = voltDiv;
    canal.zero = zero;
    canal.acoplamento = acoplamento;
    // The conversion rests on volts_por_unidade and volts_no_zero, so the probe factor stays at 1.
    canal.ponta = 1;
    canal.unidade = std::move(unidade);
    canal.volts_por_unidade = voltsPorUnidade;
    canal.volts_no_zero = voltsNoZero;
    return canal;
}

// Takes its own copy, so the expected range remains and only the margin around it goes.
CanalPerfil semTolerancia(CanalPerfil canal) {
    canal.tolerancia_pct = 0;
    return canal;
}

CanalPerfil sensorVirabrequim() {
    return semTolerancia(canalTensao("Virabrequim", 5, 64, 0, 10, -0.5, 5.6));
}

CanalPerfil comandoBico() {
    return semTolerancia(canalTensao("Comando do bico", 7, 64, 0, 10, -2, 16));
}

CanalPerfil comandoBobinaA() {
    // Inherits the injector's scale and its range of -2 to 16; only the name differs.
    CanalPerfil canal = comandoBico();
    canal.nome = "Comando da bobina";
    return canal;
}

CanalPerfil comandoBobinaB() {
    return semTolerancia(canalTensao("Comando da bobina", 6, 64, 0, 10, -0.5, 5.6));
}

std::string juntar(std::initializer_list<std::string_view> partes) {
    std::string texto;
    for (std::string_view parte : partes) texto += parte;
    return texto;
}

}  // namespace prontos

namespace {

struct CategoriaPeloNome {
    std::string_view nome;
    std::string_view categoria;
};

// Perfis escritos sem categoria; ela vem desta tabela depois das medições padrão.
constexpr CategoriaPeloNome kCategoriaPeloNome[] = {
    {"Virabrequim", "Sensores"},
    {"Sensor de rotação, dois fios", "Sensores"},
    {"Bico + bobina (tipo A)", "Atuadores"},
    {"Bico injetor", "Atuadores"},
    {"Bobina tipo A (12 V para 0 V)", "Atuadores"},
    {"Bobina tipo B (0 V para 5 V)", "Atuadores"},
    {"Bomba de combustível", "Atuadores"},
    {"Bomba, no fusível (carro)", "Atuadores"},
    {"Bateria na partida", "Elétrica"},
    {"Sistema de carga", "Elétrica"},
    {"Perda em fio ou conector", "Elétrica"},
    {"Saída de calibração (ponta x1)", "Geral"},
};

// TipoMedida usados nas listas padrão.
constexpr int kMinimo = 0, kMaximo = 1, kPicoAPico = 2, kMedia = 3, kNivelAlto = 5,
              kNivelBaixo = 6, kFrequencia = 7, kPulsoAlto = 9, kPulsoBaixo = 10,
              kCicloEmAlto = 11;

// Sem canal de disparo ligado, dispara no primeiro canal ligado, no valor do código 128.
void disparoNoCanalLigado(Perfil& perfil) {
    const int canal = perfil.disparo_canal;
    // A trigger channel that is already enabled keeps its level too. If no channel is enabled,
    // nothing changes.
    if (canal >= 0 && canal < kCanais && perfil.canais[canal].ligado) return;
    for (int i = 0; i < kCanais; ++i) {
        if (!perfil.canais[i].ligado) continue;
        const Escala escala = perfil.canais[i].escala();
        perfil.disparo_canal = i;
        perfil.disparo_nivel_v = escala.ganho * 128 + escala.deslocamento;
        return;
    }
}

void medicoesPadrao(Perfil& perfil) {
    for (int i = 0; i < kCanais; ++i) {
        CanalPerfil& canal = perfil.canais[i];
        // Disabled channels are named too, because this comes before they are skipped.
        if (canal.nome.empty()) canal.nome = "Canal " + std::to_string(i + 1);
        if (!canal.ligado && canal.nome != "Calibração") continue;
        std::vector<int> tipos;
        // The order of the tests decides: a category counts only for windows under 1 s, and from 1
        // s on every profile gets minimum, maximum and mean.
        if (!perfil.categoria.empty() && perfil.janela_s < 1) {
            tipos = {kFrequencia, kPicoAPico, kMaximo};
        } else if (perfil.janela_s >= 1) {
            tipos = {kMinimo, kMaximo, kMedia};
        } else if (canal.nome == "Calibração") {
            tipos = {kFrequencia, kPicoAPico, kNivelAlto, kNivelBaixo, kCicloEmAlto};
        } else {
            // The high pulse is measured only on the trigger channel with a rising edge. With the
            // trigger rising on channel 1, that channel gets types 9, 5, 6 and channel 0 gets 10,
            // 5, 6.
            const bool pulsoAlto = perfil.disparo_canal == i && perfil.disparo_subida;
            tipos = {pulsoAlto ? kPulsoAlto : kPulsoBaixo, kNivelAlto, kNivelBaixo};
        }
        // Adds to the list, so measurements the profile already had stay in front.
        for (int tipo : tipos) perfil.medicoes.emplace_back(i, tipo);
    }
}

void categoriaPeloNome(Perfil& perfil) {
    for (const CategoriaPeloNome& linha : kCategoriaPeloNome) {
        // The name must match exactly, accents included; a profile not in the table keeps its
        // category.
        if (perfil.nome == linha.nome) perfil.categoria = linha.categoria;
    }
}

}  // namespace

std::vector<Perfil> perfisProntos() {
    std::vector<Perfil> lista;
    // Room for 62 profiles up front, so references from novoPronto stay valid while the list is
    // within that size.
    lista.reserve(62);
    prontos::escreverSensores(lista);
    prontos::escreverAtuadores(lista);
    prontos::escreverDiesel(lista);
    prontos::escreverEletrica(lista);
    prontos::escreverPincas(lista);
    prontos::escreverRedes(lista);
    prontos::escreverTransdutores(lista);
    for (Perfil& perfil : lista) {
        // Comes first because medicoesPadrao looks at the trigger channel and edge.
        disparoNoCanalLigado(perfil);
        medicoesPadrao(perfil);
    }
    // Runs after the measurements: an earlier category would move short-window profiles such as
    // "Bico injetor" from the pulse list to the frequency list.
    for (Perfil& perfil : lista) categoriaPeloNome(perfil);
    // With no faulty channels, a profile that uses only CH2 moves to CH1, and its trigger and
    // measurements follow.
    for (Perfil& perfil : lista) perfil = perfilRemapeado(perfil, mapaSemDefeito(perfil, 0));
    std::stable_sort(lista.begin(), lista.end(), ordemDosProntos);
    return lista;
}

bool ordemDosProntos(const Perfil& a, const Perfil& b) {
    // Comparing folded text places "Elétrica" as "eletrica"; raw bytes would put the accented
    // letter after every ASCII one.
    const int categoria = semAcentos(a.categoria).compare(semAcentos(b.categoria));
    if (categoria != 0) return categoria < 0;
    return semAcentos(a.nome).compare(semAcentos(b.nome)) < 0;
}

}  // namespace nucleo
