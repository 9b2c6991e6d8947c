#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>

#include "configuracoes/item_regua.h"
#include "nucleo/caminhos.h"
#include "nucleo/motor_perfil.h"
#include "nucleo/numeros_c.h"
#include "tela/app.h"
#include "tela/app_configuracao.h"

namespace tela {

namespace {

constexpr std::string_view kStatusPerfil = "status_perfil:";
constexpr std::size_t kMaximoDeCoresRecentes = 8;

constexpr std::array<const char*, totalDeGrupos> kChavesDosGrupos = {
    "disparo", "reguas", "graus", "referencia", "diferenca", "mascara",
    "acumulado", "grupo_marcas", "espectro", "analise", "imagens"};

std::string hex(std::uint32_t v, int digitos) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*X", digitos, static_cast<unsigned>(v));
    return buf;
}

// "%f": seis casas, ponto decimal.
std::string real6(double v) {
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6);
    return std::string(buf, r.ptr);
}

// Os acessores da tabela: cada um só mexe no campo quando a chave existe.
struct Leitor {
    const nucleo::Chaves& chaves;

    const std::string* valor(const std::string& chave) const {
        const auto it = chaves.find(chave);
        return it == chaves.end() ? nullptr : &it->second;
    }
    void booleano(const std::string& chave, bool& campo) const {
        if (const std::string* v = valor(chave)) campo = *v == "1";
    }
    void inteiro(const std::string& chave, std::int32_t& campo, std::int32_t minimo, std::int32_t maximo) const {
        if (const std::string* v = valor(chave)) campo = std::clamp(nucleo::inteiroComoAtoi(*v), minimo, maximo);
    }
    void real(const std::string& chave, float& campo, double minimo, double maximo) const {
        const std::string* v = valor(chave);
        if (!v) return;
        const double lido = nucleo::realComoAtof(*v);
        if (!std::isnan(lido)) campo = static_cast<float>(std::clamp(lido, minimo, maximo));
    }
    void cor(const std::string& chave, std::int32_t& campo) const {
        if (const std::string* v = valor(chave)) {
            campo = v->empty() ? -1 : static_cast<std::int32_t>(nucleo::hexComoStrtoul(*v) & 0xFFFFFFu);
        }
    }
    void ordem(const std::string& chave, nucleo::MotorPerfil& motor) const {
        std::string erro;
        if (const std::string* v = valor(chave); v && !nucleo::lerOrdem(*v, motor.cilindros, motor.ordem, erro)) {
            motor.ordem.clear();
        }
    }
    void angulos(const std::string& chave, nucleo::MotorPerfil& motor) const {
        std::string erro;
        if (const std::string* v = valor(chave);
            v && !nucleo::lerAngulos(*v, motor.cilindros, motor.angulos, erro)) {
            motor.angulos.clear();
        }
    }
};

std::string chaveDaRegua(std::size_t i) {
    return "pref_cor_regua_" + std::string(itemRegua(static_cast<int>(i)).chave);
}

// Pares "canal:tipo" separados por ","; só os de canal 0..3 e tipo 0..13 ficam.
std::vector<nucleo::ParMedida> lerPares(std::string_view texto) {
    std::vector<nucleo::ParMedida> pares;
    while (true) {
        const auto virgula = texto.find(',');
        const std::string_view peca = texto.substr(0, virgula);
        if (const auto dois = peca.find(':'); dois != std::string_view::npos) {
            const auto canal = static_cast<std::uint32_t>(nucleo::inteiroComoAtoi(peca.substr(0, dois)));
            const auto tipo = static_cast<std::uint32_t>(nucleo::inteiroComoAtoi(peca.substr(dois + 1)));
            if (canal < nucleo::kCanais && tipo < nucleo::kTiposDeMedida) {
                pares.emplace_back(static_cast<int>(canal), static_cast<int>(tipo));
            }
        }
        if (virgula == std::string_view::npos) break;
        texto.remove_prefix(virgula + 1);
    }
    return pares;
}

std::string textoDosPares(const std::vector<nucleo::ParMedida>& pares) {
    std::string texto;
    for (const auto& [canal, tipo] : pares) {
        if (!texto.empty()) texto += ',';
        texto += std::to_string(canal) + ':' + std::to_string(tipo);
    }
    return texto;
}

}  // namespace

std::string nomeNaChave(std::string_view nome) {
    std::string saida;
    for (const char c : nome) {
        if (c == '%') saida += "%25";
        else if (c == '=') saida += "%3D";
        else saida += c;
    }
    return saida;
}

std::string nomeDaChave(std::string_view chave) {
    std::string saida;
    for (std::size_t i = 0; i < chave.size(); ++i) {
        const std::string_view resto = chave.substr(i);
        if (resto.starts_with("%25")) {
            saida += '%';
            i += 2;
        } else if (resto.starts_with("%3D") || resto.starts_with("%3d")) {
            saida += '=';
            i += 2;
        } else {
            saida += chave[i];
        }
    }
    return saida;
}

