/*
 * Turns the argument list into the startup options in one pass, then settles what depends on
 * several of them together. Values are converted leniently, so a malformed number does not stop
 * the reading. The script is read and the run modes are decided only after the loop, which makes
 * the order of the options on the command line irrelevant to them.
 */
#include "tela/opcoes_de_inicio.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "nucleo/numeros_c.h"

namespace tela {

namespace {

// Contagem sem sinal: negativo ou NaN dá 0, de 2^64 para cima dá o máximo.
std::uint64_t paraContagem(double v) {
    // Written as a negation so that NaN also stops here: it fails every comparison, and converting
    // it to an integer is undefined.
    if (!(v > 0.0)) return 0;
    constexpr double doisA64 = 18446744073709551616.0;
    // The limit is 2^64 itself because the largest 64-bit count has no exact double.
    if (v >= doisA64) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(v);
}

// Lado da janela pedido: de 0 a kMaiorLadoDaJanela, que a conta com a escala da tela não estoura.
int ladoDaJanela(const std::string& v) { return std::clamp(nucleo::inteiroComoAtoi(v), 0, kMaiorLadoDaJanela); }

bool soDigitos(std::string_view v) {
    // Empty text is refused explicitly, since all_of is true for an empty range.
    return !v.empty() && std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

LinhaDeComando lerLinhaDeComando(const std::vector<std::string>& argumentos) {
    LinhaDeComando linha;
    OpcoesDeInicio& o = linha.opcoes;
    std::filesystem::path roteiro;
    bool temRoteiro = false;
    bool novidades = false;

    // When an option repeats, the later value replaces the earlier one. An option that takes a
    // value consumes the next argument even if it starts with "--", so "--captura --demo" gives a
    // capture path and no demo.
    for (std::size_t i = 1; i < argumentos.size(); ++i) {
        const std::string& a = argumentos[i];
        // Valor da opção: o próximo argumento, ou texto vazio quando não há.
        auto valor = [&]() -> std::string { return i + 1 < argumentos.size() ? argumentos[++i] : std::string(); };

        if (a == "--demo") o.demo = true;
        else if (a == "--defeito") o.defeito = nucleo::inteiroComoAtoi(valor());
        else if (a == "--perfil") {
            const std::string v = valor();
            // Digits alone select by index and anything else by name, so "-1" is taken as a name.
            if (soDigitos(v)) o.indiceDoPerfil = nucleo::inteiroComoAtoi(v);
            else o.nomeDoPerfil = v;
        } else if (a == "--segundos") linha.segundos = nucleo::realComoAtof(valor());
        else if (a == "--captura") linha.captura = valor();
        else if (a == "--relatorio") linha.relatorio = valor();
        else if (a == "--monitor") linha.monitor = valor();
        else if (a == "--roteiro") {
            roteiro = valor();
            temRoteiro = true;
        } else if (a == "--pasta") o.pastaDeCapturas = valor();
        else if (a == "--janela") o.janela = nucleo::realComoAtof(valor());
        else if (a == "--largura") linha.largura = ladoDaJanela(valor());
        else if (a == "--altura") linha.altura = ladoDaJanela(valor());
        else if (a == "--sobreposto") o.sobreposto = true;
        else if (a == "--desfile") o.desfile = true;
        else if (a == "--reguas") o.reguas = true;
        else if (a == "--limite") o.limite = nucleo::realComoAtof(valor());
        else if (a == "--single") o.single = true;
        else if (a == "--roda") o.roda = true;
        else if (a == "--tendencia") o.tendencia = true;
        else if (a == "--busca") o.busca = true;
        else if (a == "--ciclos") o.ciclos = true;
        else if (a == "--referencia") o.referenciaParaAbrir = valor();
        else if (a == "--gravacao") o.gravacaoParaAbrir = valor();
        else if (a == "--parte") o.segundosPorParte = nucleo::realComoAtof(valor());
        else if (a == "--carga") o.cargaMaxima = paraContagem(nucleo::realComoAtof(valor()));
        else if (a == "--guia") o.guia = true;
        else if (a == "--sobre") o.sobre = true;
        else if (a == "--novidades") novidades = true;
        else if (a == "--atualizacao") o.enderecoAtualizacao = valor();
        else if (a == "--motos") o.motos = true;
        else if (a == "--abaconfig") o.abaConfig = nucleo::inteiroComoAtoi(valor());
        else if (a == "--dados") linha.dados = valor();
        else if (a == "--graus") o.graus = true;
        else if (a.starts_with("--")) continue;
        else o.arquivoParaAbrir = a;
    }

    if (temRoteiro) linha.roteiro = lerRoteiro(roteiro);
    o.temporizado = linha.segundos > 0.0;
    // "--novidades" forces an interactive run even when timed. Otherwise a time or a script with
    // steps turns it off, while a script that yields no steps does not.
    o.interativo = novidades || (!o.temporizado && linha.roteiro.empty());
    // A timed run persists only with its own data folder: "--segundos 5" alone gives false, and
    // adding "--dados x" gives true.
    o.persistir = !o.temporizado || !linha.dados.empty();
    return linha;
}

}  // namespace tela
