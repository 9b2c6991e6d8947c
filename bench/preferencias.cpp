// O que um quadro da aba de preferências custa quando uma preferência muda: desenhar a
// aba inteira e gravar o painel.txt pelo arquivo temporário, sincronizado no disco (a
// gravação de cada quadro que mudou), ao lado de escrever os mesmos bytes sem sincronizar.
// O limite é o quadro de 25 ms: com o controle deslizante preso, um quadro muda a cada 16 ms.
#include <benchmark/benchmark.h>

#include <imgui.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/imgui_sem_tela.h"
#include "configuracoes/item_regua.h"
#include "configuracoes/tela_preferencias.h"
#include "nucleo/arquivo_atomico.h"
#include "plataforma/processo.h"

namespace {

// Um painel.txt do tamanho do de verdade: 68 chaves, cerca de 1,7 KB.
std::string textoDoPainel() {
    // Keys 0 to 9 give lines of 33 bytes and keys 10 to 67 lines of 34, so the text has 330 + 1972
    // = 2302 bytes.
    std::string texto;
    for (int i = 0; i < 68; ++i) texto += "pref_chave_de_exemplo_" + std::to_string(i) + "=0.280000\n";
    return texto;
}

// A pasta temporária do sistema, no disco (não em memória): a sincronização de verdade.
std::filesystem::path pastaNoDisco() {
    // The process id keeps two simultaneous runs apart, which matters because each benchmark that
    // uses this folder deletes all of it at its end.
    const std::filesystem::path pasta =
        std::filesystem::temp_directory_path() / ("ondaris_bench_pref_" + std::to_string(plataforma::idDoProcesso()));
    // An existing folder is accepted, so the benchmarks can call this one after another; without
    // an error_code, a failure throws.
    std::filesystem::create_directories(pasta);
    return pasta;
}

// Creating the folder, building the text and removing the folder stay outside the loop, so only
// gravarTexto is timed.
void gravarPainelSincronizado(benchmark::State& estado) {
    const std::filesystem::path arquivo = pastaNoDisco() / "painel.txt";
    const std::string texto = textoDoPainel();
    std::string erro;
    for (auto _ : estado) {
        if (!nucleo::gravarTexto(arquivo, texto, erro)) estado.SkipWithError(erro.c_str());
    }
    std::filesystem::remove_all(arquivo.parent_path());
}
// Waiting for the disk uses almost no CPU time, so wall-clock time is needed to see what the
// synchronisation costs.
BENCHMARK(gravarPainelSincronizado)->Unit(benchmark::kMillisecond)->UseRealTime();

// Counterpart of gravarPainelSincronizado with the same text and the same path, but written
// straight over the file.
void escreverSemSincronizar(benchmark::State& estado) {
    const std::filesystem::path arquivo = pastaNoDisco() / "painel.txt";
    const std::string texto = textoDoPainel();
    for (auto _ : estado) {
        // The stream is opened and closed in each iteration; its destructor hands the buffered
        // bytes to the system, so closing is timed too. Binary mode keeps each newline at one
        // byte.
        std::ofstream saida(arquivo, std::ios::binary | std::ios::trunc);
        saida.write(texto.data(), static_cast<std::streamsize>(texto.size()));
    }
    std::filesystem::remove_all(arquivo.parent_path());
}
BENCHMARK(escreverSemSincronizar)->Unit(benchmark::kMillisecond)->UseRealTime();

// A aba inteira num ImGui sem tela, sobre uma tabela com as preferências que ela desenha.
void quadroDaAba(benchmark::State& estado) {
    ImGuiSemTela semTela(ImVec2(1600.0f, 1000.0f));
    // Room for 24 boxes, of which the 21 names in booleanas use the first 21; a list of more than
    // 24 names needs a longer array.
    bool caixas[24];
    std::fill(std::begin(caixas), std::end(caixas), true);
    float reais[3] = {0.28f, 1.5f, 1.0f};
    std::int32_t inteiros[2] = {0, 10};
    std::int32_t cores[14];
    std::fill(std::begin(cores), std::end(cores), -1);
    unsigned defeitos = 0;
    std::uint32_t anotacao = 0xFF4F4DFF;
    using F = tela::FormaDoAjuste;
    std::vector<tela::AjusteGuardado> ajustes;
    // Each entry receives the address of a local variable, so those variables must stay alive
    // while ajustes is being drawn. The pointer type goes with the form: bool for booleano, float
    // for real, int32 for inteiro and cor.
    const auto linha = [&](std::string chave, tela::FormaDoAjuste forma, tela::CampoDoAjuste campo) {
        tela::AjusteGuardado a;
        a.chave = std::move(chave);
        a.rotulo = "Um rótulo de preferência com o comprimento dos de verdade";
        a.nota = std::string(180, 'n');
        a.forma = forma;
        a.campo = campo;
        a.padrao = 0.0;
        ajustes.push_back(std::move(a));
    };
    const char* booleanas[] = {"pref_original",
                               "pref_pontos",
                               "pref_valores",
                               "pref_valor_mouse",
                               "pref_graus_toda_tela",
                               "pref_corrigir_sozinho",
                               "pref_ajuste_mantem_vdiv",
                               "pref_lembrar_ultima",
                               "pref_confirmar_perfil",
                               "menu_telas",
                               "pref_botoes_vdiv",
                               "pref_inverter_vdiv",
                               "pref_escala_tempo",
                               "pref_escala_tensao",
                               "pref_grade",
                               "pref_dicas_ao_abrir",
                               "pref_dicas_perfil",
                               "pref_procurar_atualizacoes",
                               "vigia_som",
                               "vigia_salvar",
                               "mascara_som"};
    for (std::size_t i = 0; i < std::size(booleanas); ++i) linha(booleanas[i], F::booleano, &caixas[i]);
    linha("pref_intensidade", F::real, &reais[0]);
    linha("pref_espessura", F::real, &reais[1]);
    linha("pref_tamanho_mini", F::real, &reais[2]);
    linha("pref_fotos_s", F::inteiro, &inteiros[0]);
    linha("pref_segundos_fotos", F::inteiro, &inteiros[1]);
    linha("pref_canais_defeito", F::bits, &defeitos);
    linha("anot_cor", F::corComAlfa, &anotacao);
    for (int n = 0; n < 4; ++n) linha("pref_cor_ch" + std::to_string(n + 1), F::cor, &cores[n]);
    for (int i = 0; i < 10; ++i) {
        // The first four colours belong to the channels, so ruler i uses cores[4 + i]: 0 goes to
        // cores[4] and 9 to cores[13], the last one.
        linha("pref_cor_regua_" + std::string(tela::itemRegua(i).chave), F::cor, &cores[4 + i]);
    }
    // The view receives the address of ajustes, which by now holds 21 + 3 + 2 + 1 + 1 + 4 + 10 =
    // 42 entries and has to outlive it.
    const tela::VistaDasPreferencias vista{&ajustes,
                                           [](int, bool) {
                                               return tela::Cor{0.9f, 0.9f, 0.9f, 1.0f};
                                           },
                                           [] {
                                               return tela::NotaDoModoRapido{std::string(300, 'm'), {}};
                                           },
                                           nullptr};
    // The action does nothing, so it saves no file during the frame; the cost of writing is timed
    // apart, in gravarPainelSincronizado.
    const tela::AcoesDasPreferencias acoes{[] {}};
    for (auto _ : estado) {
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
        ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
        ImGui::Begin("bench", nullptr, ImGuiWindowFlags_NoDecoration);
        tela::desenharPreferencias(vista, acoes, ImVec2(1560.0f, 900.0f));
        ImGui::End();
        ImGui::Render();
        benchmark::DoNotOptimize(ImGui::GetDrawData());
    }
}
BENCHMARK(quadroDaAba)->Unit(benchmark::kMillisecond);

}  // namespace