void aplicarPainel(const nucleo::Chaves& chaves, App& app) {
    const Leitor l{chaves};
    for (std::size_t g = 0; g < totalDeGrupos; ++g) l.booleano(kChavesDosGrupos[g], app.gruposAbertos[g]);
    l.booleano("menu_telas", app.menu_telas);
    l.booleano("painel_direito", app.painel_direito);
    if (const std::string* v = l.valor("novidades_vista")) app.novidades_vista = *v;
    l.inteiro("guia_cilindros", app.motorGuia.cilindros, 1, 12);
    nucleo::MotorPerfil& moto = app.motoresPartida[0];
    nucleo::MotorPerfil& carro = app.motoresPartida[1];
    l.inteiro("partida_moto_cilindros", moto.cilindros, 1, 12);
    l.ordem("partida_moto_ordem", moto);
    l.inteiro("partida_carro_cilindros", carro.cilindros, 1, 12);
    l.ordem("partida_carro_ordem", carro);
    l.ordem("guia_ordem", app.motorGuia);
    l.angulos("guia_angulos", app.motorGuia);
    if (const std::string* v = l.valor("acumulado_ondas")) {
        const std::int32_t n = nucleo::inteiroComoAtoi(*v);
        if (n == 20 || n == 100 || n == 500 || n == 2000) app.acumulado_ondas = n;
    }
    l.booleano("mascara_som", app.mascara_som);
    l.booleano("vigia_som", app.vigia_som);
    l.booleano("vigia_salvar", app.vigia_salvar);
    l.booleano("pref_original", app.pref_original);
    l.real("pref_intensidade", app.pref_intensidade, 0.1, 0.6);
    l.real("pref_espessura", app.pref_espessura, 1.0, 3.0);
    l.booleano("pref_pontos", app.pref_pontos);
    l.booleano("pref_valores", app.pref_valores);
    l.booleano("pref_grafico_claro", app.pref_grafico_claro);
    l.booleano("pref_valor_mouse", app.pref_valor_mouse);
    l.booleano("pref_corrigir_sozinho", app.pref_corrigir_sozinho);
    l.booleano("pref_ajuste_mantem_vdiv", app.pref_ajuste_mantem_vdiv);
    l.booleano("pref_graus_toda_tela", app.pref_graus_toda_tela);
    l.booleano("pref_lembrar_ultima", app.pref_lembrar_ultima);
    for (std::size_t c = 0; c < app.pref_cor_ch.size(); ++c) {
        l.cor("pref_cor_ch" + std::to_string(c + 1), app.pref_cor_ch[c]);
    }
    for (std::size_t i = 0; i < app.pref_cor_regua_.size(); ++i) {
        l.cor(chaveDaRegua(i), app.pref_cor_regua_[i]);
    }
    if (const std::string* v = l.valor("anot_cor"); v && !v->empty()) app.anot_cor = nucleo::hexComoStrtoul(*v);
    if (const std::string* v = l.valor("anot_recentes")) {
        app.anot_recentes.clear();
        std::string_view resto = *v;
        while (app.anot_recentes.size() < kMaximoDeCoresRecentes) {
            const auto virgula = resto.find(',');
            const std::string_view peca = resto.substr(0, virgula);
            if (!peca.empty()) app.anot_recentes.push_back(nucleo::hexComoStrtoul(peca));
            if (virgula == std::string_view::npos) break;
            resto.remove_prefix(virgula + 1);
        }
    }
    l.booleano("pref_escala_tempo", app.pref_escala_tempo);
    l.booleano("pref_escala_tensao", app.pref_escala_tensao);
    l.booleano("pref_grade", app.pref_grade);
    l.booleano("pref_botoes_vdiv", app.pref_botoes_vdiv);
    l.booleano("pref_inverter_vdiv", app.pref_inverter_vdiv);
    l.booleano("pref_dicas_ao_abrir", app.pref_dicas_ao_abrir);
    l.booleano("pref_dicas_perfil", app.pref_dicas_perfil);
    l.inteiro("dica_proxima", app.dica_proxima, 0, std::numeric_limits<std::int32_t>::max());
    l.booleano("pref_procurar_atualizacoes", app.pref_procurar_atualizacoes);
    l.real("pref_tamanho_mini", app.pref_tamanho_mini, 1.0, 2.5);
    l.booleano("pref_confirmar_perfil", app.pref_confirmar_perfil);
    if (const std::string* v = l.valor("pref_canais_defeito")) {
        app.pref_canais_defeito = static_cast<unsigned>(nucleo::inteiroComoAtoi(*v)) & 15u;
    }
    l.inteiro("pref_fotos_s", app.pref_fotos_s, 0, 1000);
    l.inteiro("pref_segundos_fotos", app.pref_segundos_fotos, 1, 3600);

    for (auto it = chaves.lower_bound(std::string(kStatusPerfil));
         it != chaves.end() && it->first.starts_with(kStatusPerfil); ++it) {
        std::vector<nucleo::ParMedida> pares = lerPares(it->second);
        if (!pares.empty()) {
            app.medidasNaBarra[nomeDaChave(std::string_view(it->first).substr(kStatusPerfil.size()))] =
                std::move(pares);
        }
    }
}

