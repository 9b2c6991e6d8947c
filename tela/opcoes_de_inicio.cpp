#include "tela/opcoes_de_inicio.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace tela {

namespace {

bool ehBranco(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool ehDigito(char c) { return c >= '0' && c <= '9'; }

std::string_view semBrancosNoComeco(std::string_view v) {
    while (!v.empty() && ehBranco(v.front())) v.remove_prefix(1);
    return v;
}

// Como o atol de 32 bits: brancos, sinal e os dígitos do começo; satura nos limites.
std::int32_t lerInteiro(std::string_view v) {
    v = semBrancosNoComeco(v);
    bool negativo = false;
    if (!v.empty() && (v.front() == '+' || v.front() == '-')) {
        negativo = v.front() == '-';
        v.remove_prefix(1);
    }
    constexpr std::int64_t teto = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t n = 0;
    for (char c : v) {
        if (!ehDigito(c)) break;
        n = std::min(n * 10 + (c - '0'), teto);
    }
    if (negativo) return static_cast<std::int32_t>(-n);
    return static_cast<std::int32_t>(std::min(n, teto - 1));
}

// Número decimal como o strtod do C (ponto decimal, expoente opcional), sem depender
// do locale: a parte válida do começo, ou 0 quando não há nenhuma.
double lerNumero(std::string_view v) {
    v = semBrancosNoComeco(v);
    bool negativo = false;
    if (!v.empty() && (v.front() == '+' || v.front() == '-')) {
        negativo = v.front() == '-';
        v.remove_prefix(1);
        if (!v.empty() && (v.front() == '+' || v.front() == '-')) return 0.0;
    }
    double valor = 0.0;
    const auto [fim, erro] = std::from_chars(v.data(), v.data() + v.size(), valor, std::chars_format::general);
    if (erro == std::errc::invalid_argument) return 0.0;
    if (erro == std::errc::result_out_of_range) {
        const std::string_view lido(v.data(), static_cast<std::size_t>(fim - v.data()));
        const auto e = lido.find_first_of("eE");
        const bool pequeno = e != std::string_view::npos
                                 ? lido.substr(e + 1, 1) == "-"
                                 : lido.find_first_of("123456789") > lido.find('.');
        valor = pequeno ? 0.0 : HUGE_VAL;
    }
    return negativo ? -valor : valor;
}

// Contagem sem sinal: negativo ou NaN dá 0, de 2^64 para cima dá o máximo.
std::uint64_t paraContagem(double v) {
    if (!(v > 0.0)) return 0;
    constexpr double doisA64 = 18446744073709551616.0;
    if (v >= doisA64) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(v);
}

bool soDigitos(std::string_view v) { return !v.empty() && std::all_of(v.begin(), v.end(), ehDigito); }

}  // namespace

LinhaDeComando lerLinhaDeComando(const std::vector<std::string>& argumentos) {
    LinhaDeComando linha;
    OpcoesDeInicio& o = linha.opcoes;
    std::filesystem::path roteiro;
    bool temRoteiro = false;
    bool novidades = false;

    for (std::size_t i = 1; i < argumentos.size(); ++i) {
        const std::string& a = argumentos[i];
        // Valor da opção: o próximo argumento, ou texto vazio quando não há.
        auto valor = [&]() -> std::string { return i + 1 < argumentos.size() ? argumentos[++i] : std::string(); };

        if (a == "--demo") o.demo = true;
        else if (a == "--defeito") o.defeito = lerInteiro(valor());
        else if (a == "--perfil") {
            const std::string v = valor();
            if (soDigitos(v)) o.indiceDoPerfil = lerInteiro(v);
            else o.nomeDoPerfil = v;
        } else if (a == "--segundos") linha.segundos = lerNumero(valor());
        else if (a == "--captura") linha.captura = valor();
        else if (a == "--relatorio") linha.relatorio = valor();
        else if (a == "--monitor") linha.monitor = valor();
        else if (a == "--roteiro") {
            roteiro = valor();
            temRoteiro = true;
        } else if (a == "--pasta") o.pastaDeCapturas = valor();
        else if (a == "--janela") o.janela = lerNumero(valor());
        else if (a == "--largura") linha.largura = lerInteiro(valor());
        else if (a == "--altura") linha.altura = lerInteiro(valor());
        else if (a == "--sobreposto") o.sobreposto = true;
        else if (a == "--desfile") o.desfile = true;
        else if (a == "--reguas") o.reguas = true;
        else if (a == "--limite") o.limite = lerNumero(valor());
        else if (a == "--single") o.single = true;
        else if (a == "--roda") o.roda = true;
        else if (a == "--tendencia") o.tendencia = true;
        else if (a == "--busca") o.busca = true;
        else if (a == "--ciclos") o.ciclos = true;
        else if (a == "--referencia") o.referenciaParaAbrir = valor();
        else if (a == "--gravacao") o.gravacaoParaAbrir = valor();
        else if (a == "--parte") o.segundosPorParte = lerNumero(valor());
        else if (a == "--carga") o.cargaMaxima = paraContagem(lerNumero(valor()));
        else if (a == "--guia") o.guia = true;
        else if (a == "--sobre") o.sobre = true;
        else if (a == "--novidades") novidades = true;
        else if (a == "--atualizacao") o.enderecoAtualizacao = valor();
        else if (a == "--motos") o.motos = true;
        else if (a == "--abaconfig") o.abaConfig = lerInteiro(valor());
        else if (a == "--dados") linha.dados = valor();
        else if (a == "--graus") o.graus = true;
        else if (a.starts_with("--")) continue;
        else o.arquivoParaAbrir = a;
    }

    if (temRoteiro) linha.roteiro = lerRoteiro(roteiro);
    o.temporizado = linha.segundos > 0.0;
    o.interativo = novidades || (!o.temporizado && linha.roteiro.empty());
    o.persistir = !o.temporizado || !linha.dados.empty();
    return linha;
}

}  // namespace tela