nucleo::Chaves chavesDoPainel(const App& app) {
    nucleo::Chaves c;
    const auto bit = [](bool b) { return std::string(b ? "1" : "0"); };
    const auto cor = [](std::int32_t v) { return v < 0 ? std::string() : hex(static_cast<std::uint32_t>(v), 6); };
    for (std::size_t g = 0; g < totalDeGrupos; ++g) c[kChavesDosGrupos[g]] = bit(app.gruposAbertos[g]);
    c["menu_telas"] = bit(app.menu_telas);
    c["painel_direito"] = bit(app.painel_direito);
    if (!app.novidades_vista.empty()) c["novidades_vista"] = app.novidades_vista;
    c["guia_cilindros"] = std::to_string(app.motorGuia.cilindros);
    c["partida_moto_cilindros"] = std::to_string(app.motoresPartida[0].cilindros);
    c["partida_moto_ordem"] = nucleo::textoDaOrdem(app.motoresPartida[0].ordem);
    c["partida_carro_cilindros"] = std::to_string(app.motoresPartida[1].cilindros);
    c["partida_carro_ordem"] = nucleo::textoDaOrdem(app.motoresPartida[1].ordem);
    c["guia_ordem"] = nucleo::textoDaOrdem(app.motorGuia.ordem);
    c["guia_angulos"] = nucleo::textoDosAngulos(app.motorGuia.angulos);
    c["acumulado_ondas"] = std::to_string(app.acumulado_ondas);
    c["mascara_som"] = bit(app.mascara_som);
    c["vigia_som"] = bit(app.vigia_som);
    c["vigia_salvar"] = bit(app.vigia_salvar);
    c["pref_original"] = bit(app.pref_original);
    c["pref_intensidade"] = real6(app.pref_intensidade);
    c["pref_espessura"] = real6(app.pref_espessura);
    c["pref_pontos"] = bit(app.pref_pontos);
    c["pref_valores"] = bit(app.pref_valores);
    c["pref_grafico_claro"] = bit(app.pref_grafico_claro);
    c["pref_valor_mouse"] = bit(app.pref_valor_mouse);
    c["pref_corrigir_sozinho"] = bit(app.pref_corrigir_sozinho);
    c["pref_ajuste_mantem_vdiv"] = bit(app.pref_ajuste_mantem_vdiv);
    c["pref_graus_toda_tela"] = bit(app.pref_graus_toda_tela);
    c["pref_lembrar_ultima"] = bit(app.pref_lembrar_ultima);
    for (std::size_t i = 0; i < app.pref_cor_ch.size(); ++i) {
        c["pref_cor_ch" + std::to_string(i + 1)] = cor(app.pref_cor_ch[i]);
    }
    for (std::size_t i = 0; i < app.pref_cor_regua_.size(); ++i) {
        c[chaveDaRegua(i)] = cor(app.pref_cor_regua_[i]);
    }
    c["anot_cor"] = hex(app.anot_cor, 8);
    std::string recentes;
    for (const std::uint32_t v : app.anot_recentes) {
        if (!recentes.empty()) recentes += ',';
        recentes += hex(v, 8);
    }
    c["anot_recentes"] = recentes;
    c["pref_escala_tempo"] = bit(app.pref_escala_tempo);
    c["pref_escala_tensao"] = bit(app.pref_escala_tensao);
    c["pref_grade"] = bit(app.pref_grade);
    c["pref_botoes_vdiv"] = bit(app.pref_botoes_vdiv);
    c["pref_inverter_vdiv"] = bit(app.pref_inverter_vdiv);
    c["pref_dicas_ao_abrir"] = bit(app.pref_dicas_ao_abrir);
    c["pref_dicas_perfil"] = bit(app.pref_dicas_perfil);
    for (const auto& [nome, pares] : app.medidasNaBarra) {
        if (!pares.empty()) c[std::string(kStatusPerfil) + nomeNaChave(nome)] = textoDosPares(pares);
    }
    c["dica_proxima"] = std::to_string(app.dica_proxima);
    c["pref_procurar_atualizacoes"] = bit(app.pref_procurar_atualizacoes);
    c["pref_tamanho_mini"] = real6(app.pref_tamanho_mini);
    c["pref_confirmar_perfil"] = bit(app.pref_confirmar_perfil);
    c["pref_canais_defeito"] = std::to_string(app.pref_canais_defeito);
    c["pref_fotos_s"] = std::to_string(app.pref_fotos_s);
    c["pref_segundos_fotos"] = std::to_string(app.pref_segundos_fotos);
    c["moto"] = app.veiculoEmUso.empty() ? std::string() : nucleo::caminhoParaUtf8(app.veiculoEmUso.filename());
    return c;
}

}  // namespace tela
